// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/outline_model.h"

#include "core/outline/expand_collapse.h"
#include "core/outline/outline_list_box_item.h"

namespace orlith {

// Empties the outline and its search results; the disposal only decides whether the removed items
// are destroyed now or left until exit.
void OutlineModel::Clear(ItemDisposal disposal)
{
    m_search.m_results.Clear();
    if (disposal == ItemDisposal::KeepUntilExit)
        KeepItemsUntilExit(m_list.RemoveAll());
    else
        ClearOutline(m_list);
}

} // namespace orlith
