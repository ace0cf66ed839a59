// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/undo_recorder.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string_view>
#include <utility>

namespace orlith {

namespace {

using Item = COutlineListBoxItem;
using Owned = Item::Owned;

/// How many rows ahead a walk over the rows fetches the items it will read.
constexpr std::size_t kPrefetchRows = 8;

struct Frame {
    const Item* pItem;
    std::size_t nNext;
};

/// Item pointers to entry numbers: open addressing in one array, so a run of many rows costs no
/// allocation per entry.
class PointerIndex {
public:
    void Reset(std::size_t count)
    {
        std::size_t size = 16;
        while (size < count * 2)
            size *= 2;
        m_slots.assign(size, {nullptr, 0});
        m_nMask = size - 1;
    }
    void Insert(const Item* item, std::size_t value)
    {
        std::size_t slot = Hash(item);
        while (m_slots[slot].first != nullptr)
            slot = (slot + 1) & m_nMask;
        m_slots[slot] = {item, value};
    }
    /// The value of `item`, or kNone.
    std::size_t Find(const Item* item) const
    {
        for (std::size_t slot = Hash(item);; slot = (slot + 1) & m_nMask) {
            if (m_slots[slot].first == item)
                return m_slots[slot].second;
            if (m_slots[slot].first == nullptr)
                return kNone;
        }
    }
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

private:
    std::size_t Hash(const Item* item) const
    {
        auto bits = reinterpret_cast<std::uintptr_t>(item);
        bits ^= bits >> 17;
        bits *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(bits >> 20) & m_nMask;
    }
    std::vector<std::pair<const Item*, std::size_t>> m_slots;
    std::size_t m_nMask = 0;
};

/// Finds the entries of items among entries[first, last), expecting them in about the order of
/// the entries: the shape after a command keeps most items in their order, and the removed items
/// are taken apart depth first from the topmost, each removed branch that lay inside another
/// right after it. It looks first where the last item found left off; when that fails, at the
/// first of the entries it has stepped over, after the furthest entry found, and a little further
/// on; only then anywhere, directly until that has cost about what indexing the entries would,
/// then in an index. Entries without an item, and with `skipShared` the shared ones, are never
/// found.
class EntryFinder {
public:
    EntryFinder(std::vector<ShapeEntry>& entries, std::size_t first, std::size_t last, PointerIndex& index,
                bool skipShared)
        : m_entries(entries), m_nFirst(first), m_nLast(last), m_nNext(first), m_nFurthest(first), m_index(index),
          m_bSkipShared(skipShared)
    {
    }
    ShapeEntry* Find(const Item* item)
    {
        if (m_nFirst == m_nLast)
            return nullptr; // rows inserted where there were none (Paste, Add)
        std::size_t found = At(m_nNext, item);
        if (found == kNone)
            found = SteppedOver(item);
        if (found == kNone)
            found = At(m_nFurthest, item);
        if (found == kNone)
            found = Ahead(item);
        if (found == kNone)
            found = Anywhere(item);
        if (found == kNone || Skips(m_entries[found]))
            return nullptr;
        m_nNext = found + 1;
        m_nFurthest = std::max(m_nFurthest, m_nNext);
        return &m_entries[found];
    }

private:
    static constexpr std::size_t kNone = PointerIndex::kNone;
    static constexpr std::size_t kLookAhead = 64;
    static constexpr std::size_t kSteppedOverTried = 8;

    bool Skips(const ShapeEntry& entry) const { return !entry.pItem || (m_bSkipShared && entry.bShared); }
    /// The first entry from `e` on that can be found, if it is the entry of `item`.
    std::size_t At(std::size_t e, const Item* item) const
    {
        while (e < m_nLast && Skips(m_entries[e]))
            ++e;
        return e < m_nLast && m_entries[e].pItem == item ? e : kNone;
    }
    /// The entry of `item` at the start of one of the last few stretches of entries stepped over
    /// and not come back to yet; that one is then come back to.
    std::size_t SteppedOver(const Item* item)
    {
        const std::size_t tried = std::min(m_steppedOver.size(), kSteppedOverTried);
        for (std::size_t n = m_steppedOver.size(); n-- > m_steppedOver.size() - tried;)
            if (const std::size_t found = m_steppedOver[n] == kNone ? kNone : At(m_steppedOver[n], item);
                found != kNone) {
                m_steppedOver[n] = kNone;
                while (!m_steppedOver.empty() && m_steppedOver.back() == kNone)
                    m_steppedOver.pop_back();
                return found;
            }
        return kNone;
    }
    /// The entry of `item` a little after the last one found; the entries stepped over are noted.
    std::size_t Ahead(const Item* item)
    {
        const std::size_t end = std::min(m_nLast, m_nNext + kLookAhead);
        for (std::size_t e = m_nNext; e < end; ++e)
            if (m_entries[e].pItem == item) {
                m_steppedOver.push_back(m_nNext);
                return e;
            }
        return kNone;
    }
    std::size_t Anywhere(const Item* item)
    {
        const std::size_t size = m_nLast - m_nFirst;
        if (!m_bIndexed && m_nSearched > 4 * size + 64) {
            m_index.Reset(size);
            for (std::size_t e = m_nFirst; e < m_nLast; ++e)
                if (!Skips(m_entries[e]))
                    m_index.Insert(m_entries[e].pItem, e);
            m_bIndexed = true;
        }
        if (m_bIndexed)
            return m_index.Find(item);
        for (std::size_t e = m_nFirst; e < m_nLast; ++e, ++m_nSearched)
            if (m_entries[e].pItem == item)
                return e;
        return kNone;
    }

