// SPDX-License-Identifier: GPL-3.0-or-later
// A screen reader asks every row it reads for its place among its siblings ("3 of 7"). In a flat
// outline of a million rows each row has a million siblings: a question must cost a lookup, and
// only the first one after a change may pay for a pass over the rows.

#include "core/outline/sibling_positions.h"
#include "core/outline/visible_list.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using orlith::COutlineListBoxItem;

std::unique_ptr<orlith::VisibleList> MakeFlatOutline(int rows)
{
    orlith::ItemArray items;
    items.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        items.push_back(std::make_unique<COutlineListBoxItem>("Item", 0));
    auto list = std::make_unique<orlith::VisibleList>();
    list->ReplaceRows(std::move(items));
    return list;
}

void BM_SiblingPositionOfARow(benchmark::State& state)
{
    const auto list = MakeFlatOutline(static_cast<int>(state.range(0)));
    orlith::SiblingPositions positions;
    const int row = list->GetCount() / 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(positions.Of(*list, row));
}
BENCHMARK(BM_SiblingPositionOfARow)->Arg(100)->Arg(1'000'000);

// The one-off cost after a change of the rows, paid by the first question that follows it.
void BM_SiblingPositionsAfterAChange(benchmark::State& state)
{
    const auto list = MakeFlatOutline(static_cast<int>(state.range(0)));
    orlith::SiblingPositions positions;
    for (auto _ : state) {
        list->SetItemLevel(*list->ItemAt(0), list->ItemAt(0)->Level()); // moves the revision, changing nothing
        benchmark::DoNotOptimize(positions.Of(*list, 0));
    }
}
BENCHMARK(BM_SiblingPositionsAfterAChange)->Arg(100)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
