// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editor/outline_editor.h"

#include "core/outline/expand_collapse.h"
#include "editor_test_support.h"
#include "random_editing.h"
#include "support/allocation_failure.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>

namespace orlith {
namespace {

using Item = COutlineListBoxItem;
using Strategy = OutlineEditor::Strategy;

// Makes the selection exactly the rows named in a space-separated list, clearing the flag on every
// row first so that nothing is left over from an earlier fill. The first number also becomes the
// caret row: "1 2" selects rows 1 and 2 and puts the caret on 1. An empty string selects nothing
// and leaves the caret where it was.
void SelectRows(VisibleList& list, const std::string& rows)
{
    for (int row = 0; row < list.GetCount(); ++row)
        list.SetSelected(row, false);
    std::istringstream in(rows);
    int row = 0;
    bool first = true;
    // Extraction fails at the end of the text, which ends the loop, so an empty string never
    // enters it.
    while (in >> row) {
        list.SetSelected(row, true);
        if (first)
            list.SetCaretRow(row);
        first = false;
    }
}

// Writes the clipboard in the order the editor stores it, which is bottom-up: copying rows 0 and 3
// of "A0e B1e C2l D0l E0l" gives "D0l A0c[B1c[C2l]]", with the lower row first. Expected strings
// have to be written in that order.
std::string FormatClipboard(const OutlineEditor& editor)
{
    return FormatRows(editor.ClipboardItems());
}

/// The invariants every command keeps, checked independently of the editor's own check.
::testing::AssertionResult KeepsInvariants(const VisibleList& list)
{
    // The neighbours are fetched with row - 1 and row + 1 even on the first and last row, so the
    // loop counts on ItemAt giving null outside the list.
    for (int row = 0; row < list.GetCount(); ++row) {
        const Item& item = *list.ItemAt(row);
        const Item* above = list.ItemAt(row - 1);
        const Item* next = list.ItemAt(row + 1);
        // A row may be at most one level deeper than the row above it, and row 0 must be at level
        // 0. In "A0e B2l" the limit for B is 1, so B is reported as too deep. Going back up by
        // several levels at once is allowed.
        const int maxLevel = above ? above->Level() + 1 : 0;
        // A deeper row directly below means that this row has visible children, so its state has
        // to be Expanded; a leaf or a collapsed row there would contradict what the list shows.
        const bool deeperNext = next && next->Level() > item.Level();
        if (item.Level() > maxLevel)
            return ::testing::AssertionFailure() << "row " << row << " too deep in " << FormatList(list);
        if (deeperNext && item.State() != ItemState::Expanded)
            return ::testing::AssertionFailure() << "row " << row << " not expanded in " << FormatList(list);
        if (item.State() == ItemState::Leaf && item.HasHiddenItems())
            return ::testing::AssertionFailure() << "leaf row " << row << " hides items in " << FormatList(list);
    }
    return ::testing::AssertionSuccess();
}

// Fixture for the tests that run once with each strategy. The editor works on the fixture's own
// list, scripted user and recording panes, so a test queues answers in m_user, gives a command and
// then reads the outcome from m_list and m_panes.
class OutlineEditorTest : public ::testing::TestWithParam<Strategy> {
protected:
    void SetUp() override { m_editor.SetStrategy(GetParam()); }
    // Replaces the outline and the selection but leaves m_user, m_panes and the clipboard alone. A
    // test that fills more than once therefore has to clear m_bModified itself before it checks
    // that flag again.
    void Fill(const char* outline, const std::string& selected)
    {
        FillList(m_list, outline);
        SelectRows(m_list, selected);
    }

