// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and Redo of the outline's edits in the main window, driven with real keys.

#include "gui/outline/edit_commands.h"

#include "core/commands/command_ids.h"
#include "core/commands/command_table.h"
#include "core/editor/outline_editor.h"
#include "core/program_texts.h"
#include "core/settings/memory_settings_store.h"
#include "gui/app/main_frame.h"
#include "gui/common/command_actions.h"
#include "gui/common/program_translations.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"
#include "main_frame_fixture.h"
#include "shown_window.h"
#include "support/outline_notation.h"
#include "when_modal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace orlith {
namespace {

// Drives Undo and Redo by real keys, mouse drags and menu actions, and checks the rows, the
// selection, the menu texts and the window title after each step. One edit, however many rows it
// touches, has to be one step that a single Ctrl+Z takes back and Ctrl+Y repeats. The helpers let
// pending events run after each change, so that the panes have settled before a check.
class EditCommandsUndoTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        SaveWithoutBackup();
        ASSERT_NO_FATAL_FAILURE(ShowFrame());
        m_pFrame->activateWindow();
    }

    void OutlineKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The keys mean different things in the two panes, and a test may have left the focus in
        // the text pane, so it is moved back each time.
        Box()->setFocus();
        QTest::keyClick(Box(), key, modifiers);
        QApplication::processEvents();
    }
    void Outline(const std::string& rows, int selected)
    {
        // The base class is named because this function hides its namesake; without the prefix the
        // call would recurse without end.
        MainFrameFixture::Outline(rows, selected);
        QApplication::processEvents();
    }
    QString MenuText(int nId)
    {
        // The entry's text changes with the edit it would undo, so the commands are refreshed
        // before it is read.
        m_pFrame->Commands().UpdateEnabled();
        return m_pFrame->Commands().Action(nId)->text();
    }
    QPoint RowPoint(int row)
    {
        // Gives the middle of a row in viewport coordinates, counted from the top row. With rows
        // 20 pixels high and row 0 on top, row 4 gives 4 * 20 + 10 = 90. The row has to be
        // scrolled into view for a click there to reach it.
        const int height = Box()->GetRowHeight(RowHeight::Cached);
        return QPoint(120, (row - List().GetTopRow()) * height + height / 2);
    }
};

