// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every outline read from another program's file must be, whatever the bytes: a row list a
// document can hold (levels from 0, each at most one deeper than the row above, bounded; a row is
// expanded exactly when the next one is deeper), titles of one line, texts whose every line break
// is CR LF, and UTF-8 throughout. Aborts on the first row that is not.

#include "core/outline/outline_list_box_item.h"
#include "core/output/imported_outline.h"
#include "core/text/utf8.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace orlith {

inline bool IsUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const DecodedCodePoint decoded = DecodeUtf8At(text, pos);
        if (decoded.malformed)
            return false;
        pos += decoded.length;
    }
    return true;
}

inline bool HasOnlyCrLfBreaks(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return true;
}

inline void CheckImportedRows(const ItemArray& rows)
{
    int previous = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const COutlineListBoxItem& row = *rows[i];
        const int level = row.Level();
        const bool deeperNext = i + 1 < rows.size() && rows[i + 1]->Level() > level;
        const ItemState expected = deeperNext ? ItemState::Expanded : ItemState::Leaf;
        const std::string_view title = row.Title().View();
        const std::string_view text = row.Text().View();
        if (level < 0 || level > previous + 1 || level > kMaxImportedNesting || row.State() != expected ||
            title.find_first_of("\r\n") != std::string_view::npos || !HasOnlyCrLfBreaks(text) || !IsUtf8(title) ||
            !IsUtf8(text) || row.HasHiddenItems())
            std::abort();
        previous = level;
    }
}

} // namespace orlith