    VisibleList m_list;
    ScriptedEditorUser m_user;
    RecordingEditorPanes m_panes;
    // Declared last because it is built from the three members above, which must exist before it
    // and outlive it.
    OutlineEditor m_editor{m_list, m_user, m_panes};
};

// The generator puts the strategy's name into the test name, so a failure shows which of the two
// implementations broke.
INSTANTIATE_TEST_SUITE_P(BothStrategies, OutlineEditorTest, ::testing::Values(Strategy::Bulk, Strategy::RowByRow),
                         [](const auto& param) { return param.param == Strategy::Bulk ? "Bulk" : "RowByRow"; });

enum class Command { AddAbove, AddBelow, Indent, Unindent };

struct StructureCase {
    // Outline notation: title, level digit, then state, with e for expanded, c for collapsed and l
    // for leaf. Items hidden under a row follow it in brackets, so "A0c[B1l] C0l" has two visible
    // rows, 0 for A and 1 for C, and B has no row number.
    const char* outline;
    const char* selected;
    Command command;
    const char* expected;
    const char* expectedSelection;
};

// New items are titled N. Below an expanded row N becomes its first child, while below a collapsed
// one it stays at that row's level, after the hidden branch. Above D0l, which follows C2l, N takes
// level 2 from the row above. Indenting C under "A0c[B1l]" expands A first, so B appears and C
// ends at row 2 instead of 1. Un-indenting C in "A0e B1l C1l D1l" leaves D at level 1, which makes
// D the child of C and turns C into an expanded row.
const StructureCase kStructureCases[] = {
    // Adding: levels from the target or the row above.
    {"", "", Command::AddBelow, "N0l", "0"},
    {"A0e B1l", "0", Command::AddBelow, "A0e N1l B1l", "1"},
    {"A0c[B1l] C0l", "0", Command::AddBelow, "A0c[B1l] N0l C0l", "1"},
    {"A0l", "0", Command::AddBelow, "A0l N0l", "1"},
    {"A0l B0l", "0", Command::AddAbove, "N0l A0l B0l", "0"},
    {"A0e B1l", "1", Command::AddAbove, "A0e N1l B1l", "1"},
    {"A0e B1e C2l D0l", "3", Command::AddAbove, "A0e B1e C2l N2l D0l", "3"},
    // Indent.
    {"A0l B0l C0l", "1 2", Command::Indent, "A0e B1l C1l", "1 2"},
    {"A0c[B1l] C0l", "1", Command::Indent, "A0e B1l C1l", "2"},
    {"A0l B0e C1l D0l", "1", Command::Indent, "A0e B1e C2l D0l", "1"},
    {"A0l B0c[C1l] D0l", "1", Command::Indent, "A0e B1c[C1l] D0l", "1"},
    {"A0l B0l C0e D1l", "1 2", Command::Indent, "A0e B1l C1e D2l", "1 2"},
    // Un-indent.
    {"A0e B1l", "1", Command::Unindent, "A0l B0l", "1"},
    {"A0e B1c[C2l] D1l", "1", Command::Unindent, "A0l B0e C1l D1l", "1"},
    {"A0e B1e C2l", "1", Command::Unindent, "A0l B0e C1l", "1"},
    {"A0e B1l C1l D1l", "2", Command::Unindent, "A0e B1l C0e D1l", "2"},
    {"A0e B1e C2l D2l", "1 3", Command::Unindent, "A0l B0e C1l D0l", "1 3"},
};

TEST_P(OutlineEditorTest, StructureCommandsGiveTheExpectedOutline)
{
    for (const auto& testCase : kStructureCases) {
        SCOPED_TRACE(testCase.outline);
        SCOPED_TRACE(testCase.selected);
        // Each case gets its own list, user and panes, so the modified flag checked below can only
        // come from this case's command and no unused title carries over to the next one.
        VisibleList list;
        ScriptedEditorUser user;
        RecordingEditorPanes panes;
        OutlineEditor editor(list, user, panes);
        editor.SetStrategy(GetParam());
        FillList(list, testCase.outline);
        SelectRows(list, testCase.selected);
        // Queued for all four commands, though only the two that add an item have a use for a
        // title.
        user.m_titles.push_back("N");
        switch (testCase.command) {
        case Command::AddAbove:
            editor.AddAbove();
            break;
        case Command::AddBelow:
            editor.AddBelow();
            break;
        case Command::Indent:
            editor.Indent();
            break;
        case Command::Unindent:
            editor.Unindent();
            break;
        }
        EXPECT_EQ(FormatList(list), testCase.expected);
        EXPECT_EQ(SelectedRows(list), testCase.expectedSelection);
        EXPECT_TRUE(panes.m_bModified);
        EXPECT_TRUE(KeepsInvariants(list));
    }
}

// With no rows there is nothing to add above, but adding below still works and puts the item at
// row 0. The text pane is enabled exactly once, and the new item is shown and focused once each.
TEST_P(OutlineEditorTest, AddBelowOnAnEmptyOutlineAsksAnEmptyTitleAndEnablesTheTextPane)
{
    m_user.m_titles.push_back("First");
    ASSERT_TRUE(m_editor.CanAddBelow());
    EXPECT_FALSE(m_editor.CanAddAbove());
    m_editor.AddBelow();
    ASSERT_EQ(m_user.m_captions.size(), 1u);
    EXPECT_EQ(m_user.m_captions[0], TitleCaption::Add);
    EXPECT_EQ(m_user.m_titlesShown[0], "");
    EXPECT_EQ(m_list.ItemAt(0)->Title(), "First");
    EXPECT_EQ(m_panes.m_nShownNow, 1);
    EXPECT_EQ(m_panes.m_nFocused, 1);
    EXPECT_EQ(m_panes.m_enabled, std::vector<bool>{true});
}

TEST_P(OutlineEditorTest, CancelledAddChangesNothing)
{
    Fill("A0l", "0");
    // An empty optional is the user cancelling the title question. One is queued for each of the
    // two commands, and neither may touch the outline, the modified flag or the text pane.
    m_user.m_titles.push_back(std::nullopt);
    m_editor.AddAbove();
    m_user.m_titles.push_back(std::nullopt);
    m_editor.AddBelow();
    EXPECT_EQ(FormatList(m_list), "A0l");
    EXPECT_FALSE(m_panes.m_bModified);
    EXPECT_TRUE(m_panes.m_enabled.empty());
}

// The canAddAbove column is also the expected answer of CanChangeTitle: in these cases both hold
// exactly when one row is selected.
struct RuleCase {
    const char* outline;
    const char* selected;
    bool canIndent;
    bool canUnindent;
    bool canAddAbove;
};

// Indent and Unindent need every selected row to qualify. Row 0 can't be indented, nor can a row
// already deeper than the one above it, and a row at level 0 can't be un-indented. In "A0e B1l
// C0l" with rows 1 and 2 selected, B blocks Indent and C blocks Unindent, so both are off.
TEST_P(OutlineEditorTest, EnabledRulesOfTheStructureCommands)
{
    const RuleCase cases[] = {
        {"A0l B0l", "0", false, false, true},    {"A0l B0l", "1", true, false, true},
        {"A0l B0l", "", false, false, false},    {"A0l B0l", "0 1", false, false, false},
        {"A0e B1l C0l", "1", false, true, true}, {"A0e B1l C1l", "1 2", false, true, false},
        {"A0e B1l C1l", "2", true, true, true},  {"A0e B1l C0l", "1 2", false, false, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.outline) + " / " + testCase.selected);
        Fill(testCase.outline, testCase.selected);
        EXPECT_EQ(m_editor.CanIndent(), testCase.canIndent);
        EXPECT_EQ(m_editor.CanUnindent(), testCase.canUnindent);
        EXPECT_EQ(m_editor.CanAddAbove(), testCase.canAddAbove);
        EXPECT_EQ(m_editor.CanChangeTitle(), testCase.canAddAbove);
    }
}

enum class Move { Up, Down };

void RunMove(OutlineEditor& editor, Move move)
{
    if (move == Move::Up)
        editor.MoveUp();
    else
        editor.MoveDown();
}

struct MoveCase {
    const char* outline;
    const char* selected; ///< the caret goes to the first, the anchor to the last
    Move move;
    const char* expected;
    const char* expectedSelection;
};

// A move carries whole branches. In "A0e B1l C0e D1e E2l F0l", moving C up takes its three rows
// past the two rows of A, so C goes from row 2 to row 0. Adjacent selected siblings jump over one
// neighbour together, whereas with B and D selected in "A0l B0l C0l D0l E0l" B passes A and D
// passes C, which selects rows 0 and 2.
const MoveCase kMoveCases[] = {
    // One row, with its visible or hidden branch, past the sibling branch above or below.
    {"A0l B0l C0l", "1", Move::Up, "B0l A0l C0l", "0"},
    {"A0l B0l C0l", "1", Move::Down, "A0l C0l B0l", "2"},
    {"A0e B1l C0e D1e E2l F0l", "2", Move::Up, "C0e D1e E2l A0e B1l F0l", "0"},
    {"A0e B1l C0e D1e E2l F0l", "0", Move::Down, "C0e D1e E2l A0e B1l F0l", "3"},
    {"A0c[B1l] C0c[D1l E2l] F0l", "1", Move::Up, "C0c[D1l E2l] A0c[B1l] F0l", "0"},
    {"A0c[B1l] C0l", "0", Move::Down, "C0l A0c[B1l]", "1"},
    // Inside a parent, which keeps its place.
    {"A0e B1l C1e D2l E0l", "2", Move::Up, "A0e C1e D2l B1l E0l", "1"},
    {"A0e B1e C2l D1l E0l", "1", Move::Down, "A0e D1l B1e C2l E0l", "2"},
    // Adjacent selected siblings move as one block.
    {"A0l B0l C0l D0l", "1 2", Move::Up, "B0l C0l A0l D0l", "0 1"},
    {"A0l B0l C0l D0l", "1 2", Move::Down, "A0l D0l B0l C0l", "2 3"},
    // Siblings apart from each other each pass their own neighbour.
    {"A0l B0l C0l D0l E0l", "1 3", Move::Up, "B0l A0l D0l C0l E0l", "0 2"},
    {"A0l B0l C0l D0l E0l", "1 3", Move::Down, "A0l C0l B0l E0l D0l", "2 4"},
    {"A0l B0e C1l D0l E0c[F1l] G0l", "1 4", Move::Up, "B0e C1l A0l E0c[F1l] D0l G0l", "0 3"},
    {"A0l B0e C1l D0l E0c[F1l] G0l", "1 4", Move::Down, "A0l D0l B0e C1l G0l E0c[F1l]", "2 5"},
};

TEST_P(OutlineEditorTest, MoveSwapsTheSelectedBranchesWithTheirSiblingsAndKeepsThemSelected)
{
    for (const auto& testCase : kMoveCases) {
        SCOPED_TRACE(std::string(testCase.outline) + " / " + testCase.selected +
                     (testCase.move == Move::Up ? " up" : " down"));
        Fill(testCase.outline, testCase.selected);
        // SelectRows put the caret on the first selected row. Moving the anchor to the last one
        // makes the two differ when several rows are selected, so the test can tell whether each
        // follows its own item.
        m_list.SetAnchorRow(m_list.LastSelectedRow());
        // Kept as pointers because the row numbers change with the move. Comparing them afterwards
        // also proves that the items themselves were moved and not replaced by copies.
        const Item* caret = m_list.ItemAt(m_list.GetCaretRow());
        const Item* anchor = m_list.ItemAt(m_list.GetAnchorRow());
        const auto items = m_list.TotalItemCount();
        // The panes are shared by all cases in the loop, so the flag set by the previous move has
        // to be cleared.
        m_panes.m_bModified = false;
        ASSERT_TRUE(testCase.move == Move::Up ? m_editor.CanMoveUp() : m_editor.CanMoveDown());
        RunMove(m_editor, testCase.move);
        EXPECT_EQ(FormatList(m_list), testCase.expected);
        EXPECT_EQ(SelectedRows(m_list), testCase.expectedSelection);
        EXPECT_EQ(m_list.ItemAt(m_list.GetCaretRow()), caret);
        EXPECT_EQ(m_list.ItemAt(m_list.GetAnchorRow()), anchor);
        EXPECT_EQ(m_list.TotalItemCount(), items);
        EXPECT_TRUE(m_panes.m_bModified);
        EXPECT_TRUE(KeepsInvariants(m_list));
        EXPECT_TRUE(m_user.m_messages.empty());
    }
}

// All selected rows must be siblings and each must have a sibling to pass in the direction of the
// move. With rows 0 and 2 of "A0l B0l C0l" selected, A can't go up and C can't go down, so neither
// command is available, although each row could move one way by itself.
TEST_P(OutlineEditorTest, MoveIsDisabledAtTheEndsAndForSelectionsThatAreNotSiblings)
{
    const struct {
        const char* outline;
        const char* selected;
        bool canMoveUp;
        bool canMoveDown;
    } cases[] = {
        {"A0l B0l", "0", false, true},
        {"A0l B0l", "1", true, false},
        {"A0l B0l", "", false, false},
        {"", "", false, false},
        {"A0c[X1l] B0l", "1", true, false},       // a collapsed sibling is one row
        {"A0e B1l C0l", "1", false, false},       // an only child stays in its parent
        {"A0e B1l C1l", "1 2", false, false},     // the whole family is selected
        {"A0l B0e C1l D0l", "1 2", false, false}, // a row inside a selected branch
        {"A0e B1l C0e D1l", "1 3", false, false}, // one level, two parents
        {"A0e B1l C1l", "0 1", false, false},     // two levels
        {"A0l B0l C0e D1l E0l F0l", "1 4", true, true},
        {"A0l B0l C0l", "0 2", false, false}, // apart, but the block is at both ends
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.outline) + " / " + c.selected);
        Fill(c.outline, c.selected);
        EXPECT_EQ(m_editor.CanMoveUp(), c.canMoveUp);
        EXPECT_EQ(m_editor.CanMoveDown(), c.canMoveDown);
        const std::string before = FormatList(m_list);
        m_panes.m_bModified = false;
        // The command is called even though it is reported as disabled, because it has to do
        // nothing by itself and not rely on the caller asking first.
        if (!c.canMoveUp)
            m_editor.MoveUp();
        if (!c.canMoveDown)
            m_editor.MoveDown();
        EXPECT_EQ(FormatList(m_list), before);
        EXPECT_EQ(SelectedRows(m_list), c.selected);
        EXPECT_FALSE(m_panes.m_bModified);
    }
}

