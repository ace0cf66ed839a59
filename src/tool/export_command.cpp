// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/export_command.h"

#include "core/format/archive_reader.h"
#include "core/outline/expand_collapse.h"
#include "core/outline/visible_list.h"
#include "core/output/export_text.h"
#include "core/output/outline_formats.h"
#include "core/output/plain_text_lines.h"
#include "core/output/selected_export.h"
#include "core/text/code_page.h"
#include "tool/command_line.h"
#include "tool/exit_code.h"
#include "tool/outline_io.h"
#include "tool/tool_help.h"

#include <functional>
#include <memory>
#include <optional>

namespace orlith::tool {

namespace {

/// The walk of a whole outline has no text pane: nothing is selected in it and nobody is asked.
class NoTextPane : public ISelectedTextPort {
public:
    std::string SelectedPaneText() override { return {}; }
    SelectedTextChoice AskSelectedTextChoice() override { return SelectedTextChoice::AllText; }
};

/// The text file the program's Export writes with every row of the opened outline selected.
void WriteAsText(const VisibleList& list, bool numbered, IByteSink& sink)
{
    NoTextPane pane;
    COutlineNumbering numbering;
    ExportTextStream stream(sink);
    CollectSelectedLines(list, numbered, numbering, pane, stream);
    stream.Finish();
}

// Whether Collapse All, which the export applies first, leaves a file's items in the order its
// records come in. The one reordering is that of an expanded row holding hidden items of its own
// that takes the rows after it of a greater level: they go before the items it held.
class CollapseOrderCheck final : public IOutlineRecordSink {
public:
    void BeginRecord(const StoredRecordHead& head) override
    {
        if (m_nOpen++ > 0)
            return;
        m_bReordered = m_bReordered || (m_bLastRowKeeps && head.level > m_nLastRowLevel);
        m_nLastRowLevel = head.level;
        m_bRowHasSlots = head.elementCount > 0;
    }
    void EmptySlot(bool) override {}
    void EndRecord(std::uint16_t state) override
    {
        if (--m_nOpen > 0)
            return;
        if (m_nRows++ == 0)
            m_nFirstRowState = state;
        m_bLastRowKeeps = m_bRowHasSlots && state == static_cast<std::uint16_t>(ItemState::Expanded);
    }
    bool Reordered() const { return m_bReordered; }
    /// Whether the outline is one leaf row, which the text export writes unnumbered.
    bool LoneLeaf() const { return m_nRows == 1 && m_nFirstRowState == static_cast<std::uint16_t>(ItemState::Leaf); }

private:
    std::size_t m_nOpen = 0;
    std::size_t m_nRows = 0;
    std::uint16_t m_nFirstRowState = 0;
    int m_nLastRowLevel = 0;
    bool m_bRowHasSlots = false;
    bool m_bLastRowKeeps = false;
    bool m_bReordered = false;
};

// Hands each record to a writer as an item, its strings decoded as the items hold them.
class RecordItems final : public IOutlineRecordSink {
public:
    explicit RecordItems(IOutlineItemWriter& writer) : m_writer(writer) {}
    void BeginRecord(const StoredRecordHead& head) override
    {
        const std::string_view title = Decoded(head.title.bytes, head.title.wide, m_title);
        const std::string_view text = Decoded(head.text.bytes, head.text.wide, m_text);
        // Only 16-bit strings can hold a lone surrogate; ASCII and Windows-1252 decode to valid UTF-8.
        if (!head.title.wide && !head.text.wide)
            m_writer.ValidItem(title, text, head.level);
        else
            m_writer.Item(title, text, head.level);
    }
    void EmptySlot(bool) override {}
    void EndRecord(std::uint16_t) override {}

private:
    // A stored string as UTF-8: ASCII is its own and is used where it is mapped; the rest is
    // decoded into `buffer`, which keeps its room from record to record.
    static std::string_view Decoded(std::string_view bytes, bool wide, std::string& buffer)
    {
        if (wide) {
            buffer = ArchiveReader::DecodeStoredString(bytes, wide);
            return buffer;
        }
        if (AsciiPrefixLength(bytes) == bytes.size())
            return bytes;
        buffer.resize(MaxUtf8OfWindows1252(bytes.size()));
        buffer.resize(static_cast<std::size_t>(DecodeWindows1252Into(bytes, buffer.data()) - buffer.data()));
        return buffer;
    }

    IOutlineItemWriter& m_writer;
    std::string m_title;
    std::string m_text;
};

// The text export item by item: each item's entries as the walk over the opened outline with
// every row selected writes them.
class TextItemWriter final : public IOutlineItemWriter {
public:
    TextItemWriter(bool numbered, bool loneLeaf, IByteSink& sink) : m_stream(sink)
    {
        m_rendering.numbering = numbered ? &m_numbering : nullptr;
        m_rendering.noNumbering = loneLeaf;
    }
    void Item(std::string_view title, std::string_view text, int level) override
    {
        AppendItemEntries(m_stream, title, text, level, m_rendering);
    }
    void ValidItem(std::string_view title, std::string_view text, int level) override
    {
        KnownValidEntries entries(m_stream);
        AppendItemEntries(entries, title, text, level, m_rendering);
    }
    bool Finish() override { return m_stream.Finish(); }

private:
    // Passes entries on as valid UTF-8: an item's title and text, and a number made of ASCII.
    class KnownValidEntries final : public IPlainTextSink {
    public:
        explicit KnownValidEntries(ExportTextStream& stream) : m_stream(stream) {}
        void Append(std::string_view entry) override { m_stream.Append(entry, Utf8Check::KnownValid); }

    private:
        ExportTextStream& m_stream;
    };

