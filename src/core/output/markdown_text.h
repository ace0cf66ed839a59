// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orlith {

/// Appends a title or text as Markdown blocks inside a list item, so that a CommonMark reader
/// renders exactly its characters: each line break a hard break (a backslash at the end of the
/// line), each empty line a paragraph break. The first line follows `firstPrefix`, the others
/// `indent` spaces. A character is escaped only where CommonMark would read it as markup at its
/// place (a block marker at the start of a line, an emphasis delimiter that can open or close, a
/// code span's backticks, a link's brackets, a tag, an entity, a backslash before punctuation),
/// so the file reads as written and web addresses stay as they are. Blanks at the start and end of
/// a line are written as character references, which the blocks would otherwise drop (or take as
/// code or a hard break). Runs of empty lines, and empty lines at the start or end, are one
/// paragraph break or none in Markdown.
///
/// `text` is valid UTF-8 holding no control characters but tab, CR and LF.
void AppendMarkdownBlock(std::string& out, std::string_view text, std::size_t indent, std::string_view firstPrefix);

} // namespace orlith
