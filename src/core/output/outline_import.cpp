// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/outline_import.h"

#include "core/output/cherry_tree_sqlite_reader.h"
#include "core/output/cherry_tree_xml_reader.h"
#include "core/output/markdown_reader.h"
#include "core/output/opml_reader.h"
#include "core/program_texts.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace orlith {

// Chooses a reader for another program's outline file and the message for when it fails. The
// path's extension alone decides the format; the bytes are not looked at until that format is
// handed to the import, which passes on the reader's rows or its error. OPML takes an extra step,
// since it can bring back which branches were closed.
std::optional<ImportFormat> ImportFormatOfPath(std::string_view path)
{
    // Directories are cut off first, so the dot in "a.md/notes" does not count as the start of an
    // extension.
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt; // ".md" alone is a hidden file without an extension
    std::string extension(name.substr(dot + 1));
    // The unsigned char parameter matters: tolower is undefined for the negative values a byte
    // above 0x7F may have as a char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "opml")
        return ImportFormat::Opml;
    if (extension == "md" || extension == "markdown")
        return ImportFormat::Markdown;
    if (extension == "ctd")
        return ImportFormat::CherryTreeXml;
    if (extension == "ctb")
        return ImportFormat::CherryTreeSqlite;
    return std::nullopt;
}

Expected<ItemArray, ImportError> ReadImportedOutline(ImportFormat format, std::string_view bytes, bool* statesKept)
{
    using Result = Expected<ItemArray, ImportError>;
    // Cleared before any reader runs, so a refused file and the other formats report false too.
    if (statesKept != nullptr)
        *statesKept = false;
    switch (format) {
    case ImportFormat::Opml: {
        auto outline = ReadOpmlOutline(bytes);
        if (!outline)
            return Result::Failure(outline.Error());
        // Read before TakeRowsAsLeft, which may change the outline. A list that is present but
        // empty still counts as kept: every branch was closed.
        if (statesKept != nullptr)
            *statesKept = outline->openLines.has_value();
        return outline->TakeRowsAsLeft();
    }
    case ImportFormat::Markdown:
        return ReadMarkdown(bytes);
    case ImportFormat::CherryTreeXml:
        return ReadCherryTreeXml(bytes);
    case ImportFormat::CherryTreeSqlite:
        break;
    }
    return ReadCherryTreeSqlite(bytes);
}

const char* CannotImportText(ImportFormat format)
{
    switch (format) {
    case ImportFormat::Opml:
        return texts::kCannotReadOpml;
    case ImportFormat::Markdown:
        return texts::kCannotReadMarkdown;
    case ImportFormat::CherryTreeXml:
    case ImportFormat::CherryTreeSqlite:
        break;
    }
    return texts::kCannotReadCherryTree;
}

} // namespace orlith
