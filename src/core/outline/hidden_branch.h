// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace orlith {

/// Calls `visit(hidden, depth)` for every item of `item`'s hidden branch in outline order, each
/// item before the items it hides; `depth` is 1 for the items `item` hides itself, 2 for theirs,
/// and so on. The empty slots a file may store are passed over; `item` itself is not visited. The
/// walk keeps its own stack, so nesting depth costs heap, never stack. A `visit` that returns a
/// bool ends the walk when it returns false. `Item` is `COutlineListBoxItem` or
/// `const COutlineListBoxItem`.
template <typename Item, typename Visit>
requires std::same_as<std::remove_const_t<Item>, COutlineListBoxItem>
void ForEachHiddenItem(Item& item, Visit&& visit)
{
    if (item.HiddenItems().empty())
        return;
    std::vector<std::pair<Item*, std::size_t>> stack{{&item, 0}};
    while (!stack.empty()) {
        auto& [owner, next] = stack.back();
        if (next >= owner->HiddenItems().size()) {
            stack.pop_back();
            continue;
        }
        Item* hidden = owner->HiddenItems()[next++].get();
        if (hidden == nullptr) // an empty slot a file stored
            continue;
        if constexpr (std::is_same_v<decltype(visit(*hidden, stack.size())), bool>) {
            if (!visit(*hidden, stack.size()))
                return;
        } else {
            visit(*hidden, stack.size());
        }
        if (hidden->HasHiddenItems())
            stack.emplace_back(hidden, 0);
    }
}

} // namespace orlith
