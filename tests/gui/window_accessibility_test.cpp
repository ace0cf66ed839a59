// SPDX-License-Identifier: GPL-3.0-or-later
// The main window for a screen reader: the panes say what they are, and each toolbar button,
// a picture only, is named by its tooltip and described by its status-bar prompt.
#include "gui/app/main_frame.h"

#include "core/program_texts.h"
#include "core/settings/memory_settings_store.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"

#include <QAccessible>
#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace orlith {
namespace {

// A widget without an accessible interface gives an empty string, so the comparison fails instead
// of the test crashing. Qt owns the interface, so it is not deleted here.
QString Read(QWidget* widget, QAccessible::Text what)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(what) : QString();
}

class WindowAccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    }
    // The store is declared before the frame because the frame is constructed from it and must be
    // destroyed first.
    MemorySettingsStore m_store;
    CMainFrame m_frame{m_store};
};

TEST_F(WindowAccessibilityTest, ThePanesHaveTheirNamesAndDescriptions)
{
    QWidget* outline = m_frame.OutlineView().GetOutlineListBox();
    EXPECT_EQ(Read(outline, QAccessible::Name), QString::fromUtf8(texts::kOutlinePaneName));
    EXPECT_EQ(Read(outline, QAccessible::Description), QString::fromUtf8(texts::kOutlinePaneDescription));
    EXPECT_EQ(Read(&m_frame.TextView(), QAccessible::Name), QString::fromUtf8(texts::kTextPaneName));
    EXPECT_EQ(Read(&m_frame.TextView(), QAccessible::Description), QString::fromUtf8(texts::kTextPaneDescription));
    // A screen reader says the pane's role, "text", after its name: the name must not say it too.
    EXPECT_FALSE(Read(&m_frame.TextView(), QAccessible::Name).contains(QStringLiteral("text"), Qt::CaseInsensitive));
}

TEST_F(WindowAccessibilityTest, ToolbarButtonsAreNamedByTheirTooltipsAndDescribedByTheirPrompts)
{
    int buttons = 0;
    for (QToolBar* bar : m_frame.findChildren<QToolBar*>()) {
        // The command toolbars; the help window's buttons show their texts.
        if (!bar->objectName().startsWith(QStringLiteral("toolBar")))
            continue;
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            // The cast gives null if the toolbar shows an action as something other than a tool
            // button. The assertion then ends the test and names the action.
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            ASSERT_NE(button, nullptr) << action->text().toStdString();
            ++buttons;
            // An empty prompt is ruled out first, since an empty description would otherwise match
            // it and pass.
            EXPECT_FALSE(action->statusTip().isEmpty()) << action->text().toStdString();
            EXPECT_EQ(Read(button, QAccessible::Name), action->toolTip()) << action->text().toStdString();
            EXPECT_EQ(Read(button, QAccessible::Description), action->statusTip()) << action->text().toStdString();
        }
    }
    // If the object names changed and no toolbar matched, the loop would check nothing. The count
    // keeps the test from passing in that case.
    EXPECT_GT(buttons, 10);
}

} // namespace
} // namespace orlith
