// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/expand_collapse.h"

#include "support/allocation_failure.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <random>

namespace orlith {
namespace {

using Item = COutlineListBoxItem;
using Owned = Item::Owned;

// Checks expanding, collapsing, toggling and clearing outline rows in three ways: on small fixed
// outlines, with allocations made to fail, and on random outlines compared with a slow row-by-row
// model. Outlines are written as text: a title, a level, then c, e or l for collapsed, expanded or
// leaf, with hidden items in brackets and _ for an empty hidden slot. A typical test fills a list
// from such text, runs a command and compares the list written back as text. The fixture also
// counts selection announcements.
class ExpandCollapseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_list.SetSelectionAnnouncer([this] { ++m_nAnnounced; });
    }

    VisibleList m_list;
    int m_nAnnounced = 0;
};

TEST_F(ExpandCollapseTest, ExpandAllShowsEveryItemOfACollapsedOutlineAndSelectsRowZero)
{
    FillList(m_list, "A0c[B1c[C2l D2l] E1c[F2l]] G0l H0c[I1c[J2l]]");
    m_list.SelectOnly(3);
    // Filling and selecting may announce too; from here the count covers the command alone.
    m_nAnnounced = 0;
    ExpandAll(m_list);
    EXPECT_EQ(FormatList(m_list), "A0e B1e C2l D2l E1e F2l G0l H0e I1e J2l");
    EXPECT_EQ(SelectedRows(m_list), "0");
    EXPECT_EQ(m_list.GetCaretRow(), 0);
    EXPECT_EQ(m_list.GetAnchorRow(), 0);
    // One announcement for the whole command, however many rows it brought out.
    EXPECT_EQ(m_nAnnounced, 1);
}

TEST_F(ExpandCollapseTest, CollapseAllLeavesOnlyTopLevelRowsAndSelectsRowZero)
{
    const char* const expanded = "A0e B1e C2l D2l E1e F2l G0l H0e I1e J2l";
    FillList(m_list, expanded);
    // Row 8 is I, which the collapse hides, so the selection and caret have to move to a row that
    // remains.
    m_list.SelectOnly(8);
    m_nAnnounced = 0;
    CollapseAll(m_list);
    EXPECT_EQ(FormatList(m_list), "A0c[B1c[C2l D2l] E1c[F2l]] G0l H0c[I1c[J2l]]");
    EXPECT_EQ(SelectedRows(m_list), "0");
    EXPECT_EQ(m_list.GetCaretRow(), 0);
    EXPECT_EQ(m_nAnnounced, 1);

    ExpandAll(m_list);
    EXPECT_EQ(FormatList(m_list), expanded);
}

TEST_F(ExpandCollapseTest, ExpandAllAndCollapseAllOnAnEmptyOutlineLeaveItEmpty)
{
    // There is no row 0 to select here, so both commands have to skip that step.
    ExpandAll(m_list);
    CollapseAll(m_list);
    EXPECT_EQ(m_list.GetCount(), 0);
    EXPECT_EQ(m_list.GetSelCount(), 0);
}

TEST_F(ExpandCollapseTest, ExpandAndCollapseCommandsNeedOneSelectedRowInTheRightState)
{
    struct Case {
        const char* rows;
        const char* selected; // rows to select, as in SelectedRows
        bool canExpand;
        bool canCollapse;
    };
    // Hidden items take no row number: with A collapsed, row 1 is C, row 2 is D and row 3 is E.
    // The last case selects two collapsed rows and still expects no expand, because the command
    // needs exactly one.
    const Case cases[] = {
        {"", "", false, false},
        {"A0c[B1l] C0e D1l E0l", "", false, false},
        {"A0c[B1l] C0e D1l E0l", "0", true, false},
        {"A0c[B1l] C0e D1l E0l", "1", false, true},
        {"A0c[B1l] C0e D1l E0l", "3", false, false},
        {"A0c[B1l] C0e D1l E0l", "2", false, false},
        {"A0c[B1l] C0e D1l E0l", "0 1", false, false},
        {"A0c[B1l] C0c[X1l] E0l", "0 1", false, false},
    };
    for (const Case& c : cases) {
        VisibleList list;
        FillList(list, c.rows);
        // Each character other than a space is one row number, so "0 1" selects rows 0 and 1, and
        // only rows 0 to 9 can be written.
        for (const char* p = c.selected; *p; ++p)
            if (*p != ' ')
                list.SetSelected(*p - '0', true);
        EXPECT_EQ(CanExpandSelected(list), c.canExpand) << c.rows << " selected " << c.selected;
        EXPECT_EQ(CanCollapseSelected(list), c.canCollapse) << c.rows << " selected " << c.selected;
    }
}

