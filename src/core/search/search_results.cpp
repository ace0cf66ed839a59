// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/search_results.h"

#include "core/outline/hidden_branch.h"
#include "core/outline/outline_list_box_item.h"

#include <algorithm>

namespace orlith {

namespace {
// Below this size a linear scan costs less than building the index.
constexpr std::size_t kIndexThreshold = 64;
} // namespace

// Holds the found items in a vector and closes it up lazily: removal from a long list leaves null
// blanks, which Size subtracts. Append, At, Items and IndexOf call Compact first, so they work on
// a list without blanks. The index maps items to their positions and holds good only until entries
// move.
void SearchResults::Clear()
{
    m_items.clear();
    m_nBlanks = 0;
    m_index.clear();
}

void SearchResults::Append(Item* item)
{
    Compact();
    m_items.push_back(item);
    // An empty index means it is not built. Adding to it here would make RemoveOne take it for
    // complete and miss the earlier items.
    if (!m_index.empty())
        m_index.emplace(item, m_items.size() - 1);
}

std::size_t SearchResults::Size() const
{
    return m_items.size() - m_nBlanks;
}

SearchResults::Item* SearchResults::At(std::int64_t index) const
{
    Compact();
    if (index < 0 || static_cast<std::size_t>(index) >= m_items.size())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)];
}

// A reference kept across Remove can show null entries until the next call that compacts.
const std::vector<SearchResults::Item*>& SearchResults::Items() const
{
    Compact();
    return m_items;
}

std::int64_t SearchResults::IndexOf(const Item* item) const
{
    Compact();
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<std::int64_t>(it - m_items.begin());
}

void SearchResults::Remove(const Item* item)
{
    if (item == nullptr || Size() == 0)
        return;
    RemoveOne(item);
    ForEachHiddenItem(*item, [this](const Item& hidden, std::size_t) {
        if (Size() != 0)
            RemoveOne(&hidden);
    });
}

void SearchResults::RemoveOne(const Item* item)
{
    // The size counts blanks, so a list of 64 with 10 blanked stays on the index path.
    if (m_items.size() < kIndexThreshold) {
        Compact();
        const auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it != m_items.end())
            m_items.erase(it);
        return;
    }
    if (m_index.empty()) {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i])
                m_index.emplace(m_items[i], i);
        }
    }
    const auto found = m_index.find(item);
    if (found == m_index.end())
        return;
    // Blanking instead of erasing keeps the indexed positions of the other items right.
    m_items[found->second] = nullptr;
    ++m_nBlanks;
    m_index.erase(found);
}

void SearchResults::Compact() const
{
    if (m_nBlanks == 0)
        return;
    std::erase(m_items, nullptr);
    m_nBlanks = 0;
    // Entries behind a closed gap have moved, so the old positions no longer hold.
    m_index.clear();
}

} // namespace orlith
