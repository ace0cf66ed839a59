// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/item_array.h"
#include "core/outline/item_string.h"
#include "core/outline/stored_form.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

class ItemArena;
class VisibleList;

/// An item's expand/collapse state. An item holds whatever 0..65535 its file stored; these are
/// the three values that mean something, and any other reads as none of them (State() compares
/// equal to no enumerator) and is written back as it was read.
enum class ItemState : std::uint16_t {
    Collapsed = 0,
    Expanded = 1,
    Leaf = 2,
};

/// One node of the outline: a title, a plain-text body, a level and an expand/collapse state.
///
/// The outline is not a pointer tree: an item's descendants are the rows that follow it in the
/// visible list with a greater level, or, while it is collapsed, the items it holds in
/// m_hiddenItems. Every walk over a hidden branch is iterative, so nesting depth costs heap, never
/// stack.
class COutlineListBoxItem {
public:
    using Owned = std::unique_ptr<COutlineListBoxItem>;
    /// Orders two titles; true when the first sorts strictly before the second.
    using TitleLess = std::function<bool(std::string_view, std::string_view)>;

    COutlineListBoxItem() = default;
    COutlineListBoxItem(std::string title, int level);
    ~COutlineListBoxItem();

    COutlineListBoxItem(const COutlineListBoxItem&) = delete;
    COutlineListBoxItem& operator=(const COutlineListBoxItem&) = delete;

    /// Destroys the item and gives its memory back where it came from: to the heap for an item
    /// made with new (std::make_unique), to its ItemArena for one a file read made there.
    static void operator delete(COutlineListBoxItem* item, std::destroying_delete_t);
    /// The heap's, paired with the delete above.
    static void* operator new(std::size_t size);
    /// An arena's item is placed in memory it has taken.
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    /// What a new-expression whose construction throws gives the memory back with (a destroying
    /// delete is never used there).
    static void operator delete(void* block) noexcept;
    static void operator delete(void*, void*) noexcept {}
    /// The arena the item lives in, or null for an item on the heap.
    ItemArena* Arena() const;

    /// A deep, independent copy: title, text, level, state and the whole hidden branch.
    /// The search path and the stored form are not copied.
    Owned Clone() const;

    // The setters below are for items outside a list (a file being read, a clone, a hidden
    // branch). An item shown in a VisibleList is edited through the list (SetItemTitle,
    // SetItemText, SetItemLevel, SetItemState), which moves the list's revision.

    const ItemString& Title() const { return m_strTitle; }
    void SetTitle(std::string_view title) { m_strTitle = title; }
    const ItemString& Text() const { return m_strText; }
    /// Gives the item `text`; returns whether it differed from the text it had. Storing the text
    /// the item already has is no edit (a pane read back unchanged never marks the document
    /// modified). Items in a list take their text through VisibleList::SetItemText, which
    /// records the change.
    bool SetText(std::string_view text);
    /// The title and text for the file reader to fill in place with views of the item's arena.
    ItemString& TitleToRead() { return m_strTitle; }
    ItemString& TextToRead() { return m_strText; }

    int Level() const { return m_nLevel; }
    void SetLevel(int level) { m_nLevel = level; }
    /// Adds delta to the level, clamping the result at 0.
    void ShiftLevel(int delta);
    /// Sets this item's level to depth and every hidden descendant's to its nesting below it.
    void SetDepth(int depth);

    ItemState State() const { return static_cast<ItemState>(m_nState); }
    void SetState(ItemState state) { m_nState = static_cast<std::uint16_t>(state); }
    /// The state as the file stored it (0..65535), for the readers and writers of files, which
    /// store its low sixteen bits.
    int StoredState() const { return m_nState; }
    void SetStoredState(int state) { m_nState = static_cast<std::uint16_t>(state); }

    /// The items this collapsed item holds, in display order. Owned; an element is null only
    /// where a file stored a null reference.
    const ItemArray& HiddenItems() const { return m_hiddenItems; }
    bool HasHiddenItems() const { return !m_hiddenItems.empty(); }
    /// Appends to the hidden items (a reader building a hidden branch).
    void AddHiddenItem(Owned item) { m_hiddenItems.push_back(std::move(item)); }
    /// Makes room for `count` hidden items, so that as many AddHiddenItem calls cannot fail.
    void ReserveHiddenItems(std::size_t count) { m_hiddenItems.reserve(count); }
    /// Replaces the hidden items; the ones held before are destroyed.
    void SetHiddenItems(ItemArray items);
    /// Hands the hidden items over, leaving none. Needs no memory.
    ItemArray TakeHiddenItems();

