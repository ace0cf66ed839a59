// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/undo_history.h"

#include "core/editor/outline_editor.h"
#include "core/outline/expand_collapse.h"
#include "editor_test_support.h"
#include "random_editing.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace orlith {
namespace {

/// Everything an undo must bring back: the outline with its hidden branches, every item's text,
/// the selection, caret, anchor and top row.
std::string StateOf(const VisibleList& list)
{
    // The items are walked with a stack instead of recursion. Rows and hidden children are pushed
    // in reverse, so they come off in outline order and a failure reads like the outline itself.
    std::ostringstream out;
    out << FormatList(list) << " | texts";
    std::vector<const COutlineListBoxItem*> pending;
    for (auto it = list.Rows().rbegin(); it != list.Rows().rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        const COutlineListBoxItem* item = pending.back();
        pending.pop_back();
        // Hidden arrays can hold empty slots, as the "_" in one outline below does, so entries are
        // tested before use.
        if (!item)
            continue;
        out << " '" << item->Text() << "'";
        for (auto it = item->HiddenItems().rbegin(); it != item->HiddenItems().rend(); ++it)
            pending.push_back(it->get());
    }
    // The invariants test cuts the state at " | selected" to compare the outline and texts alone,
    // so this wording and its place behind the texts must stay.
    out << " | selected " << SelectedRows(list) << " caret " << list.GetCaretRow() << " anchor " << list.GetAnchorRow()
        << " top " << list.GetTopRow();
    return out.str();
}

// Reaches hidden items as well as visible rows. The texts are set on the items directly, which
// records no edit: a later test expects a history of exactly one edit after this and one command.
// Entries are used without a null test, so the list must have no empty slots.
void GiveRandomTexts(VisibleList& list, std::mt19937& random)
{
    std::vector<COutlineListBoxItem*> pending;
    for (const auto& row : list.Rows())
        pending.push_back(row.get());
    while (!pending.empty()) {
        COutlineListBoxItem* item = pending.back();
        pending.pop_back();
        // About half of the items get a text of two lines, such as "x42", a line break and "y";
        // the others keep what they have.
        if (random() % 2 == 0)
            item->SetText("x" + std::to_string(random() % 100) + "\r\ny");
        for (const auto& child : item->HiddenItems())
            pending.push_back(child.get());
    }
}

/// Expands or collapses rows as the outline pane does, which is no edit.
void ChangeViewAtRandom(VisibleList& list, std::mt19937& random)
{
    // One roll in eight expands everything and one collapses everything; the other six change a
    // single row. On an empty list those six do nothing, which also keeps the remainder below from
    // dividing by zero.
    const int roll = static_cast<int>(random() % 8);
    if (roll == 0) {
        ExpandAll(list);
    } else if (roll == 1) {
        CollapseAll(list);
    } else if (list.GetCount() > 0) {
        const int row = static_cast<int>(random() % static_cast<unsigned>(list.GetCount()));
        COutlineListBoxItem* item = list.ItemAt(row);
        if (item->State() == ItemState::Collapsed)
            item->Expand(list, row);
        else
            item->Collapse(list, row);
    }
}

// Makes the given rows the whole selection and puts the caret on the first one named. The anchor
// is not set here, and an empty list of rows leaves the caret where it was.
void Select(VisibleList& list, std::initializer_list<int> rows)
{
    for (int row = 0; row < list.GetCount(); ++row)
        list.SetSelected(row, false);
    for (int row : rows)
        list.SetSelected(row, true);
    if (rows.size() > 0)
        list.SetCaretRow(*rows.begin());
}

// Notes the state before and after each edit, then goes all the way back and forward again,
// comparing at every step. Half of the rounds also change the view between the steps.
TEST(UndoHistoryRandomTest, RandomEditsUndoAllTheWayBackAndRedoAllTheWayForward)
{
    // The fixed seed makes mt19937 give the same numbers on every run, so a failing round can be
    // repeated.
    std::mt19937 random(17);
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE(round);
        Session session;
        FillRandomOutline(session.list, random, static_cast<int>(random() % 30));
        GiveRandomTexts(session.list, random);
        OutlineEditor& editor = session.editor;
        UndoHistory& history = editor.History();
        // Entry n of both lists belongs to edit n. Two lists are needed because the selection and
        // the view change between edits: the state after edit n is often not the state before edit
        // n + 1.
        std::vector<std::string> before;
        std::vector<std::string> after;
        for (int step = 0; step < 25; ++step) {
            SelectRandomRows(session.list, random);
            // Taken after the random selection, since an undo has to restore the selection the
            // command was run on.
            std::string state = StateOf(session.list);
            const std::size_t edits = history.EditCount();
            // Two numbers beyond the real commands are drawn as well: the first stands for typing
            // into the text pane, the second for a change of view.
            const int command = static_cast<int>(random() % (kRandomCommandCount + 2));
            SCOPED_TRACE("command " + std::to_string(command) + " on " + state);
            if (command == kRandomCommandCount + 1) {
                ChangeViewAtRandom(session.list, random);
            } else if (command == kRandomCommandCount) {
                // The text pane stores the text typed into the row selected alone once the
                // selection has moved on; the step goes back to that row selected.
                const int row = session.list.GetCaretRow();
                if (COutlineListBoxItem* item = session.list.ItemAt(row)) {
                    session.list.SelectOnly(row);
                    // The state taken above is out of date now that the row is selected alone, and
                    // this one is what the undo must bring back.
                    state = StateOf(session.list);
                    SelectRandomRows(session.list, random);
                    // The added "z" makes the text differ from the old one whatever that was, even
                    // when it was empty.
                    session.list.SetItemText(*item, item->Text() + "z");
                }
            } else {
                RunCommand(session, command, static_cast<unsigned>(random()));
            }
            ASSERT_TRUE(OutlineEditor::HasOutlineInvariants(session.list));
            // A command that found nothing to do adds no edit, and then no state is noted.
            // Otherwise the lists would run out of step with the history.
            if (history.EditCount() != edits) {
                // One command must make one step, however many items it touched.
                ASSERT_EQ(history.EditCount(), edits + 1);
                before.push_back(state);
                after.push_back(StateOf(session.list));
            }
        }
        // Rows expanded or collapsed between the undos are gone back over too.
        const bool viewChanges = round % 2 == 1;
        // The index is tested before it is lowered, so three edits are visited as 2, 1, 0 and an
        // empty list is skipped without the unsigned index wrapping round.
        for (std::size_t n = before.size(); n-- > 0;) {
            ASSERT_TRUE(editor.CanUndo());
            editor.Undo();
            ASSERT_EQ(StateOf(session.list), before[n]) << "undo of step " << n;
            ASSERT_TRUE(OutlineEditor::HasOutlineInvariants(session.list));
            // The next undo must still arrive at the exact state noted for it, although the rows
            // now look different from how the edit left them.
            if (viewChanges)
                ChangeViewAtRandom(session.list, random);
        }
        if (!viewChanges) {
            EXPECT_FALSE(editor.CanUndo());
            EXPECT_FALSE(session.panes.m_bModified);
        }
        for (std::size_t n = 0; n < after.size(); ++n) {
            ASSERT_TRUE(editor.CanRedo());
            editor.Redo();
            ASSERT_EQ(StateOf(session.list), after[n]) << "redo of step " << n;
            if (viewChanges)
                ChangeViewAtRandom(session.list, random);
        }
        EXPECT_FALSE(editor.CanRedo());
        // Nothing was saved in this round, so with all edits redone the outline is modified
        // exactly if there was an edit at all.
        EXPECT_EQ(session.panes.m_bModified, !after.empty());
    }
}

