// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/visible_list.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string_view>
#include <utility>

namespace orlith {

// Keeps the visible rows as owned items in m_rows with one flag per row in m_selected, and keeps
// caret, anchor, top row and selection count in step with them. Inserting or removing rows changes
// both arrays and then runs RowsInserted or RowsRemoved, which shift the view state and raise
// m_nRevision; RemoveAll and ReplaceRows treat the whole list at once. Item edits made through the
// list raise the revision too, so that a cache such as SiblingPositions knows when to rebuild,
// while selection changes leave it alone.
VisibleList::~VisibleList()
{
    DestroyItems(std::move(m_rows));
}

COutlineListBoxItem* VisibleList::ItemAt(int row) const
{
    return IsRow(row) ? m_rows[static_cast<size_t>(row)].get() : nullptr;
}

// Returns the row just past the last descendant: levels 1, 2, 3, 1 read from row 0 give 3. The row
// must exist, since its item is used unchecked.
int VisibleList::BranchEnd(int row) const
{
    const int level = ItemAt(row)->Level();
    int end = row + 1;
    while (end < GetCount() && ItemAt(end)->Level() > level)
        ++end;
    return end;
}

int VisibleList::Insert(int row, Owned item)
{
    if (row < 0 || row > GetCount() || !item)
        return -1;
    // The flag goes in first: when the row cannot follow, taking it out again needs no memory.
    m_selected.insert(m_selected.begin() + row, 0);
    try {
        m_rows.insert(m_rows.begin() + row, std::move(item));
    } catch (...) {
        m_selected.erase(m_selected.begin() + row);
        throw;
    }
    RowsInserted(row, 1);
    return row;
}

void VisibleList::ReserveRows(std::size_t extra)
{
    auto grow = [extra](auto& vector) {
        // At least doubling the capacity keeps a run of small requests from reallocating each
        // time: a full vector of 100 asked for 1 more grows to 200.
        const std::size_t needed = vector.size() + extra;
        if (needed > vector.capacity())
            vector.reserve(std::max(needed, vector.capacity() * 2));
    };
    grow(m_rows);
    grow(m_selected);
}

void VisibleList::ReserveForReplace(std::size_t count)
{
    // ReplaceRows sizes the flags anew, and with this room taken beforehand it needs no memory for
    // up to count rows.
    m_selected.reserve(count);
}

void VisibleList::InsertRange(int row, ItemArray items)
{
    // A row out of range goes to the nearest end, where Insert would refuse it.
    row = std::clamp(row, 0, GetCount());
    // Rows are dereferenced without a null check elsewhere, so empty slots must not get in.
    items.EraseNulls();
    if (items.empty())
        return;
    const int count = static_cast<int>(items.size());
    m_selected.insert(m_selected.begin() + row, static_cast<size_t>(count), 0);
    try {
        // Moving the pointers cannot fail: only finding room can, and then nothing has moved.
        m_rows.insert(m_rows.begin() + row, std::make_move_iterator(items.begin()),
                      std::make_move_iterator(items.end()));
    } catch (...) {
        m_selected.erase(m_selected.begin() + row, m_selected.begin() + row + count);
        throw;
    }
    RowsInserted(row, count);
}

VisibleList::Owned VisibleList::Remove(int row)
{
    if (!IsRow(row))
        return nullptr;
    auto removed = RemoveRange(row, 1);
    return std::move(removed.front());
}

ItemArray VisibleList::RemoveRange(int row, int count)
{
    if (!IsRow(row) || count <= 0)
        return {};
    // With 10 rows, asking for 5 from row 8 removes 2.
    count = std::min(count, GetCount() - row);
    const auto first = m_rows.begin() + row;
    ItemArray removed(std::make_move_iterator(first), std::make_move_iterator(first + count));
    m_rows.erase(first, first + count);
    const auto firstFlag = m_selected.begin() + row;
    // Counted before the flags are erased; afterwards there would be no telling how many selected
    // rows had gone.
    m_nSelCount -= static_cast<int>(std::count(firstFlag, firstFlag + count, 1));
    m_selected.erase(firstFlag, firstFlag + count);
    RowsRemoved(row, count);
    return removed;
}

ItemArray VisibleList::RemoveAll()
{
    ItemArray removed = std::move(m_rows);
    m_rows.clear();
    m_selected.clear();
    m_nSelCount = 0;
    // A caller that wants the caret, anchor or top row back must save them before the call, as
    // RowRebuild does.
    m_nCaretRow = -1;
    m_nAnchorRow = -1;
    m_nTopRow = 0;
    ++m_nRevision;
    return removed;
}

void VisibleList::ReplaceRows(ItemArray rows)
{
    rows.EraseNulls();
    DestroyItems(std::move(m_rows));
    m_rows = std::move(rows);
    m_selected.assign(m_rows.size(), 0);
    m_nSelCount = 0;
    // Caret, anchor and top row keep their numbers as far as the new rows reach; they do not
    // follow items here.
    ClampViewState();
    ++m_nRevision;
}

void VisibleList::SwapItems(int a, int b)
{
    if (!IsRow(a) || !IsRow(b))
        return;
    // Only the items trade places. Selected flags, caret and anchor stay with their row numbers,
    // unlike in RotateRows.
    std::swap(m_rows[static_cast<size_t>(a)], m_rows[static_cast<size_t>(b)]);
    ++m_nRevision;
}

void VisibleList::RotateRows(int first, int middle, int last)
{
    if (first < 0 || first > middle || middle > last || last > GetCount() || first == middle || middle == last)
        return;
    std::rotate(m_rows.begin() + first, m_rows.begin() + middle, m_rows.begin() + last);
    std::rotate(m_selected.begin() + first, m_selected.begin() + middle, m_selected.begin() + last);
    // Moves a row number along with its item. With first 2, middle 4 and last 7, row 2 becomes 5
    // and row 5 becomes 3; numbers outside the range, -1 included, stay.
    auto follow = [first, middle, last](int& row) {
        if (row >= first && row < middle)
            row += last - middle;
        else if (row >= middle && row < last)
            row -= middle - first;
    };
    follow(m_nCaretRow);
    follow(m_nAnchorRow);
    follow(m_nSelectedHint);
    ++m_nRevision;
}

bool VisibleList::IsSelected(int row) const
{
    return IsRow(row) && m_selected[static_cast<size_t>(row)] != 0;
}

void VisibleList::SetSelected(int row, bool selected)
{
    if (!IsRow(row))
        return;
    auto& flag = m_selected[static_cast<size_t>(row)];
    // Setting a flag to the value it has must not touch m_nSelCount, which has to equal the number
    // of set flags.
    if ((flag != 0) == selected)
        return;
    flag = selected ? 1 : 0;
    m_nSelCount += selected ? 1 : -1;
    if (selected)
        m_nSelectedHint = row;
}

int VisibleList::FirstSelectedRow() const
{
    // One selected row is found through the hint, without a scan.
    if (m_nSelCount <= 1)
        return SelectedIndex();
    return static_cast<int>(std::find(m_selected.begin(), m_selected.end(), 1) - m_selected.begin());
}

int VisibleList::LastSelectedRow() const
{
    if (m_nSelCount <= 1)
        return SelectedIndex();
    const auto found = std::find(m_selected.rbegin(), m_selected.rend(), 1);
    // Converts the reverse position to a row: for flags 0, 1, 1, 0 the distance to rend() is 3,
    // giving row 2.
    return static_cast<int>(m_selected.rend() - found) - 1;
}

int VisibleList::SelectedIndex() const
{
    if (m_nSelCount != 1)
        return -1;
    // Inserts and removals do not update the hint, so it is checked before use. When it fails, the
    // count of 1 guarantees that the scan finds a row.
    if (!IsSelected(m_nSelectedHint)) {
        const auto found = std::find(m_selected.begin(), m_selected.end(), 1);
        m_nSelectedHint = static_cast<int>(found - m_selected.begin());
    }
    return m_nSelectedHint;
}

// Row -1 selects every row and leaves caret and anchor alone; any other invalid row does nothing
// and announces nothing. Choosing the partly visible row at the bottom scrolls by one: with top
// row 10 and 5 full rows, row 15 moves the top to 11.
void VisibleList::SelectOnly(int row)
{
    if (row == -1) {
        std::fill(m_selected.begin(), m_selected.end(), 1);
        m_nSelCount = GetCount();
    } else if (IsRow(row)) {
        std::fill(m_selected.begin(), m_selected.end(), 0);
        m_selected[static_cast<size_t>(row)] = 1;
        m_nSelCount = 1;
        m_nSelectedHint = row;
        m_nCaretRow = row;
        m_nAnchorRow = row;
        // A pane lower than one row would otherwise scroll past the last row.
        if (m_bPartialRowBelow && row == m_nTopRow + m_nFullyVisibleRows)
            SetTopRow(m_nTopRow + 1);
    } else {
        return;
    }
    if (m_announce)
        m_announce();
}

void VisibleList::SetCaretRow(int row)
{
    // Passing -1 therefore does not clear the caret.
    if (IsRow(row))
        m_nCaretRow = row;
}

void VisibleList::SetAnchorRow(int row)
{
    if (IsRow(row))
        m_nAnchorRow = row;
}

void VisibleList::SetTopRow(int row)
{
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs its
    // bounds in order.
    m_nTopRow = std::clamp(row, 0, std::max(0, GetCount() - 1));
}

void VisibleList::SetViewport(int fullyVisibleRows, bool partialRowBelow)
{
    m_nFullyVisibleRows = std::max(0, fullyVisibleRows);
    m_bPartialRowBelow = partialRowBelow;
}

bool VisibleList::SetItemText(COutlineListBoxItem& item, std::string_view text)
{
    if (std::string_view(item.Text()) == text)
        return false;
    // The old text has to be copied before SetText replaces it, and is copied only when a callback
    // will receive it.
    std::string old;
    if (m_textStored)
        old = std::string(std::string_view(item.Text()));
    item.SetText(text);
    // Raised before the callback runs, so the callback already sees the new revision.
    ++m_nRevision;
    if (m_textStored)
        m_textStored(item, std::move(old));
    return true;
}

// Brackets a change to the rows: the constructor calls the before hook and the destructor the
// after hook, so the latter also runs on an early return or an exception. The list must outlive
// this object.
VisibleList::ViewChange::ViewChange(VisibleList& list, int first, int count, bool wholeBranches) : m_list(list)
{
    if (m_list.m_viewChange.before)
        m_list.m_viewChange.before(first, count, wholeBranches);
}

VisibleList::ViewChange::~ViewChange()
{
    if (m_list.m_viewChange.after)
        m_list.m_viewChange.after();
}

int VisibleList::IndexOf(const COutlineListBoxItem* item) const
{
    // Compares addresses row by row, so the cost grows with the list, and an item hidden in a
    // collapsed branch gives -1.
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [item](const Owned& row) { return row.get() == item; });
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

std::int64_t VisibleList::TotalItemCount() const
{
    std::int64_t total = 0;
    // Visible descendants are rows of their own, so each row adds just itself and what it holds
    // hidden.
    for (const auto& row : m_rows)
        total += row->CountSubtree();
    return total;
}

int VisibleList::ParentIndex(int row) const
{
    const COutlineListBoxItem* item = ItemAt(row);
    if (!item)
        return -1;
    // Only a level exactly one lower matches: a row at level 3 with nothing but level 1 above it
    // gives -1.
    for (int above = row - 1; above >= 0; --above)
        if (m_rows[static_cast<size_t>(above)]->Level() == item->Level() - 1)
            return above;
    return -1;
}

void VisibleList::UpdateState(int row)
{
    COutlineListBoxItem* item = ItemAt(row);
    if (!item)
        return;
    const COutlineListBoxItem* next = ItemAt(row + 1);
    const bool hasFollowers = next && next->Level() > item->Level();
    if (hasFollowers) {
        // An item with visible followers cannot stay collapsed. Expand also brings its hidden
        // items back as rows, ahead of those followers; setting the state alone would leave them
        // hidden.
        if (item->State() == ItemState::Collapsed)
            item->Expand(*this, row);
        else
            SetItemState(*item, ItemState::Expanded);
    } else if (!item->HasHiddenItems()) {
        // Reached only with no followers and nothing hidden; an item that still holds hidden items
        // keeps its state.
        SetItemState(*item, ItemState::Leaf);
    }
}

void VisibleList::SetItemTitle(COutlineListBoxItem& item, std::string_view title)
{
    // Unlike SetItemText, this does not compare first, so storing the same title also raises the
    // revision.
    item.SetTitle(title);
    ++m_nRevision;
}

void VisibleList::SetItemLevel(COutlineListBoxItem& item, int level)
{
    item.SetLevel(level);
    ++m_nRevision;
}

void VisibleList::SetItemState(COutlineListBoxItem& item, ItemState state)
{
    item.SetState(state);
    ++m_nRevision;
}

void VisibleList::ShiftBranch(int row, int delta)
{
    const COutlineListBoxItem* first = ItemAt(row);
    if (!first)
        return;
    // Read once up front, because the loop changes this row's own level first. The run ends at the
    // next row of a lower level, so later siblings shift too: levels 2, 3, 2, 1 with delta 1
    // become 3, 4, 3, 1.
    const int startLevel = first->Level();
    for (int r = row; r < GetCount() && m_rows[static_cast<size_t>(r)]->Level() >= startLevel; ++r)
        m_rows[static_cast<size_t>(r)]->ShiftLevel(delta);
    ++m_nRevision;
}

void VisibleList::RowsInserted(int row, int count)
{
    // An insert at the caret's own row pushes the caret down with its item: caret 4 with 2 rows
    // inserted at 4 becomes 6.
    if (m_nCaretRow >= row)
        m_nCaretRow += count;
    if (m_nAnchorRow >= row)
        m_nAnchorRow += count;
    // The first rows put into an empty list give it a caret; the anchor stays at -1.
    if (m_nCaretRow < 0)
        m_nCaretRow = 0;
    ++m_nRevision;
}

void VisibleList::RowsRemoved(int row, int count)
{
    // After removing 3 rows at row 2, index 6 becomes 3, and index 3, whose row is gone, becomes
    // 2. That may lie past the end, which ClampViewState then corrects.
    auto adjust = [row, count](int& index) {
        if (index >= row + count)
            index -= count;
        else if (index >= row)
            index = row;
    };
    adjust(m_nCaretRow);
    adjust(m_nAnchorRow);
    ClampViewState();
    ++m_nRevision;
}

void VisibleList::ClampViewState()
{
    const int last = GetCount() - 1;
    // No rows means -1; once there are rows, a caret of -1 becomes 0, and so does the anchor.
    m_nCaretRow = last < 0 ? -1 : std::clamp(m_nCaretRow, 0, last);
    m_nAnchorRow = last < 0 ? -1 : std::clamp(m_nAnchorRow, 0, last);
    m_nTopRow = std::clamp(m_nTopRow, 0, std::max(0, last));
}

void VisibleList::CachePaintedTitleRight(const COutlineListBoxItem& item, int right) noexcept
{
    try {
        // Past a few screens' worth, only the rows on screen (with a margin) keep theirs: they
        // are the ones the view asks for.
        const std::size_t onScreen = static_cast<std::size_t>(std::max(m_nFullyVisibleRows, 0)) + 2;
        // With 20 full rows onScreen is 22, so trimming starts at 88 entries or kKeptTitleRights,
        // whichever is greater.
        if (m_paintedTitleRights.size() >= std::max<std::size_t>(kKeptTitleRights, 4 * onScreen)) {
            std::unordered_map<const COutlineListBoxItem*, int> kept;
            for (int row = m_nTopRow; row < GetCount() && row < m_nTopRow + static_cast<int>(onScreen); ++row) {
                const auto found = m_paintedTitleRights.find(ItemAt(row));
                if (found != m_paintedTitleRights.end())
                    kept.insert(*found);
            }
            m_paintedTitleRights = std::move(kept);
        }
        m_paintedTitleRights[&item] = right;
    } catch (const std::bad_alloc&) {
        // Dropping the entry keeps an outdated value from being returned, and erasing needs no
        // memory, so the function can stay noexcept.
        m_paintedTitleRights.erase(&item); // a cache: the next paint tells again
    }
}

int VisibleList::PaintedTitleRight(const COutlineListBoxItem& item) const
{
    const auto found = m_paintedTitleRights.find(&item);
    // 0 stands for an item with no kept value.
    return found == m_paintedTitleRights.end() ? 0 : found->second;
}

} // namespace orlith