    std::vector<ShapeEntry>& m_entries;
    std::size_t m_nFirst;
    std::size_t m_nLast;
    std::size_t m_nNext;
    std::size_t m_nFurthest;
    std::vector<std::size_t> m_steppedOver; ///< where each step ahead began, latest last; kNone once come back to
    PointerIndex& m_index;
    bool m_bSkipShared;
    bool m_bIndexed = false;
    std::size_t m_nSearched = 0;
};

/// Appends the entries of `root` and, where `spellOut(item, depth, entry)` says so, of its hidden
/// items (`entry` is the item's entry, about to be appended). `stack` is room the walk reuses.
template <typename SpellOut>
void AppendBranch(std::vector<ShapeEntry>& out, Item* root, std::vector<Frame>& stack, SpellOut&& spellOut)
{
    stack.clear();
    auto add = [&](Item* item) {
        ShapeEntry entry;
        entry.pItem = item;
        if (item) {
            entry.nLevel = item->Level();
            entry.nState = item->StoredState();
            if (spellOut(item, stack.size(), entry)) {
                entry.nHidden = static_cast<std::int32_t>(item->HiddenItems().size());
                stack.push_back({item, 0});
            }
        }
        out.push_back(entry);
    };
    add(root);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.nNext == frame.pItem->HiddenItems().size()) {
            stack.pop_back();
            continue;
        }
        add(frame.pItem->HiddenItems()[frame.nNext++].get());
    }
}

using EntryIt = std::vector<ShapeEntry>::const_iterator;

bool SameEntries(EntryIt a, EntryIt aEnd, EntryIt b, EntryIt bEnd)
{
    return std::equal(a, aEnd, b, bEnd, [](const ShapeEntry& x, const ShapeEntry& y) {
        return x.pItem == y.pItem && x.nLevel == y.nLevel && x.nState == y.nState && x.nHidden == y.nHidden;
    });
}

} // namespace

UndoRecorder::UndoRecorder(UndoHistory* history, VisibleList& list, std::string name)
    : m_pHistory(history), m_list(list)
{
    if (!m_pHistory)
        return;
    m_step.strName = std::move(name);
    m_step.before = ListViewState::Of(list);
}

UndoRecorder::~UndoRecorder()
{
    if (m_pHistory && !m_bDone && (m_bBegun || !m_change.m_fields.empty()))
        m_pHistory->Abandon();
    DestroyItems(std::move(m_kept));
}

void UndoRecorder::Begin(std::vector<RowRun> runs, ShapeDepth depth)
{
    if (!m_pHistory)
        return;
    m_bBegun = true;
    const int count = m_list.GetCount();
    for (RowRun& run : runs) {
        const int end = std::clamp(run.nFirst + run.nCount, 0, count);
        run.nFirst = std::clamp(run.nFirst, 0, count);
        run.nCount = std::max(0, end - run.nFirst);
    }
    std::sort(runs.begin(), runs.end(), [](const RowRun& a, const RowRun& b) { return a.nFirst < b.nFirst; });
    std::vector<RowRun> merged;
    for (const RowRun& run : runs) {
        if (!merged.empty() && run.nFirst <= merged.back().nFirst + merged.back().nCount)
            merged.back().nCount = std::max(merged.back().nCount, run.nFirst + run.nCount - merged.back().nFirst);
        else
            merged.push_back(run);
    }
    const bool full = depth == ShapeDepth::Full;
    std::size_t rows = 0;
    for (const RowRun& run : merged)
        rows += static_cast<std::size_t>(run.nCount);
    m_change.m_before.reserve(rows);
    m_change.m_runs.reserve(merged.size());
    m_anchors.reserve(merged.size());
    std::vector<Frame> stack;
    for (const RowRun& run : merged) {
        ChangedRun changed;
        changed.nBeforeRow = run.nFirst;
        changed.nBeforeRows = run.nCount;
        changed.nBeforeEntry = m_change.m_before.size();
        m_change.m_runs.push_back(changed);
        for (int row = run.nFirst; row < run.nFirst + run.nCount; ++row) {
            const std::size_t entry = m_change.m_before.size();
            AppendBranch(m_change.m_before, m_list.ItemAt(row), stack,
                         [full](const Item*, std::size_t depthBelow, ShapeEntry&) { return full || depthBelow == 0; });
            NoteKeptArrays(entry);
        }
        m_anchors.push_back(m_list.ItemAt(run.nFirst + run.nCount));
    }
}