TEST_F(EditCommandsUndoTest, CtrlZInEachPaneUndoesThatPanesOwnEdits)
{
    Outline("A0l B0l", 1);
    OutlineKey(Qt::Key_Right, Qt::AltModifier); // Indent
    ASSERT_EQ(FormatList(List()), "A0e B1l");
    // What is typed here belongs to B, the selected row, and enters the outline's own history only
    // when the text is stored from the pane.
    Text().setFocus();
    QTest::keyClicks(&Text(), QStringLiteral("typed"));
    // In the text pane Ctrl+Z takes back typing, and Ctrl+Y does it again; the outline stays.
    QTest::keyClick(&Text(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text().toPlainText(), QString());
    QTest::keyClick(&Text(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("typed"));
    EXPECT_EQ(FormatList(List()), "A0e B1l");
    // In the outline pane Ctrl+Z first takes back the text stored from the pane, then the Indent.
    OutlineKey(Qt::Key_Z, Qt::ControlModifier);
    // The first step back empties B's text and leaves the Indent; the next Ctrl+Z takes that back
    // as well.
    EXPECT_EQ(List().ItemAt(1)->Text(), "");
    EXPECT_EQ(Text().toPlainText(), QString());
    OutlineKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FormatList(List()), "A0l B0l");
    EXPECT_EQ(SelectedRows(List()), "1");
    OutlineKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(FormatList(List()), "A0e B1l");
    // Ctrl+Shift+Z is a second key for Redo. It brings back the text, the later of the two steps,
    // after Ctrl+Y has repeated the Indent.
    OutlineKey(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(List().ItemAt(1)->Text(), "typed");
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("typed"));
}

TEST_F(EditCommandsUndoTest, InGermanTheEntriesNameTheEditAfterAColonThatGoesWithoutOne)
{
    ProgramTranslations translations;
    // The frame is already up by now, so this also shows that the entries of a running window
    // follow the new language.
    ASSERT_TRUE(translations.Install(QLocale(QLocale::German)));
    Outline("A0l B0l", 1);
    EXPECT_EQ(MenuText(ID_OUTLINE_UNDO), QStringLiteral("&Rückgängig\tStrg+Z"));
    OutlineKey(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(MenuText(ID_OUTLINE_UNDO), QStringLiteral("&Rückgängig: Einrücken\tStrg+Z"));
    EXPECT_EQ(MenuText(ID_OUTLINE_REDO), QStringLiteral("&Wiederherstellen\tStrg+Y"));
}

TEST_F(EditCommandsUndoTest, TheMenuEntriesNameTheEditAndAreDisabledWithNothingToDo)
{
    QMenu* outlineMenu = m_pFrame->Commands().Popup(CommandTable::kOutlineMenuPosition);
    ASSERT_NE(outlineMenu, nullptr);
    // Stops the test before the two entries are indexed in a shorter menu.
    ASSERT_GE(outlineMenu->actions().size(), 2);
    EXPECT_EQ(outlineMenu->actions()[0], m_pFrame->Commands().Action(ID_OUTLINE_UNDO));
    EXPECT_EQ(outlineMenu->actions()[1], m_pFrame->Commands().Action(ID_OUTLINE_REDO));
    Outline("A0l B0l", 1);
    EXPECT_EQ(MenuText(ID_OUTLINE_UNDO), QStringLiteral("&Undo\tCtrl+Z"));
    EXPECT_FALSE(Enabled(ID_OUTLINE_UNDO));
    EXPECT_FALSE(Enabled(ID_OUTLINE_REDO));
    OutlineKey(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(MenuText(ID_OUTLINE_UNDO), QStringLiteral("&Undo Indent\tCtrl+Z"));
    EXPECT_TRUE(Enabled(ID_OUTLINE_UNDO));
    EXPECT_EQ(MenuText(ID_OUTLINE_REDO), QStringLiteral("&Redo\tCtrl+Y"));
    // The history holds a single step. Undoing it moves its name from the Undo entry to the Redo
    // entry, and Undo is disabled again.
    m_pFrame->Commands().Action(ID_OUTLINE_UNDO)->trigger();
    EXPECT_EQ(MenuText(ID_OUTLINE_REDO), QStringLiteral("&Redo Indent\tCtrl+Y"));
    EXPECT_TRUE(Enabled(ID_OUTLINE_REDO));
    EXPECT_FALSE(Enabled(ID_OUTLINE_UNDO));
    EXPECT_EQ(m_pFrame->Commands().Action(ID_OUTLINE_UNDO)->statusTip(),
              QStringLiteral("Undo the last change to the outline"));
}

TEST_F(EditCommandsUndoTest, CtrlZAfterADragPutsTheRowsBack)
{
    // The rows are A 0, A1 1, A2 2, B 3, C 4 and D 5. A and C are selected and dragged together
    // onto D, past B, which is not selected.
    Outline("A0e 'A1'1l 'A2'1l B0l C0l D0l", 0);
    QWidget* viewport = Box()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, RowPoint(0));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, RowPoint(4));
    // A plain press on a row that is already selected must not drop the other one, or the drag
    // would carry C alone.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, RowPoint(4));
    QTest::mouseMove(viewport, RowPoint(5));
    QTest::mouseMove(viewport, RowPoint(5) + QPoint(5, 0));
    ASSERT_TRUE(Box()->IsDragging());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, RowPoint(5) + QPoint(5, 0));
    QApplication::processEvents();
    // Both land below D in their old order, and A arrives collapsed with its children hidden.
    ASSERT_EQ(FormatList(List()), "B0l D0l A0c['A1'1l 'A2'1l] C0l");
    EXPECT_EQ(MenuText(ID_OUTLINE_UNDO), QStringLiteral("&Undo Drag and Drop\tCtrl+Z"));
    OutlineKey(Qt::Key_Z, Qt::ControlModifier);
    // Undo also opens A again, selects both dragged rows and clears the modified mark, since the
    // outline is back where it started.
    EXPECT_EQ(FormatList(List()), "A0e 'A1'1l 'A2'1l B0l C0l D0l");
    EXPECT_EQ(SelectedRows(List()), "0 4");
    EXPECT_FALSE(m_pFrame->Document().IsModified());
}

TEST_F(EditCommandsUndoTest, CtrlZAfterDeleteWithYesToAllBringsBackEveryRowDeleted)
{
    Outline("A0l B0e C1l D0l", 3);
    List().SetSelected(0, true);
    List().SetSelected(1, true);
    // Keeps D, then deletes B with its child C, and A unasked. Although the command asked twice,
    // all of that is one step.
    WhenModal<QDialog>([](QDialog* first) {
        ButtonWithText(first, texts::kNoButton)->click();
        WhenModal<QDialog>([](QDialog* second) { ButtonWithText(second, texts::kYesToAllButton)->click(); });
    });
    OutlineKey(Qt::Key_Delete, Qt::AltModifier);
    ASSERT_EQ(FormatList(List()), "D0l");
    EXPECT_EQ(MenuText(ID_OUTLINE_UNDO), QStringLiteral("&Undo Delete Items\tCtrl+Z"));
    OutlineKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FormatList(List()), "A0l B0e C1l D0l");
    // The selection returns as it was before the command, so it includes D, which was never
    // deleted.
    EXPECT_EQ(SelectedRows(List()), "0 1 3");
}

