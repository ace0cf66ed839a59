// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/expand_collapse.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace orlith {

using Owned = COutlineListBoxItem::Owned;

std::size_t CountAllItems(const ItemArray& rows)
{
    std::size_t count = 0;
    std::vector<const COutlineListBoxItem*> pending;
    for (const auto& row : rows) {
        ++count;
        if (row->HiddenItems().empty())
            continue;
        pending.push_back(row.get());
        while (!pending.empty()) {
            const COutlineListBoxItem* item = pending.back();
            pending.pop_back();
            for (const auto& child : item->HiddenItems()) {
                if (!child)
                    continue;
                ++count;
                if (child->HasHiddenItems())
                    pending.push_back(child.get());
            }
        }
    }
    return count;
}

ItemArray CollapseRun(ItemArray run)
{
    PreparedCollapse collapse(run, 0, run.size());
    return collapse.Apply(run);
}

PreparedCollapse::PreparedCollapse(const ItemArray& rows, std::size_t first, std::size_t last, std::size_t keptByOwner)
{
    // Each item is looked at once, here; Apply then reads the levels from this table and touches
    // only the expanded items. An expanded item whose empty hidden array still has the room it
    // had before its expansion takes its rows back there, needing no memory at all; one that
    // still hides items (a file may store such an item) gets an array with room for its rows
    // and those items, which CollapseOnto keeps after them.
    const std::size_t count = last - first;
    m_rows.reserve(count);
    for (std::size_t i = first; i < last; ++i) {
        const COutlineListBoxItem& item = *rows[i];
        RowInfo row{item.Level(), item.State() == ItemState::Expanded, false, 0, 0};
        if (row.expanded) {
            row.kept = item.HiddenItems().size();
            row.room = item.HiddenItems().capacity();
        }
        m_rows.push_back(row);
    }
    // The walk Apply makes, on levels only: how many rows each expanded row will take.
    m_belowLevels.reserve(count);
    for (std::size_t i = count; i-- > 0;) {
        RowInfo& row = m_rows[i];
        if (row.expanded) {
            std::size_t taken = 0;
            while (!m_belowLevels.empty() && m_belowLevels.back() > row.level) {
                m_belowLevels.pop_back();
                ++taken;
            }
            // Taking nothing leaves the hidden items as they are, which needs no room either.
            row.inPlace = taken == 0 || (row.kept == 0 && taken <= row.room);
            if (!row.inPlace)
                m_hidden.emplace_back().reserve(taken + row.kept);
        }
        m_belowLevels.push_back(row.level);
    }
    m_belowLevels.clear();
    m_result.reserve(count + keptByOwner);
}

ItemArray PreparedCollapse::Apply(ItemArray& run) noexcept
{
    // Walking upwards, `below` holds the rows under the current one, nearest last, with their
    // levels alongside; collapsing a row takes from it exactly the rows a collapse in place would
    // remove, and CollapseOnto puts what the row already hid after them. Every push fits the
    // room taken beforehand.
    ItemArray& below = m_result;
    std::size_t next = 0;
    for (std::size_t i = run.size(); i-- > 0;) {
        const RowInfo row = m_rows[i];
        if (row.expanded) {
            COutlineListBoxItem& item = *run[i];
            ItemArray descendants;
            if (!row.inPlace)
                descendants = std::move(m_hidden[next++]);
            else if (row.kept == 0)
                descendants = item.TakeHiddenItems(); // its own empty array, with the room
            while (!m_belowLevels.empty() && m_belowLevels.back() > row.level) {
                descendants.push_back(std::move(below.back()));
                below.pop_back();
                m_belowLevels.pop_back();
            }
            item.CollapseOnto(std::move(descendants));
        }
        below.push_back(std::move(run[i]));
        m_belowLevels.push_back(row.level);
    }
    run.clear();
    std::reverse(below.begin(), below.end());
    return std::move(m_result);
}

namespace {

// Appends `item` and, depth first, everything its expansion brings back, as expanding each
// collapsed row in turn from the top would. `pending` has room for every item.
void AppendExpanded(Owned item, ItemArray& out, ItemArray& pending)
{
    pending.push_back(std::move(item)); // next to visit last
    while (!pending.empty()) {
        Owned current = std::move(pending.back());
        pending.pop_back();
        ItemArray children = current->TakeHiddenForExpand();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(std::move(*child));
        // The emptied array goes back to its item: its next collapse refills it without memory.
        // (An item that was not collapsed keeps whatever it holds.)
        if (!current->HasHiddenItems()) {
            children.clear();
            current->SetHiddenItems(std::move(children));
        }
        out.push_back(std::move(current));
    }
}

} // namespace

void ExpandAll(VisibleList& list)
{
    const VisibleList::ViewChange change(list, 0, list.GetCount(), true);
    // All the room first: once the rows are out of the list nothing may fail.
    const std::size_t total = CountAllItems(list.Rows());
    ItemArray expanded;
    expanded.reserve(total);
    ItemArray pending;
    pending.reserve(total);
    list.ReserveForReplace(total);
    const int top = list.GetTopRow();
    ItemArray rows = list.RemoveAll();
    for (auto& row : rows)
        AppendExpanded(std::move(row), expanded, pending);
    list.ReplaceRows(std::move(expanded));
    list.SetTopRow(top);
    list.SelectOnly(0);
}

void CollapseAll(VisibleList& list)
{
    const VisibleList::ViewChange change(list, 0, list.GetCount(), false);
    PreparedCollapse collapse(list.Rows(), 0, list.Rows().size());
    const int top = list.GetTopRow();
    ItemArray rows = list.RemoveAll();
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
    if (item->State() == ItemState::Collapsed)
        item->Expand(list, row);
    else if (item->State() == ItemState::Expanded)
        item->Collapse(list, row);
}

void ClearOutline(VisibleList& list)
{
    DestroyItems(list.RemoveAll());
}

bool CanExpandSelected(const VisibleList& list)
{
    const COutlineListBoxItem* item = list.SelectedItem();
    return item && item->State() == ItemState::Collapsed;
}

bool CanCollapseSelected(const VisibleList& list)
{
    const COutlineListBoxItem* item = list.SelectedItem();
    return item && item->State() == ItemState::Expanded;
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
