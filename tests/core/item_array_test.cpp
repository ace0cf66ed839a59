// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/item_array.h"

#include "core/outline/outline_list_box_item.h"
#include "support/allocation_failure.h"

#include <gtest/gtest.h>

#include <iterator>
#include <new>
#include <string>

namespace orlith {
namespace {

using Item = COutlineListBoxItem;
using test::AllocationFailure;

// Writes the titles one after another with "-" for an empty slot, so a single string shows order,
// contents and gaps.
std::string Titles(const ItemArray& items)
{
    std::string titles;
    for (const auto& item : items)
        titles += item ? item->Title().Str() : std::string("-");
    return titles;
}

// The reverse of Titles: each letter becomes an item with that title, and "-" becomes an empty
// slot.
ItemArray Letters(const char* letters)
{
    ItemArray items;
    for (const char* c = letters; *c; ++c)
        items.push_back(*c == '-' ? nullptr : std::make_unique<Item>(std::string(1, *c), 0));
    return items;
}

TEST(ItemArrayTest, IsOnePointerAndAnEmptyOneHoldsNoMemory)
{
    // With room for just one pointer in the object, the size and capacity have to be kept outside
    // it.
    EXPECT_EQ(sizeof(ItemArray), sizeof(void*));
    const ItemArray empty;
    EXPECT_EQ(empty.capacity(), 0u);
    EXPECT_EQ(empty.data(), nullptr);
    EXPECT_EQ(empty.begin(), empty.end());
}

TEST(ItemArrayTest, InsertsErasesAndDropsEmptySlotsAsAVectorDoes)
{
    ItemArray items = Letters("ace");
    items.insert(items.begin() + 1, std::make_unique<Item>("b", 0));
    ItemArray more = Letters("d-");
    // Items are held by unique pointers and cannot be copied, hence the move iterators. "ace"
    // became "abce" above, and putting "d-" in at index 3 gives "abcd-e".
    items.insert(items.begin() + 3, std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    EXPECT_EQ(Titles(items), "abcd-e");
    items.erase(items.begin(), items.begin() + 2);
    EXPECT_EQ(Titles(items), "cd-e");
    // Only the empty slot goes; the items around it keep their order.
    items.EraseNulls();
    EXPECT_EQ(Titles(items), "cde");
    items.pop_back();
    EXPECT_EQ(Titles(items), "cd");
    const ItemArray moved = std::move(items);
    EXPECT_EQ(Titles(moved), "cd");
    EXPECT_TRUE(items.empty()); // NOLINT(bugprone-use-after-move): a moved array is empty
    ItemArray source = Letters("xy");
    const ItemArray built(std::make_move_iterator(source.begin()), std::make_move_iterator(source.end()));
    EXPECT_EQ(Titles(built), "xy");
    EXPECT_EQ(Titles(source), "--"); // the items were moved out, the slots stay
}

TEST(ItemArrayTest, ClearedRoomIsRefilledWithoutMemory)
{
    ItemArray items = Letters("abcd");
    // Growth may have reserved more than the four slots used, so the refill below runs to the real
    // capacity.
    const std::size_t room = items.capacity();
    items.clear();
    EXPECT_EQ(items.capacity(), room);
    // From one byte up, any allocation fails. Empty slots are pushed because creating items would
    // need memory of its own.
    const auto failure = AllocationFailure::FromSize(1);
    for (std::size_t i = 0; i < room; ++i)
        items.push_back(nullptr);
    EXPECT_FALSE(failure.Fired());
    EXPECT_EQ(items.size(), room);
}

TEST(ItemArrayTest, AGrowthWithoutMemoryLeavesTheArrayAndTheItemAsTheyWere)
{
    ItemArray items = Letters("ab");
    items.reserve(2);
    auto item = std::make_unique<Item>("c", 0);
    ItemArray more = Letters("de");
    {
        const auto failure = AllocationFailure::FromSize(1);
        // Uses up the spare capacity first, whatever it is, so that each insertion below has to
        // grow the array.
        while (items.size() < items.capacity())
            items.push_back(nullptr);
        // Built while allocations are refused, so the titles must stay short enough for the
        // string's inline buffer.
        const std::string before = Titles(items);
        // std::move only offers the item. The array must get its memory before taking it, or the
        // throw would lose the item and the next line would have nothing left to insert.
        EXPECT_THROW(items.push_back(std::move(item)), std::bad_alloc);
        EXPECT_THROW(items.insert(items.begin(), std::move(item)), std::bad_alloc);
        EXPECT_THROW(
            items.insert(items.begin(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end())),
            std::bad_alloc);
        // One more than the capacity is the smallest request that needs new memory.
        EXPECT_THROW(items.reserve(items.capacity() + 1), std::bad_alloc);
        EXPECT_EQ(Titles(items), before);
    }
    ASSERT_NE(item, nullptr); // NOLINT(bugprone-use-after-move): a refused push takes nothing
    EXPECT_EQ(item->Title(), "c");
    EXPECT_EQ(Titles(more), "de");
}

} // namespace
} // namespace orlith
