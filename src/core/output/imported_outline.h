// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// Why a file of another outliner was refused, and where.
struct ImportError {
    std::uint64_t line = 0;   ///< 1-based; 0 when the problem has no place
    std::uint64_t column = 0; ///< 1-based
    std::string detail;

    /// "line 3, column 7: not well-formed (invalid token)", or the detail alone without a place.
    std::string Describe() const;
};

/// Outlines read from other programs nest at most this deep (the depth a document's hidden
/// branches may have).
inline constexpr int kMaxImportedNesting = 65535;

/// Builds the rows of an outline read from another program's file, one item at a time in outline
/// order, as a document with every row expanded: an item is nested under the last one of a lower
/// level (a level that jumps by more than one nests one step), and an item with children is
/// expanded. Titles are one line (line breaks and tabs become spaces) and texts take the
/// document's line end, CR LF, for every LF, CR or CR LF, as the text pane and the printout expect.
class ImportedOutline {
public:
    /// Adds an item at `level` (0 for the top, at most kMaxImportedNesting) and returns its row.
    std::size_t Add(int level, std::string_view title, std::string_view text = {});

    /// Appends a line to the text of `row`: after a line break when the text has lines already.
    /// Costs what the line costs, however long the text grows.
    void AppendTextLine(std::size_t row, std::string_view line);
    /// Gives `row` the text, in place of what it had.
    void SetText(std::size_t row, std::string_view text);

    std::size_t Count() const { return m_rows.size(); }
    int LevelOf(std::size_t row) const { return m_rows[row]->Level(); }

    /// The rows, each text without the empty lines it began or ended with.
    ItemArray TakeRows();

private:
    ItemArray m_rows;
    std::vector<std::string> m_texts; // the texts grow here until the rows are taken
    std::vector<std::size_t> m_open;  // the rows of the open branches, outermost first
};

} // namespace orlith
