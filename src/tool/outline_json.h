// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"
#include "core/util/expected.h"

#include <string>
#include <string_view>
#include <vector>

namespace orlith::tool {

/// Appends `text` as a JSON string: quoted, with escapes for quotes, backslashes and control
/// characters, and for a lone surrogate (held as its 3-byte form, see text/utf8.h), which JSON can
/// carry only as \uXXXX. Bytes that are not UTF-8 at all, which no file or pane produces, become
/// U+FFFD so the output stays JSON.
void AppendJsonString(std::string& out, std::string_view text);

/// The JSON form of an outline, exactly as stored:
///   {"rows": [ITEM, ...]}
///   ITEM = {"title": S, "text": S, "level": N, "state": STATE, "hidden": [ITEM or null, ...]}
/// STATE is "collapsed", "expanded" or "leaf" for 0, 1 and 2, and the bare number for any other
/// value a file stored, so that every state survives a round trip. null is an empty hidden slot.
/// One item per line, so that two dumps diff well. When some title or text is not in the form an
/// imported one takes (a text with a lone CR or LF, a title with a line break or a tab), the
/// object starts with "strings": "exact", which makes OutlineFromJson take every string as it is.
std::string OutlineToJson(const ItemArray& rows);

/// Parses the JSON form back into rows. "text" may be left out (empty) and so may "hidden" (none).
/// Without "strings": "exact" at the top level the titles and texts are another program's and are
/// read as imported text (`ImportedTitle`, `ImportedText`); with it, exactly as they are. Either way
/// the JSON that OutlineToJson writes reads back to the same outline.
/// On failure, the error says where: "line L, column C: ..." for bad JSON, or the path of the
/// offending value ("rows[3].hidden[0].level: ...") for JSON of the wrong shape.
Expected<ItemArray, std::string> OutlineFromJson(std::string_view json);

} // namespace orlith::tool
