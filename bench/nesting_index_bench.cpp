// SPDX-License-Identifier: GPL-3.0-or-later
// The nesting lines of one screen of rows must cost the same whether the outline holds a
// hundred rows or a million; the branch that holds the screen is as long as the outline.

#include "core/outline/nesting_index.h"
#include "core/outline/visible_list.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using orlith::COutlineListBoxItem;
using orlith::ItemState;

constexpr int kScreenRows = 50;

// Row 0 holds everything: one child at level 1 whose branch of alternating level 2 and level 3
// rows runs to the end, so every column of a row near the top looks to the end of the outline.
std::unique_ptr<orlith::VisibleList> MakeOutline(int rows)
{
    orlith::ItemArray items;
    items.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const int level = row < 2 ? row : 2 + (row % 2);
        items.push_back(std::make_unique<COutlineListBoxItem>("Item", level));
    }
    for (int row = 0; row + 1 < rows; ++row)
        if (items[static_cast<size_t>(row + 1)]->Level() > items[static_cast<size_t>(row)]->Level())
            items[static_cast<size_t>(row)]->SetState(ItemState::Expanded);
    auto list = std::make_unique<orlith::VisibleList>();
    list->ReplaceRows(std::move(items));
    return list;
}

// What painting asks for one screen: every column of every row on it.
int QueryScreen(orlith::NestingIndex& index, const orlith::VisibleList& list, int top)
{
    int lines = 0;
    for (int row = top; row < top + kScreenRows && row < list.GetCount(); ++row)
        for (int depth = 0; depth < list.ItemAt(row)->Level(); ++depth)
            lines += index.HasLineBelow(list, row, depth) ? 1 : 0;
    return lines;
}

void BM_NestingLinesOfOneScreen(benchmark::State& state)
{
    const auto list = MakeOutline(static_cast<int>(state.range(0)));
    orlith::NestingIndex index;
    index.Sync(*list);
    for (auto _ : state)
        benchmark::DoNotOptimize(QueryScreen(index, *list, 0));
    state.SetLabel("screen of " + std::to_string(kScreenRows) + " rows at the top");
}
BENCHMARK(BM_NestingLinesOfOneScreen)->Arg(100)->Arg(1'000'000);

// The one-off cost after a structural change, paid by the first paint that follows it.
void BM_NestingIndexRebuild(benchmark::State& state)
{
    const auto list = MakeOutline(static_cast<int>(state.range(0)));
    orlith::NestingIndex index;
    for (auto _ : state) {
        list->SetItemLevel(*list->ItemAt(0), list->ItemAt(0)->Level()); // moves the revision, changing nothing
        index.Sync(*list);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NestingIndexRebuild)->Arg(100)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
