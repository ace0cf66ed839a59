// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editor/outline_editor.h"

#include "core/commands/command_ids.h"
#include "core/commands/command_table.h"
#include "core/outline/expand_collapse.h"
#include "core/outline/row_rebuild.h"
#include "core/program_texts.h"
#include "core/util/fill_placeholder.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

namespace orlith {

namespace {

using Item = COutlineListBoxItem;
using Owned = Item::Owned;

/// VisibleList::UpdateState for an item whose next row is `next` (null at the end). Returns the
/// rows an expansion brings in, which belong directly below the item.
ItemArray UpdateStateBefore(Item& item, const Item* next)
{
    if (next && next->Level() > item.Level()) {
        if (item.State() == ItemState::Collapsed)
            return item.TakeHiddenForExpand();
        item.SetState(ItemState::Expanded);
    } else if (item.HiddenItems().empty()) {
        item.SetState(ItemState::Leaf);
    }
    return {};
}

/// VisibleList::ShiftBranch over rows[first...].
void ShiftRun(ItemArray& rows, size_t first, int delta)
{
    if (first >= rows.size())
        return;
    const int startLevel = rows[first]->Level();
    for (size_t r = first; r < rows.size() && rows[r]->Level() >= startLevel; ++r)
        rows[r]->ShiftLevel(delta);
}

/// The most rows the list can have once every hidden item is in view.
size_t RowsBound(const VisibleList& list)
{
    return CountAllItems(list.Rows());
}

/// The sibling above `row`, the first row upwards that is not deeper than it if it has its
/// level; -1 when that row is shallower (the parent) or there is none.
int PreviousSibling(const VisibleList& list, int row)
{
    const int level = list.ItemAt(row)->Level();
    int above = row - 1;
    while (above >= 0 && list.ItemAt(above)->Level() > level)
        --above;
    return above >= 0 && list.ItemAt(above)->Level() == level ? above : -1;
}

/// The sibling below the branch of `row`, or -1.
int NextSibling(const VisibleList& list, int row)
{
    const int below = list.BranchEnd(row);
    return below < list.GetCount() && list.ItemAt(below)->Level() == list.ItemAt(row)->Level() ? below : -1;
}

/// Whether the selected rows are siblings: all at the level of the first, with no shallower row
/// between the first and the last, so none lies inside another's branch. Reads the levels of
/// those rows only.
bool SelectionIsSiblings(const VisibleList& list)
{
    const int first = list.FirstSelectedRow();
    if (first < 0)
        return false;
    const int last = list.LastSelectedRow();
    const int level = list.ItemAt(first)->Level();
    for (int row = first + 1; row <= last; ++row) {
        const int rowLevel = list.ItemAt(row)->Level();
        if (rowLevel < level || (rowLevel > level && list.IsSelected(row)))
            return false;
    }
    return true;
}

} // namespace

OutlineEditor::OutlineEditor(VisibleList& list, IEditorUser& user, IEditorPanes& panes)
    : m_list(list), m_user(user), m_panes(panes)
{
    m_list.SetTextStoredHook([this](Item& item, std::string oldText) { RecordTextStored(item, std::move(oldText)); });
    m_list.SetViewChangeHooks({[this](int first, int count, bool whole) { BeginViewChange(first, count, whole); },
                               [this] { EndViewChange(); }});
}

void OutlineEditor::BeginViewChange(int first, int count, bool wholeBranches)
{
    // Only the outermost change of the view outside a command is a step; with nothing to go
    // back over, none is needed.
    if (m_nViewDepth++ > 0 || m_nBusy > 0 || m_bStepping || !m_history.HasSteps())
        return;
    m_viewChange.emplace(&m_history, m_list, std::string());
    m_viewChange->Begin({{first, count}}, wholeBranches ? ShapeDepth::Full : ShapeDepth::Rows);
}

void OutlineEditor::EndViewChange()
{
    if (m_nViewDepth > 0 && --m_nViewDepth > 0)
        return;
    if (m_viewChange) {
        m_viewChange->Commit();
        m_viewChange.reset();
    }
}

OutlineEditor::~OutlineEditor()
{
    m_list.SetTextStoredHook(nullptr);
    m_list.SetViewChangeHooks({});
    DestroyItems(std::move(m_clipboardItems));
}

std::vector<RowRun> OutlineEditor::RunFromFirstSelected() const
{
    // Off the invariants a command may reach further than a branch.
    const int first = m_list.FirstSelectedRow();
    if (first < 0)
        return {};
    const int from = std::max(0, first - 1);
    return {{from, m_list.GetCount() - from}};
}

void OutlineEditor::RecordTextStored(Item& item, std::string oldText)
{
    if (m_bStepping)
        return;
    UndoRecorder recorder(Recording(), m_list, Tr(CommandTable::kTypingStepName));
    recorder.SelectBefore(m_list.IndexOf(&item));
    recorder.RecordText(item, std::move(oldText));
    recorder.Commit();
}

void OutlineEditor::Undo()
{
    Step(HistoryStep::Undo);
}

void OutlineEditor::Redo()
{
    Step(HistoryStep::Redo);
}

void OutlineEditor::Step(HistoryStep step)
{
    const bool undo = step == HistoryStep::Undo;
    // Text typed into the pane is an edit of its own, stored first: Undo takes it back, and
    // it leaves nothing to redo.
    m_panes.StoreText();
    if (undo ? !m_history.CanUndo() : !m_history.CanRedo())
        return;
    Guarded([this, undo] {
        m_bStepping = true;
        struct Unset {
            bool& flag;
            ~Unset() { flag = false; }
        } unset{m_bStepping};
        auto left = [this](const Item* item) {
            m_panes.ForgetItem(item);
            m_panes.RemoveFromResults(item);
        };
        const std::optional<int> row = undo ? m_history.Undo(m_list, left) : m_history.Redo(m_list, left);
        m_nLastStepRow = row.value_or(-1);
        // The rows the step touched are shown.
        const int shown = m_list.GetFullyVisibleRows();
        if (m_nLastStepRow >= 0 && shown > 0 &&
            (m_nLastStepRow < m_list.GetTopRow() || m_nLastStepRow >= m_list.GetTopRow() + shown))
            m_list.SetTopRow(m_nLastStepRow);
        m_panes.SetModifiedFlag(!m_history.IsAtSavedState());
        m_panes.EnableForOutline(m_list.GetCount() > 0);
        m_list.AnnounceSelection();
    });
}

template <typename Command>
bool OutlineEditor::Guarded(Command&& command)
{
    // Every command leaves the outline whole when memory runs out: each takes the memory it
    // needs before it changes a row, or puts the rows back. Then it only ends.
    ++m_nBusy;
    struct Done {
        int& busy;
        ~Done() { --busy; }
    } done{m_nBusy};
    try {
        command();
        return true;
    } catch (const std::bad_alloc&) {
        m_user.ShowMessage(Tr(texts::kOutOfMemory), MessageIcon::Warning, texts::kOutOfMemoryHelp);
        return false;
    }
}

bool OutlineEditor::CanAddAbove() const
{
    return m_list.SelectedIndex() != -1;
}

bool OutlineEditor::CanAddBelow() const
{
    return m_list.GetCount() == 0 || m_list.SelectedIndex() != -1;
}

// The rules run at every change of the selection: they read the rows from the first selected to
// the last only, which for one selected row the list knows without a scan.
bool OutlineEditor::CanIndent() const
{
    if (m_list.GetSelCount() == 0)
        return false;
    for (int row = m_list.FirstSelectedRow(), last = m_list.LastSelectedRow(); row <= last; ++row)
        if (m_list.IsSelected(row) && (row == 0 || m_list.ItemAt(row)->Level() > m_list.ItemAt(row - 1)->Level()))
            return false;
    return true;
}

bool OutlineEditor::CanUnindent() const
{
    if (m_list.GetSelCount() == 0)
        return false;
    for (int row = m_list.FirstSelectedRow(), last = m_list.LastSelectedRow(); row <= last; ++row)
        if (m_list.IsSelected(row) && m_list.ItemAt(row)->Level() <= 0)
            return false;
    return true;
}

bool OutlineEditor::CanMoveUp() const
{
    return SelectionIsSiblings(m_list) && PreviousSibling(m_list, m_list.FirstSelectedRow()) >= 0;
}

bool OutlineEditor::CanMoveDown() const
{
    return SelectionIsSiblings(m_list) && NextSibling(m_list, m_list.LastSelectedRow()) >= 0;
}

bool OutlineEditor::CanChangeTitle() const
{
    return m_list.SelectedIndex() != -1;
}

bool OutlineEditor::CanSortAll() const
{
    return m_list.GetCount() > 0;
}

bool OutlineEditor::CanRemoveSelected() const
{
    return m_list.GetSelCount() > 0;
}

bool OutlineEditor::CanPaste() const
{
    return !m_clipboardItems.empty() && (m_list.GetCount() == 0 || m_list.SelectedIndex() != -1);
}

void OutlineEditor::AddAt(int row, int level, int commandId)
{
    const std::optional<std::string> title = m_user.AskTitle(TitleCaption::Add, std::string());
    if (!title)
        return;
    // The item and its row are made before the document counts as changed.
    auto item = std::make_unique<Item>(*title, level);
    m_list.ReserveRows(1);
    UndoRecorder recorder(Recording(), m_list, CommandTable::StepName(commandId));
    recorder.Begin({{row, 0}}, ShapeDepth::Rows);
    m_panes.SetModifiedFlag(true);
    const int inserted = m_list.Insert(row, std::move(item));
    if (inserted < 0) {
        recorder.Commit();
        m_user.ShowMessage(Tr(texts::kListboxFull), MessageIcon::Warning, texts::kListboxFullHelp);
        return;
    }
    m_list.SelectOnly(inserted);
    recorder.Commit();
    m_panes.ShowSelectionNow();
}

void OutlineEditor::AddBelow()
{
    Guarded([this] { AddBelowUnguarded(); });
}

void OutlineEditor::AddBelowUnguarded()
{
    if (!CanAddBelow())
        return;
    const int target = m_list.SelectedIndex();
    const int rowsBefore = m_list.GetCount();
    int level = 0;
    if (const Item* item = m_list.ItemAt(target))
        level = item->Level() + (item->State() == ItemState::Expanded ? 1 : 0);
    AddAt(target + 1, level, ID_OUTLINE_ADD_BELOW);
    if (m_list.GetCount() == rowsBefore)
        return; // cancelled
    m_panes.FocusOutline();
    m_panes.EnableForOutline(true);
}

void OutlineEditor::AddAbove()
{
    Guarded([this] { AddAboveUnguarded(); });
}

void OutlineEditor::AddAboveUnguarded()
{
    if (!CanAddAbove())
        return;
    const int target = m_list.SelectedIndex();
    const int rowsBefore = m_list.GetCount();
    int level = 0;
    if (const Item* above = m_list.ItemAt(target - 1))
        level = above->Level() + (above->State() == ItemState::Expanded ? 1 : 0);
    AddAt(target, level, ID_OUTLINE_ADD_ABOVE);
    if (m_list.GetCount() != rowsBefore)
        m_panes.FocusOutline();
}

bool OutlineEditor::HasOutlineInvariants(const VisibleList& list)
{
    for (int row = 0; row < list.GetCount(); ++row) {
        const Item& item = *list.ItemAt(row);
        const Item* above = list.ItemAt(row - 1);
        if (item.Level() < 0 || item.Level() > (above ? above->Level() + 1 : 0))
            return false;
        const Item* next = list.ItemAt(row + 1);
        const bool hasFollowers = next && next->Level() > item.Level();
        switch (item.State()) {
        case ItemState::Expanded:
            break;
        case ItemState::Collapsed:
            if (hasFollowers)
                return false;
            for (const auto& hidden : item.HiddenItems())
                if (!hidden || hidden->Level() < item.HiddenItems().front()->Level())
                    return false;
            break;
        case ItemState::Leaf:
            if (hasFollowers || item.HasHiddenItems())
                return false;
            break;
        default:
            return false;
        }
        if (hasFollowers && item.State() != ItemState::Expanded)
            return false;
    }
    return true;
}

void OutlineEditor::Indent()
{
    if (CanIndent())
        ShiftLevels(LevelShift::Indent);
}

void OutlineEditor::Unindent()
{
    if (CanUnindent())
        ShiftLevels(LevelShift::Unindent);
}

void OutlineEditor::ShiftLevels(LevelShift shift)
{
    Guarded([this, shift] {
        UndoRecorder recorder(
            Recording(), m_list,
            CommandTable::StepName(shift == LevelShift::Indent ? ID_OUTLINE_INDENT : ID_OUTLINE_UNINDENT));
        const bool invariants = HasOutlineInvariants(m_list);
        const ShapeDepth depth = invariants ? ShapeDepth::Rows : ShapeDepth::Full;
        if (depth == ShapeDepth::Rows)
            recorder.BeginSelectedBranches();
        else if (recorder.IsRecording())
            recorder.Begin(RunFromFirstSelected(), depth);
        if (UseBulk() && invariants)
            ShiftLevelsBulk(shift);
        else if (shift == LevelShift::Indent)
            IndentRowByRow();
        else
            UnindentRowByRow();
        recorder.Commit();
    });
}

void OutlineEditor::MoveUp()
{
    if (CanMoveUp())
        Guarded([this] { MoveSiblings(MoveDirection::Up); });
}

void OutlineEditor::MoveDown()
{
    if (CanMoveDown())
        Guarded([this] { MoveSiblings(MoveDirection::Down); });
}

void OutlineEditor::MoveSiblings(MoveDirection direction)
{
    // Walks the siblings from the first selected row, a branch at a time. Each run of selected
    // siblings swaps with the unselected sibling branch before (after) it; the rule guarantees one
    // for the first (last) run, and the runs between have one each. A rotation leaves the rows
    // outside its range where they were, and the ranges do not overlap, so the walk goes on
    // behind each. Whole branches change places, so every state stays right.
    const int first = m_list.FirstSelectedRow();
    const int last = m_list.LastSelectedRow();
    // The rows that change places: from the sibling above the first run (or the first run) to the
    // end of the sibling below the last run (or of the last run).
    const int from = direction == MoveDirection::Up ? PreviousSibling(m_list, first) : first;
    const int lastBranchEnd = m_list.BranchEnd(last);
    const int to = direction == MoveDirection::Up ? lastBranchEnd : m_list.BranchEnd(lastBranchEnd);
    UndoRecorder recorder(
        Recording(), m_list,
        CommandTable::StepName(direction == MoveDirection::Up ? ID_OUTLINE_MOVE_UP : ID_OUTLINE_MOVE_DOWN));
    recorder.Begin({{from, to - from}}, ShapeDepth::Rows);
    m_panes.SetModifiedFlag(true);
    for (int row = first; row <= last;) {
        if (!m_list.IsSelected(row)) {
            row = m_list.BranchEnd(row);
            continue;
        }
        const int runStart = row;
        int runEnd = m_list.BranchEnd(row);
        while (runEnd <= last && m_list.IsSelected(runEnd))
            runEnd = m_list.BranchEnd(runEnd);
        if (direction == MoveDirection::Up) {
            m_list.RotateRows(PreviousSibling(m_list, runStart), runStart, runEnd);
            row = runEnd;
        } else {
            const int siblingEnd = m_list.BranchEnd(runEnd);
            m_list.RotateRows(runStart, runEnd, siblingEnd);
            row = siblingEnd;
        }
    }
    recorder.Commit();
}

void OutlineEditor::IndentRowByRow()
{
    bool changed = false;
    if (m_list.GetCount() > 1) {
        for (int i = 1; i < m_list.GetCount(); ++i) {
            if (!m_list.IsSelected(i))
                continue;
            Item* p = m_list.ItemAt(i);
            Item* q = m_list.ItemAt(i - 1);
            if (p->Level() > q->Level())
                continue;
            if (q->State() == ItemState::Collapsed) {
                const int before = m_list.GetCount();
                q->Expand(m_list, i - 1);
                i += m_list.GetCount() - before;
            }
            if (p->State() == ItemState::Expanded)
                m_list.ShiftBranch(i + 1, 1);
            m_list.SetItemLevel(*p, p->Level() + 1);
            m_list.UpdateState(i);
            m_list.UpdateState(i - 1);
            changed = true;
        }
    }
    if (changed)
        m_panes.SetModifiedFlag(true);
}

void OutlineEditor::ShiftLevelsBulk(LevelShift shift)
{
    // The steps of IndentRowByRow or UnindentRowByRow over a rebuilt vector: rows before the
    // cursor are final, rows after it are still the input's. On a list that meets the invariants
    // no expansion ever lands above the moved row, so each row is placed once.
    if (m_list.GetCount() <= 1)
        return;
    const bool indent = shift == LevelShift::Indent;
    const int delta = indent ? 1 : -1;
    RowRebuild rebuild(m_list);
    auto& input = rebuild.Input();
    bool changed = false;
    rebuild.TakeInput(0);
    for (size_t j = 1; j < input.size(); ++j) {
        Item& p = *input[j];
        const bool moves = rebuild.IsSelected(j) && (indent ? p.Level() <= rebuild.Last().Level() : p.Level() > 0);
        if (!moves) {
            rebuild.TakeInput(j);
            continue;
        }
        // Indenting under a collapsed row opens it first, as Expand would.
        if (indent)
            rebuild.Append(rebuild.Last().TakeHiddenForExpand());
        if (p.State() == ItemState::Expanded)
            ShiftRun(input, j + 1, delta);
        p.SetLevel(p.Level() + delta);
        ItemArray below = UpdateStateBefore(p, j + 1 < input.size() ? input[j + 1].get() : nullptr);
        rebuild.Append(UpdateStateBefore(rebuild.Last(), &p));
        rebuild.TakeInput(j);
        rebuild.Append(std::move(below));
        changed = true;
    }
    rebuild.Commit();
    if (changed)
        m_panes.SetModifiedFlag(true);
}

void OutlineEditor::UnindentRowByRow()
{
    bool changed = false;
    if (m_list.GetCount() > 1) {
        for (int i = 1; i < m_list.GetCount(); ++i) {
            Item* p = m_list.ItemAt(i);
            if (!m_list.IsSelected(i) || p->Level() <= 0)
                continue;
            changed = true;
            if (p->State() == ItemState::Expanded)
                m_list.ShiftBranch(i + 1, -1);
            m_list.SetItemLevel(*p, p->Level() - 1);
            const int before = m_list.GetCount();
            m_list.UpdateState(i);
            m_list.UpdateState(i - 1);
            i += m_list.GetCount() - before;
        }
    }
    if (changed)
        m_panes.SetModifiedFlag(true);
}

void OutlineEditor::ChangeTitle()
{
    Item* item = m_list.SelectedItem();
    if (!item)
        return;
    Guarded([this, item] {
        std::optional<std::string> title = m_user.AskTitle(TitleCaption::ChangeTitle, item->Title());
        if (!title)
            return;
        UndoRecorder recorder(Recording(), m_list, CommandTable::StepName(ID_OUTLINE_CHANGE_TITLE));
        recorder.RecordTitle(*item);
        m_panes.SetModifiedFlag(true);
        m_list.SetItemTitle(*item, *title);
        recorder.Commit();
    });
}

void OutlineEditor::SortAll()
{
    // Sorting moves no item out of the outline, so memory running out part-way leaves it whole,
    // partly sorted; the document then counts as changed if anything moved.
    bool changed = false;
    if (!Guarded([this, &changed] { SortAllUnguarded(changed); }) && changed)
        m_panes.SetModifiedFlag(true);
}

void OutlineEditor::SortAllUnguarded(bool& changed)
{
    m_panes.StoreText();
    UndoRecorder recorder(Recording(), m_list, CommandTable::StepName(ID_OUTLINE_SORT_ALL));
    recorder.Begin({{0, m_list.GetCount()}}, ShapeDepth::Full);
    if (m_list.GetCount() >= 1) {
        CollapseAll(m_list);
        const auto less = m_collator.TitleLess();
        auto byTitle = [&less](const Owned& a, const Owned& b) { return less(a->Title(), b->Title()); };
        if (!std::is_sorted(m_list.Rows().begin(), m_list.Rows().end(), byTitle)) {
            const int top = m_list.GetTopRow();
            ItemArray rows = m_list.RemoveAll();
            std::stable_sort(rows.begin(), rows.end(), byTitle);
            m_list.ReplaceRows(std::move(rows));
            m_list.SetTopRow(top);
            changed = true;
        }
        for (const auto& row : m_list.Rows())
            row->SortHidden(changed, less);
        if (changed)
            m_panes.SetModifiedFlag(true);
    }
    m_list.SelectOnly(0);
    // Nothing moved: only the rows collapsed, which no edit is.
    if (!changed)
        recorder.MarkViewOnly();
    recorder.Commit();
}

DeleteAnswer OutlineEditor::AskDelete(const Item& item, bool& yesToAll)
{
    if (yesToAll)
        return DeleteAnswer::Yes;
    const char* question = item.State() == ItemState::Leaf ? texts::kDeleteLeafQuestion : texts::kDeleteBranchQuestion;
    const DeleteAnswer answer = m_user.ConfirmDelete(FillPlaceholder(Tr(question), item.Title()));
    if (answer == DeleteAnswer::YesToAll)
        yesToAll = true;
    return answer;
}

void OutlineEditor::RemoveSelected(RemoveMode mode)
{
    Guarded([this, mode] { RemoveSelectedUnguarded(mode); });
}

void OutlineEditor::RemoveSelectedUnguarded(RemoveMode mode)
{
    if (mode != RemoveMode::Delete)
        ClearClipboard();
    try {
        if (mode == RemoveMode::Copy)
            CopySelected();
        else
            RemoveAndRecord(mode);
    } catch (...) {
        // The rows that were not removed are back; the panes learn what is left.
        FinishRemove();
        throw;
    }
    FinishRemove();
}

void OutlineEditor::RemoveAndRecord(RemoveMode mode)
{
    UndoRecorder recorder(
        Recording(), m_list,
        CommandTable::StepName(mode == RemoveMode::Cut ? ID_OUTLINE_CUT_ITEMS : ID_OUTLINE_DELETE_ITEMS));
    // Off the invariants a removal expands no more than the row above each removed one, so
    // the rows themselves are spelled out enough; the recorder refuses a step that was not.
    recorder.BeginSelectedBranches();
    if (UseBulk())
        RemoveBulk(mode, recorder);
    else
        RemoveRowByRow(mode, recorder);
    // The step keeps the items cut, the clipboard copies of them: a later Copy or Cut replaces
    // the clipboard, never what Undo puts back.
    if (mode == RemoveMode::Cut && recorder.IsRecording())
        for (Owned& item : m_clipboardItems)
            recorder.KeepRemoved(std::exchange(item, item->Clone()));
    recorder.Commit();
}

void OutlineEditor::CopySelected()
{
    // A copy collapses only the clone: the outline, its expanded rows and its selection stay
    // exactly as they were. The clipboard takes the clones only once all of them are made.
    ItemArray copies;
    for (int n = m_list.GetCount() - 1; n >= 0; --n) {
        if (!m_list.IsSelected(n))
            continue;
        const Item& item = *m_list.ItemAt(n);
        Owned clone = item.Clone();
        if (item.State() == ItemState::Expanded) {
            ItemArray descendants;
            for (int row = n + 1, end = m_list.BranchEnd(n); row < end; ++row)
                descendants.push_back(m_list.ItemAt(row)->Clone());
            clone->CollapseOnto(CollapseRun(std::move(descendants)));
        }
        copies.push_back(std::move(clone));
    }
    m_clipboardItems = std::move(copies);
}

void OutlineEditor::RemoveRowByRow(RemoveMode mode, UndoRecorder& recorder)
{
    if (mode == RemoveMode::Cut)
        m_clipboardItems.reserve(m_clipboardItems.size() + static_cast<size_t>(m_list.GetSelCount()));
    bool yesToAll = false;
    int lastRow = -1;
    for (int n = m_list.GetCount() - 1; n >= 0; --n) {
        if (!m_list.IsSelected(n))
            continue;
        lastRow = n;
        Item* item = m_list.ItemAt(n);
        if (mode == RemoveMode::Delete) {
            const DeleteAnswer answer = AskDelete(*item, yesToAll);
            if (answer == DeleteAnswer::Cancel)
                break;
            if (answer == DeleteAnswer::No)
                continue;
        }
        m_panes.SetModifiedFlag(true);
        item->Collapse(m_list, n);
        Owned owned = m_list.Remove(n);
        m_panes.ForgetItem(item);
        m_panes.RemoveFromResults(item);
        if (mode == RemoveMode::Cut)
            m_clipboardItems.push_back(std::move(owned));
        else
            recorder.KeepRemoved(std::move(owned));
        if (n > 0)
            m_list.UpdateState(n - 1);
    }
    SelectAfterRemove(lastRow);
}

void OutlineEditor::RemoveBulk(RemoveMode mode, UndoRecorder& recorder)
{
    // Bottom-up as row by row, but the rows still to visit stay in the rebuild's input and the
    // survivors below collect, reversed, in `below`; the list is rebuilt once at the end.
    if (m_list.GetSelCount() == 0)
        return;
    // The room every step needs is taken while the rows are still in the list. What can still
    // fail later (a question, preparing a collapse) leaves each row in the input, `below` or
    // `run`, from where the list is put together again.
    const size_t bound = RowsBound(m_list);
    const auto selCount = static_cast<size_t>(m_list.GetSelCount());
    ItemArray below;
    below.reserve(bound);
    ItemArray run;
    run.reserve(bound);
    ItemArray destroyed;
    if (mode == RemoveMode::Delete)
        destroyed.reserve(selCount);
    else
        m_clipboardItems.reserve(m_clipboardItems.size() + selCount);
    RowRebuild rebuild(m_list);
    ItemArray& rows = rebuild.Input();

    bool yesToAll = false;
    bool modified = false;
    int lastRow = -1;
    int n = static_cast<int>(rows.size()) - 1;
    // The selection goes; SelectAfterRemove sets the new one.
    auto putTogether = [&] {
        rebuild.DropSelection();
        for (int row = 0; row <= n; ++row)
            if (rows[static_cast<size_t>(row)])
                rebuild.TakeInput(static_cast<size_t>(row));
        for (auto it = below.rbegin(); it != below.rend(); ++it)
            rebuild.Append(std::move(*it));
        rebuild.Commit();
    };
    try {
        for (; n >= 0; --n) {
            Owned& slot = rows[static_cast<size_t>(n)];
            if (!rebuild.IsSelected(static_cast<size_t>(n))) {
                below.push_back(std::move(slot));
                continue;
            }
            lastRow = n;
            Item& item = *slot;
            if (mode == RemoveMode::Delete) {
                const DeleteAnswer answer = AskDelete(item, yesToAll);
                if (answer == DeleteAnswer::Cancel)
                    break;
                if (answer == DeleteAnswer::No) {
                    below.push_back(std::move(slot));
                    continue;
                }
            }
            if (item.State() == ItemState::Expanded) {
                while (!below.empty() && below.back()->Level() > item.Level()) {
                    run.push_back(std::move(below.back()));
                    below.pop_back();
                }
                // Items the row already hid follow its descendants; the result has room for them.
                try {
                    PreparedCollapse collapse(run, 0, run.size(), item.HiddenItems().size());
                    item.CollapseOnto(collapse.Apply(run));
                } catch (...) {
                    for (auto it = run.rbegin(); it != run.rend(); ++it)
                        below.push_back(std::move(*it));
                    run.clear();
                    throw;
                }
            }
            if (!modified) {
                m_panes.SetModifiedFlag(true);
                modified = true;
            }
            m_panes.ForgetItem(&item);
            m_panes.RemoveFromResults(&item);
            if (mode == RemoveMode::Cut)
                m_clipboardItems.push_back(std::move(slot));
            else
                destroyed.push_back(std::move(slot));
            if (n > 0) {
                ItemArray expanded = UpdateStateBefore(*rows[static_cast<size_t>(n - 1)],
                                                       below.empty() ? nullptr : below.back().get());
                for (auto it = expanded.rbegin(); it != expanded.rend(); ++it)
                    below.push_back(std::move(*it));
            }
        }
    } catch (...) {
        // The rows already removed stay removed, as after Cancel; every other row comes back.
        putTogether();
        DestroyItems(std::move(destroyed));
        SelectAfterRemove(lastRow);
        throw;
    }
    putTogether();
    for (Owned& item : destroyed)
        recorder.KeepRemoved(std::move(item));
    SelectAfterRemove(lastRow);
}

void OutlineEditor::SelectAfterRemove(int lastRow)
{
    if (lastRow == -1 || m_list.GetCount() == 0)
        return;
    m_list.SelectOnly(std::min(lastRow, m_list.GetCount() - 1));
}

void OutlineEditor::FinishRemove()
{
    if (m_list.GetCount() == 0)
        m_panes.EnableForOutline(false);
}

ItemArray OutlineEditor::ClipboardClones(int level) const
{
    ItemArray clones;
    clones.reserve(m_clipboardItems.size());
    for (auto it = m_clipboardItems.rbegin(); it != m_clipboardItems.rend(); ++it) {
        Owned clone = (*it)->Clone();
        clone->SetDepth(level);
        clones.push_back(std::move(clone));
    }
    return clones;
}

void OutlineEditor::Paste(PasteFrom from)
{
    Guarded([this, from] { PasteUnguarded(from); });
}

void OutlineEditor::PasteUnguarded(PasteFrom from)
{
    // With nothing kept there is nothing to paste, and the document stays as it is.
    if (m_clipboardItems.empty())
        return;
    const bool dropping = from == PasteFrom::Drop;
    if (m_list.GetCount() == 0) {
        PasteIntoEmptyUnguarded();
        return;
    }
    const int selected = m_list.SelectedIndex();
    if (selected == -1)
        return;
    bool below = true;
    if (!dropping) {
        const std::optional<Placement> placement = m_user.AskPastePlacement();
        if (!placement)
            return;
        below = *placement == Placement::Below;
    } else if (selected == 0) {
        below = m_user.AskDropPlacement() == Placement::Below;
    }
    const Item& target = *m_list.ItemAt(selected);
    int position = below ? selected : selected - 1;
    const int level = target.Level() + (below && target.State() == ItemState::Expanded ? 1 : 0);
    // The clones and their rows are made before the outline or the document changes.
    ItemArray clones = ClipboardClones(level);
    const int count = static_cast<int>(clones.size());
    m_list.ReserveRows(clones.size());
    UndoRecorder recorder(Recording(), m_list, CommandTable::StepName(ID_OUTLINE_PASTE_ITEMS));
    recorder.Begin({{position + 1, 0}}, ShapeDepth::Rows);
    m_panes.SetModifiedFlag(true);
    if (UseBulk()) {
        m_list.InsertRange(position + 1, std::move(clones));
        position += count;
    } else {
        bool reported = false;
        for (auto& clone : clones) {
            if (m_list.Insert(position + 1, std::move(clone)) >= 0) {
                ++position;
            } else if (!reported) {
                m_user.ShowMessage(Tr(texts::kListboxFull), MessageIcon::Warning, texts::kListboxFullHelp);
                reported = true;
            }
        }
    }
    if (dropping && position >= 0) {
        m_list.SelectOnly(position);
        m_list.SetCaretRow(position);
    }
    recorder.Commit();
}

void OutlineEditor::PasteIntoEmpty()
{
    Guarded([this] { PasteIntoEmptyUnguarded(); });
}

void OutlineEditor::PasteIntoEmptyUnguarded()
{
    ItemArray clones = ClipboardClones(0);
    m_list.ReserveRows(clones.size());
    UndoRecorder recorder(Recording(), m_list, CommandTable::StepName(ID_OUTLINE_PASTE_ITEMS));
    recorder.Begin({{m_list.GetCount(), 0}}, ShapeDepth::Rows);
    if (UseBulk()) {
        m_list.InsertRange(m_list.GetCount(), std::move(clones));
    } else {
        bool reported = false;
        for (auto& clone : clones)
            if (m_list.Insert(m_list.GetCount(), std::move(clone)) < 0 && !reported) {
                m_user.ShowMessage(Tr(texts::kListboxFull), MessageIcon::Warning, texts::kListboxFullHelp);
                reported = true;
            }
    }
    if (m_list.GetCount() > 0)
        m_list.SelectOnly(m_list.GetCount() - 1);
    recorder.Commit();
    m_panes.SetModifiedFlag(true);
}

void OutlineEditor::ClearClipboard()
{
    DestroyItems(std::move(m_clipboardItems));
    m_clipboardItems.clear();
}

void OutlineEditor::DropSelectedOn(Item* target)
{
    // The cut and the paste are one step.
    m_history.BeginGroup(Tr(CommandTable::kDragAndDropStepName));
    struct EndGroup {
        UndoHistory& history;
        ~EndGroup() { history.EndGroup(); }
    } endGroup{m_history};
    // A cut that ran out of memory has put its rows back; the drop then ends there.
    if (!Guarded([this] { RemoveSelectedUnguarded(RemoveMode::Cut); }))
        return;
    const int row = m_list.IndexOf(target);
    if (row < 0)
        return;
    m_list.SelectOnly(row);
    m_list.SetCaretRow(row);
    Paste(PasteFrom::Drop);
}

} // namespace orlith
