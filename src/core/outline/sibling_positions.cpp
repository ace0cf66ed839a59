// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/sibling_positions.h"

#include "core/outline/visible_list.h"

#include <new>
#include <utility>

namespace orlith {

SiblingPositions::Position SiblingPositions::Of(const VisibleList& list, int row)
{
    if (m_pBuiltFrom != &list || m_nBuiltRevision != list.Revision() || m_nRows != list.GetCount())
        Build(list);
    if (row < 0 || row >= m_nRows || m_index.empty())
        return {};
    const auto at = static_cast<size_t>(row);
    return {m_index[at], m_groupSize[static_cast<size_t>(m_group[at])]};
}

void SiblingPositions::Build(const VisibleList& list)
{
    m_pBuiltFrom = &list;
    m_nBuiltRevision = list.Revision();
    m_nRows = list.GetCount();
    ++m_nBuilds;
    m_index.clear();
    m_group.clear();
    m_groupSize.clear();
    try {
        const auto rows = static_cast<size_t>(m_nRows);
        m_index.resize(rows);
        m_group.resize(rows);
        m_groupSize.reserve(rows);
        // The groups still open above the row being read, shallowest first: a row closes every
        // group deeper than itself, joins the one at its own level or opens one below its parent.
        // Levels are whatever a file stored, so a row may sit several levels below the row above.
        std::vector<std::pair<int, int>> open; // level, group
        for (size_t r = 0; r < rows; ++r) {
            const int level = list.Rows()[r]->Level();
            while (!open.empty() && open.back().first > level)
                open.pop_back();
            if (open.empty() || open.back().first < level) {
                open.emplace_back(level, static_cast<int>(m_groupSize.size()));
                m_groupSize.push_back(0);
            }
            const int group = open.back().second;
            m_group[r] = group;
            m_index[r] = ++m_groupSize[static_cast<size_t>(group)];
        }
    } catch (const std::bad_alloc&) {
        // Positions are a courtesy to the screen reader: without memory for them none is told.
        m_index = {};
        m_group = {};
        m_groupSize = {};
    }
}

} // namespace orlith
