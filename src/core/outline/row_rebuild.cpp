// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/row_rebuild.h"

#include "core/outline/expand_collapse.h"

#include <algorithm>
#include <utility>

namespace orlith {

namespace {

// Takes every row out of a VisibleList at once, gathers them in a new order in m_rows with a
// parallel vector of selected flags, and gives them back at once. The constructor saves the flags,
// caret, anchor and top row first, because RemoveAll resets them. TakeInput and Append then grow
// both vectors together, and Commit puts the saved view state back in terms of the new rows.
std::vector<char> SelectedFlags(const VisibleList& list)
{
    std::vector<char> flags(static_cast<std::size_t>(list.GetCount()), 0);
    for (int row = 0; row < list.GetCount(); ++row)
        flags[static_cast<std::size_t>(row)] = list.IsSelected(row) ? 1 : 0;
    return flags;
}

} // namespace

RowRebuild::RowRebuild(VisibleList& list)
    : m_list(list), m_selected(SelectedFlags(list)), m_nCaret(list.GetCaretRow()), m_nAnchor(list.GetAnchorRow()),
      m_nTop(list.GetTopRow()), m_newIndex(static_cast<std::size_t>(list.GetCount()), -1)
{
    // Room for every item the rebuild can bring into view, taken while the rows are still in the
    // list: once they are out, nothing may fail.
    const std::size_t bound = CountAllItems(list.Rows());
    m_rows.reserve(bound);
    m_rowSelected.reserve(bound);
    m_list.ReserveRows(bound - static_cast<std::size_t>(list.GetCount()));
    m_input = list.RemoveAll();
    m_list.SetRebuilding(true);
}

void RowRebuild::TakeInput(std::size_t row)
{
    // Commit finds the anchor's new row through this: input row 5 taken as the fourth new row
    // records 3.
    m_newIndex[row] = static_cast<int>(m_rows.size());
    if (static_cast<int>(row) == m_nCaret)
        m_nCaretRow = m_newIndex[row];
    m_rowSelected.push_back(m_selected[row]);
    m_rows.push_back(std::move(m_input[row]));
}

void RowRebuild::Append(ItemArray rows)
{
    for (auto& row : rows)
        Append(std::move(row));
}

void RowRebuild::Append(Owned row)
{
    m_rowSelected.push_back(0);
    m_rows.push_back(std::move(row));
}

void RowRebuild::DropSelection()
{
    // Both vectors are cleared: this one feeds rows still to be taken, the other holds those
    // already taken.
    std::fill(m_selected.begin(), m_selected.end(), 0);
    std::fill(m_rowSelected.begin(), m_rowSelected.end(), 0);
}

void RowRebuild::SelectLast()
{
    m_rowSelected.back() = 1;
}

void RowRebuild::PutCaretOnLast()
{
    m_nCaretRow = static_cast<int>(m_rows.size()) - 1;
}

void RowRebuild::Commit()
{
    const int caret = m_nCaretRow;
    // An anchor item that was not taken yields -1, which SetAnchorRow ignores.
    const int anchor = m_nAnchor >= 0 ? m_newIndex[static_cast<std::size_t>(m_nAnchor)] : -1;
    m_list.ReplaceRows(std::move(m_rows));
    m_list.SetRebuilding(false);
    // Flags go in after ReplaceRows, which clears the list's selection.
    for (std::size_t row = 0; row < m_rowSelected.size(); ++row)
        if (m_rowSelected[row])
            m_list.SetSelected(static_cast<int>(row), true);
    m_list.SetCaretRow(caret);
    m_list.SetAnchorRow(anchor);
    m_list.SetTopRow(m_nTop);
}

} // namespace orlith
