// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/nesting_index.h"

#include "core/outline/visible_list.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace orlith {
namespace {

// A row "t" of the outline notation at `level` holding the stored state `state`.
std::string Row(int level, int state)
{
    // The trailing space separates rows when the results are strung together: Row(2, 1) gives
    // "t2#1 ".
    return "t" + std::to_string(level) + "#" + std::to_string(state) + " ";
}

std::string Row(int level, ItemState state)
{
    return Row(level, static_cast<int>(state));
}

// The scan the index replaces, step by step as the drawing rules put it.
bool ReferenceHasLineBelow(const VisibleList& list, int row, int depth)
{
    const COutlineListBoxItem* item = list.ItemAt(row);
    if (!item)
        return false;
    int r = item->State() == ItemState::Expanded ? row + 1 : row;
    for (; r < list.GetCount(); ++r) {
        const int level = list.ItemAt(r)->Level();
        if (level == depth + 1)
            return true;
        if (level <= depth)
            return false;
    }
    return false;
}

int ReferenceFindLevelAtMost(const VisibleList& list, int start, int level)
{
    for (int r = std::max(start, 0); r < list.GetCount(); ++r)
        if (list.ItemAt(r)->Level() <= level)
            return r;
    return -1;
}

void ExpectMatchesReference(NestingIndex& index, const VisibleList& list)
{
    for (int row = 0; row < list.GetCount(); ++row) {
        const int level = list.ItemAt(row)->Level();
        for (int depth = 0; depth < level + 2; ++depth)
            ASSERT_EQ(index.HasLineBelow(list, row, depth), ReferenceHasLineBelow(list, row, depth))
                << "row " << row << " depth " << depth;
    }
}

// Each case: the rows, then for every row the answers for depths 0 .. level - 1 ('|' yes,
// '.' no), the columns the row's nesting lines can occupy.
struct LineCase {
    const char* name;
    const char* rows;
    std::vector<std::string> lines;
};

TEST(NestingIndexTest, AnswersTheNestingLineCases)
{
    const LineCase cases[] = {
        {"top-level rows have no columns", "t0c t0l", {"", ""}},
        {"a leaf finds itself in its parent's column, sibling or not", "t0e t1l t1l", {"", "|", "|"}},
        {"an expanded last child gets no line in its parent's column",
         "t0e t1l t1e t2l t2l t0l",
         {"", "|", ".", ".|", ".|", ""}},
        {"an expanded child with a later sibling carries the line past its branch",
         "t0e t1e t2l t1l",
         {"", "|", "||", "|"}},
        {"an ancestor's column runs while a later child of it follows",
         "t0e t1e t2e t3l t1l",
         {"", "|", "|.", "|.|", "|"}},
        {"the ancestor's column ends with its branch", "t0e t1e t2l t0e t1l", {"", ".", ".|", "", "|"}},
        {"a collapsed row is treated like a leaf", "t0e t1c t1l", {"", "|", "|"}},
    };
    for (const LineCase& c : cases) {
        VisibleList list;
        FillList(list, c.rows);
        NestingIndex index;
        for (int row = 0; row < list.GetCount(); ++row) {
            std::string got;
            for (int depth = 0; depth < list.ItemAt(row)->Level(); ++depth)
                got += index.HasLineBelow(list, row, depth) ? '|' : '.';
            EXPECT_EQ(got, c.lines[static_cast<size_t>(row)]) << c.name << ", row " << row;
        }
    }
}

TEST(NestingIndexTest, RowsThatDoNotExistAndNegativeDepthsHaveNoLine)
{
    VisibleList list;
    FillList(list, "t0e t1l");
    NestingIndex index;
    EXPECT_FALSE(index.HasLineBelow(list, -1, 0));
    EXPECT_FALSE(index.HasLineBelow(list, 2, 0));
    EXPECT_FALSE(index.HasLineBelow(list, 1, -1));
    VisibleList empty;
    EXPECT_FALSE(index.HasLineBelow(empty, 0, 0));
    // Level 100 would accept either row of the first list, so -1 means the index holds no rows
    // after the empty list.
    EXPECT_EQ(index.FindLevelAtMost(0, 100), -1);
}

TEST(NestingIndexTest, FindLevelAtMostMatchesAScanForEveryStartAndLevel)
{
    // Sizes around powers of two, where the padding of the tree begins.
    for (int size : {1, 2, 3, 7, 8, 9, 31, 33}) {
        VisibleList list;
        std::mt19937 random(static_cast<unsigned>(size));
        std::string rows;
        for (int i = 0; i < size; ++i)
            rows += Row(static_cast<int>(random() % 6), ItemState::Leaf);
        FillList(list, rows);
        NestingIndex index;
        index.Sync(list);
        for (int start = -1; start <= size + 1; ++start)
            for (int level = -1; level <= 6; ++level)
                ASSERT_EQ(index.FindLevelAtMost(start, level), ReferenceFindLevelAtMost(list, start, level))
                    << "size " << size << " start " << start << " level " << level;
    }
}

TEST(NestingIndexTest, MatchesTheScanOnRandomOutlines)
{
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        // Well-formed outlines (each row at most one deeper than the one above, states that
        // agree) and, every other round, arbitrary levels and states as a file may hold them.
        const bool wellFormed = round % 2 == 0;
        const int size = 1 + static_cast<int>(random() % 60);
        std::vector<int> levels;
        std::vector<int> states;
        int level = 0;
        for (int i = 0; i < size; ++i) {
            if (wellFormed)
                level = i == 0 ? 0 : std::max(0, level + static_cast<int>(random() % 4) - 2);
            else
                level = static_cast<int>(random() % 8);
            levels.push_back(level);
            states.push_back(static_cast<int>(random() % 3));
        }
        if (wellFormed)
            for (size_t i = 0; i < levels.size(); ++i)
                states[i] = static_cast<int>(i + 1 < levels.size() && levels[i + 1] > levels[i] ? ItemState::Expanded
                                                                                                : ItemState::Leaf);
        std::string rows;
        for (size_t i = 0; i < levels.size(); ++i)
            rows += Row(levels[i], states[i]);
        VisibleList list;
        FillList(list, rows);
        NestingIndex index;
        ExpectMatchesReference(index, list);
    }
}

