// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one text form of outlines for the tests of the core and of the GUI (the library
// orlith_test_support), so that a fixture and its expected result each fit on one line and a
// failure shows the whole outline.
//
//   outline := item (' ' item)*
//   item    := '_' | title level state ('[' outline? ']')?
//   title   := letters | "'" any characters but "'" "'"
//   level   := digits
//   state   := 'c' (collapsed) | 'e' (expanded) | 'l' (leaf) | '#' digits (any other stored value)
//
// Letters are ASCII letters and any non-ASCII UTF-8 character; a title with anything else (digits,
// blanks, none at all) is quoted: 'A1'1l is the leaf "A1" at level 1. '_' is an empty hidden slot;
// the bracketed list is the item's hidden items.
// Example: "A0c[B1e C2l] D0l" is a collapsed row A hiding B and C, then a leaf row D.

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// Parses a row list or hidden list; throws std::invalid_argument on malformed text.
ItemArray ParseOutline(std::string_view text);
/// Parses exactly one item.
COutlineListBoxItem::Owned ParseItem(std::string_view text);

/// The text form of one item with its hidden branch; "_" for null.
std::string FormatItem(const COutlineListBoxItem* item);
std::string FormatRows(const ItemArray& rows);
inline std::string FormatList(const VisibleList& list)
{
    return FormatRows(list.Rows());
}

/// Replaces the list's rows with the parsed outline.
void FillList(VisibleList& list, std::string_view text);
/// Appends the parsed outline's rows to the list, each as an insert at its end.
void AppendToList(VisibleList& list, std::string_view text);
/// `count` leaves at level 0 titled "Row 0", "Row 1", ..., each followed by a blank.
std::string NumberedLeaves(int count);

/// The selected rows, e.g. "0 3"; empty when nothing is selected.
std::string SelectedRows(const VisibleList& list);

} // namespace orlith