// One command per round, checked on its own: the state before it, after it, after the undo and
// after the redo.
TEST(UndoHistoryRandomTest, LongOutlinesWithManySelectedBranchesComeBackExactly)
{
    // Hundreds of rows with about every fourth one selected: many selected branches lie inside
    // other selected branches, runs hold many entries, and the sort moves most items far.
    const int commands[] = {2, 3, 5, 6, 7, 9};
    std::mt19937 random(29);
    for (int round = 0; round < 24; ++round) {
        // The six commands take turns, so 24 rounds run each of them four times.
        const int command = commands[static_cast<size_t>(round) % std::size(commands)];
        SCOPED_TRACE("round " + std::to_string(round) + " command " + std::to_string(command));
        Session session;
        FillRandomOutline(session.list, random, 300 + static_cast<int>(random() % 300));
        GiveRandomTexts(session.list, random);
        // Command 9 gets one random row copied beforehand. The copy must not count as an edit,
        // because the history is expected to hold exactly one at the end.
        if (command == 9) {
            session.list.SelectOnly(static_cast<int>(random() % static_cast<unsigned>(session.list.GetCount())));
            session.editor.RemoveSelected(RemoveMode::Copy);
        }
        // Indent and Un-indent only where every selected row accepts them.
        const VisibleList& list = session.list;
        auto accepts = [&list, command](int row) {
            const int level = list.ItemAt(row)->Level();
            // Command 2 needs a row above that is at least as deep: level 1 below level 1 is
            // accepted, level 2 below level 1 is not. Command 3 needs a level above 0, and the
            // other commands take any row.
            return command == 2 ? row > 0 && level <= list.ItemAt(row - 1)->Level() : command != 3 || level > 0;
        };
        // Command 9 works on the middle row alone. For the others a row is selected with a chance
        // of one in four, and then only if the command accepts it.
        for (int row = 0; row < list.GetCount(); ++row)
            session.list.SetSelected(row,
                                     command == 9 ? row == list.GetCount() / 2 : random() % 4 == 0 && accepts(row));
        const std::string before = StateOf(session.list);
        RunCommand(session, command, static_cast<unsigned>(random()));
        const std::string after = StateOf(session.list);
        // Without this a command that did nothing would pass, since there would be nothing for the
        // undo to get wrong.
        ASSERT_NE(after, before);
        ASSERT_EQ(session.editor.History().EditCount(), 1u);
        session.editor.Undo();
        ASSERT_EQ(StateOf(session.list), before);
        session.editor.Redo();
        ASSERT_EQ(StateOf(session.list), after);
    }
}

