// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/outline_model.h"

#include "core/format/outline_file.h"
#include "core/outline/item_arena.h"
#include "document_test_support.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

namespace orlith {
namespace {

// An outline read from a file, so that its items live in one arena that counts them, with
// every row among the search results.
void ReadWithResults(OutlineModel& model, const char* notation)
{
    ASSERT_FALSE(ReadOutline(test::OutlineFileBytes(notation), model.GetVisibleList(), nullptr));
    VisibleList& list = model.GetVisibleList();
    for (int row = 0; row < list.GetCount(); ++row)
        model.GetSearchSession().m_results.Append(list.ItemAt(row));
}

TEST(OutlineModelTest, ClearingEmptiesTheRowsAndTheResultsAndDisposesOfTheItemsAsAsked)
{
    const struct {
        ItemDisposal disposal;
        std::size_t liveAfter; // of A, its hidden B and C, while the held C keeps the arena
    } cases[] = {
        {ItemDisposal::Destroy, 1},
        {ItemDisposal::KeepUntilExit, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.disposal));
        OutlineModel model;
        ReadWithResults(model, "A0c[B1l] C0l");
        VisibleList& list = model.GetVisibleList();
        const ItemArena* arena = list.ItemAt(0)->Arena();
        ASSERT_NE(arena, nullptr);
        COutlineListBoxItem::Owned held = list.Remove(1);
        model.GetSearchSession().m_results.Remove(held.get());
        ASSERT_EQ(arena->LiveItems(), 3u);
        model.GetSearchSession().m_nCurrentResult = 1;

        model.Clear(c.disposal);
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_TRUE(model.GetSearchSession().m_results.IsEmpty());
        EXPECT_EQ(arena->LiveItems(), c.liveAfter);
        held.reset();
    }
}

} // namespace
} // namespace orlith
