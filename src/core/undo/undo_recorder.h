// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/undo/undo_history.h"

#include <string>
#include <vector>

namespace orlith {

/// How much of the hidden branches of the rows a change may touch the recorder writes down.
enum class ShapeDepth {
    /// Each row with its own hidden items, not theirs: enough for a command that collapses or
    /// expands rows of the outline, on an outline that meets its invariants.
    Rows,
    /// Every hidden item of every row: Sort All Items, or an outline that breaks the invariants.
    Full,
};

/// Rows [nFirst, nFirst + nCount) of the outline as it is before a change.
struct RowRun {
    int nFirst = 0;
    int nCount = 0;
};

/// Turns one command into one step of the history. A command that changes the outline:
///
///     UndoRecorder recorder(history, list, "Indent");
///     recorder.Begin({{first, count}, ...}, ShapeDepth::Rows);   // before any row changes
///     ... change the rows; hand removed items to KeepRemoved instead of destroying them ...
///     recorder.Commit();
///
/// The runs name every row the command may change, in the rows as they are at Begin (a run of no
/// rows marks where rows will be inserted). Rows outside them must stay the same items,
/// unchanged. Titles go through RecordTitle before they change. A recorder destroyed without
/// Commit after Begin (the command ended part-way) empties the history, which could not follow.
/// With no history every call does nothing and removed items are simply destroyed.
class UndoRecorder {
public:
    using Item = COutlineListBoxItem;
    using Owned = Item::Owned;

    UndoRecorder(UndoHistory* history, VisibleList& list, std::string name);
    ~UndoRecorder();
    UndoRecorder(const UndoRecorder&) = delete;
    UndoRecorder& operator=(const UndoRecorder&) = delete;

    /// Writes down the runs of rows the command may change. Call once, before any change.
    void Begin(std::vector<RowRun> runs, ShapeDepth depth);
    /// Begin with one run for each selected row with its visible branch and the row above it
    /// (a selected row inside a selected branch is in that branch's run), ShapeDepth::Rows.
    /// Reads each row once, finding where the branches end as it writes the rows down.
    void BeginSelectedBranches();
    /// Writes down the title of `item` before the command changes it.
    void RecordTitle(Item& item);
    /// Writes down the text `item` had before it was stored.
    void RecordText(Item& item, std::string oldText);
    /// Takes an item (with its hidden branch) that the command took out of the outline.
    void KeepRemoved(Owned item);
    /// The side before the step has `row` selected alone, with the caret there: a text stored
    /// as the selection moved belongs to the row the selection left.
    void SelectBefore(int row);
    /// The step changes the view only (Sort All Items that found everything in order).
    void MarkViewOnly() { m_step.strName.clear(); }
    /// Makes the step of what changed since Begin and gives it to the history. Nothing is kept
    /// when nothing changed.
    void Commit();

    bool IsRecording() const { return m_pHistory != nullptr; }

private:
    bool CommitUnguarded();
    /// Notes the hidden arrays the shape before keeps as they are, of the entries from `first` on.
    void NoteKeptArrays(std::size_t first);

    UndoHistory* m_pHistory;
    VisibleList& m_list;
    UndoStep m_step;
    UndoChange m_change;
    std::vector<Item*> m_anchors; ///< the row after each run, null at the end
    /// The hidden arrays the shape before keeps as they are, as they were at Begin: the step is
    /// refused when the command changed one of them after all.
    struct KeptArray {
        const Item* pItem;
        const void* pData;
        std::size_t nSize;
    };
    std::vector<KeptArray> m_keptArrays;
    ItemArray m_kept;
    bool m_bBegun = false;
    bool m_bDone = false;
};

} // namespace orlith