TEST(UndoHistoryRandomTest, OutlinesBreakingTheInvariantsComeBackInTheirOwnForm)
{
    // Files may store what the commands never make: shallower hidden items, expanded items that
    // also hide items, rows deeper than the one above, empty slots.
    const char* const outlines[] = {
        "A0l B0c[X1l Y0c[Z1l]] C0l",
        "A0e[Q1l] B1l C0c[_ D1l] E2l",
        "A0c[B3l C1e[D2l]] F0e G1c[H0l] I0l",
    };
    // One generator runs through the whole test, so the six repeats of a command differ although
    // the loop's seed is never handed to it.
    std::mt19937 random(3);
    int undone = 0;
    for (const char* outline : outlines) {
        for (int command = 0; command < kRandomCommandCount; ++command) {
            for (int seed = 0; seed < 6; ++seed) {
                SCOPED_TRACE(std::string(outline) + " command " + std::to_string(command));
                Session session;
                FillList(session.list, outline);
                SelectRandomRows(session.list, random);
                const std::string start = StateOf(session.list);
                RunCommand(session, command, static_cast<unsigned>(random()));
                const std::string changed = StateOf(session.list);
                // An outline that changed can be undone; a Sort All Items that found everything in
                // order has only collapsed the rows, which is no edit.
                const auto outlinePart = [](const std::string& state) {
                    // Keeps the outline and the texts and drops selection, caret, anchor and top
                    // row, which a command may move without making an edit.
                    return state.substr(0, state.find(" | selected"));
                };
                if (!session.editor.CanUndo()) {
                    if (command != 5) {
                        ASSERT_EQ(outlinePart(changed), outlinePart(start));
                    }
                    // Leaves before the counter is raised, so undone counts real undos and redos
                    // only.
                    continue;
                }
                session.editor.Undo();
                ASSERT_EQ(StateOf(session.list), start);
                session.editor.Redo();
                ASSERT_EQ(StateOf(session.list), changed);
                ++undone;
            }
        }
    }
    // Fails if nearly all commands found nothing to do, which would leave the comparisons above
    // almost unused.
    EXPECT_GT(undone, 60);
}

