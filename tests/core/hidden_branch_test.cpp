// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/hidden_branch.h"

#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <string>

namespace orlith {
namespace {

/// The titles the walk visits with their depths, e.g. "B1 C2".
std::string Walk(const COutlineListBoxItem& item)
{
    std::string seen;
    ForEachHiddenItem(item, [&seen](const COutlineListBoxItem& hidden, std::size_t depth) {
        // The separator depends on what has been collected so far, so the first title gets no
        // leading space and an unvisited branch gives an empty string.
        seen += (seen.empty() ? "" : " ") + std::string(hidden.Title()) + std::to_string(depth);
    });
    return seen;
}

TEST(HiddenBranchTest, VisitsTheHiddenBranchInOutlineOrderWithDepths)
{
    // Each "_" in the notation leaves nothing in the expected walk, at either level and at both
    // ends of a branch.
    const struct {
        const char* item;
        const char* visited;
    } cases[] = {
        {"A0l", ""},
        {"A0c[B1l]", "B1"},
        {"A0c[B1c[C2l D2l] E1l]", "B1 C2 D2 E1"},
        {"A0c[B1c[C2c[D3l]] E1c[F2l]]", "B1 C2 D3 E1 F2"},
        {"A0c[_ B1c[_ C2l _] _]", "B1 C2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(Walk(*ParseItem(c.item)), c.visited);
    }
}

TEST(HiddenBranchTest, ADeepBranchIsWalkedWithoutRecursion)
{
    // A walk calling itself once per level would need 200000 nested stack frames here.
    constexpr int kDepth = 200000;
    auto root = std::make_unique<COutlineListBoxItem>("root", 0);
    COutlineListBoxItem* last = root.get();
    for (int level = 1; level <= kDepth; ++level) {
        last->AddHiddenItem(std::make_unique<COutlineListBoxItem>("x", level));
        last = last->HiddenItems().back().get();
    }
    std::size_t count = 0;
    std::size_t deepest = 0;
    ForEachHiddenItem(*root, [&](COutlineListBoxItem&, std::size_t depth) {
        ++count;
        // This keeps the last depth reported, not the greatest. In a single chain the last item
        // visited is also the deepest, so it must end at 200000.
        deepest = depth;
    });
    EXPECT_EQ(count, static_cast<std::size_t>(kDepth));
    EXPECT_EQ(deepest, static_cast<std::size_t>(kDepth));
    // The walk leaves out the root, while CountSubtree includes it: 200000 hidden items and the
    // root make 200001.
    EXPECT_EQ(root->CountSubtree(), kDepth + 1);
}

} // namespace
} // namespace orlith
