// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"
#include "core/output/imported_outline.h"
#include "core/util/expected.h"

#include <optional>
#include <string_view>
#include <vector>

namespace orlith {

/// The files of other outliners that open as a new document.
enum class ImportFormat { Opml, Markdown, CherryTreeXml, CherryTreeSqlite };

/// .opml, .md or .markdown, .ctd and .ctb, in any case; nothing for any other name.
std::optional<ImportFormat> ImportFormatOfPath(std::string_view path);

/// The outline of `bytes` read as `format`, every row expanded, or why it was refused. An OPML
/// file that says which branches were open (its expansionState) gives its rows as it left them
/// instead, the others closed; `statesKept`, when given, tells which.
Expected<ItemArray, ImportError> ReadImportedOutline(ImportFormat format, std::string_view bytes,
                                                     bool* statesKept = nullptr);

/// The program's message for a file of `format` that cannot be read, with "%1" for its name; what
/// is wrong follows it on a line of its own.
const char* CannotImportText(ImportFormat format);

} // namespace orlith