// The cut takes a branch three levels deep, and the paste puts its items back flat. Undoing both
// has to restore levels and expansion from the cut step, not from the pasted copies.
TEST(UndoHistoryTest, UndoAfterAPasteOfAFlattenedCutBranchRestoresTheBranch)
{
    Session session;
    FillList(session.list, "A0e B1e C2l D0c[E1l]");
    Select(session.list, {0, 1, 2});
    session.editor.RemoveSelected(RemoveMode::Cut);
    const std::string clipboard = FormatRows(session.editor.ClipboardItems());
    // D is row 0 once the cut has removed the rows above it, so the paste lands behind D and its
    // hidden child.
    Select(session.list, {0});
    session.editor.Paste(PasteFrom::Command);
    EXPECT_EQ(FormatList(session.list), "D0c[E1l] A0l B0l C0l");
    EXPECT_EQ(session.editor.History().UndoName(), "Paste Items");
    // Taken while the Paste is still done, to compare with the size once it is undone.
    const std::size_t bytesBeforeUndo = session.editor.History().Bytes();
    session.editor.Undo();
    // The undone Paste holds the items it had pasted, and the history counts them.
    EXPECT_GT(session.editor.History().Bytes(), bytesBeforeUndo);
    EXPECT_EQ(session.editor.History().UndoName(), "Cut Items");
    session.editor.Undo();
    EXPECT_EQ(FormatList(session.list), "A0e B1e C2l D0c[E1l]");
    EXPECT_EQ(SelectedRows(session.list), "0 1 2");
    // The clipboard is no part of the history: it still holds what was cut.
    EXPECT_EQ(FormatRows(session.editor.ClipboardItems()), clipboard);
}

// An item that leaves the list through an undo must be reported to the panes just as a deleted one
// is, or they would go on pointing at it.
TEST(UndoHistoryTest, TheItemsAnUndoTakesOutLeaveTheTextPaneAndTheSearchResults)
{
    Session session;
    FillList(session.list, "A0l");
    Select(session.list, {0});
    session.user.m_titles = {"New"};
    session.editor.AddBelow();
    // Noted while the item is still in the list; afterwards the pointer is compared as an address
    // and not followed.
    const COutlineListBoxItem* added = session.list.ItemAt(1);
    // Emptied so that the list holds nothing but what the undo itself reports.
    session.panes.m_forgotten.clear();
    session.editor.Undo();
    EXPECT_EQ(FormatList(session.list), "A0l");
    EXPECT_EQ(session.panes.m_forgotten, std::vector<const COutlineListBoxItem*>{added});
    EXPECT_EQ(session.panes.m_removedFromResults, std::vector<const COutlineListBoxItem*>{added});
}

// B is selected when A's text is stored, yet the undo selects row 0, where the typing took place.
// The redo returns to the selection that stood when the text was stored, row 1.
TEST(UndoHistoryTest, UndoOfATextStoredAsTheSelectionMovedSelectsItsItemAgain)
{
    Session session;
    FillList(session.list, "A0l B0l");
    session.list.SelectOnly(1);
    // The pane stores A's text once B is selected.
    session.list.SetItemText(*session.list.ItemAt(0), "typed");
    EXPECT_EQ(session.editor.History().UndoName(), "Typing");
    session.editor.Undo();
    EXPECT_EQ(session.list.ItemAt(0)->Text(), "");
    EXPECT_EQ(SelectedRows(session.list), "0");
    EXPECT_EQ(session.list.GetCaretRow(), 0);
    session.editor.Redo();
    EXPECT_EQ(session.list.ItemAt(0)->Text(), "typed");
    EXPECT_EQ(SelectedRows(session.list), "1");
}

// The undone Indent waits as a redo until the Delete is made, then it is gone for good: after the
// Delete is undone too, nothing is left in the undo direction.
TEST(UndoHistoryTest, ANewEditAfterAnUndoDropsTheStepsUndone)
{
    Session session;
    FillList(session.list, "A0l B0l C0l");
    Select(session.list, {1});
    session.editor.Indent();
    session.editor.Undo();
    EXPECT_EQ(session.editor.History().RedoName(), "Indent");
    Select(session.list, {2});
    // The answer has to be ready before RemoveSelected is called, as the delete asks for a
    // confirmation.
    session.user.m_deleteAnswers = {DeleteAnswer::Yes};
    session.editor.RemoveSelected(RemoveMode::Delete);
    EXPECT_FALSE(session.editor.CanRedo());
    EXPECT_EQ(session.editor.History().UndoName(), "Delete Items");
    session.editor.Undo();
    EXPECT_FALSE(session.editor.CanUndo());
    EXPECT_EQ(FormatList(session.list), "A0l B0l C0l");
}

