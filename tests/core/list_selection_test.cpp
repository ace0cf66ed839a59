// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/list_selection.h"

#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace orlith {
namespace {

constexpr ListModifiers kNone{};
constexpr ListModifiers kShift{.shift = true};
constexpr ListModifiers kCtrl{.ctrl = true};
constexpr ListModifiers kCtrlShift{.shift = true, .ctrl = true};

using Pointer = ListSelection::Pointer;

// Selects exactly the rows listed, e.g. "1 4".
void SetSelection(VisibleList& list, const std::string& rows)
{
    // Every row is cleared first, so the result does not depend on the earlier selection, and an
    // empty string leaves nothing selected.
    for (int row = 0; row < list.GetCount(); ++row)
        list.SetSelected(row, false);
    std::istringstream in(rows);
    int row = 0;
    while (in >> row)
        list.SetSelected(row, true);
}

// All rows get the same title, because these tests tell rows apart by index only. Leaves(3) gives
// "R0l R0l R0l".
std::string Leaves(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += i == 0 ? "R0l" : " R0l";
    return text;
}

// One list and one selection object serve all cases of a test, so each case starts with Fill to
// replace the rows and state left by the case before.
class ListSelectionTest : public ::testing::Test {
protected:
    // The order matters: the row numbers refer to the new outline, so the list is filled first.
    // The caret and the anchor are set last, so they hold the given values whatever filling and
    // selecting do to them.
    void Fill(const std::string& outline, const std::string& selected, int caret, int anchor)
    {
        FillList(m_list, outline);
        SetSelection(m_list, selected);
        m_list.SetCaretRow(caret);
        m_list.SetAnchorRow(anchor);
    }