TEST(NestingIndexTest, RebuildsOnlyWhenTheRowsChange)
{
    VisibleList list;
    FillList(list, "t0e t1l t1l t0l");
    NestingIndex index;
    index.HasLineBelow(list, 1, 0);
    index.HasLineBelow(list, 2, 0);
    EXPECT_EQ(index.BuildCount(), 1u);

    // A sibling inserted below the last child: the old last child now has a later sibling.
    list.Insert(3, std::make_unique<COutlineListBoxItem>("new", 1));
    ExpectMatchesReference(index, list);
    EXPECT_EQ(index.BuildCount(), 2u);

    list.Remove(3);
    list.Remove(2);
    ExpectMatchesReference(index, list);
    EXPECT_EQ(index.BuildCount(), 3u);

    list.ShiftBranch(1, 1);
    ExpectMatchesReference(index, list);
    EXPECT_EQ(index.BuildCount(), 4u);

    // A level set on an item through the list counts at once.
    list.SetItemLevel(*list.ItemAt(1), 1);
    ExpectMatchesReference(index, list);
    EXPECT_EQ(index.BuildCount(), 5u);
}

// A long list of small branches (a row and two children, one of them with a child of its own),
// then `deep` leaves two levels down, each a row of the notation.
std::string LongOutline(int deep)
{
    std::string rows;
    while (static_cast<int>(rows.size()) / 4 < NestingIndex::kLookAheadFromRows)
        rows += "t0e t1e t2l t1l ";
    rows += "t0e t1e ";
    for (int i = 0; i < deep; ++i)
        rows += "t2l ";
    return rows + "t1l t0l";
}

TEST(NestingIndexTest, ALongListAnswersFromTheNextRowsUntilTheyDoNotDecide)
{
    VisibleList list;
    FillList(list, LongOutline(NestingIndex::kLookAheadRows + 10));
    ASSERT_GE(list.GetCount(), NestingIndex::kLookAheadFromRows);
    NestingIndex index;
    index.Sync(list);
    ASSERT_EQ(index.BuildCount(), 1u);

    // A change, then a screen of rows whose lines the next rows decide: nothing is built.
    list.ItemAt(0)->Collapse(list, 0);
    for (int row = 1000; row < 1050; ++row)
        for (int depth = 0; depth < list.ItemAt(row)->Level() + 1; ++depth)
            ASSERT_EQ(index.HasLineBelow(list, row, depth), ReferenceHasLineBelow(list, row, depth))
                << "row " << row << " depth " << depth;
    EXPECT_EQ(index.BuildCount(), 1u);

    // The first deep leaf's line in the top column ends only past the rows a look-ahead reads.
    const int firstDeep = list.GetCount() - NestingIndex::kLookAheadRows - 12;
    ASSERT_EQ(list.ItemAt(firstDeep)->Level(), 2);
    ASSERT_EQ(list.ItemAt(firstDeep - 1)->Level(), 1);
    EXPECT_TRUE(index.HasLineBelow(list, firstDeep, 0));
    EXPECT_EQ(index.BuildCount(), 2u);
    // Built and current, the tree answers the rest.
    ExpectMatchesReference(index, list);
    EXPECT_EQ(index.BuildCount(), 2u);
}

TEST(NestingIndexTest, FollowsExpandAndCollapse)
{
    VisibleList list;
    FillList(list, "t0e t1e t2l t2l t1l t0l");
    NestingIndex index;
    ExpectMatchesReference(index, list);
    // Collapsing row 1 takes its two children out of the list, from six rows to four, and
    // expanding puts them back.
    list.ItemAt(1)->Collapse(list, 1);
    ASSERT_EQ(list.GetCount(), 4);
    ExpectMatchesReference(index, list);
    list.ItemAt(1)->Expand(list, 1);
    ASSERT_EQ(list.GetCount(), 6);
    ExpectMatchesReference(index, list);
}

TEST(NestingIndexTest, SwitchingListsRebuilds)
{
    VisibleList first;
    FillList(first, "t0e t1l t1l");
    VisibleList second;
    FillList(second, "t0e t1e t2l");
    NestingIndex index;
    // The same row and depth give opposite answers in the two lists, so rows kept from the other
    // list would show at once. In the second list, row 1 is expanded and has no later sibling.
    EXPECT_TRUE(index.HasLineBelow(first, 1, 0));
    EXPECT_FALSE(index.HasLineBelow(second, 1, 0));
    EXPECT_TRUE(index.HasLineBelow(first, 1, 0));
}

} // namespace
} // namespace orlith
