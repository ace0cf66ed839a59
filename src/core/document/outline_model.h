// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/visible_list.h"
#include "core/search/search_results.h"

namespace orlith {

/// What becomes of the items when the outline is emptied.
enum class ItemDisposal {
    Destroy,
    /// Left to the end of the process (KeepItemsUntilExit), which frees them all at once.
    KeepUntilExit,
};

/// The document's outline: the rows of the outline pane with their view state, and the results
/// of the last search over them. The document owns it; the outline pane shows its rows and the
/// commands are given it by reference, so the outline exists whether or not a pane does.
class OutlineModel {
public:
    VisibleList& GetVisibleList() { return m_list; }
    const VisibleList& GetVisibleList() const { return m_list; }
    /// The results of the last search over this outline, its query and the result last gone to.
    SearchSession& GetSearchSession() { return m_search; }
    const SearchSession& GetSearchSession() const { return m_search; }

    /// Empties the outline. The search results go first, as they point to the items.
    void Clear(ItemDisposal disposal);

private:
    VisibleList m_list;
    SearchSession m_search;
};

} // namespace orlith
