// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/visible_list.h"

#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace orlith {
namespace {

using Item = COutlineListBoxItem;

// Exercises a flat list of outline rows that keeps selected flags, a caret, an anchor, a top row
// and a revision number beside the items. Tests fill a list from a compact notation and compare
// what is written back: title, level, then l for a leaf, e for expanded or c for collapsed, with
// hidden items in brackets. The fixture counts selection announcements, so a test can tell calls
// that announce from those that change the selection silently. Table tests that build a fresh list
// for each case leave that counter alone.
class VisibleListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_list.SetSelectionAnnouncer([this] { ++m_nAnnounced; });
    }

    VisibleList m_list;
    int m_nAnnounced = 0;
};

TEST_F(VisibleListTest, ItemAtIsNullOutsideTheRows)
{
    FillList(m_list, "A0l B0l C0l");
    // Three rows make 0 to 2 valid, so 3 is the first row past the end; the two extremes would
    // expose a bounds check whose arithmetic overflows.
    for (int row : {INT_MIN, -1, 3, 4, INT_MAX})
        EXPECT_EQ(m_list.ItemAt(row), nullptr) << row;
    EXPECT_EQ(m_list.ItemAt(0)->Title(), "A");
    EXPECT_EQ(m_list.ItemAt(2)->Title(), "C");
}

TEST_F(VisibleListTest, ABranchEndsAtTheFirstRowBelowThatIsNotDeeper)
{
    FillList(m_list, "A0e B1e C2l D1l E0l F0e G1l");
    // Each end is exclusive. B in row 1 covers C and stops at D, which has the same level, giving
    // 3; F in row 5 has only deeper rows after it, so its branch ends at the row count, 7.
    const int ends[] = {4, 3, 3, 4, 5, 7, 7};
    for (int row = 0; row < m_list.GetCount(); ++row)
        EXPECT_EQ(m_list.BranchEnd(row), ends[row]) << row;
}

TEST_F(VisibleListTest, InsertPlacesTheItemBeforeTheRowOrAtTheEnd)
{
    FillList(m_list, "A0l C0l");
    EXPECT_EQ(m_list.Insert(1, std::make_unique<Item>("B", 0)), 1);
    // Row 3 equals the count after the first insertion, so it is still allowed and appends.
    EXPECT_EQ(m_list.Insert(3, std::make_unique<Item>("D", 0)), 3);
    EXPECT_EQ(m_list.Insert(0, std::make_unique<Item>("Z", 0)), 0);
    EXPECT_EQ(FormatList(m_list), "Z0l A0l B0l C0l D0l");
}

TEST_F(VisibleListTest, InsertRefusesRowsOutsideTheListAndNullItems)
{
    FillList(m_list, "A0l");
    EXPECT_EQ(m_list.Insert(-1, std::make_unique<Item>("X", 0)), -1);
    // With one row, 0 and 1 are valid places; 2 would leave a gap. A refusal answers -1 instead of
    // a row and leaves the list as it was.
    EXPECT_EQ(m_list.Insert(2, std::make_unique<Item>("X", 0)), -1);
    EXPECT_EQ(m_list.Insert(0, nullptr), -1);
    EXPECT_EQ(FormatList(m_list), "A0l");
}

TEST_F(VisibleListTest, SelectionCaretAndAnchorStayWithTheirItemsWhenRowsComeAndGo)
{
    FillList(m_list, "A0l B0l C0l D0l E0l");
    m_list.SetSelected(1, true);
    m_list.SetSelected(3, true);
    m_list.SetCaretRow(3);
    m_list.SetAnchorRow(1);

    // One row inserted in front moves the selection from 1 and 3 to 2 and 4. The two rows then
    // inserted at 3 push only the later one on, from 4 to 6, and the caret goes with it.
    m_list.Insert(0, std::make_unique<Item>("Y", 0));
    m_list.InsertRange(3, ParseOutline("P1l Q1l"));
    ASSERT_EQ(FormatList(m_list), "Y0l A0l B0l P1l Q1l C0l D0l E0l");
    EXPECT_EQ(SelectedRows(m_list), "2 6");
    EXPECT_EQ(m_list.GetCaretRow(), 6);
    EXPECT_EQ(m_list.GetAnchorRow(), 2);

    Item::Owned removed = m_list.Remove(1);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->Title(), "A");
    // The arguments are a first row and a count. Taking A out has already moved D from 6 to 5, and
    // these three rows above it bring it to 2.
    const auto range = m_list.RemoveRange(2, 3); // P, Q, C
    ASSERT_EQ(FormatRows(range), "P1l Q1l C0l");
    EXPECT_EQ(FormatList(m_list), "Y0l B0l D0l E0l");
    EXPECT_EQ(SelectedRows(m_list), "1 2");
    EXPECT_EQ(m_list.GetSelCount(), 2);
    EXPECT_EQ(m_list.GetCaretRow(), 2);
    EXPECT_EQ(m_list.GetAnchorRow(), 1);

    // Removing a selected row drops its flag; the single selection left is found again.
    m_list.Remove(1);
    EXPECT_EQ(m_list.GetSelCount(), 1);
    EXPECT_EQ(m_list.SelectedIndex(), 1);
    EXPECT_EQ(m_list.SelectedItem()->Title(), "D");
}

