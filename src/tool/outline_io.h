// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/format/outline_file.h"
#include "core/outline/outline_list_box_item.h"
#include "core/output/outline_import.h"
#include "core/util/expected.h"

#include <optional>
#include <string>
#include <vector>

namespace orlith::tool {

using Rows = ItemArray;

/// The formats the tool reads and writes, told apart by the file name's extension. Markdown and
/// CherryTree's two forms are read only (export writes Markdown).
enum class OutlineFormat { Document, Json, Opml, Markdown, CherryTreeXml, CherryTreeSqlite };

/// .orl is a document, .json its JSON form, .opml an OPML outline, .md and .markdown Markdown,
/// .ctd and .ctb CherryTree documents, in any case; anything else is not known.
std::optional<OutlineFormat> FormatOfPath(const std::string& path);

/// What a usage error says about the formats an input may have.
inline constexpr const char* kReadableFormats = "use .orl, .json, .opml, .md, .ctd or .ctb";

/// Whether SaveOutline writes the format.
bool CanWrite(OutlineFormat format);

/// The format an option such as --from names: "orl", "json", "opml", "md", "ctd" or "ctb".
std::optional<OutlineFormat> FormatNamed(const std::string& name);

/// The format of `path`: `named` when an option gave one, else the extension; standard input and
/// output ("-") are documents unless named otherwise. Empty when it cannot be told.
std::optional<OutlineFormat> ChooseFormat(const std::string& path, const std::optional<std::string>& named);

/// The rows of a document file exactly as stored; "-" reads standard input. The error is the message the program shows,
/// such as "Unexpected file format." or "x.orl was not found.". `facts`, when given, gets what the
/// read learnt of the rows.
Expected<Rows, std::string> LoadDocument(const std::string& path, OutlineReadFacts* facts = nullptr);

/// The rows of a JSON outline. The error names the file, and the line and column or the path of
/// the offending value.
Expected<Rows, std::string> LoadJson(const std::string& path);

/// The rows of another outliner's file (OPML, Markdown, CherryTree), every row expanded, as the
/// program's Open reads it. The error names the file and what is wrong, with the place.
Expected<Rows, std::string> LoadImported(const std::string& path, ImportFormat format);

/// The rows of a file in `format`; `facts`, when given, gets what the read learnt of the rows
/// where the format's reader tells (a document's), and is left empty otherwise.
Expected<Rows, std::string> LoadOutline(const std::string& path, OutlineFormat format,
                                        std::optional<OutlineReadFacts>* facts = nullptr);

/// The name an outline read from or written to `path` goes by: the file name without its extension.
std::string DocumentTitleOf(const std::string& path);

/// Writes the rows in `format` (one CanWrite allows), replacing the file atomically, or to standard
/// output when `path` is "-". Returns the message on failure. `facts`, when given, are the facts of
/// the read that gave the rows, unchanged since: what they rule out is not looked for again.
std::optional<std::string> SaveOutline(const std::string& path, OutlineFormat format, const Rows& rows,
                                       const OutlineReadFacts* facts = nullptr);

} // namespace orlith::tool
