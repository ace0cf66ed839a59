// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/search/search_query.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace orlith {

class COutlineListBoxItem;

/// The items found by the last search, in outline order. The items are not owned: the editor
/// takes every item it removes from the outline out of this list before the item goes.
///
/// Removal is cheap even when a command removes many found items one after another: a removed
/// entry is only blanked and its position found through an index built on the first removal;
/// the entries are closed up the next time the list is read.
class SearchResults {
public:
    using Item = COutlineListBoxItem;

    void Clear();
    /// Only RunSearch fills the list, and it finds every item at most once.
    void Append(Item* item);

    bool IsEmpty() const { return Size() == 0; }
    std::size_t Size() const;
    /// The entry at `index`, or null when the index is outside the list.
    Item* At(std::int64_t index) const;
    const std::vector<Item*>& Items() const;
    /// The index of the item, or -1.
    std::int64_t IndexOf(const Item* item) const;

    /// Removes the item and each of its hidden descendants from the list; later entries move up.
    void Remove(const Item* item);

private:
    void RemoveOne(const Item* item);
    void Compact() const;

    mutable std::vector<Item*> m_items;
    mutable std::size_t m_nBlanks = 0;
    mutable std::unordered_map<const Item*, std::size_t> m_index;
};

/// What the search commands carry from one command to the next for the whole run of the program.
struct SearchSession {
    SearchResults m_results;
    /// The query of the last search, also of one that found nothing; the word commands use it.
    SearchQuery m_lastQuery;
    /// The result last gone to. Not reset when the list is emptied or shortened.
    std::int64_t m_nCurrentResult = 0;
};

} // namespace orlith
