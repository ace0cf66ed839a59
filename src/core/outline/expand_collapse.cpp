#include "core/outline/expand_collapse.h"

#include <algorithm>
#include <utility>

namespace orlith {

using Owned = COutlineListBoxItem::Owned;

std::vector<Owned> CollapseRun(std::vector<Owned> run)
{
    // Walking upwards, `below` holds the rows under the current one, nearest last; collapsing a
    // row takes from it exactly the rows a collapse in place would remove.
    std::vector<Owned> below;
    below.reserve(run.size());
    for (auto it = run.rbegin(); it != run.rend(); ++it) {
        Owned item = std::move(*it);
        if (item->m_nState == COutlineListBoxItem::stateExpanded) {
            std::vector<Owned> hidden;
            while (!below.empty() && below.back()->m_nLevel > item->m_nLevel) {
                hidden.push_back(std::move(below.back()));
                below.pop_back();
            }
            item->CollapseOnto(std::move(hidden));
        }
        below.push_back(std::move(item));
    }
    std::reverse(below.begin(), below.end());
    return below;
}

namespace {

// Appends `item` and, depth first, everything its expansion brings back, as expanding each
// collapsed row in turn from the top would.
void AppendExpanded(Owned item, std::vector<Owned>& out)
{
    std::vector<Owned> pending; // next to visit last
    pending.push_back(std::move(item));
    while (!pending.empty()) {
        Owned current = std::move(pending.back());
        pending.pop_back();
        std::vector<Owned> children = current->TakeHiddenForExpand();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(std::move(*child));
        out.push_back(std::move(current));
    }
}

} // namespace

void ExpandAll(VisibleList& list)
{
    const int top = list.GetTopRow();
    std::vector<Owned> rows = list.RemoveAll();
    std::vector<Owned> expanded;
    expanded.reserve(rows.size());
    for (auto& row : rows)
        AppendExpanded(std::move(row), expanded);
    list.ReplaceRows(std::move(expanded));
    list.SetTopRow(top);
    list.SelectOnly(0);
}

void CollapseAll(VisibleList& list)
{
    const int top = list.GetTopRow();
    list.ReplaceRows(CollapseRun(list.RemoveAll()));
    list.SetTopRow(top);
    list.SelectOnly(0);
}

void ToggleSelected(VisibleList& list)
{
    const int row = list.SelectedIndex();
    COutlineListBoxItem* item = list.ItemAt(row);
    if (!item)
        return;
    if (item->m_nState == COutlineListBoxItem::stateCollapsed)
        item->Expand(list, row);
    else if (item->m_nState == COutlineListBoxItem::stateExpanded)
        item->Collapse(list, row);
}

void ClearOutline(VisibleList& list)
{
    DestroyItems(list.RemoveAll());
}

bool CanExpandSelected(const VisibleList& list)
{
    const COutlineListBoxItem* item = list.SelectedItem();
    return item && item->m_nState == COutlineListBoxItem::stateCollapsed;
}

bool CanCollapseSelected(const VisibleList& list)
{
    const COutlineListBoxItem* item = list.SelectedItem();
    return item && item->m_nState == COutlineListBoxItem::stateExpanded;
}

void ExpandSelected(VisibleList& list)
{
    if (CanExpandSelected(list))
        list.SelectedItem()->Expand(list, list.SelectedIndex());
}

void CollapseSelected(VisibleList& list)
{
    if (CanCollapseSelected(list))
        list.SelectedItem()->Collapse(list, list.SelectedIndex());
}

} // namespace orlith