    /// The ancestors recorded by the last search that found this item, top level first. Not
    /// owned.
    const std::vector<COutlineListBoxItem*>& SearchPath() const;
    void SetSearchPath(std::vector<COutlineListBoxItem*> path);

    /// How the file stored this item's record where the writer would choose otherwise; null for
    /// every record this program wrote. Never copied.
    const StoredForm* StoredFormOrNull() const;
    /// The stored form, made empty first when the item has none (for the reader).
    StoredForm& StoredFormToFill();
    void SetStoredForm(StoredForm form);

    /// Moves the visible descendants of the expanded item at `row` into m_hiddenItems,
    /// collapsing expanded descendants first. Does nothing for row -1 or a non-expanded item.
    /// When memory runs out it throws std::bad_alloc with the list and the item as they were.
    void Collapse(VisibleList& list, int row);
    /// What every collapse does to the item itself: `descendants` (its visible descendants, each
    /// already collapsed, in display order) become its hidden items and the state becomes collapsed.
    /// Items it already held hidden (a file may store an expanded item with hidden items) are kept,
    /// after the descendants, moved as a block so that the first of them stands at the first
    /// descendant's level, where Expand will place it one level below this item. With no
    /// descendants the hidden items stay exactly as they were.
    /// Needs no memory when `descendants` has room for the items already hidden as well.
    void CollapseOnto(ItemArray descendants);
    /// Re-inserts the hidden items of the collapsed item at `row` directly below it, rebased so the
    /// first lands one level below this item. Does nothing for a non-collapsed item.
    /// When memory runs out it throws std::bad_alloc with the list and the item as they were.
    void Expand(VisibleList& list, int row);
    /// What Expand does to the item itself, without a list: marks a collapsed item expanded and
    /// hands over its hidden items, rebased so the first lands one level below it, for the caller
    /// to place directly below it. Empty slots are dropped. Nothing for a non-collapsed item.
    /// Needs no memory, so it cannot fail.
    ItemArray TakeHiddenForExpand();

    /// Sorts every hidden array of this branch by title. Sets `changed` when any array was not
    /// already in order; equal titles keep their order.
    void SortHidden(bool& changed, const TitleLess& less);

    /// 1 plus the items of the hidden branch: the size of the branch while it is collapsed.
    std::int64_t CountSubtree() const;

    /// Element i of m_hiddenItems, or null when i is out of range or the slot is empty.
    COutlineListBoxItem* GetHiddenItem(int i) const;
    /// Element i of the search path, or null when i is out of range.
    COutlineListBoxItem* GetSearchPathItem(int i) const;

private:
    friend class ItemArena;

    // In this order each string's pointer lies on an eight-byte boundary, where a leak checker
    // looks for pointers (the strings of items kept until exit are reachable so).
    ItemString m_strTitle;
    int m_nLevel = 0;
    ItemString m_strText;
    std::uint16_t m_nState = static_cast<std::uint16_t>(ItemState::Leaf);
    static constexpr std::uint16_t kInArena = 1;  ///< made by ItemArena::NewItem
    static constexpr std::uint16_t kHasExtra = 2; ///< has an entry in the table of extras
    std::uint16_t m_nFlags = 0;
    ItemArray m_hiddenItems;

    /// What few items have, a search path and a stored form, is kept beside the items, in one
    /// table keyed by the item, so that it costs the others nothing. Like the outline, items
    /// belong to one thread.
    struct Extra;
    const Extra* FindExtra() const;
    Extra& ExtraToFill();
};

/// Destroys a list of items and their hidden branches without recursion.
void DestroyItems(ItemArray items);

/// For a process about to end: the items stay allocated until it does, so that ending costs
/// nothing per item (the system takes the memory back in one go). They stay reachable from a
/// global, so a leak checker reports nothing. Only the paths that end the process call this.
void KeepItemsUntilExit(ItemArray items);

} // namespace orlith
