// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixture of the tests that drive the main window.

#include "core/format/outline_file.h"
#include "core/settings/memory_settings_store.h"
#include "gui/app/main_frame.h"
#include "gui/common/command_actions.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"
#include "shown_window.h"
#include "support/outline_notation.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace orlith {

/// The document file of the window tests: Plans (collapsed, hiding the leaf Budget with the text
/// "money") and the leaf Notes, with the texts given.
inline std::string PlansAndNotesBytes(const std::string& plansText, const std::string& notesText)
{
    auto item = [](const char* title, int level, ItemState state, const std::string& text) {
        auto made = std::make_unique<COutlineListBoxItem>(title, level);
        made->SetState(state);
        made->SetText(text);
        return made;
    };
    ItemArray rows;
    rows.push_back(item("Plans", 0, ItemState::Collapsed, plansText));
    rows[0]->AddHiddenItem(item("Budget", 1, ItemState::Leaf, "money"));
    rows.push_back(item("Notes", 0, ItemState::Leaf, notesText));
    return EncodeOutlineRows(rows);
}

/// The bytes of the file; empty when it cannot be read.
inline std::string ReadFile(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A main window over settings in memory, the ways to its outline, panes and commands, and an
/// end that asks nothing: a mouse grab is let go and the document is left unmodified.
class MainFrameFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
        if (m_pFrame)
            m_pFrame->Document().SetModifiedFlag(false);
        m_pFrame.reset();
    }

    /// Makes the window over m_store and shows it at 800 x 600; call it as
    /// ASSERT_NO_FATAL_FAILURE(ShowFrame()).
    void ShowFrame()
    {
        m_pFrame = std::make_unique<CMainFrame>(m_store);
        ASSERT_NO_FATAL_FAILURE(ShowForTest(*m_pFrame));
    }
    /// No ".BAK" beside the files the test saves.
    void SaveWithoutBackup() { m_store.WriteProfileInt("Settings", "SaveBackup", 0); }

    VisibleList& List() { return m_pFrame->OutlineView().GetVisibleList(); }
    COutlineListBox* Box() { return m_pFrame->OutlineView().GetOutlineListBox(); }
    CTextView& Text() { return m_pFrame->TextView(); }
    CommandActions& Commands() { return m_pFrame->Commands(); }
    /// Whether the command is enabled now, its rule checked first.
    bool Enabled(int nId)
    {
        Commands().UpdateEnabled();
        return Commands().Action(nId)->isEnabled();
    }
    /// The rows in the outline notation, `selected` selected alone; the window has not yet
    /// handled the change (the text pane still shows what it showed).
    void Outline(const std::string& rows, int selected)
    {
        FillList(List(), rows);
        List().SelectOnly(selected);
        m_pFrame->OutlineView().OutlineChanged();
    }

    MemorySettingsStore m_store;
    std::unique_ptr<CMainFrame> m_pFrame;
};

} // namespace orlith
