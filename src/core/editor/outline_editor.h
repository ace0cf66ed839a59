// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/editor/editor_panes.h"
#include "core/editor/editor_user.h"
#include "core/outline/visible_list.h"
#include "core/text/title_collator.h"
#include "core/undo/undo_history.h"
#include "core/undo/undo_recorder.h"

#include <optional>
#include <string>
#include <vector>

namespace orlith {

/// What RemoveSelected does with the selected rows.
enum class RemoveMode { Delete, Cut, Copy };

/// Where the rows OutlineEditor::Paste inserts come from: the Paste command, which asks above or
/// below, or a drop, which asks only on row 0 and selects the last inserted row.
enum class PasteFrom { Command, Drop };

/// Which way a step through the undo history goes.
enum class HistoryStep { Undo, Redo };

/// The commands that change the structure of the outline: Add Above and Below, Indent and
/// Un-indent, Move Item Up and Down, Change Title, Sort All Items, and the item clipboard with
/// Cut, Copy, Paste and Delete. It owns the clipboard, which outlives the documents shown in the list.
///
/// When memory runs out, a command shows "Out of memory." and ends with the outline whole: each
/// takes the memory it needs before it changes a row, or puts the rows back (a cut or delete
/// keeps the rows already removed, as after Cancel). The document is marked modified only when
/// the outline changed.
///
/// Commands that touch many rows rebuild the row vector once. The result is the one the
/// row-by-row steps give; Strategy::RowByRow runs those steps literally (tests compare the two;
/// it makes no promise about memory running out),
/// and Indent and Un-indent fall back to them on a list that breaks the outline's invariants,
/// as a file may.
class OutlineEditor {
public:
    using Item = COutlineListBoxItem;
    using Owned = COutlineListBoxItem::Owned;
    enum class Strategy { Bulk, RowByRow };

    OutlineEditor(VisibleList& list, IEditorUser& user, IEditorPanes& panes);
    ~OutlineEditor();
    OutlineEditor(const OutlineEditor&) = delete;
    OutlineEditor& operator=(const OutlineEditor&) = delete;

    void SetStrategy(Strategy strategy) { m_strategy = strategy; }
    VisibleList& List() { return m_list; }

    // Enabled rules.
    bool CanAddAbove() const;
    bool CanAddBelow() const;
    bool CanIndent() const;
    bool CanUnindent() const;
    /// The selected rows are siblings (one level, no shallower row between them) and the first
    /// has a sibling above it, or the last a sibling below it.
    bool CanMoveUp() const;
    bool CanMoveDown() const;
    bool CanChangeTitle() const;
    bool CanSortAll() const;
    bool CanRemoveSelected() const;
    bool CanPaste() const;

    // Commands. Each returns quietly when its rule does not hold.
    void AddAbove();
    void AddBelow();
    void Indent();
    void Unindent();
    /// Each run of adjacent selected siblings, with the branches of its rows, changes places with
    /// the sibling branch above (below) it, in place: hidden items travel inside their items, the
    /// selection, caret and anchor stay with the moved items, and only the rows from that sibling
    /// to the end of the last selected branch are touched.
    void MoveUp();
    void MoveDown();
    void ChangeTitle();
    void SortAll();
    void RemoveSelected(RemoveMode mode);
    /// Pastes clones of the clipboard around the single selected row, or into an empty outline.
    void Paste(PasteFrom from);
    void PasteIntoEmpty();
    void ClearClipboard();
    /// Moves the selected rows onto `target`: cuts them, selects the target and pastes below it
    /// (asking above or below when the target is row 0). The target must not be removed by the cut.
    void DropSelectedOn(COutlineListBoxItem* target);

    /// The undo history of the document shown: every command above that changes the outline, and
    /// every text stored back into its item, is one step of it. New and Open clear it.
    UndoHistory& History() { return m_history; }
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    /// Takes back the last edit (or does the next undone edit again): the outline, the selection
    /// and the caret become exactly what they were on that side of it, the panes let go of the
    /// items that left, and the modified flag says whether this is the outline last saved.
    void Undo();
    void Redo();
    /// The first row the last Undo or Redo changed, -1 when none, for the pane to show.
    int LastStepRow() const { return m_nLastStepRow; }

    /// The top items of the clipboard's branches, bottom-most cut or copied row first.
    const ItemArray& ClipboardItems() const { return m_clipboardItems; }

    /// Whether the rows meet every invariant the commands keep: row 0 at level 0, no row more
    /// than one level deeper than the one above, states consistent with the following rows.
    static bool HasOutlineInvariants(const VisibleList& list);

private:
    /// The history while a command records into it, null while the history itself changes the
    /// outline.
    UndoHistory* Recording() { return m_bStepping ? nullptr : &m_history; }
    /// The rows Indent and Un-indent may change on an outline that breaks the invariants:
    /// everything from the row above the first selected one. (On one that meets them the
    /// recorder finds the selected branches itself: UndoRecorder::BeginSelectedBranches.)
    std::vector<RowRun> RunFromFirstSelected() const;
    void Step(HistoryStep step);
    void BeginViewChange(int first, int count, bool wholeBranches);
    void EndViewChange();
    void RecordTextStored(Item& item, std::string oldText);
    /// Runs a command; when memory runs out, shows "Out of memory." and returns false.
    template <typename Command>
    bool Guarded(Command&& command);
    void AddBelowUnguarded();
    void AddAboveUnguarded();
    void SortAllUnguarded(bool& changed);
    void RemoveSelectedUnguarded(RemoveMode mode);
    void RemoveAndRecord(RemoveMode mode);
    void PasteUnguarded(PasteFrom from);
    void PasteIntoEmptyUnguarded();
    void AddAt(int row, int level, int commandId);
    bool UseBulk() const { return m_strategy == Strategy::Bulk; }
    /// Which way Indent and Un-indent move the selected rows.
    enum class LevelShift { Indent, Unindent };
    /// Which way MoveUp and MoveDown move the selected branches.
    enum class MoveDirection { Up, Down };
    void MoveSiblings(MoveDirection direction);
    void IndentRowByRow();
    void UnindentRowByRow();
    /// Indent or Un-indent once its rule holds: one pass, or row by row on a list that breaks
    /// the invariants (or with Strategy::RowByRow).
    void ShiftLevels(LevelShift shift);
    /// The one-pass form of IndentRowByRow and UnindentRowByRow.
    void ShiftLevelsBulk(LevelShift shift);
    void RemoveRowByRow(RemoveMode mode, UndoRecorder& recorder);
    void RemoveBulk(RemoveMode mode, UndoRecorder& recorder);
    void CopySelected();
    /// Asks about the item unless yes-to-all was given; false stops (Cancel) or skips (No).
    DeleteAnswer AskDelete(const COutlineListBoxItem& item, bool& yesToAll);
    void SelectAfterRemove(int lastRow);
    void FinishRemove();
    /// Clones of the clipboard in display order, at `level`.
    ItemArray ClipboardClones(int level) const;

    VisibleList& m_list;
    IEditorUser& m_user;
    IEditorPanes& m_panes;
    TitleCollator m_collator;
    Strategy m_strategy = Strategy::Bulk;
    ItemArray m_clipboardItems;
    UndoHistory m_history;
    bool m_bStepping = false;
    /// Commands running; the rows they expand and collapse are part of their own step.
    int m_nBusy = 0;
    int m_nViewDepth = 0;
    std::optional<UndoRecorder> m_viewChange;
    int m_nLastStepRow = -1;
};

} // namespace orlith
