// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/outline_list_box_item.h"

#include "core/outline/expand_collapse.h"
#include "core/outline/hidden_branch.h"
#include "core/outline/item_arena.h"
#include "core/outline/visible_list.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <utility>

namespace orlith {

// Holds one outline entry with its title, text, level and state, and owns the items hidden beneath
// it. Collapse moves the rows of a branch out of a VisibleList into the hidden array, and Expand
// moves that array back as rows, correcting levels on the way. Rarely needed data sits in a table
// outside the item, found through a flag. Walks over nested hidden items use a stack of their own
// instead of recursion, so deep nesting does not use up the call stack.
COutlineListBoxItem::COutlineListBoxItem(std::string title, int level) : m_strTitle(std::move(title)), m_nLevel(level)
{
}

// A million items cost 40 MB: every byte here is a megabyte of an opened large outline.
static_assert(sizeof(void*) != 8 || sizeof(COutlineListBoxItem) == 40);

// Kept in a table keyed by the item's address, so that an item without this data pays only one
// flag bit. An item must therefore stay at its address while it has an entry.
struct COutlineListBoxItem::Extra {
    std::vector<COutlineListBoxItem*> searchPath;
    std::unique_ptr<StoredForm> pForm;
};

namespace {

// Never destroyed: an item may outlive every static object (KeepItemsUntilExit).
template <typename Extra>
std::unordered_map<const COutlineListBoxItem*, std::unique_ptr<Extra>>& ExtrasTable()
{
    static auto* const table = new std::unordered_map<const COutlineListBoxItem*, std::unique_ptr<Extra>>;
    return *table;
}

} // namespace

COutlineListBoxItem::~COutlineListBoxItem()
{
    // Left to the array's own destructor, each nested level would add another destructor call to
    // the stack.
    if (!m_hiddenItems.empty())
        DestroyItems(std::move(m_hiddenItems));
    if ((m_nFlags & kHasExtra) != 0)
        ExtrasTable<Extra>().erase(this);
}

const COutlineListBoxItem::Extra* COutlineListBoxItem::FindExtra() const
{
    if ((m_nFlags & kHasExtra) == 0)
        return nullptr;
    // The result of find is used unchecked: the flag is set only once the entry is in the table,
    // and the entry goes only with the item.
    return ExtrasTable<Extra>().find(this)->second.get();
}

ItemArena* COutlineListBoxItem::Arena() const
{
    return (m_nFlags & kInArena) != 0 ? ItemArena::OfItem(this) : nullptr;
}

void* COutlineListBoxItem::operator new(std::size_t size)
{
    return ::operator new(size);
}

// Pairs with operator new when a constructor throws: no item exists then, so the destroying form
// below cannot serve.
void COutlineListBoxItem::operator delete(void* block) noexcept
{
    ::operator delete(block);
}

void COutlineListBoxItem::operator delete(COutlineListBoxItem* item, std::destroying_delete_t)
{
    // Read before the destructor runs, because the answer depends on the item's flags and they are
    // gone afterwards.
    ItemArena* arena = item->Arena();
    item->~COutlineListBoxItem();
    if (arena)
        arena->ItemGone(); // the last item of a closed arena frees it
    else
        ::operator delete(item);
}

void DestroyItems(ItemArray items)
{
    // Each item is emptied of its hidden items before it dies, so no destructor ever recurses.
    // A child without hidden items dies at once, needing no room here; this runs while memory
    // is short too, and when there is no room to put a branch aside it is destroyed where it
    // is, as deep as it nests, rather than ending the program from a destructor.
    while (!items.empty()) {
        COutlineListBoxItem::Owned item = std::move(items.back());
        items.pop_back();
        if (!item)
            continue;
        ItemArray children = item->TakeHiddenItems();
        for (auto& child : children) {
            if (!child || !child->HasHiddenItems()) {
                child.reset();
                continue;
            }
            try {
                items.push_back(std::move(child));
            } catch (const std::bad_alloc&) {
                child.reset();
            }
        }
    }
}

void KeepItemsUntilExit(ItemArray items)
{
    // Never destroyed: a static object would be destroyed at exit, item by item.
    static auto* const kept = new std::vector<ItemArray>;
    try {
        // The vector makes room before it moves the argument in, so after a failure the items are
        // still here to be destroyed.
        kept->push_back(std::move(items));
    } catch (const std::bad_alloc&) {
        DestroyItems(std::move(items));
    }
}

// Copies the item and all it hides, pairing each source with its copy on a stack. Empty slots are
// dropped, so three slots with one empty give two items. The search path and the stored form are
// not copied.
COutlineListBoxItem::Owned COutlineListBoxItem::Clone() const
{
    auto copyFields = [](const COutlineListBoxItem& source) {
        auto copy = std::make_unique<COutlineListBoxItem>(source.m_strTitle, source.m_nLevel);
        copy->m_strText = source.m_strText;
        copy->m_nState = source.m_nState;
        return copy;
    };
    Owned root = copyFields(*this);
    std::vector<std::pair<const COutlineListBoxItem*, COutlineListBoxItem*>> pending{{this, root.get()}};
    while (!pending.empty()) {
        auto [source, copy] = pending.back();
        pending.pop_back();
        copy->m_hiddenItems.reserve(source->m_hiddenItems.size());
        for (const auto& child : source->m_hiddenItems) {
            if (!child)
                continue;
            copy->m_hiddenItems.push_back(copyFields(*child));
            // The raw pointers stay good while the array fills, since it holds owners and the
            // items themselves do not move.
            pending.emplace_back(child.get(), copy->m_hiddenItems.back().get());
        }
    }
    return root;
}

bool COutlineListBoxItem::SetText(std::string_view text)
{
    // Equal text returns early, which also leaves a view into the arena as it is instead of making
    // a heap copy.
    if (text == m_strText.View())
        return false;
    m_strText = text;
    return true;
}

void COutlineListBoxItem::SetHiddenItems(ItemArray items)
{
    // The new items are in place before the old ones are destroyed.
    ItemArray old = std::exchange(m_hiddenItems, std::move(items));
    if (!old.empty())
        DestroyItems(std::move(old));
}

ItemArray COutlineListBoxItem::TakeHiddenItems()
{
    ItemArray taken = std::move(m_hiddenItems);
    m_hiddenItems.clear();
    return taken;
}

COutlineListBoxItem::Extra& COutlineListBoxItem::ExtraToFill()
{
    auto& table = ExtrasTable<Extra>();
    if ((m_nFlags & kHasExtra) != 0)
        return *table.find(this)->second;
    auto extra = std::make_unique<Extra>();
    // The reference outlives the move below: only the owner changes hands, not the Extra on the
    // heap.
    Extra& made = *extra;
    table.emplace(this, std::move(extra)); // on failure the item stays without
    // Set last, because FindExtra trusts the flag and would otherwise look up an entry that failed
    // to be added.
    m_nFlags |= kHasExtra;
    return made;
}

const StoredForm* COutlineListBoxItem::StoredFormOrNull() const
{
    const Extra* extra = FindExtra();
    return extra ? extra->pForm.get() : nullptr;
}

const std::vector<COutlineListBoxItem*>& COutlineListBoxItem::SearchPath() const
{
    static const std::vector<COutlineListBoxItem*> kNone;
    const Extra* extra = FindExtra();
    return extra ? extra->searchPath : kNone;
}

void COutlineListBoxItem::SetSearchPath(std::vector<COutlineListBoxItem*> path)
{
    // Clearing a path that was never set must not create a table entry.
    if (path.empty() && (m_nFlags & kHasExtra) == 0)
        return;
    ExtraToFill().searchPath = std::move(path);
}

StoredForm& COutlineListBoxItem::StoredFormToFill()
{
    Extra& extra = ExtraToFill();
    if (!extra.pForm)
        extra.pForm = std::make_unique<StoredForm>();
    return *extra.pForm;
}

void COutlineListBoxItem::SetStoredForm(StoredForm form)
{
    // Allocated first, so that running out of memory leaves the former stored form in place.
    auto made = std::make_unique<StoredForm>(std::move(form));
    ExtraToFill().pForm = std::move(made);
}

// Moves this item's level alone; its hidden items keep theirs until TakeHiddenForExpand realigns
// them. The sum is made in 64 bits and then clamped, so level 1 shifted by -3 gives 0 and a large
// sum stops at INT32_MAX.
void COutlineListBoxItem::ShiftLevel(int delta)
{
    const long long shifted = static_cast<long long>(m_nLevel) + delta;
    m_nLevel = shifted < 0 ? 0 : static_cast<int>(std::min<long long>(shifted, INT32_MAX));
}

void COutlineListBoxItem::SetDepth(int depth)
{
    // Sets levels afresh whatever they were: with depth 2, the children get 3 and their children
    // 4.
    std::vector<std::pair<COutlineListBoxItem*, int>> pending{{this, depth}};
    while (!pending.empty()) {
        auto [item, itemDepth] = pending.back();
        pending.pop_back();
        item->m_nLevel = itemDepth;
        for (const auto& child : item->m_hiddenItems)
            if (child)
                pending.emplace_back(child.get(), itemDepth + 1);
    }
}

void COutlineListBoxItem::Collapse(VisibleList& list, int row)
{
    if (row < 0 || State() != ItemState::Expanded || list.ItemAt(row) != this)
        return;
    const int end = list.BranchEnd(row);
    const VisibleList::ViewChange change(list, row, end - row, false);
    // Every allocation comes before the first row moves, so running out of memory changes nothing;
    // the result has room for the items this one already hides, so CollapseOnto needs none.
    PreparedCollapse collapse(list.Rows(), static_cast<std::size_t>(row + 1), static_cast<std::size_t>(end),
                              m_hiddenItems.size());
    // The item's own row stays: with row 4 and end 9, the four rows from 5 to 8 are removed.
    ItemArray run = list.RemoveRange(row + 1, end - row - 1);
    CollapseOnto(collapse.Apply(run));
}

void COutlineListBoxItem::CollapseOnto(ItemArray descendants)
{
    SetState(ItemState::Collapsed);
    // With no rows to take in, the items already hidden stay as they are.
    if (descendants.empty())
        return;
    const auto firstHidden = std::find_if(m_hiddenItems.begin(), m_hiddenItems.end(),
                                          [](const Owned& item) { return item != nullptr; });
    if (firstHidden != m_hiddenItems.end()) {
        // Brings items that were already hidden to the level of the new ones: with a first
        // descendant at 2 and a first hidden item at 5, delta is -3. The new ones come first in
        // the joined array.
        const int delta = descendants.front()->m_nLevel - (*firstHidden)->m_nLevel;
        descendants.reserve(descendants.size() + m_hiddenItems.size());
        for (auto& item : m_hiddenItems) {
            if (item)
                item->ShiftLevel(delta);
            descendants.push_back(std::move(item));
        }
    } else {
        // Only empty slots: they stay, as the file stored them.
        for (auto& item : m_hiddenItems)
            descendants.push_back(std::move(item));
    }
    m_hiddenItems = std::move(descendants);
}

void COutlineListBoxItem::Expand(VisibleList& list, int row)
{
    if (State() != ItemState::Collapsed)
        return;
    const VisibleList::ViewChange change(list, row, 1, false);
    // Empty slots are counted too, so this may reserve more than is needed, never less.
    list.ReserveRows(m_hiddenItems.size()); // the insert below then cannot fail
    list.InsertRange(row + 1, TakeHiddenForExpand());
}

ItemArray COutlineListBoxItem::TakeHiddenForExpand()
{
    if (State() != ItemState::Collapsed)
        return {};
    int offset = 0;
    // Puts the first child one level below this item: at level 2 with a first child at 0, the
    // offset is 3. The others shift equally and keep their differences. An empty first slot leaves
    // the levels alone.
    if (!m_hiddenItems.empty() && m_hiddenItems.front())
        offset = m_nLevel - m_hiddenItems.front()->m_nLevel + 1;
    // The hidden array itself is handed over, so this never needs memory.
    ItemArray children = std::move(m_hiddenItems);
    m_hiddenItems.clear();
    children.EraseNulls();
    for (auto& child : children)
        child->ShiftLevel(offset);
    SetState(ItemState::Expanded);
    return children;
}

// Sorts the hidden items at each depth, keeping equal titles in their order. `changed` is only
// ever set to true, so one flag can gather the result of several calls.
void COutlineListBoxItem::SortHidden(bool& changed, const TitleLess& less)
{
    auto byTitle = [&less](const Owned& a, const Owned& b) {
        if (!a || !b)
            return a && !b; // empty slots sort last
        return less(a->m_strTitle, b->m_strTitle);
    };
    std::vector<COutlineListBoxItem*> pending{this};
    while (!pending.empty()) {
        COutlineListBoxItem* item = pending.back();
        pending.pop_back();
        auto& hidden = item->m_hiddenItems;
        // Tested first so that `changed` reports a real reordering and not merely a sort.
        if (!std::is_sorted(hidden.begin(), hidden.end(), byTitle)) {
            std::stable_sort(hidden.begin(), hidden.end(), byTitle);
            changed = true;
        }
        for (const auto& child : hidden)
            if (child)
                pending.push_back(child.get());
    }
}

std::int64_t COutlineListBoxItem::CountSubtree() const
{
    std::int64_t count = 1;
    ForEachHiddenItem(*this, [&count](const COutlineListBoxItem&, std::size_t) { ++count; });
    return count;
}

COutlineListBoxItem* COutlineListBoxItem::GetHiddenItem(int i) const
{
    // Null can also mean an empty slot within range, so it does not mark the end of the array.
    if (i < 0 || static_cast<size_t>(i) >= m_hiddenItems.size())
        return nullptr;
    return m_hiddenItems[static_cast<size_t>(i)].get();
}

COutlineListBoxItem* COutlineListBoxItem::GetSearchPathItem(int i) const
{
    const std::vector<COutlineListBoxItem*>& path = SearchPath();
    if (i < 0 || static_cast<size_t>(i) >= path.size())
        return nullptr;
    return path[static_cast<size_t>(i)];
}

} // namespace orlith