    VisibleList m_list;
    // Works on m_list, so it must be declared after it: members are constructed in this order and
    // destroyed in reverse.
    ListSelection m_selection{m_list};
};

// A plain key selects the new caret row alone and moves the anchor there. With Shift, the
// selection becomes the rows from the anchor to the caret and the anchor stays. With Ctrl, arrows
// and End move just the caret, and Space toggles its row. With both, the range is added to what is
// selected: from "0 3" with anchor 3, Down gives "0 3 4".
TEST_F(ListSelectionTest, KeysMoveTheCaretAndTheSelection)
{
    struct Case {
        const char* name;
        int caret;
        int anchor;
        const char* selected;
        ListKey key;
        ListModifiers modifiers;
        const char* expectedSelection;
        int expectedCaret;
        int expectedAnchor;
        bool changed;
    };
    // Twenty rows, five of them whole in view: a page step is four rows.
    const Case cases[] = {
        {"down", 3, 3, "3", ListKey::Down, kNone, "4", 4, 4, true},
        {"up", 3, 3, "3", ListKey::Up, kNone, "2", 2, 2, true},
        {"up at the first row", 0, 0, "0", ListKey::Up, kNone, "0", 0, 0, false},
        {"down at the last row", 19, 19, "19", ListKey::Down, kNone, "19", 19, 19, false},
        {"down clears a range", 3, 1, "1 2 3", ListKey::Down, kNone, "4", 4, 4, true},
        {"page down", 0, 0, "0", ListKey::PageDown, kNone, "4", 4, 4, true},
        {"page up", 10, 10, "10", ListKey::PageUp, kNone, "6", 6, 6, true},
        {"page up near the top", 2, 2, "2", ListKey::PageUp, kNone, "0", 0, 0, true},
        {"home", 10, 10, "10", ListKey::Home, kNone, "0", 0, 0, true},
        {"end", 10, 10, "10", ListKey::End, kNone, "19", 19, 19, true},
        {"shift down", 3, 3, "3", ListKey::Down, kShift, "3 4", 4, 3, true},
        {"shift up past the anchor", 4, 3, "3 4", ListKey::Up, kShift, "3", 3, 3, true},
        {"shift up below the anchor", 3, 5, "3 4 5", ListKey::Up, kShift, "2 3 4 5", 2, 5, true},
        {"shift end", 2, 2, "2", ListKey::End, kShift, "2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19", 19, 2, true},
        {"shift home", 5, 5, "5", ListKey::Home, kShift, "0 1 2 3 4 5", 0, 5, true},
        {"shift page down", 1, 1, "1", ListKey::PageDown, kShift, "1 2 3 4 5", 5, 1, true},
        {"shift drops rows outside the range", 3, 3, "3 9", ListKey::Down, kShift, "3 4", 4, 3, true},
        {"ctrl down moves the caret alone", 3, 3, "3", ListKey::Down, kCtrl, "3", 4, 3, false},
        {"ctrl up moves the caret alone", 3, 3, "3", ListKey::Up, kCtrl, "3", 2, 3, false},
        {"ctrl end moves the caret alone", 3, 3, "3", ListKey::End, kCtrl, "3", 19, 3, false},
        {"ctrl left moves the caret alone", 3, 3, "3", ListKey::Left, kCtrl, "3", 2, 3, false},
        {"ctrl right moves the caret alone", 3, 3, "3", ListKey::Right, kCtrl, "3", 4, 3, false},
        {"ctrl shift left extends as up", 3, 3, "3", ListKey::Left, kCtrlShift, "2 3", 2, 3, true},
        {"ctrl space selects the caret row", 4, 3, "3", ListKey::Space, kCtrl, "3 4", 4, 4, true},
        {"ctrl space deselects the caret row", 4, 3, "3 4", ListKey::Space, kCtrl, "3", 4, 4, true},
        {"ctrl shift down adds a range", 3, 3, "0 3", ListKey::Down, kCtrlShift, "0 3 4", 4, 3, true},
        {"space selects the caret row alone", 4, 3, "3", ListKey::Space, kNone, "4", 4, 4, true},
        {"shift space selects from the anchor", 5, 3, "9", ListKey::Space, kShift, "3 4 5", 5, 3, true},
    };
    for (const Case& c : cases) {
        Fill(Leaves(20), c.selected, c.caret, c.anchor);
        const ListSelection::Outcome outcome = m_selection.KeyDown(c.key, c.modifiers, 5);
        // A key counts as handled even when it has no effect, as Up does on the first row.
        EXPECT_TRUE(outcome.handled) << c.name;
        // This flag is about the selection, not the caret: Ctrl+Down moves the caret from 3 to 4
        // and still reports no change.
        EXPECT_EQ(outcome.changed, c.changed) << c.name;
        EXPECT_EQ(SelectedRows(m_list), c.expectedSelection) << c.name;
        EXPECT_EQ(m_list.GetCaretRow(), c.expectedCaret) << c.name;
        EXPECT_EQ(m_list.GetAnchorRow(), c.expectedAnchor) << c.name;
    }
}

TEST_F(ListSelectionTest, PageKeysStepAPageLessOneRowAndAtLeastOne)
{
    // The step is the rows in view less one, but at least one: 10 rows give 9, 2 give 1, and 1 or
    // 0 also give 1. Without that minimum the key would not move the caret in a very low view.
    const struct {
        int pageRows;
        int expectedCaret;
    } cases[] = {{10, 9}, {2, 1}, {1, 1}, {0, 1}};
    for (const auto& c : cases) {
        Fill(Leaves(20), "0", 0, 0);
        m_selection.KeyDown(ListKey::PageDown, kNone, c.pageRows);
        EXPECT_EQ(m_list.GetCaretRow(), c.expectedCaret) << c.pageRows;
    }
}

TEST_F(ListSelectionTest, AnEmptyListHandlesNoKeyAndNoPress)
{
    for (ListKey key : {ListKey::Down, ListKey::End, ListKey::Space}) {
        const ListSelection::Outcome outcome = m_selection.KeyDown(key, kNone, 5);
        EXPECT_FALSE(outcome.handled);
        EXPECT_FALSE(outcome.changed);
    }
    // Row 0 does not exist in an empty list, so the press is refused and must not start tracking
    // either.
    EXPECT_FALSE(m_selection.ButtonDown(0, kNone).handled);
    EXPECT_FALSE(m_selection.IsTracking());
}

TEST_F(ListSelectionTest, PressesSelectExtendOrToggle)
{
    struct Case {
        const char* name;
        int anchor;
        const char* selected;
        int row;
        ListModifiers modifiers;
        bool handled;
        const char* expectedSelection;
        int expectedCaret;
        int expectedAnchor;
        bool changed;
    };
    // Caret and anchor start on the same row in each case. Shift rebuilds the range from the
    // anchor: with anchor 1 and rows 1 to 4 selected, a press on row 0 leaves "0 1" and drops 2 to
    // 4. Ctrl makes the pressed row the anchor even when it deselects that row. Both -1 and 10,
    // one past the last of ten rows, count as no row.
    const Case cases[] = {
        {"a click selects only its row", 2, "1 2 7", 4, kNone, true, "4", 4, 4, true},
        {"a click on the only selected row changes nothing", 4, "4", 4, kNone, true, "4", 4, 4, false},
        {"shift extends from the anchor", 1, "1", 4, kShift, true, "1 2 3 4", 4, 1, true},
        {"the range turns round the anchor", 1, "1 2 3 4", 0, kShift, true, "0 1", 0, 1, true},
        {"ctrl shift adds the range", 5, "0", 7, kCtrlShift, true, "0 5 6 7", 7, 5, true},
        {"ctrl toggles and moves the anchor", 1, "1 4", 4, kCtrl, true, "1", 4, 4, true},
        {"no row changes nothing", 1, "1", -1, kNone, false, "1", 1, 1, false},
        {"past the last row changes nothing", 1, "1", 10, kNone, false, "1", 1, 1, false},
    };
    for (const Case& c : cases) {
        Fill(Leaves(10), c.selected, c.anchor, c.anchor);
        const ListSelection::Outcome outcome = m_selection.ButtonDown(c.row, c.modifiers);
        EXPECT_EQ(outcome.handled, c.handled) << c.name;
        EXPECT_EQ(outcome.changed, c.changed) << c.name;
        // Tracking starts exactly when the press hit a row, even if the selection stayed the same.
        EXPECT_EQ(m_selection.IsTracking(), c.handled) << c.name;
        EXPECT_EQ(SelectedRows(m_list), c.expectedSelection) << c.name;
        EXPECT_EQ(m_list.GetCaretRow(), c.expectedCaret) << c.name;
        EXPECT_EQ(m_list.GetAnchorRow(), c.expectedAnchor) << c.name;
        // Ends the tracking, so that the next case starts without a press in progress.
        m_selection.ButtonUp();
    }
}

TEST_F(ListSelectionTest, ATrackedPressSelectsTheRowsPassed)
{
    Fill(Leaves(10), "", 0, 0);
    EXPECT_TRUE(m_selection.ButtonDown(1, kNone).changed);
    struct Step {
        int row;
        const char* expectedSelection;
        bool handled;
    };
    // Each range is rebuilt from the anchor at row 1, so going back from 3 to 2 drops row 3, and
    // going on to 0 turns the range round to "0 1". Staying on the same row, or having no row
    // under the pointer (-1), does nothing.
    const Step steps[] = {
        {3, "1 2 3", true}, {3, "1 2 3", false}, {2, "1 2", true}, {0, "0 1", true}, {-1, "0 1", false},
    };
    for (const Step& step : steps) {
        const ListSelection::Outcome outcome = m_selection.TrackTo(Pointer::InList, step.row, 5);
        EXPECT_EQ(outcome.handled, step.handled) << step.row;
        // In these steps a move is handled just when it changes the selection, so one expected
        // value serves both flags.
        EXPECT_EQ(outcome.changed, step.handled) << step.row;
        EXPECT_EQ(SelectedRows(m_list), step.expectedSelection) << step.row;
    }
    EXPECT_EQ(m_list.GetCaretRow(), 0);
    EXPECT_EQ(m_list.GetAnchorRow(), 1);

    // After the release the pointer selects nothing more.
    m_selection.ButtonUp();
    EXPECT_FALSE(m_selection.TrackTo(Pointer::InList, 4, 5).handled);
    EXPECT_EQ(SelectedRows(m_list), "0 1");
}

TEST_F(ListSelectionTest, ATrackedPressWithCtrlAddsTheRowsPassed)
{
    Fill(Leaves(10), "8", 8, 8);
    // The Ctrl press adds row 2 and makes it the anchor. Tracking to row 4 then adds 2 to 4 and
    // keeps row 8, where a plain press would have dropped it.
    m_selection.ButtonDown(2, kCtrl);
    m_selection.TrackTo(Pointer::InList, 4, 5);
    EXPECT_EQ(SelectedRows(m_list), "2 3 4 8");
}

TEST_F(ListSelectionTest, BeyondTheListTheSelectionGrowsARowAtATime)
{
    // The view scrolls the caret into sight after each step; the top row follows it here.
    Fill(Leaves(20), "", 0, 0);
    // Row 3 becomes the anchor for all the steps below, so rows 4 to 7 are dropped again once the
    // pointer goes above the list.
    m_selection.ButtonDown(3, kNone);
    struct Step {
        Pointer pointer;
        int top;
        int expectedCaret;
        const char* expectedSelection;
    };
    // Below takes the top row plus the five in view: tops 0, 1 and 2 give rows 5, 6 and 7. Above
    // takes the row before the top one: top 3 gives row 2, and top 0 stays at row 0.
    const Step steps[] = {
        {Pointer::Below, 0, 5, "3 4 5"},                                        // one past the five rows in view
        {Pointer::Below, 1, 6, "3 4 5 6"},                                      // the list scrolled a row
        {Pointer::Below, 2, 7, "3 4 5 6 7"}, {Pointer::Above, 3, 2, "2 3"},     // the row above the top row
        {Pointer::Above, 0, 0, "0 1 2 3"},   {Pointer::Above, 0, 0, "0 1 2 3"}, // nothing above the first row
    };
    for (const Step& step : steps) {
        // There is no view here to scroll, so the test sets the top row itself. Without this, each
        // step below the list would reach the same row again.
        m_list.SetTopRow(step.top);
        // The row is -1 because the pointer is over none; the target comes from the top row and
        // the page size instead.
        m_selection.TrackTo(step.pointer, -1, 5);
        EXPECT_EQ(m_list.GetCaretRow(), step.expectedCaret) << step.expectedSelection;
        EXPECT_EQ(SelectedRows(m_list), step.expectedSelection);
    }
    // 15 + 5 would be row 20, but twenty rows end at 19.
    m_list.SetTopRow(15);
    m_selection.TrackTo(Pointer::Below, -1, 5);
    EXPECT_EQ(m_list.GetCaretRow(), 19); // never past the last row
}

TEST_F(ListSelectionTest, RowsAreNeverDroppedOnASelectedRowOrIntoASelectedBranch)
{
    struct Case {
        const char* name;
        const char* selected;
        int row;
        bool droppable;
    };
    // The seven rows are A, X, Y, B, C, D and E, numbered 0 to 6; F and G are hidden under the
    // collapsed B and have no rows. X and Y belong to A, so selecting row 0 also rules out row 2,
    // although that row is not selected itself. Row 3 is at A's own depth and ends the branch, so
    // it can be dropped on.
    const Case cases[] = {
        {"an unselected row", "4", 5, true},
        {"the selected row itself", "4", 4, false},
        {"one of several selected rows", "1 4", 1, false},
        {"a child of a selected row", "0", 2, false},
        {"the parent of a selected row", "1", 0, true},
        {"a sibling of a selected row", "1", 2, true},
        {"the row after a selected branch", "0", 3, true},
        {"no row", "4", -1, false},
        {"past the last row", "4", 7, false},
    };
    for (const Case& c : cases) {
        Fill("A0e X1l Y1l B0c[F1l G1l] C0l D0l E0l", c.selected, 0, 0);
        // Dropping a branch on one of its own rows would put it inside itself. The parent of a
        // selected row is allowed, because it lies outside the branch being moved.
        EXPECT_EQ(m_selection.CanDropOn(c.row), c.droppable) << c.name;
    }
}

} // namespace
} // namespace orlith
