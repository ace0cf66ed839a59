// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting a generated outline to text, Markdown and OPML and reading the OPML back, each beside
// the cost of moving the same number of bytes in one system call.
#include "core/outline/expand_collapse.h"
#include "core/outline/visible_list.h"
#include "core/output/export_text.h"
#include "core/output/opml_reader.h"
#include "core/output/outline_formats.h"
#include "core/output/plain_text_lines.h"
#include "generated_outline.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <fcntl.h>
#include <unistd.h>

namespace orlith {
namespace {

enum Format { kText, kMarkdown, kOpml };

/// An outline of `count` items as a document opens it (collapsed, every row selected), titles of
/// about 20 characters, texts of about 200, up to seven levels; and its output in each format.
struct Fixture {
    VisibleList list;
    std::string output[3];
};

class NoPane : public ISelectedTextPort {
public:
    std::string SelectedPaneText() override { return {}; }
    SelectedTextChoice AskSelectedTextChoice() override { return SelectedTextChoice::AllText; }
};

std::string Render(const VisibleList& list, int format)
{
    switch (format) {
    case kText: {
        NoPane pane;
        COutlineNumbering numbering;
        ExportTextWriter writer;
        CollectSelectedLines(list, true, numbering, pane, writer);
        return std::move(writer.Bytes());
    }
    case kMarkdown:
        return OutlineToMarkdown(list.Rows(), OutlineNumbers::Off);
    default:
        return OutlineToOpml(list.Rows(), "bench");
    }
}

Fixture& FixtureFor(int count)
{
    static std::map<int, Fixture> fixtures;
    auto found = fixtures.find(count);
    if (found != fixtures.end())
        return found->second;
    Fixture& fixture = fixtures[count];
    ItemArray rows = bench::ExpandedRows(count);
    fixture.list.ReplaceRows(std::move(rows));
    CollapseAll(fixture.list);
    for (int row = 0; row < fixture.list.GetCount(); ++row)
        fixture.list.SetSelected(row, true);
    for (int format = kText; format <= kOpml; ++format)
        fixture.output[format] = Render(fixture.list, format);
    return fixture;
}

/// A temporary file that every iteration writes or reads at offset 0.
class ScratchFile {
public:
    ScratchFile() : m_fd(mkstemp(m_path)) {}
    ~ScratchFile()
    {
        close(m_fd);
        unlink(m_path);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    bool Write(const std::string& bytes) const
    {
        return pwrite(m_fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
    }
    int Descriptor() const { return m_fd; }

private:
    char m_path[32] = "/tmp/orlith-bench-XXXXXX";
    int m_fd;
};

void Report(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The baseline: the export's bytes written in one call.
void BM_WriteOutputInOneCall(benchmark::State& state)
{
    const std::string& bytes = FixtureFor(static_cast<int>(state.range(0))).output[state.range(1)];
    ScratchFile file;
    for (auto _ : state) {
        if (!file.Write(bytes))
            state.SkipWithError("cannot write the temporary file");
    }
    Report(state, bytes.size());
}

// Rendering the whole outline in the format and writing it.
void BM_Export(benchmark::State& state)
{
    Fixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
    const int format = static_cast<int>(state.range(1));
    ScratchFile file;
    for (auto _ : state) {
        const std::string bytes = Render(fixture.list, format);
        if (!file.Write(bytes))
            state.SkipWithError("cannot write the temporary file");
    }
    Report(state, fixture.output[format].size());
}

// The baseline for reading: the OPML's bytes read in one call (from the page cache).
void BM_ReadOpmlBytesInOneCall(benchmark::State& state)
{
    const std::string& bytes = FixtureFor(static_cast<int>(state.range(0))).output[kOpml];
    ScratchFile file;
    file.Write(bytes);
    std::string buffer(bytes.size(), '\0');
    for (auto _ : state)
        benchmark::DoNotOptimize(pread(file.Descriptor(), buffer.data(), buffer.size(), 0));
    Report(state, bytes.size());
}

void BM_ReadOpml(benchmark::State& state)
{
    const std::string& bytes = FixtureFor(static_cast<int>(state.range(0))).output[kOpml];
    for (auto _ : state) {
        auto rows = ReadOpml(bytes);
        if (!rows)
            state.SkipWithError("the OPML was refused");
        state.PauseTiming();
        DestroyItems(std::move(*rows));
        state.ResumeTiming();
    }
    Report(state, bytes.size());
}

#define ORLITH_OUTPUT_SIZES(formats) ->ArgsProduct({{100000, 1000000}, formats})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_WriteOutputInOneCall) ORLITH_OUTPUT_SIZES(benchmark::CreateDenseRange(kText, kOpml, 1));
BENCHMARK(BM_Export) ORLITH_OUTPUT_SIZES(benchmark::CreateDenseRange(kText, kOpml, 1));
BENCHMARK(BM_ReadOpmlBytesInOneCall)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOpml)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orlith