TEST_F(VisibleListTest, RemoveOutsideTheRowsRemovesNothing)
{
    FillList(m_list, "A0l B0l");
    EXPECT_EQ(m_list.Remove(2), nullptr);
    EXPECT_EQ(m_list.Remove(-1), nullptr);
    EXPECT_TRUE(m_list.RemoveRange(0, 0).empty());
    // A count that runs past the end is cut to the rows that exist: five are asked for from row 1
    // and one is returned.
    EXPECT_EQ(FormatRows(m_list.RemoveRange(1, 5)), "B0l");
    EXPECT_EQ(FormatList(m_list), "A0l");
}

TEST_F(VisibleListTest, SwapItemsLeavesTheSelectedFlagsWithTheRows)
{
    FillList(m_list, "A0l B0l C0l");
    m_list.SetSelected(0, true);
    // Only the items change places. The flag stays on row 0, which now shows C, unlike insertion,
    // removal and rotation, where it follows the item.
    m_list.SwapItems(0, 2);
    EXPECT_EQ(FormatList(m_list), "C0l B0l A0l");
    EXPECT_EQ(SelectedRows(m_list), "0");
    // Row 3 does not exist, so neither item moves.
    m_list.SwapItems(0, 3);
    EXPECT_EQ(FormatList(m_list), "C0l B0l A0l");
}

TEST_F(VisibleListTest, RotateRowsTakesTheSelectionCaretAndAnchorWithTheItems)
{
    FillList(m_list, "A0l B0l C0l D0l E0l");
    m_list.SetTopRow(1);
    m_list.SetSelected(3, true);
    m_list.SetCaretRow(3);
    m_list.SetAnchorRow(1);
    const auto revision = m_list.Revision();
    // The arguments are the first row, the row that becomes the first, and an exclusive end. D
    // goes from 3 to 1, with selection and caret; B goes from 1 to 1 + (5 - 3) = 3, with the
    // anchor. The top row is a scroll position and stays at 1, and no selection change is
    // announced because the same item is still selected.
    m_list.RotateRows(1, 3, 5); // D E up to row 1, B C behind them
    EXPECT_EQ(FormatList(m_list), "A0l D0l E0l B0l C0l");
    EXPECT_EQ(SelectedRows(m_list), "1");
    EXPECT_EQ(m_list.SelectedIndex(), 1);
    EXPECT_EQ(m_list.GetCaretRow(), 1);
    EXPECT_EQ(m_list.GetAnchorRow(), 3);
    EXPECT_EQ(m_list.GetTopRow(), 1);
    EXPECT_GT(m_list.Revision(), revision);
    EXPECT_EQ(m_nAnnounced, 0);
}

TEST_F(VisibleListTest, RotateRowsOutsideTheRowsOrOfAnEmptyPartChangesNothing)
{
    FillList(m_list, "A0l B0l C0l");
    const auto revision = m_list.Revision();
    // In order: a start before the list, an end past it, a middle before the start, an empty front
    // part and an empty back part. The last two are valid ranges with nothing to move, so they
    // must not move the revision either.
    const int cases[][3] = {{-1, 1, 2}, {0, 2, 4}, {2, 1, 3}, {0, 0, 3}, {0, 3, 3}};
    for (const auto& c : cases)
        m_list.RotateRows(c[0], c[1], c[2]);
    EXPECT_EQ(FormatList(m_list), "A0l B0l C0l");
    EXPECT_EQ(m_list.Revision(), revision);
}

