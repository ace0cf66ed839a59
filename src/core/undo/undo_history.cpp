// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/undo_history.h"

#include <algorithm>
#include <utility>

namespace orlith {

namespace {

// Keeps steps in one list split by a cursor: those before it are done, those from it on are
// undone. Push inserts at the cursor, while Undo and Redo apply records to the outline and move
// the cursor past view changes until one edit has been crossed. A running byte total follows each
// insertion, removal and application, and trimming relies on it. The saved state is remembered as
// a number of edits done, so it has to be adjusted whenever edits are dropped.
int FirstRowOf(const UndoStep& step, StepSide side)
{
    int first = -1;
    for (const UndoChange& change : step.changes) {
        const int row = change.FirstRow(side);
        if (row >= 0 && (first < 0 || row < first))
            first = row;
    }
    return first;
}

} // namespace

void UndoHistory::Push(UndoStep step)
{
    // The group keeps the view from before its first change and from after its last step, so a cut
    // and a paste undo straight to the view before the cut.
    if (m_nGroupDepth > 0) {
        if (m_group.changes.empty())
            m_group.before = std::move(step.before);
        m_group.after = std::move(step.after);
        for (UndoChange& change : step.changes)
            m_group.changes.push_back(std::move(change));
        return;
    }
    Record record{std::move(step), 0, false};
    record.nBytes = record.step.Bytes();
    if (record.step.IsEdit()) {
        for (std::size_t r = m_nCursor; r < m_records.size(); ++r)
            m_nBytes -= m_records[r].nBytes;
        m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(m_nCursor), m_records.end());
        // View changes made after an undo are now simply the last thing done.
        for (Record& done : m_records)
            done.bDetour = false;
        // Saved at 5 edits and undone to 3, the saved state lies among the steps just dropped.
        // Without this, two more edits would bring the count back to 5 and look saved.
        if (m_nSavedEdits != kNeverSaved && m_nSavedEdits > EditsDone())
            m_nSavedEdits = kNeverSaved;
    } else {
        if (m_records.empty())
            return; // nothing to go back over
        record.bDetour = m_nCursor < m_records.size();
    }
    m_nBytes += record.nBytes;
    m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(m_nCursor), std::move(record));
    ++m_nCursor;
    Trim();
}

void UndoHistory::BeginGroup(std::string name)
{
    // Only the outermost call names the group; inner ones just deepen it.
    if (m_nGroupDepth++ == 0)
        m_group = UndoStep{std::move(name), {}, {}, {}};
}

void UndoHistory::EndGroup()
{
    // An EndGroup without its BeginGroup does nothing, and an inner one only lowers the depth. At
    // depth 0 the Push below records the group instead of gathering it again.
    if (m_nGroupDepth == 0 || --m_nGroupDepth > 0)
        return;
    UndoStep group = std::move(m_group);
    m_group = UndoStep{};
    if (!group.changes.empty())
        Push(std::move(group));
}

bool UndoHistory::CanUndo() const
{
    // This rests on the name, so an edit needs a non-empty one to be undoable.
    return !UndoName().empty();
}

bool UndoHistory::CanRedo() const
{
    return !RedoName().empty();
}

// View changes are looked past, since Undo goes back over them on its way to the edit.
std::string_view UndoHistory::UndoName() const
{
    for (std::size_t r = m_nCursor; r > 0; --r)
        if (m_records[r - 1].step.IsEdit())
            return m_records[r - 1].step.strName;
    return {};
}

std::string_view UndoHistory::RedoName() const
{
    for (std::size_t r = m_nCursor; r < m_records.size(); ++r)
        if (m_records[r].step.IsEdit())
            return m_records[r].step.strName;
    return {};
}

bool UndoHistory::ApplyRecord(Record& record, StepSide side, VisibleList& list, const LeftItemVisitor& left)
{
    auto& changes = record.step.changes;
    const bool backwards = side == StepSide::Before;
    const StepSide otherSide = backwards ? StepSide::After : StepSide::Before;
    const std::size_t count = changes.size();
    // Going back takes the last change first, as each change expects the outline the later ones
    // started from.
    auto changeAt = [&](std::size_t n) -> UndoChange& { return changes[backwards ? count - 1 - n : n]; };
    std::size_t done = 0;
    auto rollBack = [&] {
        // `done` counts the changes that went through, so the one that failed is not reversed.
        while (done > 0)
            changeAt(--done).Apply(list, otherSide);
    };
    try {
        for (; done < count; ++done) {
            if (!changeAt(done).Apply(list, side)) {
                rollBack();
                return false;
            }
        }
    } catch (...) {
        try {
            rollBack();
        } catch (...) {
            // The outline now stands somewhere between the two sides, where no record fits it.
            Abandon();
        }
        throw;
    }
    // Each change has replaced the rows, which moved the list's revision.
    (backwards ? record.step.before : record.step.after).ApplyTo(list);
    // The step now holds the items of the other side: an undone Paste keeps what it pasted.
    m_nBytes -= record.nBytes;
    record.nBytes = record.step.Bytes();
    m_nBytes += record.nBytes;
    // Reported only once the whole record has gone through, so a rolled-back attempt reports
    // nothing.
    if (left)
        for (const UndoChange& change : changes)
            change.ForEachOffItem(left);
    return true;
}

