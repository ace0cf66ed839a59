// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/visible_list.h"

#include <cstddef>
#include <vector>

namespace orlith {

/// Every item of the rows, hidden ones included: the rows they would fill all expanded. One walk
/// with one stack, for the bound a command reserves before it takes the rows out.
std::size_t CountAllItems(const ItemArray& rows);

/// Collapses, from the last row up, every expanded row of `run`, each taking the rows after it
/// whose level is greater. Returns what remains: the same as collapsing each row in place, in
/// one pass. Used by Collapse on one item and by Collapse All on the whole list.
ItemArray CollapseRun(ItemArray run);

/// CollapseRun in two steps, for callers that must lose nothing when memory runs out: the
/// constructor takes all the memory the collapse of rows[first, last) needs, throwing
/// std::bad_alloc with nothing changed when there is none; Apply then cannot fail. Each row
/// collapses through CollapseOnto, so items an expanded row already hid follow its descendants.
/// `keptByOwner` is how many items the item the rows collapse onto already hides: the result has
/// room for them too, so that the owner's CollapseOnto with it needs no memory either.
class PreparedCollapse {
public:
    using Owned = COutlineListBoxItem::Owned;

    PreparedCollapse(const ItemArray& rows, std::size_t first, std::size_t last, std::size_t keptByOwner = 0);
    /// Collapses `run`, which holds the prepared rows, unchanged, in order, and returns what
    /// remains; `run` is left empty. Call once.
    ItemArray Apply(ItemArray& run) noexcept;

private:
    struct RowInfo {
        int level;
        bool expanded;
        bool inPlace;     ///< an expanded row that needs no new array: it takes no rows, or its own
                          ///< empty hidden array has room for them
        std::size_t kept; ///< the items an expanded row already hides
        std::size_t room; ///< its hidden array's room
    };
    std::vector<RowInfo> m_rows;     ///< the prepared rows, in order
    std::vector<int> m_belowLevels;  ///< Apply's stack of levels
    std::vector<ItemArray> m_hidden; ///< one per expanded row not in place, bottom-most first
    ItemArray m_result;
};

/// Expands every collapsed row and, in turn, every collapsed item it brings back, then selects
/// row 0. Rebuilds the rows once. The caller stores pending text and manages the pane.
/// When memory runs out it throws std::bad_alloc with the list as it was, as does every other
/// function here that changes rows.
void ExpandAll(VisibleList& list);
/// Collapses every expanded row so only the top-level rows remain, then selects row 0.
void CollapseAll(VisibleList& list);
/// Expands the single selected row when collapsed, collapses it when expanded.
void ToggleSelected(VisibleList& list);
/// Destroys every row's item with its hidden branch.
void ClearOutline(VisibleList& list);

/// Enabled rules of the Expand and Collapse commands.
bool CanExpandSelected(const VisibleList& list);
bool CanCollapseSelected(const VisibleList& list);
void ExpandSelected(VisibleList& list);
void CollapseSelected(VisibleList& list);

} // namespace orlith
