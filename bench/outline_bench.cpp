// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, writing, Expand All and Collapse All on generated outlines, each beside the cost of
// copying the same bytes in one call.
#include "core/format/outline_file.h"
#include "core/outline/expand_collapse.h"
#include "generated_outline.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <random>
#include <fcntl.h>
#include <unistd.h>

namespace orlith {
namespace {

using Owned = COutlineListBoxItem::Owned;

using bench::ExpandedRows;

// Both encodings come from one generated outline of the same item count, so a difference between
// the benchmarks that read them is due to the stored form alone.
struct Fixture {
    std::string collapsedBytes;
    std::string expandedBytes;
};

// Builds the outline for a size on first request and keeps it for the whole run, because the
// library may call a benchmark function several times while settling its iteration count. The
// returned reference stays valid when other sizes are added, since std::map never moves its
// elements.
const Fixture& FixtureFor(int count)
{
    static std::map<int, Fixture> fixtures;
    auto found = fixtures.find(count);
    if (found != fixtures.end())
        return found->second;
    Fixture fixture;
    ItemArray rows = ExpandedRows(count);
    // The expanded form has to be encoded first: the next line moves the rows into CollapseRun,
    // after which they can't be encoded again from here.
    fixture.expandedBytes = EncodeOutlineRows(rows);
    fixture.collapsedBytes = EncodeOutlineRows(CollapseRun(std::move(rows)));
    return fixtures.emplace(count, std::move(fixture)).first->second;
}

// Call this after the timing loop, with the figures for one iteration; they are multiplied by the
// iteration count here. For example, 50 iterations over 10000 items report 500000 items.
void Report(benchmark::State& state, std::size_t bytes, int items)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * items);
}

void BM_CopyBytes(benchmark::State& state)
{
    const std::string& bytes = FixtureFor(static_cast<int>(state.range(0))).collapsedBytes;
    std::string copy(bytes.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as read, so it can't drop the memcpy whose
        // result is otherwise unused.
        benchmark::ClobberMemory();
    }
    Report(state, bytes.size(), static_cast<int>(state.range(0)));
}

// The baseline for reading: the same bytes read from a file in one call (from the page cache).
void BM_ReadFileInOneCall(benchmark::State& state)
{
    const std::string& bytes = FixtureFor(static_cast<int>(state.range(0))).collapsedBytes;
    char path[] = "/tmp/orlith-bench-XXXXXX";
    const int fd = mkstemp(path);
    // A short write counts as a failure too, because the loop below expects the file to hold all
    // the bytes.
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        state.SkipWithError("cannot write the temporary file");
        return;
    }
    std::string buffer(bytes.size(), '\0');
    for (auto _ : state) {
        // Reading at an explicit offset leaves the file position alone, so every iteration reads
        // from the start without a seek.
        const ssize_t got = pread(fd, buffer.data(), buffer.size(), 0);
        benchmark::DoNotOptimize(got);
    }
    close(fd);
    unlink(path);
    Report(state, bytes.size(), static_cast<int>(state.range(0)));
}

void BM_Read(benchmark::State& state)
{
    const std::string& bytes = FixtureFor(static_cast<int>(state.range(0))).collapsedBytes;
    for (auto _ : state) {
        auto rows = ParseOutlineRows(bytes);
        benchmark::DoNotOptimize(rows);
        state.PauseTiming();
        // Releases the parsed items while the clock is stopped; otherwise their destruction at the
        // end of the iteration would be timed as reading.
        rows = ItemArray{};
        state.ResumeTiming();
    }
    Report(state, bytes.size(), static_cast<int>(state.range(0)));
}

void BM_ReadStoredExpanded(benchmark::State& state)
{
    const std::string& bytes = FixtureFor(static_cast<int>(state.range(0))).expandedBytes;
    for (auto _ : state) {
        // A new list for each iteration, so that no read has to replace the rows of the one
        // before.
        VisibleList list;
        ReadOutline(bytes, list);
        benchmark::DoNotOptimize(list.GetCount());
        state.PauseTiming();
        ClearOutline(list);
        state.ResumeTiming();
    }
    Report(state, bytes.size(), static_cast<int>(state.range(0)));
}

// Writes into a buffer that already has room, so the figure is the encoder's, not the allocator's.
class PreparedSink final : public IByteSink {
public:
    // The buffer gets its full length here, not just capacity, because Write copies straight into
    // existing characters. The writes between two rewinds must total no more than this size.
    explicit PreparedSink(std::size_t size) : m_buffer(size, '\0') {}
    bool Write(const char* data, std::size_t size) override
    {
        std::memcpy(m_buffer.data() + m_used, data, size);
        m_used += size;
        return true;
    }
    void Rewind() { m_used = 0; }

private:
    std::string m_buffer;
    std::size_t m_used = 0;
};

void BM_Write(benchmark::State& state)
{
    const std::string& bytes = FixtureFor(static_cast<int>(state.range(0))).collapsedBytes;
    auto rows = ParseOutlineRows(bytes);
    PreparedSink sink(bytes.size());
    for (auto _ : state) {
        // Without this the second iteration would continue at the end of the first one's output,
        // beyond the buffer's length.
        sink.Rewind();
        benchmark::DoNotOptimize(WriteOutlineRows(*rows, sink));
    }
    Report(state, bytes.size(), static_cast<int>(state.range(0)));
}

void BM_ExpandAll(benchmark::State& state)
{
    VisibleList list;
    ReadOutline(FixtureFor(static_cast<int>(state.range(0))).collapsedBytes, list);
    for (auto _ : state) {
        ExpandAll(list);
        state.PauseTiming();
        // Puts the list back to collapsed off the clock, so each timed ExpandAll has the full work
        // to do.
        CollapseAll(list);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CollapseAll(benchmark::State& state)
{
    VisibleList list;
    ReadOutline(FixtureFor(static_cast<int>(state.range(0))).collapsedBytes, list);
    for (auto _ : state) {
        state.PauseTiming();
        // The list was read from the collapsed bytes, so it must be expanded before the first
        // timed collapse as well as before each later one.
        ExpandAll(list);
        state.ResumeTiming();
        CollapseAll(list);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Begins with an arrow because it continues the BENCHMARK registration it follows. Each size is
// ten times the last, so a linear cost shows as about ten times the time.
#define ORLITH_SIZES ->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_CopyBytes) ORLITH_SIZES;
BENCHMARK(BM_ReadFileInOneCall) ORLITH_SIZES;
BENCHMARK(BM_Read) ORLITH_SIZES;
BENCHMARK(BM_ReadStoredExpanded) ORLITH_SIZES;
BENCHMARK(BM_Write) ORLITH_SIZES;
BENCHMARK(BM_ExpandAll) ORLITH_SIZES;
BENCHMARK(BM_CollapseAll) ORLITH_SIZES;

} // namespace
} // namespace orlith
