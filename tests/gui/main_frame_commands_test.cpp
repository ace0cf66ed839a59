// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/main_frame.h"

#include "core/commands/command_ids.h"
#include "core/commands/command_table.h"
#include "core/document/recent_file_list.h"
#include "core/format/outline_file.h"
#include "core/search/run_search.h"
#include "core/settings/memory_settings_store.h"
#include "gui/common/command_actions.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"
#include "main_frame_fixture.h"
#include "shown_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace orlith {
namespace {

using Owned = COutlineListBoxItem::Owned;

// Plans (collapsed, hiding Budget) and Notes; Budget and Notes hold the word "notes".
std::string SampleBytes()
{
    ItemArray rows;
    rows.push_back(std::make_unique<COutlineListBoxItem>("Plans", 0));
    rows[0]->SetState(ItemState::Collapsed);
    rows[0]->SetText("first line");
    rows[0]->AddHiddenItem(std::make_unique<COutlineListBoxItem>("Budget", 1));
    rows[0]->HiddenItems()[0]->SetText("notes on money");
    rows.push_back(std::make_unique<COutlineListBoxItem>("Notes", 0));
    rows[1]->SetText("notes");
    return EncodeOutlineRows(rows);
}

// The actions a user can reach: the entries of every menu, submenus included, and the toolbar
// buttons, each holding its command number.
void CollectMenuActions(const QMenu& menu, QList<QAction*>& actions)
{
    for (QAction* action : menu.actions()) {
        if (action->menu() != nullptr)
            CollectMenuActions(*action->menu(), actions);
        else if (!action->isSeparator())
            actions.append(action);
    }
}

QList<QAction*> ReachableActions(CMainFrame& frame)
{
    QList<QAction*> actions;
    for (QAction* top : frame.menuBar()->actions())
        if (top->menu() != nullptr)
            CollectMenuActions(*top->menu(), actions);
    for (const QToolBar* bar : frame.findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (!action->isSeparator())
                actions.append(action);
    return actions;
}

class MainFrameCommandsTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SaveWithoutBackup();
        m_pFrame = std::make_unique<CMainFrame>(m_store);
        m_pFrame->SetRecentFileList(&m_recent);
        // The window shows the toolbar for its screen's width; the other one's buttons count too.
        for (const int toolbar : {CommandTable::kNarrowToolbar, CommandTable::kWideToolbar})
            m_pFrame->addToolBar(m_pFrame->Commands().BuildToolBar(toolbar, m_pFrame.get()));
        ASSERT_NO_FATAL_FAILURE(ShowForTest(*m_pFrame));
    }

    // Opens `count` copies of the sample, so that the recent-file list holds as many entries.
    void OpenSamples(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString path = m_dir.filePath(QStringLiteral("plans%1.orl").arg(i));
            std::ofstream(path.toStdString(), std::ios::binary) << SampleBytes();
            ASSERT_TRUE(m_pFrame->OpenDocumentFile(path));
            QApplication::processEvents();
        }
    }

    // Records which reachable built commands the window shows enabled now.
    void Record()
    {
        QApplication::processEvents();
        m_pFrame->Commands().UpdateEnabled();
        for (QAction* action : ReachableActions(*m_pFrame)) {
            const int nId = action->data().toInt();
            if (!action->isVisible() || !m_pFrame->Commands().HasHandler(nId))
                continue;
            m_built.insert(nId);
            if (action->isEnabled())
                m_enabled.insert(nId);
        }
    }

    void Run(int nId)
    {
        m_pFrame->Commands().UpdateEnabled();
        ASSERT_TRUE(m_pFrame->Commands().Run(nId)) << nId;
        QApplication::processEvents();
    }

    QTemporaryDir m_dir;
    RecentFileList m_recent{4};
    QSet<int> m_built;
    QSet<int> m_enabled;
};

TEST_F(MainFrameCommandsTest, EveryBuiltCommandOfTheMenusAndToolbarsCanBeEnabled)
{
    ASSERT_NO_FATAL_FAILURE(OpenSamples(4));
    VisibleList& list = m_pFrame->OutlineView().GetVisibleList();
    CTextView& text = m_pFrame->TextView();

    // The states a user passes through: a collapsed row selected in the outline pane, the same
    // row expanded, an outline edit made and undone, rows copied, the text pane with a selected
    // number and web address and an edit of its own, text on the clipboard, found items.
    const std::vector<std::function<void()>> states = {
        [&] { m_pFrame->OutlineView().GetOutlineListBox()->setFocus(); },
        [&] { Run(ID_OUTLINE_EXPAND); },
        [&] { list.SelectOnly(1); },
        [&] {
            list.SelectOnly(0);
            Run(ID_OUTLINE_MOVE_DOWN);
        },
        [&] { Run(ID_OUTLINE_UNDO); },
        [&] { Run(ID_OUTLINE_COPY_ITEMS); },
        [&] {
            list.SelectOnly(0);
            QApplication::processEvents();
            text.setFocus();
            QTest::keyClicks(&text, QStringLiteral(" +49 30 1234567 www.example.com"));
            text.selectAll();
            QApplication::clipboard()->setText(QStringLiteral("clipped"));
        },
        [&] {
            SearchQuery query;
            query.m_words = {"notes"};
            RunSearch(list, query, SearchScope::AllItems, m_pFrame->Document().Outline().GetSearchSession());
        },
        [&] { m_pFrame->Document().Outline().GetSearchSession().m_nCurrentResult = 1; },
    };
    for (const auto& state : states) {
        state();
        Record();
    }

    ASSERT_FALSE(m_built.isEmpty());
    for (const int nId : m_built) {
        const Command* command = CommandTable::Find(nId);
        EXPECT_TRUE(m_enabled.contains(nId))
            << "never enabled: " << nId << " " << (command != nullptr ? command->strMenuText : "");
    }
}

} // namespace
} // namespace orlith
