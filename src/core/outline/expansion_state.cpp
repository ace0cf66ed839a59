// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/expansion_state.h"

#include "core/outline/expand_collapse.h"

#include <algorithm>
#include <iterator>

namespace orlith {

namespace {

bool HasBranch(const ItemArray& rows, std::size_t row)
{
    // Outline order puts a row's descendants right after it, so the next row alone decides; the
    // last row has none.
    return row + 1 < rows.size() && rows[row + 1]->Level() > rows[row]->Level();
}

} // namespace

std::vector<std::size_t> OpenBranchLines(const ItemArray& rows)
{
    std::vector<std::size_t> lines;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row] && rows[row]->State() == ItemState::Expanded && HasBranch(rows, row))
            lines.push_back(row);
    }
    return lines;
}

bool HasBranches(const ItemArray& rows)
{
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // A closed branch has no deeper row after it, so only its hidden items reveal it.
        if (rows[row] && (HasBranch(rows, row) || rows[row]->HasHiddenItems()))
            return true;
    }
    return false;
}

ItemArray CloseBranchesNotListed(ItemArray allOpen, std::span<const std::size_t> openLines)
{
    // binary_search needs sorted input, and the lines may come in any order.
    std::vector<std::size_t> open(openLines.begin(), openLines.end());
    std::sort(open.begin(), open.end());
    ItemArray shown;
    std::size_t line = 0;
    for (std::size_t row = 0; row < allOpen.size(); ++line) {
        COutlineListBoxItem::Owned item = std::move(allOpen[row]);
        const bool branch = row + 1 < allOpen.size() && allOpen[row + 1]->Level() > item->Level();
        if (!branch || std::binary_search(open.begin(), open.end(), line)) {
            if (branch)
                item->SetState(ItemState::Expanded);
            shown.push_back(std::move(item));
            ++row;
            continue;
        }
        std::size_t end = row + 1;
        while (end < allOpen.size() && allOpen[end]->Level() > item->Level())
            ++end;
        ItemArray run(std::make_move_iterator(allOpen.begin() + static_cast<std::ptrdiff_t>(row + 1)),
                      std::make_move_iterator(allOpen.begin() + static_cast<std::ptrdiff_t>(end)));
        // CollapseRun folds only rows whose state is Expanded, so inner branches must arrive in
        // that state to keep their own descendants.
        item->CollapseOnto(CollapseRun(std::move(run)));
        shown.push_back(std::move(item));
        row = end;
    }
    return shown;
}

} // namespace orlith
