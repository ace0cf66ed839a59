// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/undo_step.h"

#include <algorithm>
#include <string_view>

namespace orlith {

namespace {

using Item = COutlineListBoxItem;
using Owned = Item::Owned;

constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);

// A count of 0 is spelled out too: it says the item must hold no hidden items, while kKeepHidden
// (-1) says nothing about them. A null slot has no item that could own any.
bool SpellsOutHidden(const ShapeEntry& entry)
{
    return entry.pItem && entry.nHidden >= 0;
}

/// Whether the item of entries[i] holds, hidden, exactly the items its entry spells out, and
/// they in turn theirs. Returns the index after the branch's entries, or kNoMatch.
std::size_t MatchBranch(const std::vector<ShapeEntry>& entries, std::size_t i, std::size_t end)
{
    // An explicit stack takes the place of recursion, so a deeply nested outline cannot exhaust
    // the call stack.
    struct Frame {
        const Item* pOwner;
        std::int32_t nNext;
        std::int32_t nCount;
    };
    std::vector<Frame> stack;
    auto open = [&stack](const ShapeEntry& entry) {
        if (!SpellsOutHidden(entry))
            return true;
        // Comparing the sizes first keeps every later index into HiddenItems() in range.
        if (entry.pItem->HiddenItems().size() != static_cast<std::size_t>(entry.nHidden))
            return false;
        stack.push_back({entry.pItem, 0, entry.nHidden});
        return true;
    };
    // The first entry's item is not compared with anything here; the caller has already matched it
    // against the row.
    if (!open(entries[i++]))
        return kNoMatch;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.nNext == frame.nCount) {
            stack.pop_back();
            continue;
        }
        if (i >= end)
            return kNoMatch;
        const ShapeEntry& entry = entries[i++];
        // A null entry matches an empty slot. nNext is advanced before open() runs, because open()
        // may grow the stack and leave `frame` dangling.
        if (frame.pOwner->HiddenItems()[static_cast<std::size_t>(frame.nNext++)].get() != entry.pItem)
            return kNoMatch;
        if (!open(entry))
            return kNoMatch;
    }
    return i;
}

/// How deep the spelled-out hidden arrays of entries[first, end) nest.
std::size_t NestingOf(const std::vector<ShapeEntry>& entries, std::size_t first, std::size_t end)
{
    // Holds, for each open array, how many of its entries are still to come. With nHidden values
    // 2, 1, 0, 0 the second entry opens an array inside the first one's, so the result is 2.
    // Arrays of 0 open nothing, just as they push no frame in UndoChange::Apply, which sizes its
    // stack from this.
    std::vector<std::int32_t> left;
    std::size_t deepest = 0;
    for (std::size_t e = first; e < end; ++e) {
        while (!left.empty() && left.back() == 0)
            left.pop_back();
        if (!left.empty())
            --left.back();
        if (SpellsOutHidden(entries[e]) && entries[e].nHidden > 0) {
            left.push_back(entries[e].nHidden);
            deepest = std::max(deepest, left.size());
        }
    }
    return deepest;
}

struct RunSide {
    int nRow;
    int nRows;
    std::size_t nEntry;
    std::size_t nEnd;
};

} // namespace

ListViewState ListViewState::Of(const VisibleList& list)
{
    ListViewState state;
    for (int row = 0; row < list.GetCount(); ++row) {
        if (!list.IsSelected(row))
            continue;
        // Extends the last run when this row directly follows it: selected rows 2, 3 and 5 become
        // {2, 2} and {5, 1}.
        if (!state.selectedRuns.empty() && state.selectedRuns.back().first + state.selectedRuns.back().second == row)
            ++state.selectedRuns.back().second;
        else
            state.selectedRuns.emplace_back(row, 1);
    }
    state.nCaret = list.GetCaretRow();
    state.nAnchor = list.GetAnchorRow();
    state.nTop = list.GetTopRow();
    return state;
}

// The saved row numbers are used without a check against the row count, so the list must already
// hold the rows of this state's side.
void ListViewState::ApplyTo(VisibleList& list) const
{
    for (int row = 0; row < list.GetCount() && list.GetSelCount() > 0; ++row)
        list.SetSelected(row, false);
    for (const auto& [first, count] : selectedRuns)
        for (int row = first; row < first + count; ++row)
            list.SetSelected(row, true);
    list.SetCaretRow(nCaret);
    list.SetAnchorRow(nAnchor);
    list.SetTopRow(nTop);
}

