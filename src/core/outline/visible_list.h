// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orlith {

/// The live outline: the ordered rows of the outline pane, one owned item per row, with the
/// per-row selected flags, the caret row, the anchor row and the top row of the pane.
///
/// Rows are a contiguous vector of pointers. Operations that move many rows at once take or give
/// whole ranges, so bulk commands rebuild the vector once instead of inserting row by row.
class VisibleList {
public:
    using Owned = COutlineListBoxItem::Owned;

    VisibleList() = default;
    ~VisibleList();
    VisibleList(const VisibleList&) = delete;
    VisibleList& operator=(const VisibleList&) = delete;

    int GetCount() const { return static_cast<int>(m_rows.size()); }
    /// The rows in display order, for walks that read every item.
    const ItemArray& Rows() const { return m_rows; }
    /// The row's item, or null when the row is negative or not below the row count.
    COutlineListBoxItem* ItemAt(int row) const;
    /// The row after the branch of `row`, which must be a row: the first row below it that is not
    /// deeper than it, or the count when there is none.
    int BranchEnd(int row) const;

    /// Inserts before `row` (at the end when row equals the count). Returns the new row, or -1
    /// when row is out of range; the list itself has no capacity limit. When memory runs out
    /// it throws std::bad_alloc with the list as it was.
    int Insert(int row, Owned item);
    /// Inserts the items, in order, starting at `row`; they arrive unselected. When memory runs
    /// out it throws std::bad_alloc with the list as it was.
    void InsertRange(int row, ItemArray items);
    /// Makes room for `extra` more rows, so that the next inserts of that many rows need no
    /// memory and cannot fail. Throws std::bad_alloc, changing nothing, when there is none.
    void ReserveRows(std::size_t extra);
    /// Makes room for the view state of `count` rows, so that a ReplaceRows with up to that many
    /// rows needs no memory and cannot fail.
    void ReserveForReplace(std::size_t count);
    /// Removes the row and hands its item back; null when the row does not exist.
    Owned Remove(int row);
    /// Removes `count` rows starting at `row` and hands their items back in order.
    ItemArray RemoveRange(int row, int count);
    /// Removes every row and hands the items back; the view state is reset.
    ItemArray RemoveAll();
    /// Replaces every row at once; all rows arrive unselected, caret and top row are clamped.
    void ReplaceRows(ItemArray rows);
    /// Exchanges the items of two rows; the selected flags stay with the rows.
    void SwapItems(int a, int b);
    /// Moves rows [middle, last) up to `first`, and rows [first, middle) down behind them, in
    /// place (as std::rotate): the selected flags, caret and anchor go with their items, the top
    /// row stays. Needs no memory. Does nothing unless 0 <= first <= middle <= last <= count.
    void RotateRows(int first, int middle, int last);

    int GetSelCount() const { return m_nSelCount; }
    bool IsSelected(int row) const;
    void SetSelected(int row, bool selected);
    /// The first and the last selected row; -1 when none is selected.
    int FirstSelectedRow() const;
    int LastSelectedRow() const;
    /// The row if exactly one row is selected, otherwise -1.
    int SelectedIndex() const;
    COutlineListBoxItem* SelectedItem() const { return ItemAt(SelectedIndex()); }
    /// Selects only `row` (every row for -1), makes it the caret and anchor row, scrolls a
    /// partly visible bottom row fully into view and announces the selection change.
    void SelectOnly(int row);

    int GetCaretRow() const { return m_nCaretRow; }
    void SetCaretRow(int row);
    int GetAnchorRow() const { return m_nAnchorRow; }
    void SetAnchorRow(int row);
    int GetTopRow() const { return m_nTopRow; }
    void SetTopRow(int row);

    /// How many rows the pane shows whole, and whether a further row shows in part below them.
    void SetViewport(int fullyVisibleRows, bool partialRowBelow);
    int GetFullyVisibleRows() const { return m_nFullyVisibleRows; }

    /// Called by SelectOnly; the view queues its reaction until the running command is over.
    void SetSelectionAnnouncer(std::function<void()> announce) { m_announce = std::move(announce); }

