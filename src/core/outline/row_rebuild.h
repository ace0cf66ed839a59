// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"

#include <cstddef>
#include <vector>

namespace orlith {

/// A one-pass rebuild of the list's rows: the rows come out of the list once (Input), are taken
/// into the new order one by one, with rows an expansion brings in appended among them, and go
/// back once (Commit). Each row taken keeps its selected flag, and the caret and anchor follow
/// their items, as row-by-row inserts before them would move them. While the rows are out the
/// list is marked IsRebuilding(). The constructor takes the memory every later step needs (it
/// throws std::bad_alloc, with the list as it was, when there is none); from then on nothing fails.
class RowRebuild {
public:
    using Item = COutlineListBoxItem;
    using Owned = Item::Owned;

    explicit RowRebuild(VisibleList& list);
    RowRebuild(const RowRebuild&) = delete;
    RowRebuild& operator=(const RowRebuild&) = delete;

    /// The rows as they were; a row taken is null here.
    ItemArray& Input() { return m_input; }
    bool IsSelected(std::size_t row) const { return m_selected[row] != 0; }
    /// The number of new rows so far, which is the row the next one gets.
    std::size_t Count() const { return m_rows.size(); }
    Item& Last() { return *m_rows.back(); }

    /// Moves input row `row` to the end of the new rows.
    void TakeInput(std::size_t row);
    /// Appends rows that arrive unselected (an expansion's hidden items).
    void Append(ItemArray rows);
    void Append(Owned row);

    /// The new rows take no selected flag from the input; only SelectLast selects.
    void DropSelection();
    void SelectLast();
    /// The caret goes to the last new row; the input row that had it, taken later, takes it back.
    void PutCaretOnLast();
    /// The top row after Commit; without it, the list's top row as it was.
    void SetTopRow(int row) { m_nTop = row; }

    /// Gives the new rows to the list with their selection, caret, anchor and top row.
    void Commit();

private:
    VisibleList& m_list;
    std::vector<char> m_selected;
    int m_nCaret;
    int m_nAnchor;
    int m_nTop;
    int m_nCaretRow = -1; // in the new rows
    ItemArray m_input;
    std::vector<int> m_newIndex;
    ItemArray m_rows;
    std::vector<char> m_rowSelected;
};

} // namespace orlith