TEST_F(VisibleListTest, FirstAndLastSelectedRow)
{
    FillList(m_list, "A0l B0l C0l D0l");
    EXPECT_EQ(m_list.FirstSelectedRow(), -1);
    EXPECT_EQ(m_list.LastSelectedRow(), -1);
    m_list.SetSelected(3, true);
    EXPECT_EQ(m_list.FirstSelectedRow(), 3);
    EXPECT_EQ(m_list.LastSelectedRow(), 3);
    m_list.SetSelected(1, true);
    EXPECT_EQ(m_list.FirstSelectedRow(), 1);
    EXPECT_EQ(m_list.LastSelectedRow(), 3);
}

TEST_F(VisibleListTest, SelectedIndexNeedsExactlyOneSelectedRow)
{
    FillList(m_list, "A0l B0l C0l");
    EXPECT_EQ(m_list.SelectedIndex(), -1);
    EXPECT_EQ(m_list.SelectedItem(), nullptr);
    m_list.SetSelected(2, true);
    EXPECT_EQ(m_list.SelectedIndex(), 2);
    EXPECT_EQ(m_list.SelectedItem(), m_list.ItemAt(2));
    // A second selected row makes the single index ambiguous, so it turns to -1 and the item to
    // null; clearing either flag must bring the remaining row back, here row 0.
    m_list.SetSelected(0, true);
    EXPECT_EQ(m_list.SelectedIndex(), -1);
    EXPECT_EQ(m_list.SelectedItem(), nullptr);
    m_list.SetSelected(2, false);
    EXPECT_EQ(m_list.SelectedIndex(), 0);
    m_list.SetSelected(0, true); // setting a flag twice counts once
    EXPECT_EQ(m_list.GetSelCount(), 1);
}

TEST_F(VisibleListTest, SelectOnlySelectsOneRowMovesCaretAndAnchorAndAnnouncesEveryCall)
{
    FillList(m_list, "A0l B0l C0l D0l");
    m_list.SetSelected(0, true);
    m_list.SetSelected(3, true);

    m_list.SelectOnly(2);
    EXPECT_EQ(SelectedRows(m_list), "2");
    EXPECT_EQ(m_list.SelectedIndex(), 2);
    EXPECT_EQ(m_list.GetCaretRow(), 2);
    EXPECT_EQ(m_list.GetAnchorRow(), 2);
    // The count is 1 because the two SetSelected calls above announced nothing; only SelectOnly
    // did.
    EXPECT_EQ(m_nAnnounced, 1);

    // The view reacts to each announcement in turn, also when nothing changed.
    m_list.SelectOnly(2);
    m_list.SelectOnly(1);
    EXPECT_EQ(SelectedRows(m_list), "1");
    EXPECT_EQ(m_list.GetCaretRow(), 1);
    EXPECT_EQ(m_list.GetAnchorRow(), 1);
    EXPECT_EQ(m_nAnnounced, 3);
}

TEST_F(VisibleListTest, SelectOnlyMinusOneSelectsEveryRow)
{
    FillList(m_list, "A0l B0l C0l");
    m_list.SelectOnly(1);
    // -1 stands for all rows here, not for an empty selection. It announces like any other call,
    // and with three rows selected there is no single index.
    m_list.SelectOnly(-1);
    EXPECT_EQ(SelectedRows(m_list), "0 1 2");
    EXPECT_EQ(m_list.GetSelCount(), 3);
    EXPECT_EQ(m_list.SelectedIndex(), -1);
    EXPECT_EQ(m_nAnnounced, 2);
}