    /// The first row holding the item, or -1.
    int IndexOf(const COutlineListBoxItem* item) const;
    /// Every item of the outline, visible and hidden.
    std::int64_t TotalItemCount() const;
    /// The nearest row above whose level is exactly one less, or -1.
    int ParentIndex(int row) const;
    /// Recomputes the state of one row after a structural change around it.
    void UpdateState(int row);
    /// Shifts the level of `row` and of the following rows whose level is at least row's.
    void ShiftBranch(int row, int delta);

    /// Set while a command has taken every row out to rebuild the list in one pass. A question it
    /// asks meanwhile runs a nested event loop, and anything reached from there (an auto-save, an
    /// idle hint) would see an empty outline, so such readers wait until the rows are back.
    void SetRebuilding(bool rebuilding) { m_bRebuilding = rebuilding; }
    bool IsRebuilding() const { return m_bRebuilding; }

    /// Edits of an item of this outline, shown or hidden: each moves Revision(), so no caller
    /// has to remember that views cache what they drew.
    void SetItemTitle(COutlineListBoxItem& item, std::string_view title);
    void SetItemLevel(COutlineListBoxItem& item, int level);
    void SetItemState(COutlineListBoxItem& item, ItemState state);

    /// Gives `item` (an item of this outline, shown or hidden) the text. Returns whether the text
    /// changed, and only then moves Revision(): the same text stored again is no edit.
    bool SetItemText(COutlineListBoxItem& item, std::string_view text);
    /// Called by SetItemText when a text changes, with the text the item had: the undo history
    /// makes a step of it.
    void SetTextStoredHook(std::function<void(COutlineListBoxItem&, std::string)> hook)
    {
        m_textStored = std::move(hook);
    }
    /// Told before rows [first, first + count) are expanded or collapsed (`wholeBranches`: with
    /// every hidden item below them, as Expand All does), and after: the undo history keeps such
    /// view changes, to go back over them on its way to an edit.
    struct ViewChangeHooks {
        std::function<void(int first, int count, bool wholeBranches)> before;
        std::function<void()> after;
    };
    void SetViewChangeHooks(ViewChangeHooks hooks) { m_viewChange = std::move(hooks); }
    /// Brackets an expansion or collapse: the constructor tells the hooks before, the destructor
    /// after (also when memory ran out, with the rows as they were).
    class ViewChange {
    public:
        ViewChange(VisibleList& list, int first, int count, bool wholeBranches);
        ~ViewChange();
        ViewChange(const ViewChange&) = delete;
        ViewChange& operator=(const ViewChange&) = delete;

    private:
        VisibleList& m_list;
    };
    /// Calls the selection announcer, as SelectOnly does, after the selection was set otherwise.
    void AnnounceSelection()
    {
        if (m_announce)
            m_announce();
    }
    /// Records where the painted title of `item` ends, in pixels. A cache of the view's drawing,
    /// not a change of the outline: Revision() stays as it is. It is kept beside the items, for
    /// the rows lately painted only, so that it costs the outline nothing per item; when memory
    /// runs out it is not kept.
    void CachePaintedTitleRight(const COutlineListBoxItem& item, int right) noexcept;
    /// Where the title of `item` ended when its row was last painted; 0 when it has not been
    /// painted since the rows were replaced or since it scrolled far out of view.
    int PaintedTitleRight(const COutlineListBoxItem& item) const;

    /// Grows by one with every change of the rows and of their items' titles, texts, levels and
    /// states made through the list, so views can rebuild caches lazily.
    std::uint64_t Revision() const { return m_nRevision; }

private:
    static constexpr std::size_t kKeptTitleRights = 1024;

    bool IsRow(int row) const { return row >= 0 && row < GetCount(); }
    void RowsInserted(int row, int count);
    void RowsRemoved(int row, int count);
    void ClampViewState();

    ItemArray m_rows;
    std::vector<std::uint8_t> m_selected;
    int m_nSelCount = 0;
    mutable int m_nSelectedHint = -1;
    int m_nCaretRow = -1;
    int m_nAnchorRow = -1;
    int m_nTopRow = 0;
    int m_nFullyVisibleRows = 0;
    bool m_bPartialRowBelow = false;
    bool m_bRebuilding = false;
    std::uint64_t m_nRevision = 0;
    std::unordered_map<const COutlineListBoxItem*, int> m_paintedTitleRights;
    std::function<void()> m_announce;
    std::function<void(COutlineListBoxItem&, std::string)> m_textStored;
    ViewChangeHooks m_viewChange;
};

} // namespace orlith