    COutlineNumbering m_numbering;
    LineRendering m_rendering;
    ExportTextStream m_stream;
};

// Makes the writer of an export; `loneLeaf` as CollapseOrderCheck tells.
using MakeWriter = std::function<std::unique_ptr<IOutlineItemWriter>(IByteSink& sink, bool loneLeaf)>;

// What exporting a document's records gave: done (or failed with `error`), or not tried because
// the export needs the items.
struct RecordExport {
    bool needsItems = false;
    std::optional<std::string> error;
    std::unique_ptr<AtomicSaveFile> file;
};

// Exports the document file `in` to the file `out` record by record as it is read, without
// building the outline, where its items come in the order the export would walk them.
RecordExport ExportRecords(const std::string& in, const std::string& out, const MakeWriter& make)
{
    auto exported = WithFileBytes(in, [&](std::string_view bytes) -> RecordExport {
        CollapseOrderCheck order;
        const auto scanned = ScanOutlineRows(bytes, order);
        if (!scanned)
            return {false, MessageOf(scanned.Error()), nullptr};
        if (order.Reordered())
            return {true, std::nullopt, nullptr};
        std::optional<OutlineReadError> failed; // memory running out while the items are written
        auto file = StreamFinishedFile(out, [&](IByteSink& sink) {
            const auto writer = make(sink, order.LoneLeaf());
            RecordItems items(*writer);
            const auto written = ScanOutlineRows(bytes, items);
            if (!written)
                failed = written.Error();
            writer->Finish();
        });
        if (!file)
            return {false, MessageOf(file.Error(), out), nullptr};
        if (failed)
            return {false, MessageOf(*failed), nullptr};
        return {false, std::nullopt, std::move(*file)};
    });
    if (!exported)
        return {false, exported.Error(), nullptr};
    return std::move(*exported);
}

} // namespace

int RunExportCommand(const std::vector<std::string>& args)
{
    const CommandArguments parsed = ParseCommandArguments(
        args, {{"--format", 'f', true}, {"--numbers", 'n'}, {"--no-numbers"}, {"--from", 0, true}});
    const std::string formatName = parsed.Value("--format").value_or("text");
    if (parsed.help)
        return PrintOut(CommandHelp("export")) ? kExitOk : kExitFailed;
    if (!parsed.error.empty())
        return UsageError("export", parsed.error);
    const auto format = ExportFormatNamed(formatName);
    if (!format)
        return UsageError("export", "unknown format '" + formatName + "': use text, markdown, html or opml");
    if (parsed.operands.empty() || parsed.operands.size() > 2)
        return UsageError("export", "expected FILE and at most one OUT");
    if (parsed.HasFlag("--numbers") && parsed.HasFlag("--no-numbers"))
        return UsageError("export", "--numbers and --no-numbers exclude each other");

    const std::string& in = parsed.operands[0];
    const auto inFormat = ChooseFormat(in, parsed.Value("--from"));
    if (!inFormat)
        return UsageError("export", "cannot tell the format of '" + in + "': " + kReadableFormats);
    // Text is numbered as the program's setting is by default; the others only when asked.
    const bool numbered = *format == ExportFormat::Text ? !parsed.HasFlag("--no-numbers") : parsed.HasFlag("--numbers");
    const OutlineNumbers numbers = numbered ? OutlineNumbers::On : OutlineNumbers::Off;
    const std::string out = parsed.operands.size() == 1 ? std::string(kStandardStream) : parsed.operands[1];

    // Text, Markdown and HTML of a document into a file go record by record, with no outline
    // built (not to standard output: what a file cut short while it was read gave could not be
    // taken back there).
    if (*inFormat == OutlineFormat::Document && out != kStandardStream && *format != ExportFormat::Opml) {
        const std::string title = DocumentTitleOf(in);
        const MakeWriter make = [&](IByteSink& sink, bool loneLeaf) -> std::unique_ptr<IOutlineItemWriter> {
            if (*format == ExportFormat::Text)
                return std::make_unique<TextItemWriter>(numbered, loneLeaf, sink);
            return *format == ExportFormat::Markdown ? MakeMarkdownWriter(numbers, sink)
                                                     : MakeHtmlWriter(numbers, title, sink);
        };
        RecordExport exported = ExportRecords(in, out, make);
        if (!exported.needsItems) {
            std::optional<std::string> error = exported.error;
            if (!error) {
                if (const auto commitError = CommitFile(*exported.file))
                    error = MessageOf(*commitError, out);
            }
            if (error) {
                PrintError(*error);
                return kExitFailed;
            }
            return kExitOk;
        }
    }
    auto rows = LoadOutline(in, *inFormat);
    if (!rows) {
        PrintError(rows.Error());
        return kExitFailed;
    }
    // The outline as the program opens it, every row selected.
    VisibleList list;
    list.ReplaceRows(std::move(*rows));
    CollapseAll(list);
    for (int row = 0; row < list.GetCount(); ++row)
        list.SetSelected(row, true);

    // Written as it is made, straight to where it goes.
    const auto error = WriteOutput(out, [&](IByteSink& sink) {
        switch (*format) {
        case ExportFormat::Text:
            WriteAsText(list, numbered, sink);
            break;
        case ExportFormat::Markdown:
            WriteMarkdown(list.Rows(), numbers, sink);
            break;
        case ExportFormat::Html:
            WriteHtml(list.Rows(), numbers, DocumentTitleOf(in), sink);
            break;
        case ExportFormat::Opml:
            WriteOpml(list.Rows(), DocumentTitleOf(in), sink);
            break;
        }
    });
    KeepItemsUntilExit(list.RemoveAll()); // the process ends next
    if (error) {
        PrintError(*error);
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace orlith::tool
