#include "model/expand_collapse.h"

#include <algorithm>
#include <utility>

namespace orlith {

using Owned = COutlineListBoxItem::Owned;

std::vector<Owned> CollapseRun(std::vector<Owned> run)
{
    PreparedCollapse collapse(run, 0, run.size());
    return collapse.Apply(run);
}

PreparedCollapse::PreparedCollapse(const std::vector<Owned>& rows, std::size_t first, std::size_t last)
{
    // The walk Apply makes, on levels only: how many rows each expanded row will take.
    std::vector<int> belowLevels;
    belowLevels.reserve(last - first);
    std::size_t stale = 0;
    for (std::size_t i = last; i-- > first;) {
        const COutlineListBoxItem& item = *rows[i];
        if (item.m_nState == COutlineListBoxItem::stateExpanded) {
            std::size_t taken = 0;
            while (!belowLevels.empty() && belowLevels.back() > item.m_nLevel) {
                belowLevels.pop_back();
                ++taken;
            }
            m_hidden.emplace_back().reserve(taken);
            if (!item.m_hiddenItems.empty())
                ++stale;
        }
        belowLevels.push_back(item.m_nLevel);
    }
    m_stale.reserve(stale);
    m_result.reserve(last - first);
}

std::vector<Owned> PreparedCollapse::Apply(std::vector<Owned>& run) noexcept
{
    // Walking upwards, `below` holds the rows under the current one, nearest last; collapsing a
    // row takes from it exactly the rows a collapse in place would remove. Every push fits the
    // room taken beforehand.
    std::vector<Owned>& below = m_result;
    std::size_t next = 0;
    for (auto it = run.rbegin(); it != run.rend(); ++it) {
        Owned item = std::move(*it);
        if (item->m_nState == COutlineListBoxItem::stateExpanded) {
            std::vector<Owned>& hidden = m_hidden[next++];
            while (!below.empty() && below.back()->m_nLevel > item->m_nLevel) {
                hidden.push_back(std::move(below.back()));
                below.pop_back();
            }
            if (!item->m_hiddenItems.empty())
                m_stale.push_back(std::move(item->m_hiddenItems));
            item->m_hiddenItems = std::move(hidden);
            item->m_nState = COutlineListBoxItem::stateCollapsed;
        }
        below.push_back(std::move(item));
    }
    run.clear();
    std::reverse(below.begin(), below.end());
    return std::move(m_result);
}

namespace {

// Appends `item` and, depth first, everything its expansion brings back, as expanding each
// collapsed row in turn from the top would. `pending` has room for every item.
void AppendExpanded(Owned item, std::vector<Owned>& out, std::vector<Owned>& pending)
{
    pending.push_back(std::move(item)); // next to visit last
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
    // All the room first: once the rows are out of the list nothing may fail.
    const auto total = static_cast<std::size_t>(list.TotalItemCount());
    std::vector<Owned> expanded;
    expanded.reserve(total);
    std::vector<Owned> pending;
    pending.reserve(total);
    list.ReserveRows(total - static_cast<std::size_t>(list.GetCount()));
    const int top = list.GetTopRow();
    std::vector<Owned> rows = list.RemoveAll();
    for (auto& row : rows)
        AppendExpanded(std::move(row), expanded, pending);
    list.ReplaceRows(std::move(expanded));
    list.SetTopRow(top);
    list.SelectOnly(0);
}

void CollapseAll(VisibleList& list)
{
    PreparedCollapse collapse(list.Rows(), 0, list.Rows().size());
    const int top = list.GetTopRow();
    std::vector<Owned> rows = list.RemoveAll();
    list.ReplaceRows(collapse.Apply(rows));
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