// Confirming the title dialog counts as a modification even if the text is unchanged. The title is
// also stored exactly as entered, with the spaces at both ends kept.
TEST_P(OutlineEditorTest, ChangeTitleWithTheSameTitleStillMarksTheDocumentModified)
{
    Fill("A0l B0l", "1");
    m_user.m_titles.push_back("B");
    m_editor.ChangeTitle();
    EXPECT_EQ(m_user.m_captions.at(0), TitleCaption::ChangeTitle);
    EXPECT_EQ(m_user.m_titlesShown.at(0), "B");
    EXPECT_TRUE(m_panes.m_bModified);

    m_user.m_titles.push_back("  Bee ");
    m_editor.ChangeTitle();
    EXPECT_EQ(m_list.ItemAt(1)->Title(), "  Bee ");
}

// Sorting reaches the hidden levels too: inside the collapsed Alpha, "pi" moves in front of "qu"
// and keeps its own hidden child. Expanded rows end up collapsed and row 0 is selected, whichever
// row was selected before. A second sort finds nothing to reorder and leaves the modified flag
// clear.
TEST_P(OutlineEditorTest, SortAllSortsEveryArrayCaseInsensitivelyAndCollapses)
{
    Fill("beta0e zed1l yak1l Alpha0c[qu1l pi1c[omega2l]] gamma0l", "4");
    m_editor.SortAll();
    EXPECT_EQ(FormatList(m_list), "Alpha0c[pi1c[omega2l] qu1l] beta0c[yak1l zed1l] gamma0l");
    EXPECT_EQ(SelectedRows(m_list), "0");
    EXPECT_TRUE(m_panes.m_bModified);
    EXPECT_EQ(m_panes.m_nStoreText, 1);

    m_panes.m_bModified = false;
    m_editor.SortAll();
    EXPECT_FALSE(m_panes.m_bModified);
}

// Titles that compare equal without case must stay in their original order, so "b" remains ahead
// of "B" while "a" moves to the front. That needs a stable sort.
TEST_P(OutlineEditorTest, SortAllKeepsTheOrderOfTitlesThatDifferOnlyInCase)
{
    Fill("b0l B0l a0l", "");
    m_editor.SortAll();
    EXPECT_EQ(FormatList(m_list), "a0l b0l B0l");
}

// Collapsing and selecting alone do not count as a change to the document, so the modified flag
// stays clear when the order was already right.
TEST_P(OutlineEditorTest, SortAllOfASortedOutlineOnlyCollapsesAndSelectsRowZero)
{
    Fill("a0e b1l c0l", "2");
    m_editor.SortAll();
    EXPECT_EQ(FormatList(m_list), "a0c[b1l] c0l");
    EXPECT_EQ(SelectedRows(m_list), "0");
    EXPECT_FALSE(m_panes.m_bModified);
}

struct DeleteCase {
    const char* outline;
    const char* selected;
    // Given to the questions in turn. YesToAll ends the asking, so there can be fewer answers than
    // selected rows.
    std::vector<DeleteAnswer> answers;
    const char* expected;
    const char* expectedSelection;
    std::vector<std::string> questions;
};