void UndoRecorder::BeginSelectedBranches()
{
    if (!m_pHistory)
        return;
    m_bBegun = true;
    const int count = m_list.GetCount();
    std::vector<ShapeEntry>& before = m_change.m_before;
    std::vector<Frame> stack;
    const auto rowsOnly = [](const Item*, std::size_t depthBelow, ShapeEntry&) { return depthBelow == 0; };
    // The run being written is [runFirst, runEnd); a run starting at or before its end joins it.
    int runFirst = -1;
    int runEnd = -1;
    auto closeRun = [&] {
        if (runFirst < 0)
            return;
        m_change.m_runs.back().nBeforeRows = runEnd - runFirst;
        m_anchors.push_back(m_list.ItemAt(runEnd));
    };
    const ItemArray& rows = m_list.Rows();
    auto addRow = [&] {
        // The items lie anywhere on the heap: the fields of one a few rows on are fetched while
        // this one is written down.
        if (const auto ahead = static_cast<std::size_t>(runEnd) + kPrefetchRows; ahead < rows.size())
            __builtin_prefetch(rows[ahead].get());
        const std::size_t entry = before.size();
        AppendBranch(before, m_list.ItemAt(runEnd++), stack, rowsOnly);
        NoteKeptArrays(entry);
    };
    for (int row = 0; row < count; ++row) {
        if (!m_list.IsSelected(row))
            continue;
        const int first = std::max(0, row - 1);
        if (runFirst < 0 || first > runEnd) {
            closeRun();
            ChangedRun changed;
            changed.nBeforeRow = first;
            changed.nBeforeEntry = before.size();
            m_change.m_runs.push_back(changed);
            runFirst = first;
            runEnd = first;
        }
        const int end = m_list.BranchEnd(row);
        while (runEnd < end)
            addRow();
        // The selected rows inside the branch are in this run already.
        row = runEnd - 1;
    }
    closeRun();
}

void UndoRecorder::NoteKeptArrays(std::size_t first)
{
    // Called on the entries just written, while their items are still in the cache.
    for (std::size_t e = first; e < m_change.m_before.size(); ++e)
        if (const ShapeEntry& entry = m_change.m_before[e];
            entry.pItem && entry.nHidden == ShapeEntry::kKeepHidden && entry.pItem->HasHiddenItems())
            m_keptArrays.push_back({entry.pItem, entry.pItem->HiddenItems().data(), entry.pItem->HiddenItems().size()});
}

void UndoRecorder::RecordTitle(Item& item)
{
    if (m_pHistory)
        m_change.m_fields.push_back({&item, UndoChange::Field::Title, std::string(std::string_view(item.Title()))});
}

void UndoRecorder::RecordText(Item& item, std::string oldText)
{
    if (m_pHistory)
        m_change.m_fields.push_back({&item, UndoChange::Field::Text, std::move(oldText)});
}

void UndoRecorder::SelectBefore(int row)
{
    if (!m_pHistory || row < 0)
        return;
    m_step.before.selectedRuns = {{row, 1}};
    m_step.before.nCaret = row;
    m_step.before.nAnchor = row;
}

void UndoRecorder::KeepRemoved(Owned item)
{
    if (!item)
        return;
    if (!m_pHistory) {
        DestroyItems([&] {
            ItemArray one;
            one.push_back(std::move(item));
            return one;
        }());
        return;
    }
    m_kept.push_back(std::move(item));
}

void UndoRecorder::Commit()
{
    if (!m_pHistory || m_bDone)
        return;
    m_bDone = true;
    bool recorded = false;
    try {
        recorded = CommitUnguarded();
    } catch (const std::bad_alloc&) {
        recorded = false;
    }
    if (!recorded)
        m_pHistory->Abandon();
}