TEST_F(EditCommandsUndoTest, CtrlZAfterSortAllItemsRestoresTheOrderAndTheOpenItems)
{
    // The selected row is A, a child of C. Sorting also orders the children and collapses C, so
    // Undo has to restore the order at both levels, the open state and a selection that had become
    // hidden.
    Outline("C0e Z1l A1l B0l", 2);
    m_pFrame->Commands().Run(ID_OUTLINE_SORT_ALL);
    ASSERT_EQ(FormatList(List()), "B0l C0c[A1l Z1l]");
    OutlineKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FormatList(List()), "C0e Z1l A1l B0l");
    EXPECT_EQ(SelectedRows(List()), "2");
    OutlineKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(FormatList(List()), "B0l C0c[A1l Z1l]");
}

TEST_F(EditCommandsUndoTest, EachMoveOfABranchIsOneStep)
{
    // A and its child B pass C, which is collapsed and carries D along hidden. C takes up one row,
    // so A ends at row 1.
    Outline("A0e B1l C0c[D1l]", 0);
    OutlineKey(Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_EQ(FormatList(List()), "C0c[D1l] A0e B1l");
    EXPECT_EQ(MenuText(ID_OUTLINE_UNDO), QStringLiteral("&Undo Move Item Down\tCtrl+Z"));
    OutlineKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FormatList(List()), "A0e B1l C0c[D1l]");
    EXPECT_EQ(SelectedRows(List()), "0");
    EXPECT_EQ(MenuText(ID_OUTLINE_REDO), QStringLiteral("&Redo Move Item Down\tCtrl+Y"));
    OutlineKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(FormatList(List()), "C0c[D1l] A0e B1l");
    EXPECT_EQ(SelectedRows(List()), "1");
}

TEST_F(EditCommandsUndoTest, TheModifiedMarkInTheTitleFollowsTheHistoryAcrossASave)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("plans.orl")).toStdString();
    Outline("A0l B0l C0l", 1);
    OutlineKey(Qt::Key_Right, Qt::AltModifier);
    ASSERT_TRUE(m_pFrame->Document().DoSave(path));
    // Read from the native window, which gets the title with Qt's modified mark already resolved.
    EXPECT_EQ(m_pFrame->windowHandle()->title(), QStringLiteral("plans.orl - Orlith"));
    List().SelectOnly(2);
    OutlineKey(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(m_pFrame->windowHandle()->title(), QStringLiteral("plans.orl* - Orlith"));
    // Undoing the second Indent returns to exactly the state that was saved, so the star goes away
    // without another save.
    OutlineKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pFrame->windowHandle()->title(), QStringLiteral("plans.orl - Orlith"));
    // Saving kept the history: the edit before the save can still be undone.
    OutlineKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FormatList(List()), "A0l B0l C0l");
    // One step further back the outline differs from the file again, so the star returns although
    // this was an undo.
    EXPECT_EQ(m_pFrame->windowHandle()->title(), QStringLiteral("plans.orl* - Orlith"));
    // New starts the history afresh.
    m_pFrame->Document().SetModifiedFlag(false);
    // Neither the Indent waiting for Redo nor any earlier step may reach into the new document.
    m_pFrame->Commands().Run(ID_FILE_NEW);
    EXPECT_FALSE(Enabled(ID_OUTLINE_REDO));
    EXPECT_FALSE(Enabled(ID_OUTLINE_UNDO));
}

TEST_F(EditCommandsUndoTest, AnUndoShowsTheRowsItTouched)
{
    // Far more rows than the window shows at once, so that after scrolling to the top the deleted
    // row's place is out of sight.
    FillList(List(), NumberedLeaves(300));
    List().SelectOnly(250);
    m_pFrame->OutlineView().OutlineChanged();
    QApplication::processEvents();
    WhenModal<QDialog>([](QDialog* dialog) { ButtonWithText(dialog, texts::kYesButton)->click(); });
    OutlineKey(Qt::Key_Delete, Qt::AltModifier);
    ASSERT_EQ(List().GetCount(), 299);
    // Without this the place might still be in view, and the test would pass even if Undo scrolled
    // nothing.
    List().SetTopRow(0);
    m_pFrame->OutlineView().OutlineChanged();
    OutlineKey(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(List().GetCount(), 300);
    const int top = List().GetTopRow();
    // With no fully visible row the two checks below could not both hold, so this failure would
    // point to the real cause.
    ASSERT_GT(List().GetFullyVisibleRows(), 0);
    // The step changed rows 249 (the row above, whose state it may change) and 250.
    EXPECT_LE(top, 249);
    // Row 249 is in view when it is not above the top row and comes before the end of the visible
    // rows: a top of 240 with 20 rows covers 240 to 259.
    EXPECT_GT(top + List().GetFullyVisibleRows(), 249);
}

} // namespace
} // namespace orlith