// The saved mark sits between the two Indents. Going past it in either direction sets the flag,
// and arriving at it clears the flag again, by undo as well as by redo.
TEST(UndoHistoryTest, TheModifiedFlagIsClearedExactlyAtTheSavedState)
{
    Session session;
    FillList(session.list, "A0l B0l C0l");
    Select(session.list, {1});
    session.editor.Indent();
    session.editor.History().MarkSaved();
    Select(session.list, {2});
    session.editor.Indent();
    EXPECT_TRUE(session.panes.m_bModified);
    session.editor.Undo();
    EXPECT_FALSE(session.panes.m_bModified);
    // This goes back behind the saved state: the outline is older than what was saved and so
    // differs from it.
    session.editor.Undo();
    EXPECT_TRUE(session.panes.m_bModified);
    session.editor.Redo();
    EXPECT_FALSE(session.panes.m_bModified);
    // New and Open: nothing to undo, and the outline as it is counts as saved.
    session.editor.History().Clear();
    EXPECT_FALSE(session.editor.CanUndo());
    EXPECT_FALSE(session.editor.CanRedo());
    EXPECT_TRUE(session.editor.History().IsAtSavedState());
}

// Five Indents on rows 1 to 5 give five steps that are easy to tell apart: the rows still indented
// at the end show which steps were dropped.
TEST(UndoHistoryTest, TheOldestStepsGoFirstBeyondTheStepAndByteLimits)
{
    Session session;
    FillList(session.list, "A0l B0l C0l D0l E0l F0l");
    for (int row = 1; row <= 5; ++row) {
        Select(session.list, {row});
        session.editor.Indent();
    }
    UndoHistory& history = session.editor.History();
    EXPECT_EQ(history.EditCount(), 5u);
    // The new limit works at once, without waiting for another edit. The Indents of B and C go, so
    // three undos take back F, E and D and leave B and C at level 1.
    history.SetLimits(3, UndoHistory::kMaxBytes);
    EXPECT_EQ(history.EditCount(), 3u);
    for (int n = 0; n < 3; ++n)
        session.editor.Undo();
    EXPECT_FALSE(session.editor.CanUndo());
    EXPECT_EQ(FormatList(session.list), "A0e B1l C1l D0l E0l F0l");
    // The saved state went with the oldest steps: no undo reaches it now.
    EXPECT_TRUE(session.panes.m_bModified);
    // A byte budget smaller than one step keeps the latest edit done and the edits undone.
    session.editor.Redo();
    // D and E are indented again and F is still undone.
    session.editor.Redo();
    history.SetLimits(100, 1);
    // EditCount includes undone edits: D's step was dropped, while E's done step and F's undone
    // one remain. The single undo left then takes back E alone.
    EXPECT_EQ(history.EditCount(), 2u);
    session.editor.Undo();
    EXPECT_FALSE(session.editor.CanUndo());
    EXPECT_EQ(FormatList(session.list), "A0e B1l C1l D1l E0l F0l");
}

// An undo that does not find the rows it changed must not be half applied. It leaves the new rows
// alone and gives up the other steps too, since they rest on the same lost outline.
TEST(UndoHistoryTest, AnOutlineChangedOutsideTheHistoryIsLeftAsItIsAndTheHistoryEmptied)
{
    Session session;
    FillList(session.list, "A0l B0l C0l");
    Select(session.list, {1});
    session.editor.Indent();
    // Rows replaced behind the editor's back: the step cannot find what it changed.
    FillList(session.list, "X0l Y0l");
    session.editor.Undo();
    EXPECT_EQ(FormatList(session.list), "X0l Y0l");
    EXPECT_FALSE(session.editor.CanUndo());
    // The outline still counts as modified here, unlike after Clear(), where it counts as saved.
    EXPECT_TRUE(session.panes.m_bModified);
}

// A drop takes the branch out and puts it in elsewhere, but one undo must reverse both. A arrives
// behind D collapsed over B, and the undo also has to bring back its expanded state and the
// selection.
TEST(UndoHistoryTest, ADropIsOneStep)
{
    Session session;
    FillList(session.list, "A0e B1l C0l D0l");
    Select(session.list, {0});
    session.editor.DropSelectedOn(session.list.ItemAt(3));
    EXPECT_EQ(FormatList(session.list), "C0l D0l A0c[B1l]");
    EXPECT_EQ(session.editor.History().EditCount(), 1u);
    EXPECT_EQ(session.editor.History().UndoName(), "Drag and Drop");
    session.editor.Undo();
    EXPECT_EQ(FormatList(session.list), "A0e B1l C0l D0l");
    EXPECT_EQ(SelectedRows(session.list), "0");
}

} // namespace
} // namespace orlith
