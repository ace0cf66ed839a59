// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/outline_io.h"

#include "core/format/outline_file.h"
#include "core/output/outline_formats.h"
#include "core/program_texts.h"
#include "core/util/file_descriptor.h"
#include "tool/command_line.h"
#include "tool/file_access.h"
#include "tool/outline_json.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace orlith::tool {

namespace {

// Standard output as a sink, so that a document streams out as it does into a file.
class StandardOutputSink final : public IByteSink {
public:
    bool Write(const char* data, std::size_t size) override
    {
        if (m_nError == 0 && std::fwrite(data, 1, size, stdout) != size)
            m_nError = errno;
        return m_nError == 0;
    }
    /// Flushes what is buffered; the errno of the first failure, or 0.
    int Flush()
    {
        if (m_nError == 0 && std::fflush(stdout) != 0)
            m_nError = errno;
        return m_nError;
    }

private:
    int m_nError = 0;
};

// Whether a string of the rows is too long to be saved; what the read found rules most out.
bool HoldsOverlongString(const Rows& rows, const OutlineReadFacts* facts)
{
    return (!facts || MayHoldOverlongString(*facts)) && FindOverlongString(rows);
}

// Writes a JSON or OPML outline as it is made.
void WriteOutlineAs(OutlineFormat format, const Rows& rows, std::string_view documentTitle, IByteSink& sink)
{
    if (format == OutlineFormat::Json)
        WriteJson(rows, sink);
    else
        WriteOpml(rows, documentTitle, sink);
}

std::optional<std::string> WriteToStandardOutput(OutlineFormat format, const Rows& rows, const OutlineReadFacts* facts)
{
    if (format == OutlineFormat::Document && HoldsOverlongString(rows, facts))
        return std::string(texts::kItemTooLongToSave);
    if (format == OutlineFormat::Document) {
        StandardOutputSink sink;
        if (WriteOutlineRows(rows, sink) && sink.Flush() == 0)
            return std::nullopt;
        return MessageOf(FileErrorFromErrno(errno), "the standard output");
    }
    return WriteOutput(std::string(kStandardStream), [&](IByteSink& sink) { WriteOutlineAs(format, rows, "", sink); });
}

// The bytes writing the rows of a file read as `scanned` gives back: the file up to the end of its
// last row, or the count of an outline without rows.
std::string_view RowBytes(std::string_view bytes, const ScannedOutline& scanned, std::size_t bytesRead)
{
    static constexpr char kNoRows[4] = {};
    return scanned.rows == 0 ? std::string_view(kNoRows, sizeof kNoRows) : bytes.substr(0, bytesRead);
}

} // namespace

std::optional<OutlineFormat> FormatOfPath(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".orl")
        return OutlineFormat::Document;
    if (extension == ".json")
        return OutlineFormat::Json;
    const auto imported = ImportFormatOfPath(path);
    if (!imported)
        return std::nullopt;
    switch (*imported) {
    case ImportFormat::Opml:
        return OutlineFormat::Opml;
    case ImportFormat::Markdown:
        return OutlineFormat::Markdown;
    case ImportFormat::CherryTreeXml:
        return OutlineFormat::CherryTreeXml;
    case ImportFormat::CherryTreeSqlite:
        break;
    }
    return OutlineFormat::CherryTreeSqlite;
}

bool CanWrite(OutlineFormat format)
{
    return format == OutlineFormat::Document || format == OutlineFormat::Json || format == OutlineFormat::Opml;
}

std::optional<OutlineFormat> FormatNamed(const std::string& name)
{
    // A name alone: ".json" would be a hidden file without an extension.
    return FormatOfPath("outline." + name);
}

std::optional<OutlineFormat> ChooseFormat(const std::string& path, const std::optional<std::string>& named)
{
    if (named)
        return FormatNamed(*named);
    if (path == kStandardStream)
        return OutlineFormat::Document;
    return FormatOfPath(path);
}

Expected<Rows, std::string> LoadDocument(const std::string& path, OutlineReadFacts* facts)
{
    using Result = Expected<Rows, std::string>;
    // Parsed straight from the mapped file; the items copy what they keep.
    auto rows = WithFileBytes(
        path, [facts](std::string_view bytes) { return ParseOutlineRows(bytes, nullptr, nullptr, facts); });
    if (!rows)
        return Result::Failure(rows.Error());
    if (!*rows)
        return Result::Failure(MessageOf(rows->Error()));
    return std::move(**rows);
}

Expected<ScannedOutline, std::string> ScanDocument(const std::string& path, IOutlineRecordSink& sink)
{
    using Result = Expected<ScannedOutline, std::string>;
    auto scanned = WithFileBytes(path, [&sink](std::string_view bytes) { return ScanOutlineRows(bytes, sink); });
    if (!scanned)
        return Result::Failure(scanned.Error());
    if (!*scanned)
        return Result::Failure(MessageOf(scanned->Error()));
    return **scanned;
}

