// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace orlith {

class VisibleList;

/// Where each row stands among its siblings, for a screen reader's "3 of 7": the siblings of a
/// row are the rows of its level after the same row of a lower level (its parent), up to the next
/// row of a lower level; rows deeper than it in between belong to its siblings' branches.
///
/// Counting siblings row by row costs the whole branch for every question, a million steps in a
/// flat outline of a million rows. So the positions of every row are worked out in one pass when
/// first asked for after the list's revision changed, and each question is then a lookup.
class SiblingPositions {
public:
    struct Position {
        int index = 0; ///< 1 for the first sibling; 0 when there is no such row
        int count = 0; ///< the row and its siblings
    };

    /// The position of `row`, rebuilt first unless the list is the one last read at the same
    /// revision. A row that does not exist, or a list too large for the memory left, gives 0 of 0.
    Position Of(const VisibleList& list, int row);

    /// How many times the positions were worked out; lets tests see that it is lazy.
    std::uint64_t BuildCount() const { return m_nBuilds; }

private:
    void Build(const VisibleList& list);

    std::vector<int> m_index; // per row, its 1-based place among its siblings
    std::vector<int> m_group; // per row, its sibling group
    std::vector<int> m_groupSize;
    const VisibleList* m_pBuiltFrom = nullptr;
    std::uint64_t m_nBuiltRevision = 0;
    int m_nRows = -1;
    std::uint64_t m_nBuilds = 0;
};

} // namespace orlith