TEST_F(ExpandCollapseTest, ExpandAndCollapseSelectedActOnTheSelectedRowOnly)
{
    FillList(m_list, "A0c[B1l] C0e D1e E2l F0l");
    // Row 1 is C, since B is hidden in A. Collapsing C also closes D inside it, so the later
    // expand brings D back collapsed and E stays hidden.
    m_list.SelectOnly(1);
    CollapseSelected(m_list);
    EXPECT_EQ(FormatList(m_list), "A0c[B1l] C0c[D1c[E2l]] F0l");
    ExpandSelected(m_list);
    EXPECT_EQ(FormatList(m_list), "A0c[B1l] C0e D1c[E2l] F0l");
    m_list.SelectOnly(0);
    CollapseSelected(m_list); // A is collapsed: nothing to do
    EXPECT_EQ(FormatList(m_list), "A0c[B1l] C0e D1c[E2l] F0l");
    ExpandSelected(m_list);
    EXPECT_EQ(FormatList(m_list), "A0e B1l C0e D1c[E2l] F0l");
}

TEST_F(ExpandCollapseTest, ToggleSelectedExpandsOrCollapsesTheOneSelectedRow)
{
    struct Case {
        const char* rows;
        const char* selected;
        const char* expected;
    };
    // In the second case toggling A closes B as well, so B ends up collapsed inside A.
    const Case cases[] = {
        {"A0c[B1l] C0l", "0", "A0e B1l C0l"},
        {"A0e B1e C2l D0l", "0", "A0c[B1c[C2l]] D0l"},
        {"A0e B1l C0l", "1", "A0e B1l C0l"},               // a leaf is left alone
        {"A0c[B1l] C0c[D1l]", "0 1", "A0c[B1l] C0c[D1l]"}, // several rows selected
        {"A0c[B1l]", "", "A0c[B1l]"},
    };
    for (const Case& c : cases) {
        VisibleList list;
        FillList(list, c.rows);
        for (const char* p = c.selected; *p; ++p)
            if (*p != ' ')
                list.SetSelected(*p - '0', true);
        ToggleSelected(list);
        EXPECT_EQ(FormatList(list), c.expected) << c.rows << " selected " << c.selected;
    }
}

TEST_F(ExpandCollapseTest, ClearOutlineEmptiesTheListAndItsViewState)
{
    FillList(m_list, "A0c[B1c[C2l]] D0e E1l");
    m_list.SelectOnly(2);
    ClearOutline(m_list);
    EXPECT_EQ(m_list.GetCount(), 0);
    EXPECT_EQ(m_list.GetSelCount(), 0);
    // With no rows left the caret is -1, and the total below, which also counts hidden items, must
    // be 0 too.
    EXPECT_EQ(m_list.GetCaretRow(), -1);
    EXPECT_EQ(m_list.TotalItemCount(), 0);
}