// Questions go from the last selected row to the first. With rows 0, 1 and 3 of "A0l B0l C0l D0l",
// No keeps D, then YesToAll at B removes B and also A without another question, which leaves "C0l
// D0l" with row 0 selected. Cancel stops the asking but does not bring back rows already deleted:
// after Yes for C and Cancel at A, "A0l B0l" remains.
TEST_P(OutlineEditorTest, DeleteAsksBottomUpAndSelectsTheRowThatTookThePlace)
{
    using A = DeleteAnswer;
    const DeleteCase cases[] = {
        {"A0l B0l", "1", {A::Yes}, "A0l", "0", {"Delete \"B\"?"}},
        {"A0e B1l C0l", "0", {A::Yes}, "C0l", "0", {"Delete \"A\" and all subordinate items?"}},
        {"A0c[B1l] C0l", "0", {A::Yes}, "C0l", "0", {"Delete \"A\" and all subordinate items?"}},
        {"A0l B0l C0l D0l", "0 1 3", {A::No, A::YesToAll}, "C0l D0l", "0", {"Delete \"D\"?", "Delete \"B\"?"}},
        {"A0l B0l C0l", "0 2", {A::Cancel}, "A0l B0l C0l", "2", {"Delete \"C\"?"}},
        {"A0l B0l C0l", "0 2", {A::Yes, A::Cancel}, "A0l B0l", "0", {"Delete \"C\"?", "Delete \"A\"?"}},
        {"A0l B0l C0l", "2", {A::Yes}, "A0l B0l", "1", {"Delete \"C\"?"}},
        {"A0l B0l", "0 1", {A::YesToAll}, "", "", {"Delete \"B\"?"}},
        {"A0e B1l C0l", "1", {A::Yes}, "A0l C0l", "1", {"Delete \"B\"?"}},
        // A selected row inside a selected branch goes first; its parent asks as a leaf then.
        {"A0e B1l C0l", "0 1", {A::Yes, A::Yes}, "C0l", "0", {"Delete \"B\"?", "Delete \"A\"?"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.outline) + " / " + testCase.selected);
        VisibleList list;
        ScriptedEditorUser user;
        RecordingEditorPanes panes;
        OutlineEditor editor(list, user, panes);
        editor.SetStrategy(GetParam());
        FillList(list, testCase.outline);
        SelectRows(list, testCase.selected);
        user.m_deleteAnswers.assign(testCase.answers.begin(), testCase.answers.end());
        editor.RemoveSelected(RemoveMode::Delete);
        EXPECT_EQ(FormatList(list), testCase.expected);
        EXPECT_EQ(SelectedRows(list), testCase.expectedSelection);
        EXPECT_EQ(user.m_questions, testCase.questions);
        EXPECT_TRUE(editor.ClipboardItems().empty());
        // The text pane is switched off only when the last row is gone; otherwise the panes must
        // not receive any enable or disable call.
        EXPECT_EQ(panes.m_enabled, list.GetCount() == 0 ? std::vector<bool>{false} : std::vector<bool>{});
    }
}

// Both the panes' record of an item and the search results have to drop it, in the order of
// deletion, so the lower row C comes before A. The pointers taken beforehand are only compared as
// addresses, never followed, since the items have been deleted by then.
TEST_P(OutlineEditorTest, DeleteForgetsEveryRemovedItem)
{
    Fill("A0l B0l C0l", "0 2");
    const Item* a = m_list.ItemAt(0);
    const Item* c = m_list.ItemAt(2);
    m_user.m_deleteAnswers = {DeleteAnswer::Yes, DeleteAnswer::Yes};
    m_editor.RemoveSelected(RemoveMode::Delete);
    EXPECT_EQ(m_panes.m_forgotten, (std::vector<const Item*>{c, a}));
    EXPECT_EQ(m_panes.m_removedFromResults, (std::vector<const Item*>{c, a}));
    EXPECT_TRUE(m_panes.m_bModified);
}

TEST_P(OutlineEditorTest, WhileADeleteAsksTheListIsEitherWholeOrMarkedAsRebuilding)
{
    Fill("A0l B0l C0l", "0 2");
    std::vector<std::string> seen;
    // Runs in place of the question dialog, at the moment when other code could look at the list,
    // and notes what it would find there.
    m_user.m_deleteAnswerSource = [&] {
        // What an auto-save or idle handler reached from the question's event loop would see.
        seen.push_back(m_list.IsRebuilding() ? "rebuilding" : std::to_string(m_list.GetCount()) + " rows");
        return DeleteAnswer::Yes;
    };
    m_editor.RemoveSelected(RemoveMode::Delete);
    // The bulk strategy keeps the list marked as rebuilding through both questions. Row by row,
    // the list is complete at each question: three rows at the first, then two, because C is
    // already removed when A is asked about. Once the command returns, the mark must be gone in
    // both cases.
    const std::vector<std::string> expected = GetParam() == Strategy::Bulk
                                                  ? std::vector<std::string>{"rebuilding", "rebuilding"}
                                                  : std::vector<std::string>{"3 rows", "2 rows"};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(m_list.IsRebuilding());
    EXPECT_EQ(m_list.GetCount(), 1);
}

// Copying an expanded branch stores it collapsed, so the visible rows B and C become hidden items
// under A in the clipboard, while the outline keeps its expanded rows. Nothing is reported as
// forgotten because no item leaves the list.
TEST_P(OutlineEditorTest, CopyLeavesTheOutlineAsItWasAndHoldsCollapsedClones)
{
    Fill("A0e B1e C2l D0l E0l", "0 3");
    // SelectRows left the caret on row 0. Placing it on the other selected row shows that the copy
    // doesn't reset it.
    m_list.SetCaretRow(3);
    m_editor.RemoveSelected(RemoveMode::Copy);
    EXPECT_EQ(FormatList(m_list), "A0e B1e C2l D0l E0l");
    EXPECT_EQ(SelectedRows(m_list), "0 3");
    EXPECT_EQ(m_list.GetCaretRow(), 3);
    EXPECT_EQ(FormatClipboard(m_editor), "D0l A0c[B1c[C2l]]");
    EXPECT_FALSE(m_panes.m_bModified);
    EXPECT_TRUE(m_panes.m_forgotten.empty());
}

// An expanded row can have hidden items besides its visible children, as A has X here. When the
// branch is collapsed into the clipboard, the visible children come first and the hidden ones
// after them, giving C before Y under B and B before X under A.
TEST_P(OutlineEditorTest, CutAndCopyKeepItemsAFileStoredHiddenUnderAnExpandedRow)
{
    for (const RemoveMode mode : {RemoveMode::Copy, RemoveMode::Cut}) {
        Fill("A0e[X1l] B1e[Y2l] C2l D0l", "0");
        m_editor.RemoveSelected(mode);
        EXPECT_EQ(FormatClipboard(m_editor), "A0c[B1c[C2l Y2l] X1l]");
    }
}

TEST_P(OutlineEditorTest, CutThenPasteRestoresTheBranchCollapsedAndPastesIndependentCopies)
{
    Fill("A0e B1l C0l", "0");
    m_editor.RemoveSelected(RemoveMode::Cut);
    EXPECT_EQ(FormatList(m_list), "C0l");
    EXPECT_EQ(SelectedRows(m_list), "0");
    EXPECT_EQ(FormatClipboard(m_editor), "A0c[B1l]");
    EXPECT_TRUE(m_panes.m_bModified);

    m_user.m_pastePlacement = Placement::Above;
    m_editor.Paste(PasteFrom::Command);
    EXPECT_EQ(FormatList(m_list), "A0c[B1l] C0l");
    // The selection stays on C, the paste target, which the pasted row has pushed from row 0 to
    // row 1. The second paste above it therefore lands between the first copy and C.
    EXPECT_EQ(SelectedRows(m_list), "1");
    EXPECT_EQ(m_user.m_nPasteQuestions, 1);
    m_editor.Paste(PasteFrom::Command);
    EXPECT_EQ(FormatList(m_list), "A0c[B1l] A0c[B1l] C0l");
    // Each paste must create items of its own. Renaming the first copy may change neither the
    // second one nor the clipboard, which has to remain usable for further pastes.
    EXPECT_NE(m_list.ItemAt(0), m_list.ItemAt(1));
    m_list.ItemAt(0)->SetTitle("Z");
    EXPECT_EQ(m_list.ItemAt(1)->Title(), "A");
    EXPECT_EQ(FormatClipboard(m_editor), "A0c[B1l]");
}