TEST_F(VisibleListTest, SelectOnlyScrollsAPartlyVisibleBottomRowFullyIntoView)
{
    // A row scrolls only if it is the one cut off at the bottom, that is, if partialBelow is set
    // and row equals top + fullyVisible. With 5 whole rows and top 3, row 8 moves the top to 4,
    // while row 7 or row 9 would leave it.
    struct Case {
        int fullyVisible;
        bool partialBelow;
        int top;
        int row;
        int expectedTop;
    };
    constexpr Case cases[] = {
        {5, true, 0, 5, 1},                        // the partly visible bottom row: one row down
        {5, true, 3, 8, 4},    {5, true, 0, 4, 0}, // the last whole row
        {5, true, 3, 3, 3},                        // the top row
        {5, true, 3, 1, 3},                        // above the pane
        {5, true, 0, 7, 0},                        // below the pane: not the bottom row
        {5, false, 0, 5, 0},                       // nothing shows in part
        {5, true, 5, 10, 6},                       // the last row of the list
        {0, true, 10, 10, 10},                     // a pane lower than one row never scrolls past the last row
    };
    for (const Case& c : cases) {
        VisibleList list;
        FillList(list, "A0l B0l C0l D0l E0l F0l G0l H0l I0l J0l K0l");
        list.SetViewport(c.fullyVisible, c.partialBelow);
        list.SetTopRow(c.top);
        list.SelectOnly(c.row);
        EXPECT_EQ(list.GetTopRow(), c.expectedTop) << "viewport " << c.fullyVisible << (c.partialBelow ? "+part" : "")
                                                   << ", top " << c.top << ", row " << c.row;
        EXPECT_EQ(list.SelectedIndex(), c.row);
    }
}

TEST_F(VisibleListTest, SelectOnlyAllDoesNotScroll)
{
    FillList(m_list, "A0l B0l C0l D0l");
    // With no whole row in the pane, row 0 is itself the partly visible bottom row, so selecting
    // it alone would scroll by the rule tested above. Selecting everything must not.
    m_list.SetViewport(0, true);
    m_list.SelectOnly(-1);
    EXPECT_EQ(m_list.GetTopRow(), 0);
}

TEST_F(VisibleListTest, IndexOfFindsOnlyRows)
{
    FillList(m_list, "A0l B0c[X1l] C0l");
    EXPECT_EQ(m_list.IndexOf(m_list.ItemAt(0)), 0);
    EXPECT_EQ(m_list.IndexOf(m_list.ItemAt(2)), 2);
    EXPECT_EQ(m_list.IndexOf(m_list.ItemAt(1)->GetHiddenItem(0)), -1);
    // Has the same title and level as row 2, so a lookup that compared contents instead of
    // identity would wrongly find it.
    const Item stranger("C", 0);
    EXPECT_EQ(m_list.IndexOf(&stranger), -1);
    EXPECT_EQ(m_list.IndexOf(nullptr), -1);
}

TEST_F(VisibleListTest, TotalItemCountCountsVisibleAndHiddenItems)
{
    struct Case {
        const char* rows;
        std::int64_t expected;
    };
    // Children of an expanded row are rows themselves and must be counted once, not again through
    // their parent; hidden items are counted at every depth.
    const Case cases[] = {
        {"", 0},
        {"A0l B0l", 2},
        {"A0e B1e C2l D1l", 4},
        // All rows collapsed, as after reading a file: every item of the file, empty slots aside.
        {"A0c[B1c[C2l D2l] _ E1l] F0c[G1l] H0l", 8},
    };
    for (const Case& c : cases) {
        VisibleList list;
        FillList(list, c.rows);
        EXPECT_EQ(list.TotalItemCount(), c.expected) << c.rows;
    }
}

