// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/nesting_index.h"

#include "core/outline/visible_list.h"

#include <algorithm>
#include <climits>

namespace orlith {

namespace {

// What a look-ahead answers when the rows it read do not decide.
constexpr int kUndecided = -2;

// The first row from `start` on whose level is at most `level`, -1 when there is none, or
// kUndecided when none of the next `limit` rows is one.
int LookAheadForLevelAtMost(const VisibleList& list, int start, int level, int limit)
{
    const int end = start + std::min(limit, list.GetCount() - start);
    for (int row = start; row < end; ++row)
        if (list.ItemAt(row)->Level() <= level)
            return row;
    return end == list.GetCount() ? -1 : kUndecided;
}

} // namespace

bool NestingIndex::IsCurrent(const VisibleList& list) const
{
    return m_pBuiltFrom == &list && m_nBuiltRevision == list.Revision() && m_nRows == list.GetCount();
}

void NestingIndex::Sync(const VisibleList& list)
{
    if (!IsCurrent(list))
        Build(list);
}

void NestingIndex::Build(const VisibleList& list)
{
    m_pBuiltFrom = &list;
    m_nBuiltRevision = list.Revision();
    m_nRows = list.GetCount();
    ++m_nBuilds;

    m_nLeaves = 1;
    while (m_nLeaves < m_nRows)
        m_nLeaves *= 2;
    m_tree.assign(2 * static_cast<size_t>(m_nLeaves), INT_MAX);
    const auto& rows = list.Rows();
    for (int row = 0; row < m_nRows; ++row)
        m_tree[static_cast<size_t>(m_nLeaves) + static_cast<size_t>(row)] = rows[static_cast<size_t>(row)]->Level();
    for (int node = m_nLeaves - 1; node >= 1; --node)
        m_tree[static_cast<size_t>(node)] = std::min(m_tree[2 * static_cast<size_t>(node)],
                                                     m_tree[2 * static_cast<size_t>(node) + 1]);
}

int NestingIndex::FindLevelAtMost(int start, int level) const
{
    if (start < 0)
        start = 0;
    if (start >= m_nRows)
        return -1;
    auto at = [this](int node) { return m_tree[static_cast<size_t>(node)]; };

    // With levels 0, 1, 2, 2, 1 there are 8 leaves; from row 2 at level 1 the climb visits nodes
    // 10, 5 and 2, steps to 3, then descends through 6 to 12, which is row 4.
    int node = m_nLeaves + start;
    if (at(node) <= level)
        return start;
    // Climb until a right sibling, which covers only rows after `start`, holds a match...
    for (;;) {
        if (node == 1)
            return -1;
        if ((node & 1) == 0 && at(node + 1) <= level) {
            ++node;
            break;
        }
        node /= 2;
    }
    // ...then descend to its leftmost matching leaf.
    while (node < m_nLeaves) {
        node *= 2;
        // The parent's minimum matched, so when the left child does not, the right one must.
        if (at(node) > level)
            ++node;
    }
    return node - m_nLeaves;
}

bool NestingIndex::HasLineBelow(const VisibleList& list, int row, int depth)
{
    const COutlineListBoxItem* item = list.ItemAt(row);
    if (!item || depth < 0 || depth == INT_MAX)
        return false;
    const int start = item->State() == ItemState::Expanded ? row + 1 : row;
    const int columnLevel = depth + 1;
    int found = kUndecided;
    if (list.GetCount() >= kLookAheadFromRows && !IsCurrent(list))
        found = LookAheadForLevelAtMost(list, start, columnLevel, kLookAheadRows);
    if (found == kUndecided) {
        Sync(list);
        found = FindLevelAtMost(start, columnLevel);
    }
    return found != -1 && list.ItemAt(found)->Level() == columnLevel;
}

} // namespace orlith
