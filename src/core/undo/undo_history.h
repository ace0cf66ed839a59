// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/undo/undo_step.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// The undo history of one document: the steps of its outline edits, each holding only what it
/// changed, with a cursor between the steps done and the steps undone.
///
/// Bounded by kMaxSteps edits and kMaxBytes (each step's estimate of what it holds, the items it
/// keeps out of the outline included); the oldest steps go first, and the latest edit always
/// stays, however large. Steps that only expanded or collapsed rows are not edits: they are
/// kept only to be gone back over on the way to the edit before them, and a view change made
/// after an undo is gone back over before a redo, so each side of an edit comes back exactly.
class UndoHistory {
public:
    static constexpr std::size_t kMaxSteps = 100;
    static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

    /// What left the outline in an undo or redo, for the panes to let go of it.
    using LeftItemVisitor = std::function<void(const COutlineListBoxItem*)>;

    /// Takes a step. An edit drops the steps undone; a view change is kept only while there is
    /// a step to go back over.
    void Push(UndoStep step);
    /// Gathers the steps pushed until EndGroup into one edit named `name` (a drop: cut, then
    /// paste).
    void BeginGroup(std::string name);
    void EndGroup();

    bool CanUndo() const;
    bool CanRedo() const;
    /// The names of the edit Undo and Redo would take back or do again; empty when there is none.
    std::string_view UndoName() const;
    std::string_view RedoName() const;

    /// Takes back the last edit done, with the view changes after it. Returns the first row it
    /// changed (-1 when none did), or nothing when there was no edit to undo or the outline no
    /// longer held what the history expected (the history is then emptied and the outline left
    /// as it was). When memory runs out it throws std::bad_alloc with the outline and the history
    /// as they were.
    std::optional<int> Undo(VisibleList& list, const LeftItemVisitor& left);
    /// Does the next undone edit again, as Undo takes one back.
    std::optional<int> Redo(VisibleList& list, const LeftItemVisitor& left);

    /// Forgets every step (New, Open); the outline as it is now counts as saved.
    void Clear();
    /// Forgets every step after the outline changed in a way the history cannot follow; the
    /// outline as it is now does not count as saved.
    void Abandon();
    /// The outline as it is now is the one saved.
    void MarkSaved();
    /// Whether the edits done are exactly those done when the document was last saved or opened.
    bool IsAtSavedState() const;

    std::size_t EditCount() const;
    /// Whether any step is kept (a view change is worth recording only then).
    bool HasSteps() const { return !m_records.empty(); }
    std::size_t Bytes() const { return m_nBytes; }
    /// Lower limits for tests.
    void SetLimits(std::size_t maxSteps, std::size_t maxBytes);

private:
    struct Record {
        UndoStep step;
        std::size_t nBytes = 0;
        bool bDetour = false; ///< a view change made while steps were undone
    };
    static constexpr std::size_t kNeverSaved = static_cast<std::size_t>(-1);

    std::size_t EditsDone() const;
    /// Brings the outline to one side of the record; false when it does not hold the other side.
    bool ApplyRecord(Record& record, StepSide side, VisibleList& list, const LeftItemVisitor& left);
    void Trim();
    void DropFront();

    std::vector<Record> m_records;
    std::size_t m_nCursor = 0;
    std::size_t m_nSavedEdits = 0;
    std::size_t m_nBytes = 0;
    std::size_t m_nMaxSteps = kMaxSteps;
    std::size_t m_nMaxBytes = kMaxBytes;
    int m_nGroupDepth = 0;
    UndoStep m_group;
};

} // namespace orlith
