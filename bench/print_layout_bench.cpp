// SPDX-License-Identifier: GPL-3.0-or-later
// The printout is laid out once per job; both the number of items and the length of one
// paragraph must cost linear (or n log n) time, never the square of a paragraph's length.

#include "core/outline/visible_list.h"
#include "core/print/print_layout.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using orlith::COutlineListBoxItem;

// Proportional widths from a small table, so that measuring costs what a real font's would.
class TableMeasurer final : public orlith::IPrintMeasurer {
public:
    orlith::PrintFontMetrics Metrics() const override { return {50, 10, 60}; }
    int TextWidth(std::string_view text) const override
    {
        int width = 0;
        for (char c : text)
            width += 20 + (static_cast<unsigned char>(c) % 4) * 10;
        return width;
    }
};

const orlith::PrintRect kPage{0, 0, 4800, 6400};

std::string Words(std::size_t bytes)
{
    static const std::string kWords = "lorem ipsum dolor sit amet consectetur adipiscing elit ";
    std::string text;
    text.reserve(bytes);
    while (text.size() < bytes)
        text += kWords;
    text.resize(bytes);
    return text;
}

void BM_BuildItems(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    orlith::ItemArray rows;
    for (int i = 0; i < items; ++i) {
        auto item = std::make_unique<COutlineListBoxItem>("Item " + std::to_string(i), i % 4);
        item->SetText(Words(120) + "\r\n" + Words(40));
        rows.push_back(std::move(item));
    }
    orlith::VisibleList list;
    list.ReplaceRows(std::move(rows));
    const TableMeasurer measurer;
    for (auto _ : state) {
        orlith::CPrintLayout layout;
        layout.Build(list, measurer, kPage, {true, true, false}, {true, true, true});
        benchmark::DoNotOptimize(layout.GetLineCount());
    }
    state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_BuildItems)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_AddWrappedParagraph(benchmark::State& state)
{
    const std::string paragraph = Words(static_cast<std::size_t>(state.range(0)));
    const TableMeasurer measurer;
    for (auto _ : state) {
        orlith::CPrintLayout layout;
        layout.Prepare(measurer, kPage, {false, true, false}, {});
        layout.AddWrapped(paragraph, 0);
        benchmark::DoNotOptimize(layout.GetLineCount());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddWrappedParagraph)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