// Pasted branches are shifted as a whole to the level of their new place. D was cut at level 3
// with X at 4; pasted below G1l they become levels 1 and 2, and E, cut at level 1, stays at 1.
// Below the expanded F0e they become its first children, ahead of G. The clipboard is stored
// bottom-up, but the paste restores the outline order, D before E.
TEST_P(OutlineEditorTest, PasteGoesToTheTargetsLevelOrBecomesItsFirstChildren)
{
    Fill("A0e B1e C2e D3c[X4l] E1c[Y2l] F0e G1l", "3 4");
    m_editor.RemoveSelected(RemoveMode::Cut);
    // C had only D and E as children, so cutting both turns it from an expanded row into a leaf.
    EXPECT_EQ(FormatList(m_list), "A0e B1e C2l F0e G1l");
    EXPECT_EQ(FormatClipboard(m_editor), "E1c[Y2l] D3c[X4l]");

    const char* const cases[][3] = {
        {"4", "Below", "A0e B1e C2l F0e G1l D1c[X2l] E1c[Y2l]"},
        {"3", "Below", "A0e B1e C2l F0e D1c[X2l] E1c[Y2l] G1l"},
        {"3", "Above", "A0e B1e C2l D0c[X1l] E0c[Y1l] F0e G1l"},
        {"2", "Below", "A0e B1e C2l D2c[X3l] E2c[Y3l] F0e G1l"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase[0]);
        // Only the outline is put back for each case; the clipboard still holds the branches cut
        // above and serves all four pastes.
        FillList(m_list, "A0e B1e C2l F0e G1l");
        SelectRows(m_list, testCase[0]);
        m_user.m_pastePlacement = std::string(testCase[1]) == "Below" ? Placement::Below : Placement::Above;
        m_editor.Paste(PasteFrom::Command);
        EXPECT_EQ(FormatList(m_list), testCase[2]);
        EXPECT_TRUE(KeepsInvariants(m_list));
    }
}

TEST_P(OutlineEditorTest, PasteCancelledChangesNothing)
{
    Fill("A0l B0l", "0");
    m_editor.RemoveSelected(RemoveMode::Copy);
    m_user.m_pastePlacement = std::nullopt;
    m_editor.Paste(PasteFrom::Command);
    EXPECT_EQ(FormatList(m_list), "A0l B0l");
    EXPECT_FALSE(m_panes.m_bModified);
}

// Without a target row there is nothing to ask about, so no placement question appears. B and C
// were copied at level 1 and come in at level 0, with the hidden D going from 2 to 1, because row
// 0 has to be at level 0.
TEST_P(OutlineEditorTest, PasteIntoAnEmptyOutlineInsertsAtLevelZeroAndSelectsTheLast)
{
    Fill("A0e B1l C1e D2l", "1 2");
    m_editor.RemoveSelected(RemoveMode::Copy);
    ClearOutline(m_list); // a new document; the clipboard is the editor's
    m_panes.m_bModified = false;
    ASSERT_TRUE(m_editor.CanPaste());
    m_editor.Paste(PasteFrom::Command);
    EXPECT_EQ(FormatList(m_list), "B0l C0c[D1l]");
    EXPECT_EQ(SelectedRows(m_list), "1");
    EXPECT_TRUE(m_panes.m_bModified);
    EXPECT_EQ(m_user.m_nPasteQuestions, 0);
}

// Paste needs a filled clipboard and either exactly one selected row or an empty outline. Having
// no selection in an outline that does have rows is not enough.
TEST_P(OutlineEditorTest, PasteRules)
{
    Fill("A0l B0l", "0");
    EXPECT_FALSE(m_editor.CanPaste()); // empty clipboard
    m_editor.RemoveSelected(RemoveMode::Copy);
    EXPECT_TRUE(m_editor.CanPaste());
    SelectRows(m_list, "0 1");
    EXPECT_FALSE(m_editor.CanPaste());
    SelectRows(m_list, "");
    EXPECT_FALSE(m_editor.CanPaste());
    EXPECT_FALSE(m_editor.CanRemoveSelected());
    ClearOutline(m_list);
    EXPECT_TRUE(m_editor.CanPaste());
    m_editor.ClearClipboard();
    EXPECT_FALSE(m_editor.CanPaste());
}

TEST_P(OutlineEditorTest, DropMovesTheSelectedRowsBelowTheTargetAndSelectsTheLastMoved)
{
    Fill("A0l B0l C0l D0e E1l", "0 1");
    // The target is passed as an item and not as a row number, since removing A and B moves D from
    // row 3 to row 1. D is expanded, so A and B become its first children at rows 2 and 3, in
    // their old order, and the last of them is selected.
    m_editor.DropSelectedOn(m_list.ItemAt(3));
    EXPECT_EQ(FormatList(m_list), "C0l D0e A1l B1l E1l");
    EXPECT_EQ(SelectedRows(m_list), "3");
    EXPECT_EQ(m_list.GetCaretRow(), 3);
    EXPECT_EQ(m_user.m_nDropQuestions, 0);
    EXPECT_EQ(m_user.m_nPasteQuestions, 0);
}

// Elsewhere a drop goes below its target, which would leave no way to reach the top of the
// outline. On the first row the user is therefore asked, and Above puts the dropped row at row 0.
TEST_P(OutlineEditorTest, DropOnTheFirstRowAsksAboveOrBelow)
{
    Fill("A0l B0l C0l", "2");
    m_user.m_dropPlacement = Placement::Above;
    m_editor.DropSelectedOn(m_list.ItemAt(0));
    EXPECT_EQ(FormatList(m_list), "C0l A0l B0l");
    EXPECT_EQ(SelectedRows(m_list), "0");
    EXPECT_EQ(m_user.m_nDropQuestions, 1);
}

// Gives the same random outlines, selections, commands and answers to one session per strategy and
// compares the outcome after each step. The sessions run on through 25 commands, so a difference
// that one command leaves behind can also show up in a later one.
TEST(OutlineEditorRandomTest, RandomCommandsKeepTheInvariantsAndBothStrategiesAgree)
{
    // A fixed seed makes each run repeat the same sequence, so a failure can be reproduced.
    std::mt19937 random(20261222);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        Session bulk(Strategy::Bulk);
        Session rowByRow(Strategy::RowByRow);
        // Drawn once and used to seed the outline generator twice, so both lists get the same
        // outline. The selections and the answers below are kept equal in the same way; letting
        // one generator run on from the first session to the second would give them different
        // input.
        const unsigned outlineSeed = static_cast<unsigned>(random());
        std::mt19937 outlineRandom(outlineSeed);
        const int rows = static_cast<int>(random() % 40);
        FillRandomOutline(bulk.list, outlineRandom, rows);
        outlineRandom.seed(outlineSeed);
        FillRandomOutline(rowByRow.list, outlineRandom, rows);
        for (int step = 0; step < 25; ++step) {
            const unsigned selectSeed = static_cast<unsigned>(random());
            std::mt19937 selectRandom(selectSeed);
            SelectRandomRows(bulk.list, selectRandom);
            selectRandom.seed(selectSeed);
            SelectRandomRows(rowByRow.list, selectRandom);
            const int command = static_cast<int>(random() % kRandomCommandCount);
            const unsigned answerSeed = static_cast<unsigned>(random());
            // Recorded before the command runs, because afterwards the outline and selection that
            // led to a failure are gone.
            SCOPED_TRACE("command " + std::to_string(command) + " on " + FormatList(rowByRow.list) + " selected " +
                         SelectedRows(rowByRow.list));
            RunCommand(bulk, command, answerSeed);
            RunCommand(rowByRow, command, answerSeed);
            // Checking the bulk list is enough, as the comparison below requires the other list to
            // look the same. The test's own check is followed by the editor's, so the two also
            // have to agree.
            ASSERT_TRUE(KeepsInvariants(bulk.list));
            ASSERT_TRUE(OutlineEditor::HasOutlineInvariants(bulk.list));
            ASSERT_EQ(FormatList(bulk.list), FormatList(rowByRow.list));
            ASSERT_EQ(SelectedRows(bulk.list), SelectedRows(rowByRow.list));
            ASSERT_EQ(bulk.list.GetCaretRow(), rowByRow.list.GetCaretRow());
            ASSERT_EQ(bulk.list.GetAnchorRow(), rowByRow.list.GetAnchorRow());
            ASSERT_EQ(bulk.list.GetTopRow(), rowByRow.list.GetTopRow());
            ASSERT_EQ(FormatClipboard(bulk.editor), FormatClipboard(rowByRow.editor));
            ASSERT_EQ(bulk.user.m_questions, rowByRow.user.m_questions);
            ASSERT_EQ(bulk.panes.m_bModified, rowByRow.panes.m_bModified);
            // Only the number of forgotten items can be compared, because each session owns
            // separate items with different addresses.
            ASSERT_EQ(bulk.panes.m_forgotten.size(), rowByRow.panes.m_forgotten.size());
        }
    }
}

