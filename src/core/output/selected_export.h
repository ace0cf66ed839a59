// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/output/plain_text_lines.h"

#include <optional>
#include <string>
#include <string_view>

namespace orlith {

class COutlineNumbering;
class VisibleList;

/// The file formats Export writes.
enum class ExportFormat { Text, Markdown, Html, Opml };

/// "text", "markdown", "html" or "opml"; nothing for any other name.
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);
/// Markdown for .md and .markdown, HTML for .html and .htm, OPML for .opml (in any case), the text
/// file for any other name.
ExportFormat ExportFormatOfPath(std::string_view path);

/// What Export writes of the selected rows of `list` in `format`, into `bytes`: the text file as
/// CollectSelectedLines renders it, or the same items (each selected row with its hidden items and
/// the rows of its branch that show, each once) as Markdown, HTML or OPML, numbered as the text
/// is when `numberOutline` (OPML never is). The selected-text question is asked as for the text
/// file: the one selected leaf then gives only the selected part of its text. `title` names an
/// HTML page or an OPML outline.
CollectResult ExportSelected(const VisibleList& list, ExportFormat format, bool numberOutline,
                             COutlineNumbering& numbering, ISelectedTextPort& port, std::string_view title,
                             std::string& bytes);

} // namespace orlith
