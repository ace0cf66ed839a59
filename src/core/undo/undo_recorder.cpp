#include "core/undo/undo_recorder.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace orlith {

namespace {

using Item = COutlineListBoxItem;
using Owned = Item::Owned;

/// Appends the entries of `root` and, where `spellOut(item, depth)` says so, of its hidden items.
template <typename SpellOut>
void AppendBranch(std::vector<ShapeEntry>& out, Item* root, SpellOut&& spellOut)
{
    struct Frame {
        const Item* pItem;
        std::size_t nNext;
    };
    std::vector<Frame> stack;
    auto add = [&](Item* item) {
        ShapeEntry entry;
        entry.pItem = item;
        if (item) {
            entry.nLevel = item->m_nLevel;
            entry.nState = item->m_nState;
            if (spellOut(item, stack.size())) {
                entry.nHidden = static_cast<std::int32_t>(item->m_hiddenItems.size());
                stack.push_back({item, 0});
            }
        }
        out.push_back(entry);
    };
    add(root);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.nNext == frame.pItem->m_hiddenItems.size()) {
            stack.pop_back();
            continue;
        }
        add(frame.pItem->m_hiddenItems[frame.nNext++].get());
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
            merged.back().nCount =
                std::max(merged.back().nCount, run.nFirst + run.nCount - merged.back().nFirst);
        else
            merged.push_back(run);
    }
    const bool full = depth == ShapeDepth::Full;
    for (const RowRun& run : merged) {
        ChangedRun changed;
        changed.nBeforeRow = run.nFirst;
        changed.nBeforeRows = run.nCount;
        changed.nBeforeEntry = m_change.m_before.size();
        m_change.m_runs.push_back(changed);
        for (int row = run.nFirst; row < run.nFirst + run.nCount; ++row)
            AppendBranch(m_change.m_before, m_list.ItemAt(row),
                         [full](const Item*, std::size_t depthBelow) { return full || depthBelow == 0; });
        m_anchors.push_back(m_list.ItemAt(run.nFirst + run.nCount));
    }
}

void UndoRecorder::RecordTitle(Item& item)
{
    if (m_pHistory)
        m_change.m_fields.push_back({&item, UndoChange::Field::Title, std::string(item.m_strTitle)});
}

void UndoRecorder::RecordText(Item& item, std::string oldText)
{
    if (m_pHistory)
        m_change.m_fields.push_back({&item, UndoChange::Field::Text, std::move(oldText)});
}

void UndoRecorder::KeepRemoved(Owned item)
{
    if (!item)
        return;
    if (!m_pHistory) {
        DestroyItems([&] {
            std::vector<Owned> one;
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
        const std::string_view now = change.field == UndoChange::Field::Title
                                         ? std::string_view(change.pItem->m_strTitle)
                                         : std::string_view(change.pItem->m_strText);
        return now == change.strOther;
    });
    std::unordered_map<const Item*, std::int32_t> before;
    before.reserve(m_change.m_before.size());
    for (const ShapeEntry& entry : m_change.m_before)
        if (entry.pItem)
            before.emplace(entry.pItem, entry.nHidden);

    // Each run ends where its anchor row now stands; the rows between are the run's new rows.
    // A shared item spells out its hidden array on both sides or on neither.
    long long delta = 0;
    const int count = m_list.GetCount();
    for (std::size_t r = 0; r < m_change.m_runs.size(); ++r) {
        ChangedRun& run = m_change.m_runs[r];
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
        for (int row = run.nAfterRow; row < end; ++row)
            AppendBranch(m_change.m_after, m_list.ItemAt(row), [&before](const Item* item, std::size_t) {
                const auto found = before.find(item);
                return found != before.end() && found->second >= 0;
            });
    }

    std::unordered_set<const Item*> after;
    after.reserve(m_change.m_after.size());
    for (ShapeEntry& entry : m_change.m_after)
        if (entry.pItem) {
            after.insert(entry.pItem);
            entry.bShared = before.count(entry.pItem) != 0;
        }
    std::size_t beforeOnly = 0;
    for (ShapeEntry& entry : m_change.m_before)
        if (entry.pItem) {
            entry.bShared = after.count(entry.pItem) != 0;
            beforeOnly += entry.bShared ? 0 : 1;
        }

    // The removed items are taken apart as the shape before spells them out, so that Apply
    // finds each one on its own.
    std::vector<Owned> pending = std::move(m_kept);
    m_kept.clear();
    std::vector<Owned>& off = m_change.m_offItems;
    off.reserve(beforeOnly);
    pending.reserve(pending.size() + beforeOnly);
    while (!pending.empty()) {
        Owned item = std::move(pending.back());
        pending.pop_back();
        if (!item)
            continue;
        const auto found = before.find(item.get());
        if (found == before.end() || after.count(item.get()) != 0 || off.size() == beforeOnly) {
            m_kept.push_back(std::move(item));
            m_kept.insert(m_kept.end(), std::make_move_iterator(pending.begin()), std::make_move_iterator(pending.end()));
            return false;
        }
        if (found->second >= 0) {
            for (Owned& child : item->m_hiddenItems)
                pending.push_back(std::move(child));
            item->m_hiddenItems.clear();
        }
        off.push_back(std::move(item));
    }
    if (off.size() != beforeOnly)
        return false;

    bool changed = !m_change.m_fields.empty() || !off.empty();
    for (std::size_t r = 0; r < m_change.m_runs.size() && !changed; ++r) {
        const ChangedRun& run = m_change.m_runs[r];
        const std::size_t beforeEnd =
            r + 1 < m_change.m_runs.size() ? m_change.m_runs[r + 1].nBeforeEntry : m_change.m_before.size();
        const std::size_t afterEnd =
            r + 1 < m_change.m_runs.size() ? m_change.m_runs[r + 1].nAfterEntry : m_change.m_after.size();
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
