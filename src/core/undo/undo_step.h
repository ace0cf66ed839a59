// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orlith {

/// How one item stands on one side of a change: its level, its state, and either its hidden
/// array spelled out (the entries of its hidden items follow it) or kept as the item holds it.
struct ShapeEntry {
    static constexpr std::int32_t kKeepHidden = -1;

    COutlineListBoxItem* pItem = nullptr; ///< null: an empty hidden slot, as a file may store
    int nLevel = 0;
    int nState = 0;
    /// kKeepHidden, or how many hidden items follow (each with its own entries after it).
    std::int32_t nHidden = kKeepHidden;
    /// Whether the item is in the outline on the other side of the change too.
    bool bShared = false;
};

/// The selection, caret, anchor and top row of the list on one side of a step.
struct ListViewState {
    std::vector<std::pair<int, int>> selectedRuns; ///< first row and count of each selected run
    int nCaret = -1;
    int nAnchor = -1;
    int nTop = 0;

    static ListViewState Of(const VisibleList& list);
    /// Gives the list this selection, caret, anchor and top row.
    void ApplyTo(VisibleList& list) const;
    std::size_t Bytes() const { return selectedRuns.size() * sizeof(selectedRuns[0]); }
};

/// One run of rows that a change replaced: the rows [nBeforeRow, nBeforeRow + nBeforeRows) of the
/// outline before it became [nAfterRow, nAfterRow + nAfterRows) after it. Rows outside every run
/// are the same items, unchanged. The entries of the run start at nBeforeEntry / nAfterEntry.
struct ChangedRun {
    int nBeforeRow = 0;
    int nBeforeRows = 0;
    int nAfterRow = 0;
    int nAfterRows = 0;
    std::size_t nBeforeEntry = 0;
    std::size_t nAfterEntry = 0;
};

/// Which side of a step the outline is to be brought to.
enum class StepSide { Before, After };

/// What one edit of the outline changed, enough to go back and forth between the two sides without
/// a copy of the outline: the runs of rows it replaced with the shapes of both sides, the items
/// that are in the outline on one side only (owned here while they are out of it, never shared
/// with it), the titles and texts it changed, and the selection and caret on both sides.
class UndoChange {
public:
    using Owned = COutlineListBoxItem::Owned;
    enum class Field { Title, Text };
    struct FieldChange {
        COutlineListBoxItem* pItem;
        Field field;
        std::string strOther; ///< the item's title or text on the side the outline is not on
    };

    std::vector<ChangedRun> m_runs;
    std::vector<ShapeEntry> m_before;
    std::vector<ShapeEntry> m_after;
    /// The items on the side the outline is not on, each with its spelled-out hidden array empty.
    ItemArray m_offItems;
    std::vector<FieldChange> m_fields;

    /// Brings the outline from the other side to `side`. Returns false, changing nothing, when the
    /// outline does not hold the other side's rows (it was changed outside the history). When
    /// memory runs out it throws std::bad_alloc, changing nothing.
    bool Apply(VisibleList& list, StepSide side);
    /// Calls `visit` for every item that is out of the outline now, hidden ones included.
    template <typename Visit>
    void ForEachOffItem(Visit&& visit) const;
    /// About how many bytes this change holds, the items out of the outline included.
    std::size_t Bytes() const;
    /// The first row that changed on `side`, or -1 when no row did.
    int FirstRow(StepSide side) const;
};

template <typename Visit>
void UndoChange::ForEachOffItem(Visit&& visit) const
{
    std::vector<const COutlineListBoxItem*> pending;
    for (const Owned& item : m_offItems)
        if (item)
            pending.push_back(item.get());
    while (!pending.empty()) {
        const COutlineListBoxItem* item = pending.back();
        pending.pop_back();
        visit(item);
        for (const Owned& child : item->HiddenItems())
            if (child)
                pending.push_back(child.get());
    }
}

/// One step of the history: a named edit (the name is what the Undo and Redo entries show), or,
/// unnamed, a change of the view only (rows expanded or collapsed), which the history goes back
/// over on its way to an edit. Its changes apply in order.
struct UndoStep {
    std::string strName;
    std::vector<UndoChange> changes;
    ListViewState before;
    ListViewState after;

    bool IsEdit() const { return !strName.empty(); }
    std::size_t Bytes() const;
};

} // namespace orlith
