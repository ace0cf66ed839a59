// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/expansion_state.h"

#include "support/outline_notation.h"

#include <gtest/gtest.h>

namespace orlith {
namespace {

TEST(ExpansionStateTest, TheOpenBranchesAreTheLinesOfExpandedRowsWithABranch)
{
    const struct {
        const char* outline;
        std::vector<std::size_t> lines;
    } cases[] = {
        {"A0e B1l C1e D2l E0l", {0, 2}},
        {"A0c[B1l] C0e D1l", {1}},
        {"A0e E0l", {}}, // expanded, but nothing under it
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenBranchLines(ParseOutline(c.outline)), c.lines) << c.outline;
}

TEST(ExpansionStateTest, BranchesNotListedCloseOverTheirItemsAndTheLinesCountOnlyRowsShown)
{
    const struct {
        const char* allOpen;
        std::vector<std::size_t> lines;
        const char* shown;
    } cases[] = {
        {"A0e B1l C1e D2l E0l", {0, 2}, "A0e B1l C1e D2l E0l"},
        {"A0e B1l C1e D2l E0l", {0}, "A0e B1l C1c[D2l] E0l"},
        {"A0e B1l C1e D2l E0l", {}, "A0c[B1l C1c[D2l]] E0l"},
        // A closed branch before an open one: the open one's line counts A's row only.
        {"A0e B1l C0e D1l", {1}, "A0c[B1l] C0e D1l"},
        {"A0e B1l C0e D1l", {2, 99}, "A0c[B1l] C0c[D1l]"},
        {"A0l B0l", {0, 1}, "A0l B0l"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allOpen);
        const auto shown = CloseBranchesNotListed(ParseOutline(c.allOpen), c.lines);
        EXPECT_EQ(FormatRows(shown), c.shown);
    }
}

// Every branch open, as a reader of another program's outline makes it.
void AppendAllOpen(const COutlineListBoxItem& item, ItemArray& out)
{
    auto copy = std::make_unique<COutlineListBoxItem>(std::string(item.Title().View()), item.Level());
    copy->SetState(item.State() == ItemState::Leaf ? ItemState::Leaf : ItemState::Expanded);
    out.push_back(std::move(copy));
    for (const auto& hidden : item.HiddenItems())
        AppendAllOpen(*hidden, out);
}

// Branches inside a closed one come back closed: only the lines shown are listed.
TEST(ExpansionStateTest, TheLinesOfAnOutlineCloseItBackToWhatItWas)
{
    for (const char* outline : {"A0e B1c[X2l] C1e D2l E0c[F1c[G2l]]", "A0c[B1c[C2l]] D0e E1e F2l", "A0l"}) {
        SCOPED_TRACE(outline);
        const auto rows = ParseOutline(outline);
        ItemArray allOpen;
        for (const auto& row : rows)
            AppendAllOpen(*row, allOpen);
        EXPECT_EQ(FormatRows(CloseBranchesNotListed(std::move(allOpen), OpenBranchLines(rows))), outline);
    }
}

} // namespace
} // namespace orlith
