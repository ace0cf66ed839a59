// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/outline_list_box_item.h"

#include "core/outline/visible_list.h"
#include "support/allocation_failure.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>

namespace orlith {
namespace {

using Item = COutlineListBoxItem;
using Owned = Item::Owned;

// A strict ordering, as a sort needs: titles that differ only in case are equal, neither less than
// the other, and a title comes after its own beginning, so "apple" < "Apples".
bool CaseInsensitiveLess(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower accepts only EOF and values an unsigned char can hold; without the casts, a byte
        // from 0x80 up could arrive negative where char is signed, which is undefined.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

TEST(COutlineListBoxItemTest, DestroyingBranchesWithNoMemoryLeftNeverEndsTheProgram)
{
    // Items destroyed while memory is short (as when a command gives up) must not need any:
    // every allocation fails here, and the branches still go, leaf and nested alike.
    ItemArray items;
    for (int top = 0; top < 3; ++top) {
        auto item = std::make_unique<Item>("t", 0);
        item->SetState(ItemState::Collapsed);
        Item* parent = item.get();
        // Each level gives the current parent seven hidden items: three collapsed ones holding a
        // leaf, three plain leaves, and the one that becomes the next parent. That makes 10 items
        // a level, 501 for each top item, so destruction meets both wide and deep branches.
        for (int depth = 1; depth <= 50; ++depth) {
            for (int sibling = 0; sibling < 3; ++sibling) {
                auto leafParent = std::make_unique<Item>("s", depth);
                leafParent->SetState(ItemState::Collapsed);
                leafParent->AddHiddenItem(std::make_unique<Item>("l", depth + 1));
                parent->AddHiddenItem(std::move(leafParent));
                parent->AddHiddenItem(std::make_unique<Item>("s", depth));
            }
            auto child = std::make_unique<Item>("c", depth);
            child->SetState(ItemState::Collapsed);
            // Taken before the move empties child; the item itself stays where it is on the heap,
            // so the pointer is still good as the next parent.
            Item* next = child.get();
            parent->AddHiddenItem(std::move(child));
            parent = next;
        }
        items.push_back(std::move(item));
    }
    // Armed only now, because building the branches above needs memory.
    auto failure = test::AllocationFailure::FromSize(1);
    DestroyItems(std::move(items));
    // Disarmed before the check, since the test framework may allocate when it reports.
    failure.Disarm();
    // Shows that destruction really did ask for memory and was refused. Had nothing been asked
    // for, the test would pass without trying the path it is about.
    EXPECT_TRUE(failure.Fired());
}

TEST(COutlineListBoxItemTest, DefaultConstructorMakesEmptyTopLevelLeaf)
{
    const Item item;
    EXPECT_EQ(item.Title(), "");
    EXPECT_EQ(item.Text(), "");
    EXPECT_EQ(item.Level(), 0);
    // The painted title end is kept by a list, not by the item, so a list that has cached nothing
    // for this item answers 0.
    EXPECT_EQ(VisibleList().PaintedTitleRight(item), 0);
    EXPECT_EQ(item.State(), ItemState::Leaf);
    EXPECT_TRUE(item.HiddenItems().empty());
    EXPECT_TRUE(item.SearchPath().empty());
}

TEST(COutlineListBoxItemTest, TitleConstructorMakesLeafAtGivenLevel)
{
    const Item item("Groceries", 3);
    EXPECT_EQ(item.Title(), "Groceries");
    EXPECT_EQ(item.Text(), "");
    EXPECT_EQ(item.Level(), 3);
    EXPECT_EQ(VisibleList().PaintedTitleRight(item), 0);
    EXPECT_EQ(item.State(), ItemState::Leaf);
    EXPECT_TRUE(item.HiddenItems().empty());
}

// The sum is held at 0 from below: 4 - 2 stays 2, while 1 - 3 becomes 0. With INT_MIN, 7 gives
// -2147483641, which still fits an int before it is clamped.
TEST(COutlineListBoxItemTest, ShiftLevelAddsDeltaAndClampsAtZero)
{
    struct Case {
        int level;
        int delta;
        int expected;
    };
    constexpr Case cases[] = {
        {1, -3, 0}, {1, -1, 0}, {0, -1, 0}, {4, -2, 2}, {0, 0, 0}, {2, 3, 5}, {7, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        Item item("x", c.level);
        item.ShiftLevel(c.delta);
        EXPECT_EQ(item.Level(), c.expected) << c.level << " shifted by " << c.delta;
    }
}

// In the notation an item is its title, level and state letter (l leaf, c collapsed, e expanded),
// with its hidden items in brackets and _ for an empty slot. SetDepth numbers by place in the tree
// and ignores the stored levels: the root gets 2, B and E get 3, C and D get 4, whatever they
// held. The empty slot stays where it was.
TEST(COutlineListBoxItemTest, SetDepthRenumbersHiddenBranchBelowTheDepth)
{
    Owned item = ParseItem("A7c[B1c[C9l _ D0l] E4l]");
    item->SetDepth(2);
    EXPECT_EQ(FormatItem(item.get()), "A2c[B3c[C4l _ D4l] E3l]");
}

TEST(COutlineListBoxItemTest, SearchPathAndStoredFormBelongToTheirItemAlone)
{
    Item a("a", 0);
    Item b("b", 0);
    a.SetSearchPath({&b});
    // StoredFormToFill makes the stored form when there is none yet, whereas StoredFormOrNull only
    // looks: a was never filled and so still answers null below.
    b.StoredFormToFill().keepsTextLength = true;
    EXPECT_EQ(a.SearchPath(), std::vector<Item*>{&b});
    EXPECT_TRUE(b.SearchPath().empty());
    EXPECT_EQ(a.StoredFormOrNull(), nullptr);
    ASSERT_NE(b.StoredFormOrNull(), nullptr);
    EXPECT_TRUE(b.StoredFormOrNull()->keepsTextLength);
    a.SetSearchPath({});
    EXPECT_TRUE(a.SearchPath().empty());
    // The memory of an item gone is soon another's: the new one never sees what the old had.
    for (int i = 0; i < 100; ++i) {
        auto item = std::make_unique<Item>("c", 0);
        ASSERT_TRUE(item->SearchPath().empty()) << i;
        ASSERT_EQ(item->StoredFormOrNull(), nullptr) << i;
        // Gives the item both kinds of data just before it dies at the end of the pass, so that
        // anything left behind would show on the next item placed at the same address.
        item->SetSearchPath({&a});
        item->StoredFormToFill();
    }
}

TEST(COutlineListBoxItemTest, CloneIsAnIndependentDeepCopy)
{
    Owned source = ParseItem("A1c[B2c[C3c[D4l]] E2l]");
    VisibleList painted; // where a view keeps the painted title ends
    source->SetText("body\r\nof A");
    painted.CachePaintedTitleRight(*source, 140);
    source->GetHiddenItem(0)->SetText("body of B");
    // Caches an end for C, two levels down, as well as for the root, so that the checks below
    // cover the whole depth of the copy and not just its top.
    painted.CachePaintedTitleRight(*source->GetHiddenItem(0)->GetHiddenItem(0), 90);
    Item outsider("outsider", 0);
    source->SetSearchPath({&outsider});

    Owned copy = source->Clone();
    const Item* sourceB = source->GetHiddenItem(0);
    // The copy was made while the source was alive, so its items cannot have taken the source's
    // addresses. Destroying the source before the checks shows that titles, bodies and hidden
    // items are the copy's own.
    source.reset();

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(FormatItem(copy.get()), "A1c[B2c[C3c[D4l]] E2l]");
    EXPECT_EQ(copy->Text(), "body\r\nof A");
    // The same list that holds 140 for the source has nothing for the copy: a clone starts
    // unpainted, and likewise without a search path.
    EXPECT_EQ(painted.PaintedTitleRight(*copy), 0);
    EXPECT_TRUE(copy->SearchPath().empty());
    ASSERT_NE(copy->GetHiddenItem(0), nullptr);
    EXPECT_NE(copy->GetHiddenItem(0), sourceB);
    EXPECT_EQ(copy->GetHiddenItem(0)->Text(), "body of B");
    EXPECT_EQ(painted.PaintedTitleRight(*copy->GetHiddenItem(0)->GetHiddenItem(0)), 0);
    EXPECT_EQ(outsider.Title(), "outsider");
}

// Empty slots are dropped at every depth, so indexes into a copy can differ from those of its
// source: C moves from slot 3 to slot 1, and B, which held just an empty slot, ends with no hidden
// items.
TEST(COutlineListBoxItemTest, CloneLeavesOutEmptySlots)
{
    Owned source = ParseItem("A0c[_ B1c[_] _ C1l]");
    EXPECT_EQ(FormatItem(source->Clone().get()), "A0c[B1c C1l]");
}

TEST(COutlineListBoxItemTest, DestroyingAnItemLeavesItsSearchPathItemsAlive)
{
    auto ancestor = std::make_unique<Item>("ancestor", 0);
    auto parent = std::make_unique<Item>("parent", 1);
    {
        // The inner scope destroys the found item while both items on its path are still owned
        // outside.
        Owned found = ParseItem("found2c[child3l]");
        found->SetSearchPath({ancestor.get(), parent.get()});
        EXPECT_EQ(found->GetSearchPathItem(1), parent.get());
    }
    // Destroying them again here would be a double free if the search path had owned them.
    EXPECT_EQ(ancestor->Title(), "ancestor");
    EXPECT_EQ(parent->Title(), "parent");
}

// Adds one for the item and one for each hidden item at any depth. A to F make 6, with the empty
// slot between C's branch and F adding nothing, and two empty slots alone leave the count at 1.
TEST(COutlineListBoxItemTest, CountSubtreeCountsTheItemAndItsHiddenBranch)
{
    struct Case {
        const char* item;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"A0l", 1}, {"A0e", 1}, // visible descendants are rows of their own
        {"A0c", 1}, {"A0c[B1l C1l]", 3}, {"A0c[B1c[C2c[D3l] E2l] _ F1l]", 6}, {"A0c[_ _]", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseItem(c.item)->CountSubtree(), c.expected) << c.item;
}

// Null has two meanings for hidden items: index 1 is inside the array but its slot is empty, while
// -1 and 3 are outside it. A caller cannot tell these apart from the result, so it must check for
// null even below the array's size.
TEST(COutlineListBoxItemTest, GetHiddenItemAndGetSearchPathItemAreNullOutsideTheArray)
{
    Owned item = ParseItem("A0c[B1l _ C1l]");
    Item first("first", 0);
    Item second("second", 1);
    item->SetSearchPath({&first, &second});

    struct Case {
        int index;
        const char* hidden; // title, or null
        const char* searchPath;
    };
    const Case cases[] = {
        {INT_MIN, nullptr, nullptr}, {-1, nullptr, nullptr}, {0, "B", "first"},
        {1, nullptr, "second"},      {2, "C", nullptr},      {3, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const Item* hidden = item->GetHiddenItem(c.index);
        const Item* onPath = item->GetSearchPathItem(c.index);
        if (c.hidden) {
            ASSERT_NE(hidden, nullptr) << c.index;
            EXPECT_EQ(hidden->Title(), c.hidden) << c.index;
        } else {
            EXPECT_EQ(hidden, nullptr) << c.index;
        }
        if (c.searchPath) {
            ASSERT_NE(onPath, nullptr) << c.index;
            EXPECT_EQ(onPath->Title(), c.searchPath) << c.index;
        } else {
            EXPECT_EQ(onPath, nullptr) << c.index;
        }
    }
}

// Collapse and Expand ----------------------------------------------------------------------------

struct RowOperationCase {
    // The whole list before the operation, in the notation, with the rows separated by spaces.
    const char* rows;
    // Index of the row operated on, counted from 0 over visible rows; hidden items in brackets
    // take no index.
    int row;
    const char* expected;
};

TEST(COutlineListBoxItemTest, CollapseMovesTheVisibleBranchIntoHiddenItems)
{
    // A row goes under the nearest expanded row above it that is shallower, or failing that under
    // the collapsed item itself. In "A0e B3e C1l D2l", C at 1 is not below B at 3, so A takes it;
    // D at 2 is deeper than C, but C is a leaf, so A takes D too. A row that was already collapsed
    // takes nothing new either, which is why C2l ends beside B1c and not in it.
    const RowOperationCase cases[] = {
        // Expanded descendants end collapsed holding their own children; A holds only B and F.
        {"A0e B1e C2l D2e E3l F1l G0l", 0, "A0c[B1c[C2l D2c[E3l]] F1l] G0l"},
        // The run ends at the first row that is not deeper; rows above are untouched.
        {"P0e A1e B2l C1l D2l", 1, "P0e A1c[B2l] C1l D2l"},
        {"P0e A1e B2l C0l", 1, "P0e A1c[B2l] C0l"},
        // An expanded row with nothing below still becomes collapsed, with nothing hidden.
        {"A0e", 0, "A0c"},
        {"A0e B0l", 0, "A0c B0l"},
        // Rows a file left inconsistent are taken as they stand.
        {"A0e B1l C3l D0l", 0, "A0c[B1l C3l] D0l"},
        {"A0e B3e C1l D2l", 0, "A0c[B3c C1l D2l]"},
        // Items an expanded row already hid follow its descendants, rebased onto their level.
        {"A0e[X4l] B1l", 0, "A0c[B1l X1l]"},
        {"A0e B1c[X1l] C2l", 0, "A0c[B1c[X1l] C2l]"},
    };
    for (const RowOperationCase& c : cases) {
        VisibleList list;
        FillList(list, c.rows);
        // The item is told its own row, since the list is where the rows below it are found; the
        // two must agree.
        list.ItemAt(c.row)->Collapse(list, c.row);
        EXPECT_EQ(FormatList(list), c.expected) << c.rows << " collapsed at " << c.row;
    }
}

// Expand undoes only one level of what Collapse folded. The eight rows become three, then five: B
// and F come back as rows, while C, D and E stay inside B until B is expanded in turn.
TEST(COutlineListBoxItemTest, CollapseThenExpandRestoresTheRowsWithDescendantsCollapsed)
{
    VisibleList list;
    FillList(list, "P0e A1e B2e C3l D3e E4l F2l G1l");
    Item* a = list.ItemAt(1);
    a->Collapse(list, 1);
    ASSERT_EQ(FormatList(list), "P0e A1c[B2c[C3l D3c[E4l]] F2l] G1l");
    a->Expand(list, 1);
    EXPECT_EQ(FormatList(list), "P0e A1e B2c[C3l D3c[E4l]] F2l G1l");
    // The row is still the very same item, so a pointer to it stays good across both operations.
    EXPECT_EQ(list.ItemAt(1), a);
}

TEST(COutlineListBoxItemTest, ExpandInsertsHiddenItemsBelowRebasedOnTheFirst)
{
    // One shift serves all the inserted rows: the item's level plus 1, less the level of the first
    // hidden item. A at 3 over B0 and C1 shifts by 4, giving 4 and 5, so the steps between
    // siblings are kept. A at 0 over B3 and C1 shifts by -2, which would take C to -1, hence the
    // clamp.
    const RowOperationCase cases[] = {
        {"A0c[B1l C2l] D0l", 0, "A0e B1l C2l D0l"},
        {"P0e A1c[B1l C1l] D1l", 1, "P0e A1e B2l C2l D1l"},
        {"A3c[B0l C1l]", 0, "A3e B4l C5l"},
        // Levels below the first are clamped at 0 when the rebase moves them up.
        {"A0c[B3l C1l]", 0, "A0e B1l C0l"},
        // An empty first slot leaves every level as stored.
        {"A2c[_ B5l C6l]", 0, "A2e B5l C6l"},
        {"A0c[B1l _ C2l]", 0, "A0e B1l C2l"},
        {"A0c[_ _]", 0, "A0e"},
        {"A0c", 0, "A0e"},
        // Re-inserted items keep their states and hidden items.
        {"A0c[B1c[C2l] D1e[X1l]]", 0, "A0e B1c[C2l] D1e[X1l]"},
    };
    for (const RowOperationCase& c : cases) {
        VisibleList list;
        FillList(list, c.rows);
        list.ItemAt(c.row)->Expand(list, c.row);
        EXPECT_EQ(FormatList(list), c.expected) << c.rows << " expanded at " << c.row;
    }
}

// ShiftLevel changes the item alone, so A goes from 0 to 2 while B stays at 1 and C at 2. The
// levels are put right on expanding: B shifts by 3 - 1 = 2 and lands on 3, but C, still hidden,
// keeps 2 until B is expanded and it shifts by 4 - 2 = 2 to 4.
TEST(COutlineListBoxItemTest, ItemIndentedTwiceWhileCollapsedExpandsOneLevelBelowAtEveryStep)
{
    VisibleList list;
    FillList(list, "P0e Q1e A0c[B1c[C2l]]");
    Item* a = list.ItemAt(2);
    a->ShiftLevel(1);
    a->ShiftLevel(1);
    a->Expand(list, 2);
    ASSERT_EQ(FormatList(list), "P0e Q1e A2e B3c[C2l]");
    list.ItemAt(3)->Expand(list, 3);
    EXPECT_EQ(FormatList(list), "P0e Q1e A2e B3e C4l");
}

// Collapse acts only on an expanded item and Expand only on a collapsed one. Leaves, states
// outside the known ones (written # and a number) and a negative row leave the list exactly as it
// was, including hidden items held by an item in the wrong state.
TEST(COutlineListBoxItemTest, CollapseAndExpandIgnoreItemsInTheWrongState)
{
    enum class Op { Collapse, Expand };
    struct Case {
        const char* rows;
        Op op;
        int row; // the row passed; the item is always row 0's
    };
    const Case cases[] = {
        {"A0l B1l", Op::Collapse, 0},  {"A0c[B1l] C1l", Op::Collapse, 0}, {"A0e B1l", Op::Collapse, -1},
        {"A0#7 B1l", Op::Collapse, 0}, {"A0l[B1l]", Op::Expand, 0},       {"A0e[B1l] C1l", Op::Expand, 0},
        {"A0#9[B1l]", Op::Expand, 0},
    };
    for (const Case& c : cases) {
        VisibleList list;
        FillList(list, c.rows);
        Item* item = list.ItemAt(0);
        if (c.op == Op::Collapse)
            item->Collapse(list, c.row);
        else
            item->Expand(list, c.row);
        EXPECT_EQ(FormatList(list), c.rows) << (c.op == Op::Collapse ? "Collapse " : "Expand ") << c.row;
    }
}

// SortHidden -------------------------------------------------------------------------------------

TEST(COutlineListBoxItemTest, SortHiddenOrdersTitlesIgnoringCaseAtEveryDepth)
{
    // Each array is sorted by itself, and an item takes its branch along when it moves. Ignoring
    // case matters here: by plain character codes, "Banana" would come before "apple".
    Owned item = ParseItem("Top0c[cherry1c[Banana2l cherry2c[cherry3l apple3l Banana3l] apple2l] apple1l Banana1e]");
    bool changed = false;
    item->SortHidden(changed, CaseInsensitiveLess);
    EXPECT_TRUE(changed);
    EXPECT_EQ(FormatItem(item.get()),
              "Top0c[apple1l Banana1e cherry1c[apple2l Banana2l cherry2c[apple3l Banana3l cherry3l]]]");
}

TEST(COutlineListBoxItemTest, SortHiddenReportsNoChangeWhenAlreadyInOrder)
{
    const char* const sorted = "Top0c[apple1l Banana1c[apple2l Banana2l cherry2l] cherry1l]";
    Owned item = ParseItem(sorted);
    bool changed = false;
    item->SortHidden(changed, CaseInsensitiveLess);
    EXPECT_FALSE(changed);
    EXPECT_EQ(FormatItem(item.get()), sorted);

    // The flag is only ever raised, so one flag can collect the result of many sorts.
    changed = true;
    item->SortHidden(changed, CaseInsensitiveLess);
    EXPECT_TRUE(changed);
}

TEST(COutlineListBoxItemTest, SortHiddenFindsDisorderOnlyDeepInTheBranch)
{
    // The two upper arrays hold one or two items already in order, so a sort that stopped at the
    // first ordered array would miss cherry and Banana three levels down and leave the flag unset.
    Owned item = ParseItem("Top0c[apple1l Banana1c[apple2c[cherry3l Banana3l]]]");
    bool changed = false;
    item->SortHidden(changed, CaseInsensitiveLess);
    EXPECT_TRUE(changed);
    EXPECT_EQ(FormatItem(item.get()), "Top0c[apple1l Banana1c[apple2c[Banana3l cherry3l]]]");
}

// Deep hidden branches ---------------------------------------------------------------------------

// Deep enough that one stack frame per level would overflow the stack.
constexpr int kDeepLevels = 100000;

enum class Asides { None, OutOfOrder };

// A chain of collapsed items "deep" kDeepLevels levels below the root. With asides, each also
// hides a leaf "aside" placed after the chain, so that every hidden array is out of order by title.
Owned MakeDeepBranch(Asides asides = Asides::None)
{
    auto root = std::make_unique<Item>("deep", 0);
    root->SetState(ItemState::Collapsed);
    Item* tail = root.get();
    for (int level = 1; level <= kDeepLevels; ++level) {
        auto next = std::make_unique<Item>("deep", level);
        // The last item hides nothing and is a leaf, so the whole chain, root included, has
        // kDeepLevels + 1 items.
        next->SetState(level < kDeepLevels ? ItemState::Collapsed : ItemState::Leaf);
        Item* nextRaw = next.get();
        tail->AddHiddenItem(std::move(next));
        if (asides == Asides::OutOfOrder)
            tail->AddHiddenItem(std::make_unique<Item>("aside", level));
        // The chain goes on from the "deep" item, which sits at index 0 with the aside after it at
        // index 1.
        tail = nextRaw;
    }
    return root;
}

// Follows the chain to its end; returns how many items it passed and the last one.
std::pair<int, const Item*> WalkChain(const Item& root)
{
    const Item* item = &root;
    int links = 0;
    for (;;) {
        const Item* next = nullptr;
        // Looks for the title and not for a position, so the walk works wherever the aside stands
        // in the array, and passes over empty slots.
        for (const auto& child : item->HiddenItems())
            if (child && child->Title() == "deep")
                next = child.get();
        if (!next)
            return {links, item};
        item = next;
        ++links;
    }
}

TEST(COutlineListBoxItemTest, DeepHiddenBranchIsDestroyedWithoutRecursion)
{
    Owned root = MakeDeepBranch();
    // The real check is that this returns: running out of stack would end the whole test program
    // before the next line.
    root.reset();
    EXPECT_EQ(root, nullptr);
}

TEST(COutlineListBoxItemTest, DeepHiddenBranchIsCountedAndCloned)
{
    Owned root = MakeDeepBranch();
    EXPECT_EQ(root->CountSubtree(), kDeepLevels + 1);

    Owned copy = root->Clone();
    // Destroyed before the copy is walked, so a copy that still leaned on the source's items could
    // not pass by luck.
    root.reset();
    EXPECT_EQ(copy->CountSubtree(), kDeepLevels + 1);
    const auto [links, last] = WalkChain(*copy);
    EXPECT_EQ(links, kDeepLevels);
    EXPECT_EQ(last->Level(), kDeepLevels);
    EXPECT_EQ(last->State(), ItemState::Leaf);
}

TEST(COutlineListBoxItemTest, DeepHiddenBranchIsRenumberedAndSorted)
{
    Owned root = MakeDeepBranch(Asides::OutOfOrder);
    root->SetDepth(3);
    const auto [links, last] = WalkChain(*root);
    ASSERT_EQ(links, kDeepLevels);
    // With the root at 3 and one more for each link, the last item is at 100003.
    EXPECT_EQ(last->Level(), kDeepLevels + 3);

    bool changed = false;
    root->SortHidden(changed, CaseInsensitiveLess);
    EXPECT_TRUE(changed);
    int sortedArrays = 0;
    // After sorting, "deep" has moved from index 0 to index 1, so the walk follows index 1. An
    // array left unsorted would lead it into an aside, a leaf, and end it early with too few
    // arrays counted.
    for (const Item* item = root.get(); item->HasHiddenItems(); item = item->GetHiddenItem(1)) {
        ASSERT_EQ(item->HiddenItems().size(), 2u);
        if (item->GetHiddenItem(0)->Title() == "aside" && item->GetHiddenItem(1)->Title() == "deep")
            ++sortedArrays;
    }
    EXPECT_EQ(sortedArrays, kDeepLevels);
}

} // namespace
} // namespace orlith