std::optional<std::string> CopyDocument(const std::string& in, const std::string& out)
{
    // Bytes written to standard output cannot be taken back if the file turns out to have been
    // cut short while it was read, so they come from the items.
    if (out == kStandardStream) {
        OutlineReadFacts facts;
        auto rows = LoadDocument(in, &facts);
        if (!rows)
            return rows.Error();
        auto error = SaveOutline(out, OutlineFormat::Document, *rows, &facts);
        KeepItemsUntilExit(std::move(*rows)); // the process ends next
        return error;
    }
    // The new file is written and flushed while the input is mapped, and put in place only once
    // the input has proved intact (else the bytes are read again and written again).
    struct Written {
        std::optional<std::string> error;
        std::unique_ptr<AtomicSaveFile> file;
    };
    auto written = WithFileBytes(in, [&out](std::string_view bytes) -> Written {
        ValidatingRecordSink sink;
        std::size_t bytesRead = 0;
        const auto scanned = ScanOutlineRows(bytes, sink, nullptr, &bytesRead);
        if (!scanned)
            return {MessageOf(scanned.Error()), nullptr};
        // Each string is written back in the form it was read in, so as many bytes as it took.
        if (scanned->mostStoredBytes > kMaxStoredStringBytes)
            return {std::string(texts::kItemTooLongToSave), nullptr};
        auto file = WriteFinishedFile(out, RowBytes(bytes, *scanned, bytesRead));
        if (!file)
            return {MessageOf(file.Error(), out), nullptr};
        return {std::nullopt, std::move(*file)};
    });
    if (!written)
        return written.Error();
    if (written->error)
        return written->error;
    if (const auto error = CommitFile(*written->file))
        return MessageOf(*error, out);
    return std::nullopt;
}

Expected<Rows, std::string> LoadJson(const std::string& path)
{
    using Result = Expected<Rows, std::string>;
    // Parsed where the file is mapped; the items copy what they keep.
    auto rows = WithFileBytes(path, [](std::string_view json) { return OutlineFromJson(json); });
    if (!rows)
        return Result::Failure(rows.Error());
    if (!*rows)
        return Result::Failure(path + ": " + rows->Error());
    return std::move(**rows);
}

Expected<Rows, std::string> LoadImported(const std::string& path, ImportFormat format)
{
    using Result = Expected<Rows, std::string>;
    auto bytes = ReadWholeFileOrInput(path);
    if (!bytes)
        return Result::Failure(bytes.Error());
    auto rows = ReadImportedOutline(format, *bytes);
    if (!rows)
        return Result::Failure(path + ": " + rows.Error().Describe());
    return std::move(*rows);
}

Expected<Rows, std::string> LoadOutline(const std::string& path, OutlineFormat format,
                                        std::optional<OutlineReadFacts>* facts)
{
    switch (format) {
    case OutlineFormat::Document: {
        OutlineReadFacts read;
        auto rows = LoadDocument(path, &read);
        if (facts && rows)
            *facts = read;
        return rows;
    }
    case OutlineFormat::Json:
        return LoadJson(path);
    case OutlineFormat::Opml:
        return LoadImported(path, ImportFormat::Opml);
    case OutlineFormat::Markdown:
        return LoadImported(path, ImportFormat::Markdown);
    case OutlineFormat::CherryTreeXml:
        return LoadImported(path, ImportFormat::CherryTreeXml);
    case OutlineFormat::CherryTreeSqlite:
        break;
    }
    return LoadImported(path, ImportFormat::CherryTreeSqlite);
}

// Drops the folders and the last extension: notes/plan.v2.opml gives plan.v2.
std::string DocumentTitleOf(const std::string& path)
{
    return std::filesystem::path(path).stem().string();
}

std::optional<std::string> SaveOutline(const std::string& path, OutlineFormat format, const Rows& rows,
                                       const OutlineReadFacts* facts)
{
    if (!CanWrite(format))
        return "cannot write " + path + ": the format is read only";
    if (path == kStandardStream)
        return WriteToStandardOutput(format, rows, facts);
    if (format == OutlineFormat::Document) {
        if (HoldsOverlongString(rows, facts))
            return std::string(texts::kItemTooLongToSave);
        if (const auto error = WriteDocumentAtomically(path, rows))
            return MessageOf(*error, path);
        return std::nullopt;
    }
    return WriteOutput(path, [&](IByteSink& sink) { WriteOutlineAs(format, rows, DocumentTitleOf(path), sink); });
}

std::optional<std::string> WriteOutput(const std::string& path, const std::function<void(IByteSink&)>& write)
{
    if (path == kStandardStream) {
        StandardOutputSink sink;
        write(sink);
        if (const int error = sink.Flush())
            return MessageOf(FileErrorFromErrno(error), "the standard output");
        return std::nullopt;
    }
    if (const auto error = StreamFileAtomically(path, write))
        return MessageOf(*error, path);
    return std::nullopt;
}

} // namespace orlith::tool
