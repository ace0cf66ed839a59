// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the unsaved work in the recovery file: what the user's thread waits for when the whole
// outline is written there, against starting the background writer, which forks a copy-on-write
// image of the process and lets it write; and how long that writer takes until the file is
// there. The outline is the generated one of a million items.
#include "core/document/background_recovery.h"
#include "core/document/recovery_store.h"
#include "generated_outline.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace orlith {
namespace {

using Owned = COutlineListBoxItem::Owned;

const ItemArray& RowsFor(int count)
{
    static std::map<int, ItemArray> rows;
    auto found = rows.find(count);
    if (found == rows.end())
        found = rows.emplace(count, bench::ExpandedRows(count)).first;
    return found->second;
}

// A private state folder for the run, removed afterwards.
class StateFolder {
public:
    StateFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orlith-recovery-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~StateFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;
    std::string Recovery() const { return m_path + "/recovery"; }

private:
    std::string m_path;
};

// The whole outline written on the calling thread, flushed and renamed: what the user would
// wait for at every change if the work were kept this way.
void BM_KeepWholeOutlineOnTheCallingThread(benchmark::State& state)
{
    const ItemArray& rows = RowsFor(static_cast<int>(state.range(0)));
    StateFolder folder;
    RecoveryStore store(folder.Recovery());
    for (auto _ : state)
        if (store.Keep(rows, "/home/me/plan.orl", std::nullopt) != 0)
            state.SkipWithError("the recovery file could not be written");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What the user's thread waits for when the background writer starts: the fork alone.
void BM_StartBackgroundWriter(benchmark::State& state)
{
    const ItemArray& rows = RowsFor(static_cast<int>(state.range(0)));
    StateFolder folder;
    RecoveryStore store(folder.Recovery());
    BackgroundRecovery writer(store);
    PendingText pending{rows.back().get(), "typed into the text pane"};
    for (auto _ : state) {
        if (writer.Start(rows, "/home/me/plan.orl", std::nullopt, &pending) != 0)
            state.SkipWithError("the writer could not start");
        state.PauseTiming();
        if (writer.Wait().value_or(-1) != 0)
            state.SkipWithError("the writer failed");
        state.ResumeTiming();
    }
}

// From the start of the background writer until the recovery file is on disk.
void BM_BackgroundWriterUntilTheFileIsKept(benchmark::State& state)
{
    const ItemArray& rows = RowsFor(static_cast<int>(state.range(0)));
    StateFolder folder;
    RecoveryStore store(folder.Recovery());
    BackgroundRecovery writer(store);
    for (auto _ : state)
        if (writer.Start(rows, "/home/me/plan.orl", std::nullopt, nullptr) != 0 || writer.Wait().value_or(-1) != 0)
            state.SkipWithError("the writer failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_KeepWholeOutlineOnTheCallingThread)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartBackgroundWriter)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundWriterUntilTheFileIsKept)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orlith
