// SPDX-License-Identifier: GPL-3.0-or-later
// RunSearch over generated outlines of 100k and 1M items, titles and text, beside the cost of
// std::string_view::find of one term over the same titles and texts; and queries of up to
// 10,000 terms.
#include "core/outline/visible_list.h"
#include "core/search/run_search.h"
#include "generated_outline.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>

namespace orlith {
namespace {

const char* const kWords[] = {"plan",  "budget",  "staff", "notes", "review",  "Straße", "café",     "roadmap",
                              "ideas", "meeting", "draft", "naïve", "summary", "tasks",  "Mittwoch", "memo"};

// The term looked for is rare, so most texts are scanned to their end, as in a real search.
constexpr const char* kRareWord = "Mandate";

std::string Words(std::mt19937& random, std::size_t length)
{
    std::string out;
    while (out.size() < length) {
        if (!out.empty())
            out += random() % 12 == 0 ? "\r\n" : " ";
        out += random() % 2000 == 0 ? kRareWord : kWords[random() % std::size(kWords)];
    }
    return out;
}

// Rows of up to seven levels, every row shown.
VisibleList& Outline(int count)
{
    static std::map<int, std::unique_ptr<VisibleList>> cache;
    auto& list = cache[count];
    if (list)
        return *list;
    list = std::make_unique<VisibleList>();
    list->ReplaceRows(bench::GeneratedRows(count, 42, [](std::mt19937& random, int level) {
        auto item = std::make_unique<COutlineListBoxItem>(Words(random, 20), level);
        item->SetText(Words(random, 200));
        return item;
    }));
    return *list;
}

void BM_Baseline_StringViewFind(benchmark::State& state)
{
    const VisibleList& list = Outline(static_cast<int>(state.range(0)));
    const std::string_view term = "Mandate";
    for (auto _ : state) {
        std::size_t hits = 0;
        for (const auto& row : list.Rows()) {
            hits += std::string_view(row->Title()).find(term) != std::string_view::npos ||
                    std::string_view(row->Text()).find(term) != std::string_view::npos;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RunSearchBench(benchmark::State& state, std::vector<std::string> words, bool matchCase, bool wholeWord)
{
    const VisibleList& list = Outline(static_cast<int>(state.range(0)));
    SearchQuery query;
    query.m_words = std::move(words);
    query.m_bMatchCase = matchCase;
    query.m_bWholeWord = wholeWord;
    SearchSession session;
    for (auto _ : state) {
        RunSearch(list, query, SearchScope::AllItems, session);
        benchmark::DoNotOptimize(session.m_results.Size());
    }
    state.counters["hits"] = static_cast<double>(session.m_results.Size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RunSearch_OneTerm_MatchCase(benchmark::State& state)
{
    RunSearchBench(state, {"Mandate"}, true, false);
}
void BM_RunSearch_OneTerm_MatchCase_WholeWord(benchmark::State& state)
{
    RunSearchBench(state, {"Mandate"}, true, true);
}
void BM_RunSearch_OneTerm_IgnoreCase(benchmark::State& state)
{
    RunSearchBench(state, {"mandate"}, false, false);
}
void BM_RunSearch_OneTerm_IgnoreCase_WholeWord(benchmark::State& state)
{
    RunSearchBench(state, {"mandate"}, false, true);
}
// All words: the first two terms are common, so every item is tested for the third as well.
void BM_RunSearch_ThreeTerms_MatchCase(benchmark::State& state)
{
    RunSearchBench(state, {"plan", "memo", "Mandate"}, true, false);
}
void BM_RunSearch_ThreeTerms_IgnoreCase(benchmark::State& state)
{
    RunSearchBench(state, {"plan", "memo", "mandate"}, false, false);
}
void BM_RunSearch_ThreeTerms_IgnoreCase_WholeWord(benchmark::State& state)
{
    RunSearchBench(state, {"plan", "memo", "mandate"}, false, true);
}
// A non-ASCII term: its first letter starts with a lead byte that many words share.
void BM_RunSearch_NonAsciiTerm_IgnoreCase(benchmark::State& state)
{
    RunSearchBench(state, {"CAFÉS"}, false, false);
}

// Many terms, none in the outline, at least one wanted: every term is looked for in every title
// and text. From PreparedQuery::kOnePassFromTerms terms on, each side is read once for all.
std::vector<std::string> ManyTerms(std::int64_t count)
{
    std::vector<std::string> words;
    for (std::int64_t i = 0; i < count; ++i)
        words.push_back("term" + std::to_string(i));
    return words;
}
void BM_RunSearch_ManyTerms_AnyWord(benchmark::State& state, bool wholeWord)
{
    const VisibleList& list = Outline(static_cast<int>(state.range(0)));
    SearchQuery query;
    query.m_words = ManyTerms(state.range(1));
    query.m_bAnyWord = true;
    query.m_bWholeWord = wholeWord;
    SearchSession session;
    for (auto _ : state) {
        RunSearch(list, query, SearchScope::AllItems, session);
        benchmark::DoNotOptimize(session.m_results.Size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_RunSearch_ManyTerms_AnyWord_IgnoreCase(benchmark::State& state)
{
    BM_RunSearch_ManyTerms_AnyWord(state, false);
}
void BM_RunSearch_ManyTerms_AnyWord_IgnoreCase_WholeWord(benchmark::State& state)
{
    BM_RunSearch_ManyTerms_AnyWord(state, true);
}

#define SEARCH_SIZES ->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Baseline_StringViewFind) SEARCH_SIZES;
BENCHMARK(BM_RunSearch_OneTerm_MatchCase) SEARCH_SIZES;
BENCHMARK(BM_RunSearch_OneTerm_MatchCase_WholeWord) SEARCH_SIZES;
BENCHMARK(BM_RunSearch_OneTerm_IgnoreCase) SEARCH_SIZES;
BENCHMARK(BM_RunSearch_OneTerm_IgnoreCase_WholeWord) SEARCH_SIZES;
BENCHMARK(BM_RunSearch_ThreeTerms_MatchCase) SEARCH_SIZES;
BENCHMARK(BM_RunSearch_ThreeTerms_IgnoreCase) SEARCH_SIZES;
BENCHMARK(BM_RunSearch_ThreeTerms_IgnoreCase_WholeWord) SEARCH_SIZES;
BENCHMARK(BM_RunSearch_NonAsciiTerm_IgnoreCase) SEARCH_SIZES;
#define MANY_TERMS ->ArgsProduct({{100'000, 1'000'000}, {11, 12, 300, 10'000}})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_RunSearch_ManyTerms_AnyWord_IgnoreCase) MANY_TERMS;
BENCHMARK(BM_RunSearch_ManyTerms_AnyWord_IgnoreCase_WholeWord) MANY_TERMS;

} // namespace
} // namespace orlith
