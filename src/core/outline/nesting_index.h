// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace orlith {

class VisibleList;

/// Answers the outline pane's nesting-line questions in logarithmic time, whatever the outline's
/// size: a minimum tree over the row levels, rebuilt lazily when the list's revision changes.
///
/// Without it, deciding whether a column's line passes through a row means scanning to the end
/// of the branch that holds it, which for a branch of a million rows is a million steps per
/// row painted.
///
/// Building reads every row's level, one item after the other: about 10 ms for a million rows,
/// most of a frame after each Expand or Collapse. So on a list of kLookAheadFromRows rows or
/// more, while the tree is out of date, a question is first answered from the next
/// kLookAheadRows rows; only one they do not decide builds the tree.
class NestingIndex {
public:
    /// Lists from this many rows on look ahead before they build.
    static constexpr int kLookAheadFromRows = 1 << 16;
    /// The most rows a look-ahead reads.
    static constexpr int kLookAheadRows = 256;

    /// Rebuilds from the list's row levels unless they are the ones the index was last built
    /// from (same list, same revision, same row count). Levels changed directly on items must
    /// be announced with VisibleList::Touch for this to notice them.
    void Sync(const VisibleList& list);

    /// The first row at or after `start` whose level is at most `level`, or -1 if there is none.
    /// Reads the levels of the last Sync.
    int FindLevelAtMost(int start, int level) const;

    /// Whether the nesting line of the column for `depth` passes through `row`: from the row
    /// (the row after it when the row is expanded, so that an expanded row does not find
    /// itself) the first row no deeper than depth + 1 exists and lies exactly at depth + 1.
    /// Syncs first. False for a row that does not exist.
    bool HasLineBelow(const VisibleList& list, int row, int depth);

    /// How many times the index was built; lets tests see that it is lazy.
    std::uint64_t BuildCount() const { return m_nBuilds; }

private:
    bool IsCurrent(const VisibleList& list) const;
    void Build(const VisibleList& list);

    // A perfect binary tree in an array: node 1 is the root, node i has children 2i and 2i + 1,
    // leaves m_nLeaves .. 2 m_nLeaves - 1 hold the row levels, padded with the largest int.
    std::vector<int> m_tree;
    int m_nLeaves = 0;
    int m_nRows = 0;
    const VisibleList* m_pBuiltFrom = nullptr;
    std::uint64_t m_nBuiltRevision = 0;
    std::uint64_t m_nBuilds = 0;
};

} // namespace orlith