// Repeats the comparison on 2000 items with about a third of the rows selected, so that the bulk
// code handles many separate selected runs in one command.
TEST(OutlineEditorRandomTest, BulkPathsEqualTheRowByRowStepsOnLargeOutlines)
{
    // Commands: Indent, Un-indent, Delete (No, then Yes to All), Cut, then Paste of what was cut.
    for (int command : {2, 3, 6, 7, 9}) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("command " + std::to_string(command) + " seed " + std::to_string(seed));
            Session bulk(Strategy::Bulk);
            Session rowByRow(Strategy::RowByRow);
            for (Session* session : {&bulk, &rowByRow}) {
                // Seeded anew inside the session loop, so both sessions draw the same outline and
                // the same selection.
                std::mt19937 random(seed);
                FillRandomOutline(session->list, random, 2000);
                // Paste needs something in the clipboard and a single selected row, so a random
                // cut is done first and then one of the first hundred rows becomes the target.
                if (command == 9) {
                    SelectRandomRows(session->list, random);
                    session->editor.RemoveSelected(RemoveMode::Cut);
                    session->list.SelectOnly(static_cast<int>(random() % 100));
                } else {
                    for (int row = 0; row < session->list.GetCount(); ++row)
                        session->list.SetSelected(row, random() % 3 == 0);
                    // Keep Indent and Un-indent enabled: drop the rows they would refuse.
                    for (int row = 0; row < session->list.GetCount(); ++row) {
                        const int level = session->list.ItemAt(row)->Level();
                        // One unsuitable row would disable the whole command. For Indent these are
                        // row 0 and rows deeper than the one above them, for Unindent the rows at
                        // level 0.
                        if ((command == 2 && (row == 0 || level > session->list.ItemAt(row - 1)->Level())) ||
                            (command == 3 && level == 0))
                            session->list.SetSelected(row, false);
                    }
                }
                // Called directly instead of through RunCommand so that the answers are fixed: No
                // for the first row asked about, then YesToAll for the rest.
                if (command == 6) {
                    session->user.m_deleteAnswers = {DeleteAnswer::No, DeleteAnswer::YesToAll};
                    session->editor.RemoveSelected(RemoveMode::Delete);
                } else {
                    RunCommand(*session, command, seed);
                }
            }
            EXPECT_GT(bulk.list.GetCount(), 0);
            // If the command had been refused, both lists would still be equal and the comparisons
            // below would prove nothing.
            EXPECT_TRUE(bulk.panes.m_bModified);
            EXPECT_TRUE(KeepsInvariants(bulk.list));
            EXPECT_EQ(FormatList(bulk.list), FormatList(rowByRow.list));
            EXPECT_EQ(SelectedRows(bulk.list), SelectedRows(rowByRow.list));
            EXPECT_EQ(bulk.list.GetCaretRow(), rowByRow.list.GetCaretRow());
            EXPECT_EQ(FormatClipboard(bulk.editor), FormatClipboard(rowByRow.editor));
            EXPECT_EQ(bulk.user.m_questions, rowByRow.user.m_questions);
        }
    }
}

TEST(OutlineEditorRandomTest, MovingOneWayAndBackGivesTheOutlineBackExactly)
{
    // On random outlines and selections: a move takes the first (last) selected item to where
    // its sibling stood, loses no item, keeps the invariants and the selected items, caret and
    // anchor; the move the other way gives back the outline, selection, caret, anchor and top row.
    std::mt19937 random(20261223);
    int moves = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        Session session(Strategy::Bulk);
        VisibleList& list = session.list;
        OutlineEditor& editor = session.editor;
        // At least one item is requested because the row count is used as a divisor below.
        FillRandomOutline(list, random, 1 + static_cast<int>(random() % 30));
        if (random() % 2) {
            SelectRandomRows(list, random);
        } else {
            // Some of the siblings of a random row, which is among them.
            const int row = static_cast<int>(random() % static_cast<unsigned>(list.GetCount()));
            const int level = list.ItemAt(row)->Level();
            // Walks up to the start of the family: rows at this level or deeper belong to it, and
            // the first shallower row is the parent. The second loop runs down to the family's end
            // in the same way and selects the starting row, plus each sibling on a coin toss.
            // Deeper rows are left unselected, since a selection across levels would disable the
            // move.
            int first = row;
            while (first > 0 && list.ItemAt(first - 1)->Level() >= level)
                --first;
            for (int r = first; r < list.GetCount() && list.ItemAt(r)->Level() >= level; ++r)
                list.SetSelected(r, r == row || (list.ItemAt(r)->Level() == level && random() % 2));
            list.SetCaretRow(row);
        }
        list.SetAnchorRow(static_cast<int>(random() % static_cast<unsigned>(list.GetCount())));
        list.SetTopRow(static_cast<int>(random() % static_cast<unsigned>(list.GetCount())));
        const Move move = random() % 2 ? Move::Up : Move::Down;
        if (!(move == Move::Up ? editor.CanMoveUp() : editor.CanMoveDown()))
            continue;
        ++moves;
        const std::string outline = FormatList(list);
        const std::string selected = SelectedRows(list);
        const int caret = list.GetCaretRow();
        const int anchor = list.GetAnchorRow();
        const int top = list.GetTopRow();
        const Item* caretItem = list.ItemAt(caret);
        const Item* anchorItem = list.ItemAt(anchor);
        // Up: the first selected item takes the row of the sibling above. Down: the branch of the
        // last selected item ends where the branch of the sibling below ended.
        auto branchEnd = [&list](int row) {
            int end = row + 1;
            while (end < list.GetCount() && list.ItemAt(end)->Level() > list.ItemAt(row)->Level())
                ++end;
            return end;
        };
        const Item* moved = list.ItemAt(move == Move::Up ? list.FirstSelectedRow() : list.LastSelectedRow());
        int place = list.IndexOf(moved);
        if (move == Move::Up) {
            // Steps up over the deeper rows of the branch above until it reaches that sibling
            // itself. In "A0e B1l C0e D1l" with C moving, row 1 is deeper and is passed, and row 0
            // is the place C must take. CanMoveUp has confirmed that such a sibling exists, so the
            // loop can't run off the top.
            do
                --place;
            while (list.ItemAt(place)->Level() > moved->Level());
        } else {
            // The inner call finds the sibling below, the outer one the end of its branch. For A
            // in "A0l B0e C1l" these are 1 and 3; after the move A is at row 2 and its branch
            // again ends at 3. The end is compared and not the start, since the start depends on
            // the length of both branches.
            place = branchEnd(branchEnd(place));
        }
        const auto items = list.TotalItemCount();
        SCOPED_TRACE(outline + " selected " + selected);

        RunMove(editor, move);
        ASSERT_TRUE(KeepsInvariants(list));
        ASSERT_TRUE(OutlineEditor::HasOutlineInvariants(list));
        EXPECT_EQ(list.TotalItemCount(), items);
        if (move == Move::Up)
            EXPECT_EQ(list.IndexOf(moved), place);
        else
            EXPECT_EQ(branchEnd(list.IndexOf(moved)), place);
        EXPECT_EQ(list.ItemAt(list.GetCaretRow()), caretItem);
        EXPECT_EQ(list.ItemAt(list.GetAnchorRow()), anchorItem);
        // The rows are separated by single spaces, so the number of spaces plus one is the number
        // of selected rows. An enabled move means that at least one was selected.
        EXPECT_EQ(list.GetSelCount(), static_cast<int>(std::count(selected.begin(), selected.end(), ' ') + 1));

        // After any move the way back must be open, since the sibling just passed is now on the
        // other side.
        ASSERT_TRUE(move == Move::Up ? editor.CanMoveDown() : editor.CanMoveUp());
        RunMove(editor, move == Move::Up ? Move::Down : Move::Up);
        EXPECT_EQ(FormatList(list), outline);
        EXPECT_EQ(SelectedRows(list), selected);
        EXPECT_EQ(list.GetCaretRow(), caret);
        EXPECT_EQ(list.GetAnchorRow(), anchor);
        EXPECT_EQ(list.GetTopRow(), top);
    }
    // Rounds with a disabled move are skipped, so this makes sure that enough real moves were
    // tested.
    EXPECT_GT(moves, 50);
}