TEST_F(ExpandCollapseTest, MemoryRunningOutLeavesTheListAsItWas)
{
    // Each allocation of each command fails in turn: the command throws std::bad_alloc with the
    // rows, their states, the selection and the caret untouched, or it gets through.
    struct Case {
        const char* name;
        const char* outline;
        // Row that is both selected and the caret before the command; both are checked again after
        // a failure.
        int selected;
        std::function<void(VisibleList&)> command;
    };
    const Case cases[] = {
        {"Expand All", "A0c[B1c[C2l D2l] E1c[F2l]] G0l H0e I1c[J2l]", 3, [](VisibleList& l) { ExpandAll(l); }},
        {"Collapse All", "A0e B1e C2l D2l E1c[F2l] G0l H0e I1e J2l", 3, [](VisibleList& l) { CollapseAll(l); }},
        {"Expand", "A0l B0c[C1c[D2l] E1l] F0l", 1, [](VisibleList& l) { ExpandSelected(l); }},
        {"Collapse", "A0l B0e C1e D2l E1l F0l", 1, [](VisibleList& l) { CollapseSelected(l); }},
        {"toggle", "A0l B0e C1e D2l E1l F0l", 1, [](VisibleList& l) { ToggleSelected(l); }},
        // Expanded rows a file stored with hidden items: the collapse keeps them after the rows.
        {"Collapse All, items hidden", "A0e[X1l Y2l] B1e[Z4l] C2l D1l E0e[W1l]", 0,
         [](VisibleList& l) { CollapseAll(l); }},
        {"Collapse, items hidden", "A0e[X1l] B1e[Z4l] C2l D1l E0l", 0, [](VisibleList& l) { CollapseSelected(l); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int failures = 0;
        // The loop has no upper bound: each pass fails a later allocation, until n lies past the
        // last one the command makes, the failure does not fire and the loop breaks.
        for (std::size_t n = 0;; ++n) {
            // A new list for each pass, so every failure strikes the same starting state.
            VisibleList list;
            FillList(list, c.outline);
            list.SelectOnly(c.selected);
            const std::string before = FormatList(list);
            const std::int64_t total = list.TotalItemCount();
            bool threw = false;
            // Armed only after the list and the snapshots are built, because those allocate as
            // well and would use up the count.
            auto failure = test::AllocationFailure::AtAllocation(n);
            try {
                c.command(list);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            // Disarmed before the checks, which build strings and must not run into the failure
            // themselves.
            failure.Disarm();
            EXPECT_EQ(list.TotalItemCount(), total) << n; // through or not, no item is lost
            if (!failure.Fired())
                break;
            // A failure that fired without an exception was swallowed by the command; the checks
            // below would then mean nothing.
            ASSERT_TRUE(threw) << n;
            ++failures;
            EXPECT_EQ(FormatList(list), before) << n;
            EXPECT_EQ(SelectedRows(list), std::to_string(c.selected)) << n;
            EXPECT_EQ(list.GetCaretRow(), c.selected) << n;
        }
        // Guards against an empty test: had no allocation failed, the loop would have ended at n =
        // 0 without checking any rollback.
        EXPECT_GT(failures, 0);
    }
}

TEST_F(ExpandCollapseTest, CollapseRunOfNothingIsNothing)
{
    EXPECT_TRUE(CollapseRun({}).empty());
}

// Items a file stored hidden under an expanded item --------------------------------------------

TEST_F(ExpandCollapseTest, CollapseKeepsTheItemsAnExpandedRowAlreadyHidAfterItsDescendants)
{
    struct Case {
        const char* stored;
        const char* collapsed;
        const char* expandedAgain;
    };
    // In the second case the first descendant B is at level 1 and the first hidden item X at 5, so
    // the block moves by -4: X goes to 1 and Y from 6 to 2. In the third the empty slot survives
    // the collapse but is gone after the next expand.
    const Case cases[] = {
        // Descendants first, then the items already hidden, rebased onto the first descendant.
        {"A0e[X1l Y2l] B1l C1l", "A0c[B1l C1l X1l Y2l]", "A0e B1l C1l X1l Y2l"},
        {"A0e[X5l Y6l] B1e C2l", "A0c[B1c[C2l] X1l Y2l]", "A0e B1e C2l X1l Y2l"},
        {"A0e[_ X3l] B1l", "A0c[B1l _ X1l]", "A0e B1l X1l"},
        // No descendants: the hidden array stays exactly as stored.
        {"A0e[X4l Y5l] D0l", "A0c[X4l Y5l] D0l", "A0e X1l Y2l D0l"},
        // A hidden item stored expanded with its own hidden items, brought out by its parent.
        {"A0c[B1e[X2l]]", "A0c[B1c[X2l]]", "A0e B1e X2l"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        FillList(m_list, c.stored);
        const std::int64_t total = m_list.TotalItemCount();
        // Opens only collapsed rows; what an expanded row hides stays hidden. The last case needs
        // this step to make B a row of its own before the collapse.
        ExpandAll(m_list);
        CollapseAll(m_list);
        EXPECT_EQ(FormatList(m_list), c.collapsed);
        EXPECT_EQ(m_list.TotalItemCount(), total);
        ExpandAll(m_list);
        EXPECT_EQ(FormatList(m_list), c.expandedAgain);
    }
}

TEST_F(ExpandCollapseTest, CollapseOfOneRowKeepsItsOwnAndItsDescendantsHiddenItems)
{
    FillList(m_list, "A0e[X1l] B1e[Y2l] C2l D0l");
    m_list.SelectOnly(0);
    CollapseSelected(m_list);
    // Y stays with B, after C, and X stays with A, after B. The total of 6 is the four rows plus X
    // and Y.
    EXPECT_EQ(FormatList(m_list), "A0c[B1c[C2l Y2l] X1l] D0l");
    EXPECT_EQ(m_list.TotalItemCount(), 6);
}

// Deep outlines ----------------------------------------------------------------------------------

TEST_F(ExpandCollapseTest, ExpandAllAndCollapseAllHandleAVeryDeepBranch)
{
    // Code that called itself once per level would need 100,000 nested calls here, enough to
    // exhaust a usual stack. That goes for counting and destroying the items as much as for
    // expanding and collapsing them.
    constexpr int kLevels = 100000;
    auto root = std::make_unique<Item>("n", 0);
    Item* tail = root.get();
    for (int level = 1; level <= kLevels; ++level) {
        tail->SetState(ItemState::Collapsed);
        // Stored levels are stale on purpose: Expand rebases each one onto its owner.
        tail->AddHiddenItem(std::make_unique<Item>("n", 0));
        // The parent's hidden array owns the new item; tail only points at it, to hang the next
        // level below.
        tail = tail->HiddenItems().back().get();
    }
    ItemArray rows;
    rows.push_back(std::move(root));
    m_list.ReplaceRows(std::move(rows));
    EXPECT_EQ(m_list.TotalItemCount(), kLevels + 1);

    ExpandAll(m_list);
    ASSERT_EQ(m_list.GetCount(), kLevels + 1);
    // Each item was stored at level 0, so reaching level k at row k shows that every expand set
    // its child one below the owner's new level.
    EXPECT_EQ(m_list.ItemAt(kLevels)->Level(), kLevels);
    EXPECT_EQ(m_list.ItemAt(kLevels - 1)->State(), ItemState::Expanded);

    CollapseAll(m_list);
    ASSERT_EQ(m_list.GetCount(), 1);
    EXPECT_EQ(m_list.TotalItemCount(), kLevels + 1);
    // The collapse has nested the whole chain again, so this destroys it at full depth.
    ClearOutline(m_list);
    EXPECT_EQ(m_list.GetCount(), 0);
}

// The fast paths against the step-by-step algorithms ---------------------------------------------

// The outline as a plain row vector, with Collapse, Expand, Expand All and Collapse All done one
// row at a time, the way they are defined. The fast paths must give exactly the same outline.
class StepByStepOutline {
public:
    explicit StepByStepOutline(ItemArray rows) : m_rows(std::move(rows)) {}

    const ItemArray& Rows() const { return m_rows; }
    int Count() const { return static_cast<int>(m_rows.size()); }
    // Gives null outside the rows, which lets loops use it as their end test.
    Item* ItemAt(int row) const { return row >= 0 && row < Count() ? m_rows[static_cast<size_t>(row)].get() : nullptr; }

    // Closes expanded descendants first and then takes in what is left below the item. For A0e B1e
    // C2l, B takes C, then A takes B, giving A0c[B1c[C2l]].
    void Collapse(Item& item, int row)
    {
        if (row == -1 || item.State() != ItemState::Expanded)
            return;
        // A file may store an expanded item that still hides items: they are kept, after the
        // descendants, rebased as a block onto the first descendant's level.
        ItemArray alreadyHidden = item.TakeHiddenItems();
        // Count() is read anew on each pass because the nested collapse removes rows; the row
        // after r is then the next one outside the branch just closed.
        for (int r = row + 1; r < Count() && ItemAt(r) && ItemAt(r)->Level() > item.Level(); ++r)
            if (ItemAt(r)->State() == ItemState::Expanded)
                Collapse(*ItemAt(r), r);
        // Counted only now, since the nested collapses have shortened the run.
        int taken = 0;
        for (int r = row + 1; ItemAt(r) && ItemAt(r)->Level() > item.Level(); ++r)
            ++taken;
        // The row is row + 1 every time: each removal moves the next descendant up into that
        // place, so their order is kept.
        for (int i = 0; i < taken; ++i)
            item.AddHiddenItem(RemoveRow(row + 1));
        // Without descendants there is no level to rebase onto, so the array goes back with its
        // stored levels and empty slots.
        if (taken == 0) {
            item.SetHiddenItems(std::move(alreadyHidden));
        } else {
            // Taken from the first slot that holds an item. For A0e[_ X3l] B1l it is 1 - 3 = -2,
            // which puts X at level 1.
            int delta = 0;
            for (const auto& hidden : alreadyHidden) {
                if (hidden) {
                    delta = item.HiddenItems().front()->Level() - hidden->Level();
                    break;
                }
            }
            for (auto& hidden : alreadyHidden) {
                // The whole block moves by one delta, so a later item stored less deep than the
                // first could fall below 0: with -4, level 2 would become -2 and is held at 0.
                if (hidden)
                    hidden->SetLevel(std::max(0, hidden->Level() + delta));
                item.AddHiddenItem(std::move(hidden));
            }
        }
        item.SetState(ItemState::Collapsed);
    }

    // Brings the hidden items out right below the row, shifted as one block so that the first
    // lands one level under the owner.
    void Expand(Item& item, int row)
    {
        if (item.State() != ItemState::Collapsed)
            return;
        // Stays 0 when the first slot is empty, so the levels are then kept as stored; Collapse,
        // by contrast, searches on for the first real item. With the owner at 2 and the first item
        // at 0 it is 2 - 0 + 1 = 3.
        int offset = 0;
        if (item.HasHiddenItems() && item.HiddenItems().front())
            offset = item.Level() - item.HiddenItems().front()->Level() + 1;
        // Moves on only for real items, so empty slots are dropped and leave no gap.
        int at = row + 1;
        for (auto& hidden : item.TakeHiddenItems()) {
            if (!hidden)
                continue;
            hidden->SetLevel(std::max(0, hidden->Level() + offset));
            InsertRow(at++, std::move(hidden));
        }
        // Reached with nothing hidden too: a collapsed row without items still becomes expanded.
        item.SetState(ItemState::Expanded);
    }

    void ExpandAll()
    {
        // Rows brought out land after the current one and Count() grows with them, so nested
        // collapsed rows are met later in the same walk.
        for (int row = 0; row < Count(); ++row)
            if (ItemAt(row)->State() == ItemState::Collapsed)
                Expand(*ItemAt(row), row);
    }

    void CollapseAll()
    {
        // Going upwards closes inner branches before outer ones, and each collapse removes only
        // rows below the current one, so the row numbers still to visit stay right.
        for (int row = Count() - 1; row >= 0; --row)
            if (ItemAt(row)->State() == ItemState::Expanded)
                Collapse(*ItemAt(row), row);
    }

    // Fits the state to the rows below. Deeper rows make the item expanded, and a collapsed one
    // first brings out what it hides; with neither deeper rows nor hidden slots it becomes a leaf.
    // With hidden slots but no deeper rows the state is left alone.
    void UpdateState(int row)
    {
        Item* item = ItemAt(row);
        if (!item)
            return;
        int count = 0;
        for (int r = row + 1; r < Count() && ItemAt(r)->Level() > item->Level(); ++r)
            ++count;
        if (count != 0) {
            if (item->State() == ItemState::Collapsed)
                Expand(*item, row);
            else
                item->SetState(ItemState::Expanded);
        } else if (item->HiddenItems().empty()) {
            item->SetState(ItemState::Leaf);
        }
    }

private:
    // Inserting and erasing move the owning pointers, not the items, so an Item& held by Expand or
    // Collapse stays valid.
    void InsertRow(int row, Owned item) { m_rows.insert(m_rows.begin() + row, std::move(item)); }
    Owned RemoveRow(int row)
    {
        Owned item = std::move(m_rows[static_cast<size_t>(row)]);
        m_rows.erase(m_rows.begin() + row);
        return item;
    }

    ItemArray m_rows;
};

// Random outlines of the kind files may hold: row 0 not at level 0, levels jumping up and down,
// expanded rows that also hide items, leaves followed by deeper rows or hiding items, collapsed
// rows with nothing hidden, empty hidden slots, stale hidden levels and states no command sets.
class RandomOutline {
public:
    // Equal seeds give equal outlines from a first call of Rows(). A second call on the same
    // object goes on with the generator and gives another outline.
    explicit RandomOutline(unsigned seed) : m_random(seed) {}

    ItemArray Rows()
    {
        ItemArray rows;
        const int count = Pick(0, 30);
        int level = Chance(10) ? Pick(1, 3) : 0;
        for (int i = 0; i < count; ++i) {
            rows.push_back(MakeItem(level, 3));
            level = NextLevel(level);
        }
        return rows;
    }

    // Both ends are included. The standard does not fix how this distribution uses the generator,
    // so one seed can give different outlines with different standard libraries.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }

private:
    // Of 100 rolls, 30 go one deeper, 30 stay, 30 go to any level from 0 to the current one, and
    // 10 skip ahead by 2 to 4.
    int NextLevel(int level)
    {
        const int roll = Pick(1, 100);
        if (roll <= 30)
            return level + 1;
        if (roll <= 60)
            return level;
        if (roll <= 90)
            return Pick(0, level);
        return level + Pick(2, 4);
    }

    // Returns a plain int so that 4 rolls in 100 can give 3 or 65535 in place of one of the three
    // named states.
    int PickState()
    {
        const int roll = Pick(1, 100);
        if (roll <= 32)
            return static_cast<int>(ItemState::Collapsed);
        if (roll <= 64)
            return static_cast<int>(ItemState::Expanded);
        if (roll <= 96)
            return static_cast<int>(ItemState::Leaf);
        return Chance(50) ? 3 : 65535;
    }

    Owned MakeItem(int level, int depthLeft)
    {
        auto item = std::make_unique<Item>(NextTitle(), level);
        item->SetStoredState(PickState());
        // Asks the item for its state after storing the picked number. One in five collapsed items
        // is left with nothing hidden on purpose.
        const int hiddenChance = item->State() == ItemState::Collapsed ? 80 : 15;
        // The depth limit ends the recursion: a row made with 3 can hold hidden items nested three
        // deep.
        if (depthLeft > 0 && Chance(hiddenChance)) {
            const int count = Pick(1, 4);
            int hiddenLevel = Chance(70) ? level + 1 : Pick(0, 6); // stale levels are common
            for (int i = 0; i < count; ++i) {
                if (Chance(12))
                    item->AddHiddenItem(nullptr);
                else
                    item->AddHiddenItem(MakeItem(hiddenLevel, depthLeft - 1));
                hiddenLevel = NextLevel(hiddenLevel);
            }
        }
        return item;
    }

    // Titles are letters only, unique, so the outlines compare item by item.
    std::string NextTitle()
    {
        std::string title = "T";
        // Writes the counter in base 26, lowest digit first: 0 gives "T", 1 "Tb", 25 "Tz" and 26
        // "Tab". The last letter added is never a, since it stands for a digit above zero, so no
        // two titles are equal.
        for (int n = m_nTitles++; n > 0; n /= 26)
            title += static_cast<char>('a' + n % 26);
        return title;
    }

    std::mt19937 m_random;
    int m_nTitles = 0;
};

// On an empty list only the empty selection is checked; caret, anchor and the single announcement
// count only when there is a row 0.
void ExpectSelectOnlyZero(const VisibleList& list, int announcedBefore, int announced)
{
    EXPECT_EQ(SelectedRows(list), list.GetCount() > 0 ? "0" : "");
    if (list.GetCount() > 0) {
        EXPECT_EQ(list.GetCaretRow(), 0);
        EXPECT_EQ(list.GetAnchorRow(), 0);
        EXPECT_EQ(announced - announcedBefore, 1);
    }
}

TEST(ExpandCollapseRandomTest, FastPathsGiveWhatTheStepByStepAlgorithmsGive)
{
    // OpCount must stay last, as it bounds the dice, and opNames must keep the same order. The
    // Rows and Row endings keep the enumerators from hiding the functions called below.
    enum Op { ExpandAllRows, CollapseAllRows, CollapseRow, ExpandRow, UpdateRow, OpCount };
    const char* const opNames[] = {"ExpandAll", "CollapseAll", "Collapse", "Expand", "UpdateState"};
    constexpr unsigned kSeeds = 400;
    constexpr int kStepsPerOutline = 12;

    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        VisibleList list;
        int announced = 0;
        list.SetSelectionAnnouncer([&announced] { ++announced; });
        list.ReplaceRows(RandomOutline(seed).Rows());
        // Built from a second generator with the same seed, because each outline has to own its
        // items.
        StepByStepOutline expected(RandomOutline(seed).Rows());
        ASSERT_EQ(FormatList(list), FormatRows(expected.Rows()));
        const std::string original = FormatList(list);

        // Another seed, so the choice of steps does not replay the numbers that built the outline.
        RandomOutline dice(seed * 7919u);
        for (int step = 0; step < kStepsPerOutline; ++step) {
            const Op op = static_cast<Op>(dice.Pick(0, OpCount - 1));
            // An empty list gives row 0, which holds no item: the row cases skip it and
            // UpdateState has to cope with it.
            const int row = list.GetCount() > 0 ? dice.Pick(0, list.GetCount() - 1) : 0;
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", step " << step << ": " << opNames[op] << " at "
                                              << row << " of " << original);
            const std::string before = FormatList(list);
            const int announcedBefore = announced;
            switch (op) {
            case ExpandAllRows:
                ExpandAll(list);
                expected.ExpandAll();
                ExpectSelectOnlyZero(list, announcedBefore, announced);
                break;
            case CollapseAllRows:
                CollapseAll(list);
                expected.CollapseAll();
                ExpectSelectOnlyZero(list, announcedBefore, announced);
                break;
            case CollapseRow:
                if (Item* item = list.ItemAt(row)) {
                    // Called whatever the row's state is, so the cases where nothing may change
                    // are compared as well.
                    item->Collapse(list, row);
                    expected.Collapse(*expected.ItemAt(row), row);
                }
                break;
            case ExpandRow:
                if (Item* item = list.ItemAt(row)) {
                    item->Expand(list, row);
                    expected.Expand(*expected.ItemAt(row), row);
                }
                break;
            case UpdateRow:
                list.UpdateState(row);
                expected.UpdateState(row);
                break;
            default:
                break;
            }
            // Stops at the first difference: later steps use one row number for both outlines,
            // which makes sense only while they are equal.
            ASSERT_EQ(FormatList(list), FormatRows(expected.Rows())) << "before: " << before;
            EXPECT_EQ(list.GetCount(), expected.Count());
        }
    }
}

TEST(ExpandCollapseRandomTest, CollapseAllThenExpandAllGivesBackTheSameRows)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // Made to meet every invariant: levels step down freely but up by one at most, and each
        // state follows from the row below.
        VisibleList list;
        list.ReplaceRows(RandomOutline(seed).Rows());
        ExpandAll(list);
        // Starting at -1 forces row 0 to level 0. Levels 0, 3, 4, 1 become 0, 1, 2, 1.
        int previousLevel = -1;
        for (int row = 0; row < list.GetCount(); ++row) {
            Item* item = list.ItemAt(row);
            item->SetLevel(std::min(item->Level(), previousLevel + 1));
            // What is still hidden would come out in the final expand and spoil the comparison.
            item->SetHiddenItems({});
            previousLevel = item->Level();
        }
        // A second pass, because a state depends on the next row's level after it was corrected.
        // The last row has no next one and becomes a leaf.
        for (int row = 0; row < list.GetCount(); ++row) {
            const Item* next = list.ItemAt(row + 1);
            list.ItemAt(row)->SetState(next && next->Level() > list.ItemAt(row)->Level() ? ItemState::Expanded
                                                                                         : ItemState::Leaf);
        }
        const std::string expanded = FormatList(list);
        const std::int64_t total = list.TotalItemCount();

        CollapseAll(list);
        EXPECT_EQ(list.TotalItemCount(), total) << "seed " << seed;
        // Levels start at 0 and never skip one going down, so each deeper row has an owner to
        // close into and only level 0 remains.
        for (const auto& row : list.Rows()) {
            EXPECT_EQ(row->Level(), 0) << "seed " << seed;
            EXPECT_NE(row->State(), ItemState::Expanded) << "seed " << seed;
        }
        ExpandAll(list);
        EXPECT_EQ(FormatList(list), expanded) << "seed " << seed;
    }
}

} // namespace
} // namespace orlith
