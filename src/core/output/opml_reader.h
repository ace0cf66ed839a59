// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"
#include "core/output/imported_outline.h"
#include "core/util/expected.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// Why an OPML file was refused, and where: as for every reader of another program's file.
using OpmlError = ImportError;

/// Outline elements nested deeper than this are refused (the depth a document's hidden branches
/// may have).
inline constexpr int kMaxOpmlNesting = 65535;

/// Reads an OPML outline into rows: one row per <outline> element under <body>, in document order,
/// the level its nesting (0 under <body>), the title from its "text" attribute and the text from
/// "_note", taken as imported text (`ImportedTitle`, `ImportedText`: line breaks as CR LF in texts,
/// line breaks and tabs as spaces in titles). Rows with children are expanded, the others leaves,
/// as a document with every row expanded. Other elements and attributes are ignored. Besides the
/// encodings expat knows (UTF-8, UTF-16, ISO-8859-1, US-ASCII), a file may declare Windows-1252
/// or ISO-8859-15.
///
/// Refused, with the place: XML that is not well-formed (invalid UTF-8 included), a root that is
/// not <opml>, any document type declaration (so no entity can expand: a "billion laughs" file is
/// refused before it costs anything), and outlines nested deeper than kMaxOpmlNesting; without a
/// place, an <opml> without a <body>. The parser is streaming, so memory stays proportional to the
/// outline read, whatever the input's shape.
Expected<ItemArray, OpmlError> ReadOpml(std::string_view bytes);

/// An OPML outline with the branches its head says are open.
struct OpmlOutline {
    ItemArray rows; ///< every row with children expanded, as ReadOpml
    /// The lines of <head><expansionState> ("0,2,5": the rows shown that are open branches, see
    /// expansion_state.h), when the file has one; numbers that are not lines are left out.
    std::optional<std::vector<std::size_t>> openLines;

    /// The rows as the outline was left: the branches its expansionState does not list closed,
    /// each hiding its items. Without an expansionState, the rows as they are.
    ItemArray TakeRowsAsLeft();
};

/// ReadOpml, keeping the head's expansionState too.
Expected<OpmlOutline, OpmlError> ReadOpmlOutline(std::string_view bytes);

/// The text of an expansionState element for these lines: "0,2,5".
std::string ExpansionStateText(const std::vector<std::size_t>& lines);
/// The lines an expansionState element's text lists: numbers separated by commas and blanks;
/// anything else in it is skipped.
std::vector<std::size_t> ParseExpansionState(std::string_view text);

} // namespace orlith
