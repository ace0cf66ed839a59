// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"

#include <string_view>
#include <vector>

namespace orlith {

/// Reads a Markdown file into rows, as a document with every row expanded:
/// - each heading (ATX "## Title" or Setext, underlined with = or -) is an item, nested under the
///   nearest heading before it of a higher rank, and the lines under it are its text;
/// - each list item ("-", "*", "+", "1." or "1)") is an item under the heading it follows, nested
///   by its indentation; its continuation lines are its text;
/// - lines before the first heading or list item are an item of their own, titled by their first
///   line; front matter (a first block between "---" or "+++" lines) is left out;
/// - fenced code blocks are kept as text, line for line, and never read as headings or lists.
/// Backslash escapes and character references are undone in titles and texts outside code, so
/// that an outline exported as Markdown reads back with its own characters. Bytes that are not
/// UTF-8 are read as Windows-1252. Every input gives an outline; nesting is bounded by the
/// document's limit.
ItemArray ReadMarkdown(std::string_view bytes);

} // namespace orlith