TEST(OutlineEditorRandomTest, ListsBreakingTheInvariantsAreIndentedRowByRow)
{
    // A file may hide a branch whose items are shallower than its first; expanding it then
    // makes the row above the moved row expand too, which only the literal steps handle.
    for (Strategy strategy : {Strategy::Bulk, Strategy::RowByRow}) {
        Session session(strategy);
        FillList(session.list, "A0l B0c[X1l Y0c[Z1l]] C0l");
        // The three visible rows look correct by themselves; the fault in the order is Y at level
        // 0 hidden under B, also at level 0. The editor's check therefore has to look at hidden
        // items too.
        EXPECT_FALSE(OutlineEditor::HasOutlineInvariants(session.list));
        SelectRows(session.list, "2");
        session.editor.Indent();
        // Expanding B brings out X and Y, and Y, now directly above C, opens as well and shows Z.
        // C ends up at level 2 as the child of Z, which becomes expanded. Both strategies must
        // arrive at this same result.
        EXPECT_EQ(FormatList(session.list), "A0l B0e X1l Y0e Z1e C2l");
    }
}

} // namespace
} // namespace orlith

namespace orlith {
namespace {

// ---- Memory running out ----

enum class MemoryCase {
    AddAbove,
    AddBelow,
    // The three paste cases run the same command and differ only in the placement answered and in
    // the outline they start from.
    PasteBelow,
    PasteAbove,
    PasteIntoEmpty,
    Copy,
    Cut,
    Delete,
    Indent,
    Unindent,
    Sort
};

struct OutOfMemoryCase {
    MemoryCase command;
    const char* name;
    const char* outline;
    const char* selected;
    bool leavesTheOutline; ///< memory running out leaves the outline exactly as it was
};

// The three entries marked false have no comparison of their outline after a failure; for them the
// test relies on the item count or clipboard, the invariants and the message.
const OutOfMemoryCase kOutOfMemoryCases[] = {
    {MemoryCase::AddAbove, "Add Above", "A0e B1e C2l D1c[E2l] F0l", "3", true},
    {MemoryCase::AddBelow, "Add Below", "A0e B1e C2l D1c[E2l] F0l", "1", true},
    {MemoryCase::PasteBelow, "Paste below", "A0e B1e C2l D1c[E2l] F0l", "1", true},
    {MemoryCase::PasteAbove, "Paste above", "A0e B1e C2l D1c[E2l] F0l", "3", true},
    {MemoryCase::PasteIntoEmpty, "Paste into an empty outline", "", "", true},
    {MemoryCase::Copy, "Copy", "A0e B1e C2l D1c[E2l] F0l", "1 4", true},
    {MemoryCase::Cut, "Cut", "A0e B1e C2l D1c[E2l] F0l", "1 4", false},
    {MemoryCase::Delete, "Delete", "A0e B1e C2l D1c[E2l] F0l", "1 4", false},
    {MemoryCase::Indent, "Indent", "A0e B1e C2l D1c[E2l] F0l", "3 4", true},
    {MemoryCase::Unindent, "Un-indent", "A0e B1e C2l D1c[E2l] F0l", "1 3", true},
    {MemoryCase::Sort, "Sort All Items", "F0e D1e C2l B1c[E2l] A0l", "1", false},
};

// Every item of the outline and the clipboard, each once.
std::int64_t ItemsHeld(const VisibleList& list, const OutlineEditor& editor)
{
    // Hidden items have to be counted as well, since a branch that is cut moves as a whole. An
    // item lost or held twice then shows up as a changed sum.
    std::int64_t count = list.TotalItemCount();
    for (const auto& item : editor.ClipboardItems())
        count += item->CountSubtree();
    return count;
}

// One run of the command on a fresh outline, with allocation `failAt` failing (none if empty).
struct MemoryRun {
    std::string outline;
    std::string selected;
    std::string clipboard;
    std::vector<std::string> messages;
    bool modified = false;
    // True if the command got as far as the allocation chosen to fail. False means that it made
    // fewer allocations, which is how the callers know they have tried them all.
    bool fired = false;
    bool rebuilding = false;
    ::testing::AssertionResult invariants = ::testing::AssertionSuccess();
    std::int64_t itemsHeld = 0;
};

// Prepares the outline, selection, clipboard and answers, arms the failure, runs one command and
// collects what it left behind. If `before` is given, it receives the state just ahead of the
// command.
MemoryRun RunOutOfMemoryCase(const OutOfMemoryCase& c, Strategy strategy, std::optional<std::size_t> failAt,
                             MemoryRun* before = nullptr)
{
    VisibleList list;
    ScriptedEditorUser user;
    RecordingEditorPanes panes;
    OutlineEditor editor(list, user, panes);
    editor.SetStrategy(strategy);
    // Fills the clipboard with two items, X and its hidden child Y. The item counts checked for
    // Cut depend on that number.
    FillList(list, "X0c[Y1l]");
    list.SelectOnly(0);
    editor.RemoveSelected(RemoveMode::Copy); // the clipboard to paste
    FillList(list, c.outline);
    SelectRows(list, c.selected);
    user.m_titles.push_back("N");
    user.m_pastePlacement = c.command == MemoryCase::PasteAbove ? Placement::Above : Placement::Below;
    user.m_deleteAnswers = {DeleteAnswer::YesToAll};
    // Has to happen before the failure is armed, because building these strings allocates memory
    // too.
    if (before) {
        before->outline = FormatList(list);
        before->selected = SelectedRows(list);
        before->clipboard = FormatClipboard(editor);
        before->itemsHeld = ItemsHeld(list, editor);
    }
    // Armed only now, so that allocation 0 is the first one made by the command and not one of the
    // preparation.
    std::optional<test::AllocationFailure> failure;
    if (failAt)
        failure.emplace(test::AllocationFailure::AtAllocation(*failAt));
    switch (c.command) {
    case MemoryCase::AddAbove:
        editor.AddAbove();
        break;
    case MemoryCase::AddBelow:
        editor.AddBelow();
        break;
    case MemoryCase::PasteBelow:
    case MemoryCase::PasteAbove:
    case MemoryCase::PasteIntoEmpty:
        editor.Paste(PasteFrom::Command);
        break;
    case MemoryCase::Copy:
        editor.RemoveSelected(RemoveMode::Copy);
        break;
    case MemoryCase::Cut:
        editor.RemoveSelected(RemoveMode::Cut);
        break;
    case MemoryCase::Delete:
        editor.RemoveSelected(RemoveMode::Delete);
        break;
    case MemoryCase::Indent:
        editor.Indent();
        break;
    case MemoryCase::Unindent:
        editor.Unindent();
        break;
    case MemoryCase::Sort:
        editor.SortAll();
        break;
    }
    MemoryRun run;
    run.fired = failure && failure->Fired();
    // Disarmed before the results are formatted; otherwise the failure could hit the strings built
    // here and not the command. Whether it fired has to be read first, while the object still
    // exists.
    failure.reset();
    run.outline = FormatList(list);
    run.selected = SelectedRows(list);
    run.clipboard = FormatClipboard(editor);
    run.messages = user.m_messages;
    run.modified = panes.m_bModified;
    run.rebuilding = list.IsRebuilding();
    run.invariants = KeepsInvariants(list);
    run.itemsHeld = ItemsHeld(list, editor);
    return run;
}

TEST(OutlineEditorMemoryTest, EachAllocationThatFailsEndsTheCommandWithOutOfMemoryAndLosesNothing)
{
    // The program's strategy; the row-by-row steps exist to check it and make no such promise.
    // Every allocation a command makes fails in turn, until the command gets through. A failure
    // either leaves the outline as it was or, past the last step that can lose anything, as the
    // command leaves it; it is never half done, and no item is lost.
    for (const OutOfMemoryCase& c : kOutOfMemoryCases) {
        SCOPED_TRACE(c.name);
        MemoryRun before;
        // A run without any failure supplies both reference states: the one before the command and
        // the one a completed command leaves.
        const MemoryRun done = RunOutOfMemoryCase(c, Strategy::Bulk, std::nullopt, &before);
        ASSERT_EQ(done.messages, std::vector<std::string>{});
        int failures = 0;
        // There is no upper limit because the number of allocations isn't known in advance. The
        // loop ends at the first n that the command never reaches, after the invariants have been
        // checked for that run as well.
        for (std::size_t n = 0;; ++n) {
            SCOPED_TRACE("allocation " + std::to_string(n));
            const MemoryRun run = RunOutOfMemoryCase(c, Strategy::Bulk, n);
            EXPECT_FALSE(run.rebuilding);
            EXPECT_TRUE(run.invariants);
            if (!run.fired)
                break;
            if (run.messages.empty()) // an allocation the command could do without
                continue;
            ++failures;
            EXPECT_EQ(run.messages, std::vector<std::string>{"Out of memory. #132"});
            // Two outcomes are allowed. If the outline is unchanged, the selection and the
            // modified flag must be unchanged too; if it differs, it must equal the finished
            // result, so anything in between fails.
            if (c.leavesTheOutline) {
                if (run.outline == before.outline) {
                    EXPECT_EQ(run.selected, before.selected);
                    EXPECT_FALSE(run.modified);
                } else {
                    EXPECT_EQ(run.outline, done.outline);
                }
            }
            switch (c.command) {
            case MemoryCase::Copy: // the clipboard is emptied as every copy begins
                EXPECT_TRUE(run.clipboard == "" || run.clipboard == done.clipboard) << run.clipboard;
                break;
            case MemoryCase::Cut: // likewise; each item is in the outline or the clipboard
                // The two items are X and Y, dropped when the clipboard is emptied. A larger loss
                // means that a cut item vanished, a smaller one that it is held in both places.
                EXPECT_EQ(run.itemsHeld, before.itemsHeld - 2);
                break;
            case MemoryCase::Delete:
                EXPECT_EQ(run.clipboard, before.clipboard);
                break;
            default:
                // The count has to fit the outcome reached. The outline used for Add holds six
                // items and the clipboard two, so the sum is 8 if the command was undone and 9 if
                // N got in; a paste that got through gives 10.
                EXPECT_EQ(run.itemsHeld, run.outline == done.outline ? done.itemsHeld : before.itemsHeld);
                EXPECT_EQ(run.clipboard, before.clipboard);
            }
        }
        // Without this the test would also pass if the injected failures never reached the
        // command.
        EXPECT_GT(failures, 0) << "no allocation of the command was made to fail";
    }
}

TEST(OutlineEditorMemoryTest, MovingRowsThatRunsOutOfMemoryLeavesTheOutlineAsItWas)
{
    // Each allocation fails in turn, until the move gets through (rotating rows in place needs
    // none). A move that ran out of memory leaves the outline, its selection and the modified
    // flag as they were; one that got through is whole.
    const char* outline = "A0e B1c[X2l] C1e D2l E1l F0l";
    const struct {
        Move move;
        const char* selected;
        const char* expected;
        const char* expectedSelection;
    } cases[] = {
        {Move::Up, "2", "A0e C1e D2l B1c[X2l] E1l F0l", "1"},
        {Move::Down, "1", "A0e C1e D2l B1c[X2l] E1l F0l", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move == Move::Up ? "up" : "down");
        for (std::size_t n = 0;; ++n) {
            SCOPED_TRACE("allocation " + std::to_string(n));
            // A new session for each attempt, since a move that got through would change the
            // starting point of the next one.
            Session session(Strategy::Bulk);
            FillList(session.list, outline);
            SelectRows(session.list, c.selected);
            std::optional<test::AllocationFailure> failure(test::AllocationFailure::AtAllocation(n));
            RunMove(session.editor, c.move);
            const bool fired = failure->Fired();
            failure.reset();
            // Decided by the message and not by `fired`: an allocation may fail and the move still
            // succeed by another way, and then the complete result is expected.
            if (!session.user.m_messages.empty()) {
                EXPECT_EQ(session.user.m_messages, std::vector<std::string>{"Out of memory. #132"});
                EXPECT_EQ(FormatList(session.list), outline);
                EXPECT_EQ(SelectedRows(session.list), c.selected);
                EXPECT_FALSE(session.panes.m_bModified);
            } else {
                EXPECT_EQ(FormatList(session.list), c.expected);
                EXPECT_EQ(SelectedRows(session.list), c.expectedSelection);
                EXPECT_TRUE(session.panes.m_bModified);
            }
            EXPECT_TRUE(KeepsInvariants(session.list));
            // Allocation n was never reached, so higher numbers would only repeat this run. Even
            // if a move allocates nothing, the first pass has by then checked its complete result.
            if (!fired)
                break;
        }
    }
}

} // namespace
} // namespace orlith
