#pragma once

#include "core/outline/visible_list.h"

#include <vector>

namespace orlith {

/// Collapses, from the last row up, every expanded row of `run`, each taking the rows after it
/// whose level is greater. Returns what remains: the same as collapsing each row in place, in
/// one pass. Used by Collapse on one item and by Collapse All on the whole list.
std::vector<COutlineListBoxItem::Owned> CollapseRun(std::vector<COutlineListBoxItem::Owned> run);

/// Expands every collapsed row and, in turn, every collapsed item it brings back, then selects
/// row 0. Rebuilds the rows once. The caller stores pending text and manages the pane.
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