// Works in three phases: compare the outline with the side it should be on, reserve all the
// memory, then move the items. Only the last phase changes anything, so the first two can fail
// freely. Applying the opposite side afterwards reverses the call.
bool UndoChange::Apply(VisibleList& list, StepSide side)
{
    const bool toBefore = side == StepSide::Before;
    const std::vector<ShapeEntry>& from = toBefore ? m_after : m_before;
    const std::vector<ShapeEntry>& to = toBefore ? m_before : m_after;
    // A run's entries end where the next run's begin, so the runs must be stored in the order of
    // their entries.
    auto sideOf = [&](std::size_t run, bool before) {
        const ChangedRun& r = m_runs[run];
        const std::vector<ShapeEntry>& entries = before ? m_before : m_after;
        const std::size_t end = run + 1 < m_runs.size()
                                    ? (before ? m_runs[run + 1].nBeforeEntry : m_runs[run + 1].nAfterEntry)
                                    : entries.size();
        return before ? RunSide{r.nBeforeRow, r.nBeforeRows, r.nBeforeEntry, end}
                      : RunSide{r.nAfterRow, r.nAfterRows, r.nAfterEntry, end};
    };

    // The outline must hold the other side exactly: the same items in the runs' rows, with the
    // hidden arrays the shape spells out.
    std::size_t newCount = static_cast<std::size_t>(list.GetCount());
    int nextFree = 0;
    std::size_t arrays = 0;
    std::size_t leaving = 0;
    for (std::size_t run = 0; run < m_runs.size(); ++run) {
        const RunSide f = sideOf(run, !toBefore);
        const RunSide t = sideOf(run, toBefore);
        // Runs must ascend without overlapping, since the kept rows between them are later moved
        // in a single forward pass.
        if (f.nRow < nextFree || f.nRow + f.nRows > list.GetCount())
            return false;
        std::size_t i = f.nEntry;
        for (int row = f.nRow; row < f.nRow + f.nRows; ++row) {
            if (i >= f.nEnd || from[i].pItem != list.ItemAt(row))
                return false;
            i = MatchBranch(from, i, f.nEnd);
            if (i == kNoMatch)
                return false;
        }
        // Entries left over mean that the run describes more than its rows hold.
        if (i != f.nEnd)
            return false;
        nextFree = f.nRow + f.nRows;
        // Ten rows with a run going from 3 rows to 1 give 10 - 3 + 1 = 8.
        newCount = newCount - static_cast<std::size_t>(f.nRows) + static_cast<std::size_t>(t.nRows);
        for (std::size_t e = t.nEntry; e < t.nEnd; ++e)
            if (SpellsOutHidden(to[e]) && to[e].nHidden > 0)
                ++arrays;
        for (std::size_t e = f.nEntry; e < f.nEnd; ++e)
            if (from[e].pItem && !from[e].bShared)
                ++leaving;
    }

    // Every allocation comes first, so running out of memory changes nothing.
    ItemArray rows;
    rows.reserve(newCount);
    std::vector<ItemArray> hidden;
    // Besides avoiding allocation later, this keeps the addresses of the inner arrays stable for
    // the frames that point to them.
    hidden.reserve(arrays);
    for (std::size_t run = 0; run < m_runs.size(); ++run) {
        const RunSide t = sideOf(run, toBefore);
        for (std::size_t e = t.nEntry; e < t.nEnd; ++e)
            if (SpellsOutHidden(to[e]) && to[e].nHidden > 0)
                hidden.emplace_back().reserve(static_cast<std::size_t>(to[e].nHidden));
    }
    ItemArray off;
    off.reserve(leaving);
    struct Frame {
        Item* pOwner;
        ItemArray* pOut;
        std::int32_t nLeft;
    };
    std::vector<Frame> stack;
    {
        std::size_t deepest = 0;
        for (std::size_t run = 0; run < m_runs.size(); ++run) {
            const RunSide t = sideOf(run, toBefore);
            deepest = std::max(deepest, NestingOf(to, t.nEntry, t.nEnd));
        }
        stack.reserve(deepest);
    }
    // Copies of the current values, which become the other side's values once the stored ones are
    // swapped in.
    std::vector<std::string> fieldValues;
    fieldValues.reserve(m_fields.size());
    for (const FieldChange& change : m_fields)
        fieldValues.emplace_back(change.field == Field::Title ? std::string_view(change.pItem->Title())
                                                              : std::string_view(change.pItem->Text()));
    list.ReserveForReplace(newCount);

    // From here on nothing allocates. Items are let go of as raw pointers while the shapes move
    // them: each is held again, by its new owner, before this function returns.
    for (Owned& item : m_offItems)
        static_cast<void>(item.release());
    // Only null pointers are left to clear; without the releases this would destroy items that the
    // target shape is about to place.
    m_offItems.clear();
    ItemArray old = list.RemoveAll();
    for (std::size_t run = 0; run < m_runs.size(); ++run) {
        const RunSide f = sideOf(run, !toBefore);
        for (int row = f.nRow; row < f.nRow + f.nRows; ++row)
            static_cast<void>(old[static_cast<std::size_t>(row)].release());
        for (std::size_t e = f.nEntry; e < f.nEnd; ++e) {
            const ShapeEntry& entry = from[e];
            // The children are released from shared owners as well, because each child has its own
            // entry and gets its new owner through that.
            if (SpellsOutHidden(entry)) {
                for (Owned& child : entry.pItem->TakeHiddenItems())
                    static_cast<void>(child.release());
            }
            // An item the command deleted is in m_before only: going to After it is parked here,
            // and going back to Before the target shape places it again.
            if (entry.pItem && !entry.bShared)
                off.emplace_back(entry.pItem);
        }
    }
    std::size_t kept = 0;
    std::size_t nextArray = 0;
    for (std::size_t run = 0; run < m_runs.size(); ++run) {
        const RunSide f = sideOf(run, !toBefore);
        const RunSide t = sideOf(run, toBefore);
        // Moves the untouched rows in front of the run, then `kept` skips the run itself: for 2
        // rows at row 4, rows 0 to 3 move and `kept` becomes 6.
        for (; kept < static_cast<std::size_t>(f.nRow); ++kept)
            rows.push_back(std::move(old[kept]));
        kept = static_cast<std::size_t>(f.nRow) + static_cast<std::size_t>(f.nRows);
        std::int32_t rowsLeft = t.nRows;
        std::size_t e = t.nEntry;
        // The entries are in display order, each spelled-out hidden array right after its owner.
        auto place = [&](ItemArray& out) {
            const ShapeEntry& entry = to[e++];
            out.emplace_back(entry.pItem);
            if (!entry.pItem)
                return;
            entry.pItem->SetLevel(entry.nLevel);
            entry.pItem->SetStoredState(entry.nState);
            if (!SpellsOutHidden(entry))
                return;
            // No array was reserved for a count of 0, so nextArray must not advance here. The
            // arrays are taken in the order they were reserved, which gives each one the right
            // capacity.
            if (entry.nHidden == 0) {
                entry.pItem->SetHiddenItems({});
                return;
            }
            stack.push_back({entry.pItem, &hidden[nextArray++], entry.nHidden});
        };
        while (rowsLeft > 0 || !stack.empty()) {
            if (stack.empty()) {
                --rowsLeft;
                place(rows);
                continue;
            }
            Frame& frame = stack.back();
            // The array goes to its owner only when full, and inner arrays are finished before the
            // outer one continues.
            if (frame.nLeft == 0) {
                frame.pOwner->SetHiddenItems(std::move(*frame.pOut));
                stack.pop_back();
                continue;
            }
            --frame.nLeft;
            place(*frame.pOut);
        }
    }
    for (; kept < old.size(); ++kept)
        rows.push_back(std::move(old[kept]));
    m_offItems = std::move(off);
    for (std::size_t f = 0; f < m_fields.size(); ++f) {
        FieldChange& change = m_fields[f];
        // Swaps the stored value with the current one, so the next call finds the opposite side's
        // text. The current values were all read beforehand, so an item's title or text may be
        // listed only once.
        if (change.field == Field::Title)
            change.pItem->SetTitle(std::move(change.strOther));
        else
            change.pItem->SetText(std::move(change.strOther));
        change.strOther = std::move(fieldValues[f]);
    }
    list.ReplaceRows(std::move(rows));
    return true;
}

std::size_t UndoChange::Bytes() const
{
    // An estimate from sizes, not capacities. Off items are walked with their hidden branches, so
    // branches kept as they are count too.
    std::size_t bytes = sizeof(*this) + m_runs.size() * sizeof(ChangedRun) +
                        (m_before.size() + m_after.size()) * sizeof(ShapeEntry) + m_offItems.size() * sizeof(Owned);
    for (const FieldChange& change : m_fields)
        bytes += sizeof(change) + change.strOther.size();
    ForEachOffItem([&bytes](const Item* item) {
        bytes += sizeof(Item) + item->Title().size() + item->Text().size() + item->HiddenItems().size() * sizeof(Owned);
    });
    return bytes;
}

int UndoChange::FirstRow(StepSide side) const
{
    // A change of titles or texts alone has no runs.
    if (m_runs.empty())
        return -1;
    return side == StepSide::Before ? m_runs.front().nBeforeRow : m_runs.front().nAfterRow;
}

std::size_t UndoStep::Bytes() const
{
    std::size_t bytes = sizeof(*this) + strName.size() + before.Bytes() + after.Bytes();
    for (const UndoChange& change : changes)
        bytes += change.Bytes();
    return bytes;
}

} // namespace orlith
