// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orlith {

// An item's text is UTF-8 with CR LF line breaks; the text pane's widget holds UTF-16 with one
// '\n' per line break. These functions convert between the two forms and map positions.
//
// Line breaks. The widget turns each of these item sequences into one paragraph break, so each
// is one '\n' in the pane: CR LF, a lone CR, a lone LF, U+2029 (paragraph separator), U+FDD0
// and U+FDD1. In a pane text every '\n', '\r', U+2029, U+FDD0 and U+FDD1 is one line break
// (the widget itself only ever gives '\n'); breaks are written back as CR LF.
//
// Lossless read-back. ItemTextFromPane with the text that was loaded keeps the loaded bytes for
// the stretch before the first and after the last character that differs, so a text read back
// unchanged is byte for byte the item's text (lone CRs, lone LFs and malformed UTF-8 included),
// and an edit never changes a byte outside the edited stretch. Line breaks inside the edited
// stretch become CR LF.
//
// Positions. Item positions are byte offsets into the UTF-8 text, pane positions are UTF-16 code
// unit offsets. Malformed UTF-8 shows as one U+FFFD per byte, as EncodeUtf16 does. A position
// inside a line break or a character maps to the start of it; a position past the end maps to
// the end.

/// One step through an item's text as the pane counts it: a line break (CR LF counts as one)
/// or one character, `units` UTF-16 code units in the pane (`cp`, '\n' for a break).
struct ItemToken {
    std::size_t bytes = 1;
    std::size_t units = 1;
    char32_t cp = 0;
    bool isBreak = false;
    bool malformed = false;
};

/// The step of `text` that starts at byte `pos` (< text.size()).
ItemToken ReadItemToken(std::string_view text, std::size_t pos);

/// The pane form of an item's text.
std::u16string PaneTextFromItem(std::string_view itemText);

/// The item form of a pane text, every line break as CR LF; an unpaired surrogate is kept as
/// its 3-byte form (see utf8.h), so it shows again as the same code unit.
std::string ItemTextFromPane(std::u16string_view paneText);

/// The item form of a pane text that was loaded from `loadedItemText` and possibly edited since:
/// the stretch the edit did not touch keeps its bytes from `loadedItemText`.
std::string ItemTextFromPane(std::u16string_view paneText, std::string_view loadedItemText);

/// The length of PaneTextFromItem(itemText), without building it.
std::size_t PaneLength(std::string_view itemText);

/// The pane position of the byte offset `itemPos` in `itemText`.
std::size_t PanePositionFromItem(std::string_view itemText, std::size_t itemPos);

/// The byte offset in `itemText` of the pane position `panePos` of PaneTextFromItem(itemText).
std::size_t ItemPositionFromPane(std::string_view itemText, std::size_t panePos);

} // namespace orlith