TEST_F(VisibleListTest, ParentIndexIsTheNearestRowOneLevelUp)
{
    FillList(m_list, "A0e B2l C0e D1e E2l F1l G3l");
    struct Case {
        int row;
        int expected;
    };
    // F in row 5 has level 1 and looks for level 0: it passes E at level 2 and D at its own level,
    // and stops at C in row 2. B in row 1 has level 2 and only a level 0 row above it, so it has
    // no parent.
    constexpr Case cases[] = {
        {0, -1},                            // top level
        {1, -1},                            // a level jump leaves no row one level up
        {2, -1}, {3, 2},   {4, 3},  {5, 2}, // skips the deeper rows in between
        {6, 4},  {-1, -1}, {7, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_list.ParentIndex(c.row), c.expected) << c.row;
}

TEST_F(VisibleListTest, UpdateStateRecomputesOneRowFromTheRowsBelowIt)
{
    struct Case {
        const char* rows;
        int row;
        const char* expected;
    };
    // Two things decide the state: whether the next row is deeper, and whether the row holds
    // hidden slots. An empty slot counts as held, so a row with just that stays collapsed, while a
    // collapsed row with no slots becomes a leaf.
    const Case cases[] = {
        // The last child was moved away and nothing is hidden: a leaf.
        {"A0e B0l", 0, "A0l B0l"},
        {"A0e", 0, "A0l"},
        {"A0e[X1l]", 0, "A0e[X1l]"},
        // A deeper row now follows: expanded.
        {"A0l B1l", 0, "A0e B1l"},
        {"A0e B1l", 0, "A0e B1l"},
        {"A0#7 B1l", 0, "A0e B1l"},
        // A collapsed row with deeper followers is expanded; its hidden items go first.
        {"A0c[X1l Y2l] B1l", 0, "A0e X1l Y2l B1l"},
        // A collapsed row with no deeper followers keeps its hidden items, or becomes a leaf.
        {"A0c[X1l] B0l", 0, "A0c[X1l] B0l"},
        {"A0c B0l", 0, "A0l B0l"},
        {"A0c[_] B0l", 0, "A0c[_] B0l"},
        // Rows that do not exist.
        {"A0e", 1, "A0e"},
        {"A0e", -1, "A0e"},
    };
    for (const Case& c : cases) {
        VisibleList list;
        FillList(list, c.rows);
        list.UpdateState(c.row);
        EXPECT_EQ(FormatList(list), c.expected) << c.rows << " at " << c.row;
    }
}

TEST_F(VisibleListTest, UnindentingACollapsedRowWithFollowingSiblingsAdoptsThemBelowItsChildren)
{
    FillList(m_list, "A0e B1c[X2l Y3l] C1l D1l");
    // Shifting the item does not refresh row states, so both affected rows are updated. B drops to
    // level 0, which makes C and D deeper than it: it expands, with X and Y placed before them at
    // levels 1 and 2. A is then followed by a row of its own level and becomes a leaf.
    m_list.ItemAt(1)->ShiftLevel(-1);
    m_list.UpdateState(1);
    m_list.UpdateState(0);
    EXPECT_EQ(FormatList(m_list), "A0l B0e X1l Y2l C1l D1l");
}

TEST_F(VisibleListTest, ShiftBranchShiftsWhileFollowingRowsAreAtLeastTheStartLevel)
{
    struct Case {
        const char* rows;
        int row;
        int delta;
        const char* expected;
    };
    // The shift stops at the first row shallower than the start row was. In the third case B
    // starts at 2, so C at 1 stays; measured against B's new level 1, C would be shifted too.
    // Levels do not go below 0: a shift of -3 takes levels 1 and 2 both to 0. States are left as
    // they are.
    const Case cases[] = {
        // Started at the first child of R: exactly R's visible descendants.
        {"A0e R1e B2e C3l D2l E1l F0l", 2, 1, "A0e R1e B3e C4l D3l E1l F0l"},
        // Started at R itself: its following siblings go too.
        {"A0e R1e B2e C3l D2l E1l F0l", 1, 1, "A0e R2e B3e C4l D3l E2l F0l"},
        // The level compared is the start row's level before the shift.
        {"A0e B2l C1l D2l", 1, -1, "A0e B1l C1l D2l"},
        {"A0e B1e C2l D0l", 1, -3, "A0e B0e C0l D0l"},
        {"A0l B0l", 0, 2, "A2l B2l"},
        {"A0l", 1, 1, "A0l"},
    };
    for (const Case& c : cases) {
        VisibleList list;
        FillList(list, c.rows);
        list.ShiftBranch(c.row, c.delta);
        EXPECT_EQ(FormatList(list), c.expected) << c.rows << " from " << c.row << " by " << c.delta;
    }
}

TEST_F(VisibleListTest, ReplaceRowsAndRemoveAllResetTheSelection)
{
    FillList(m_list, "A0l B0l C0l");
    m_list.SelectOnly(2);
    m_list.SetTopRow(2);
    // Filling again replaces the rows. The selection is dropped, but caret and top row are only
    // pulled back to the last of the two new rows, from 2 to 1.
    FillList(m_list, "P0l Q0l");
    EXPECT_EQ(m_list.GetSelCount(), 0);
    EXPECT_EQ(m_list.GetCaretRow(), 1);
    EXPECT_EQ(m_list.GetTopRow(), 1);

    const auto removed = m_list.RemoveAll();
    EXPECT_EQ(FormatRows(removed), "P0l Q0l");
    EXPECT_EQ(m_list.GetCount(), 0);
    EXPECT_EQ(m_list.GetSelCount(), 0);
    // An empty list has no caret row, so it is -1, while the top row falls back to 0.
    EXPECT_EQ(m_list.GetCaretRow(), -1);
    EXPECT_EQ(m_list.GetTopRow(), 0);
}

TEST_F(VisibleListTest, SetItemTextMovesTheRevisionOnlyForAChangedText)
{
    FillList(m_list, "A0c[B1l] C0l");
    COutlineListBoxItem& shown = *m_list.ItemAt(1);
    COutlineListBoxItem& hidden = *m_list.ItemAt(0)->GetHiddenItem(0);
    shown.SetText("Text\r\nmore");
    struct Case {
        COutlineListBoxItem* item;
        const char* text;
        bool changed;
    };
    // The cases run in order on the same two items, so each compares with the text the one before
    // left; that is why the second empty text is no change. Line ends count as text: replacing CR
    // LF with LF is an edit. Hidden items move the list's revision as visible ones do.
    const Case cases[] = {
        {&shown, "Text\r\nmore", false}, {&shown, "Text\nmore", true}, {&shown, "", true}, {&shown, "", false},
        {&hidden, "hidden", true},       {&hidden, "hidden", false},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = m_list.Revision();
        EXPECT_EQ(m_list.SetItemText(*c.item, c.text), c.changed) << c.text;
        EXPECT_EQ(c.item->Text(), c.text);
        EXPECT_EQ(m_list.Revision(), before + (c.changed ? 1 : 0)) << c.text;
    }
}

TEST_F(VisibleListTest, TitleLevelAndStateEditsThroughTheListMoveTheRevision)
{
    FillList(m_list, "A0e B1l");
    COutlineListBoxItem& a = *m_list.ItemAt(0);
    COutlineListBoxItem& b = *m_list.ItemAt(1);
    // The edits build on each other: the level case expects the title set before it. The last
    // leaves A the leaf it already was and still moves the revision by one, so UpdateState counts
    // each of these calls as an edit, whereas SetItemText skips an unchanged text.
    const struct {
        const char* name;
        std::function<void()> edit;
        std::string expected;
    } cases[] = {
        {"title", [&] { m_list.SetItemTitle(b, "Garden"); }, "A0e Garden1l"},
        {"level", [&] { m_list.SetItemLevel(b, 0); }, "A0e Garden0l"},
        {"state", [&] { m_list.SetItemState(a, ItemState::Leaf); }, "A0l Garden0l"},
        {"update state", [&] { m_list.UpdateState(0); }, "A0l Garden0l"},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = m_list.Revision();
        c.edit();
        EXPECT_EQ(FormatRows(m_list.Rows()), c.expected) << c.name;
        EXPECT_EQ(m_list.Revision(), before + 1) << c.name;
    }
}

TEST_F(VisibleListTest, ThePaintedTitleExtentIsACacheNotAnEdit)
{
    FillList(m_list, "A0l");
    const std::uint64_t before = m_list.Revision();
    // Painting stores this width, so moving the revision here would make a mere repaint look like
    // a change to the outline.
    m_list.CachePaintedTitleRight(*m_list.ItemAt(0), 120);
    EXPECT_EQ(m_list.PaintedTitleRight(*m_list.ItemAt(0)), 120);
    EXPECT_EQ(m_list.Revision(), before);
}

TEST_F(VisibleListTest, PaintedTitleEndsOfRowsLongOutOfViewAreLetGoAndThoseOnScreenKept)
{
    constexpr int kRows = 3000;
    FillList(m_list, NumberedLeaves(kRows));
    m_list.SetViewport(10, false);
    // Puts the last ten rows, 2990 to 2999, on screen.
    m_list.SetTopRow(kRows - 10);
    // Storing row + 1 keeps every width above 0, so that a 0 read back can only mean the entry was
    // let go.
    for (int row = 0; row < kRows; ++row)
        m_list.CachePaintedTitleRight(*m_list.ItemAt(row), row + 1);
    EXPECT_EQ(m_list.PaintedTitleRight(*m_list.ItemAt(0)), 0); // let go: far out of view
    for (int row = kRows - 10; row < kRows; ++row)
        EXPECT_EQ(m_list.PaintedTitleRight(*m_list.ItemAt(row)), row + 1) << row;
    // Past the limit, the rows on screen keep what they had.
    for (int row = 0; row < kRows - 10; ++row)
        m_list.CachePaintedTitleRight(*m_list.ItemAt(row), 7);
    for (int row = kRows - 10; row < kRows; ++row)
        EXPECT_EQ(m_list.PaintedTitleRight(*m_list.ItemAt(row)), row + 1) << row;
}

} // namespace
} // namespace orlith