bool UndoRecorder::CommitUnguarded()
{
    // The fields that did not change are no change.
    std::erase_if(m_change.m_fields, [](const UndoChange::FieldChange& change) {
        const std::string_view now = change.field == UndoChange::Field::Title ? std::string_view(change.pItem->Title())
                                                                              : std::string_view(change.pItem->Text());
        return now == change.strOther;
    });
    // Items keep to their run: a shared item is found among the entries of its own run's other
    // side (an item that moved between runs would count as removed and not be found among the
    // removed items, and the step is refused).
    long long delta = 0;
    const int count = m_list.GetCount();
    std::vector<ShapeEntry>& beforeEntries = m_change.m_before;
    PointerIndex runIndex;
    std::size_t beforeOnly = beforeEntries.size();
    for (const ShapeEntry& entry : beforeEntries)
        beforeOnly -= entry.pItem ? 0 : 1;
    std::vector<Frame> stack;
    for (std::size_t r = 0; r < m_change.m_runs.size(); ++r) {
        ChangedRun& run = m_change.m_runs[r];
        const std::size_t first = run.nBeforeEntry;
        const std::size_t last = r + 1 < m_change.m_runs.size() ? m_change.m_runs[r + 1].nBeforeEntry
                                                                : beforeEntries.size();
        EntryFinder finder(beforeEntries, first, last, runIndex, false);
        auto findBefore = [&finder](const Item* item) { return finder.Find(item); };

        // Each run ends where its anchor row now stands; the rows between are its new rows.
        run.nAfterRow = static_cast<int>(run.nBeforeRow + delta);
        int end = run.nAfterRow;
        if (m_anchors[r]) {
            while (end < count && m_list.ItemAt(end) != m_anchors[r])
                ++end;
            if (end == count)
                return false;
        } else {
            end = count;
        }
        if (end < run.nAfterRow)
            return false;
        run.nAfterRows = end - run.nAfterRow;
        delta += run.nAfterRows - run.nBeforeRows;
        run.nAfterEntry = m_change.m_after.size();
        // A shared item spells out its hidden array on both sides or on neither. Each item is
        // looked up once, as its entry is written.
        for (int row = run.nAfterRow; row < end; ++row)
            AppendBranch(m_change.m_after, m_list.ItemAt(row), stack,
                         [&findBefore, &beforeOnly](const Item* item, std::size_t, ShapeEntry& entry) {
                             ShapeEntry* found = findBefore(item);
                             if (found && !found->bShared) {
                                 found->bShared = true;
                                 entry.bShared = true;
                                 --beforeOnly;
                             }
                             return found && found->nHidden >= 0;
                         });
    }

    // An array the shape keeps must be the same array with the same items still, or Apply would
    // put back an item without what it hid.
    for (const KeptArray& kept : m_keptArrays)
        if (kept.pItem->HiddenItems().data() != kept.pData || kept.pItem->HiddenItems().size() != kept.nSize)
            return false;

    // The removed items are taken apart as the shape before spells them out, so that Apply
    // finds each one on its own.
    EntryFinder removed(beforeEntries, 0, beforeEntries.size(), runIndex, true);
    // The items are visited depth first, each array in its order and the last item kept (the
    // topmost row a command removes bottom-up) first, which is the order of their entries.
    ItemArray pending = std::move(m_kept);
    m_kept.clear();
    ItemArray& off = m_change.m_offItems;
    off.reserve(beforeOnly);
    pending.reserve(pending.size() + beforeOnly);
    while (!pending.empty()) {
        Owned item = std::move(pending.back());
        pending.pop_back();
        if (!item)
            continue;
        const ShapeEntry* found = removed.Find(item.get());
        if (!found || off.size() == beforeOnly) {
            m_kept.push_back(std::move(item));
            m_kept.insert(m_kept.end(), std::make_move_iterator(pending.begin()),
                          std::make_move_iterator(pending.end()));
            return false;
        }
        if (found->nHidden >= 0) {
            ItemArray children = item->TakeHiddenItems();
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.push_back(std::move(*child));
        }
        off.push_back(std::move(item));
    }
    if (off.size() != beforeOnly)
        return false;

    bool changed = !m_change.m_fields.empty() || !off.empty();
    for (std::size_t r = 0; r < m_change.m_runs.size() && !changed; ++r) {
        const ChangedRun& run = m_change.m_runs[r];
        const std::size_t beforeEnd = r + 1 < m_change.m_runs.size() ? m_change.m_runs[r + 1].nBeforeEntry
                                                                     : m_change.m_before.size();
        const std::size_t afterEnd = r + 1 < m_change.m_runs.size() ? m_change.m_runs[r + 1].nAfterEntry
                                                                    : m_change.m_after.size();
        const auto at = [](const std::vector<ShapeEntry>& entries, std::size_t n) {
            return entries.begin() + static_cast<std::ptrdiff_t>(n);
        };
        changed = run.nBeforeRows != run.nAfterRows ||
                  !SameEntries(at(m_change.m_before, run.nBeforeEntry), at(m_change.m_before, beforeEnd),
                               at(m_change.m_after, run.nAfterEntry), at(m_change.m_after, afterEnd));
    }
    if (!changed)
        return true;
    m_step.after = ListViewState::Of(m_list);
    m_step.changes.push_back(std::move(m_change));
    m_pHistory->Push(std::move(m_step));
    return true;
}

} // namespace orlith