std::optional<int> UndoHistory::Undo(VisibleList& list, const LeftItemVisitor& left)
{
    if (!CanUndo())
        return std::nullopt;
    while (m_nCursor > 0) {
        Record& record = m_records[m_nCursor - 1];
        if (!ApplyRecord(record, StepSide::Before, list, left)) {
            Abandon();
            return std::nullopt;
        }
        --m_nCursor;
        if (record.step.IsEdit())
            return FirstRowOf(record.step, StepSide::Before);
        // A detour is not kept for Redo: the undone steps after it start from the outline without
        // it.
        if (record.bDetour) {
            m_nBytes -= record.nBytes;
            m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(m_nCursor));
        }
    }
    return std::nullopt;
}

std::optional<int> UndoHistory::Redo(VisibleList& list, const LeftItemVisitor& left)
{
    if (!CanRedo())
        return std::nullopt;
    // Detours lie directly before the cursor. Taking them back restores the outline the last undo
    // left, which the next undone record expects.
    while (m_nCursor > 0 && m_records[m_nCursor - 1].bDetour) {
        if (!ApplyRecord(m_records[m_nCursor - 1], StepSide::Before, list, left)) {
            Abandon();
            return std::nullopt;
        }
        --m_nCursor;
        m_nBytes -= m_records[m_nCursor].nBytes;
        m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(m_nCursor));
    }
    while (m_nCursor < m_records.size()) {
        Record& record = m_records[m_nCursor];
        if (!ApplyRecord(record, StepSide::After, list, left)) {
            Abandon();
            return std::nullopt;
        }
        ++m_nCursor;
        if (record.step.IsEdit())
            return FirstRowOf(record.step, StepSide::After);
    }
    return std::nullopt;
}

void UndoHistory::Clear()
{
    Abandon();
    // With no records EditsDone() is 0, so this count makes the present outline the saved one;
    // Abandon alone leaves it unsaved.
    m_nSavedEdits = 0;
}

void UndoHistory::Abandon()
{
    m_records.clear();
    m_nCursor = 0;
    m_nBytes = 0;
    m_nSavedEdits = kNeverSaved;
    // The group depth stays, so an EndGroup still to come keeps its pair.
    m_group.changes.clear();
}

void UndoHistory::MarkSaved()
{
    m_nSavedEdits = EditsDone();
}

bool UndoHistory::IsAtSavedState() const
{
    return m_nSavedEdits == EditsDone();
}

std::size_t UndoHistory::EditCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_records.begin(), m_records.end(), [](const Record& r) { return r.step.IsEdit(); }));
}

// View changes are not counted, so expanding a row does not make a saved document look changed.
std::size_t UndoHistory::EditsDone() const
{
    return static_cast<std::size_t>(std::count_if(m_records.begin(),
                                                  m_records.begin() + static_cast<std::ptrdiff_t>(m_nCursor),
                                                  [](const Record& r) { return r.step.IsEdit(); }));
}

void UndoHistory::SetLimits(std::size_t maxSteps, std::size_t maxBytes)
{
    m_nMaxSteps = maxSteps;
    m_nMaxBytes = maxBytes;
    Trim();
}

void UndoHistory::Trim()
{
    for (;;) {
        // The latest edit done always stays, however large.
        if (EditCount() <= m_nMaxSteps && (m_nBytes <= m_nMaxBytes || EditsDone() <= 1))
            return;
        // Only steps already done can go: a step undone is still wanted by Redo.
        const auto firstEdit = std::find_if(m_records.begin(), m_records.end(),
                                            [](const Record& r) { return r.step.IsEdit(); });
        // With no done edit to drop, the limits may stay exceeded.
        if (firstEdit == m_records.end() || static_cast<std::size_t>(firstEdit - m_records.begin()) >= m_nCursor)
            return;
        DropFront();
    }
}

void UndoHistory::DropFront()
{
    // The oldest edit goes with the view changes before it and those after it, which are gone
    // back over only on the way to it.
    bool droppedEdit = false;
    // With view, edit A, view, edit B at the front, the first three go and B becomes the oldest.
    while (!m_records.empty() && m_nCursor > 0) {
        const Record& front = m_records.front();
        if (droppedEdit && (front.step.IsEdit() || front.bDetour))
            break;
        droppedEdit = droppedEdit || front.step.IsEdit();
        m_nBytes -= front.nBytes;
        m_records.erase(m_records.begin());
        --m_nCursor;
    }
    // The count is relative to the edits kept: 3 becomes 2 when one goes. At 0 the saved state lay
    // before the dropped edit and can no longer be reached.
    if (m_nSavedEdits != kNeverSaved)
        m_nSavedEdits = m_nSavedEdits == 0 ? kNeverSaved : m_nSavedEdits - 1;
}

} // namespace orlith
