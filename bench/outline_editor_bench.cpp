// SPDX-License-Identifier: GPL-3.0-or-later
// Cut, Copy, Delete (after "Yes to All"), Paste, Indent and Un-indent of every tenth row of a
// generated outline, at two sizes, so the figures show how the commands scale; Move Item Up and
// Down of one top-level branch in the middle of it; then Undo and Redo of Cut, Delete, Paste and
// Indent.
#include "core/editor/outline_editor.h"
#include "core/outline/expand_collapse.h"
#include "generated_outline.h"

#include <benchmark/benchmark.h>

#include <random>

namespace orlith {
namespace {

using Item = COutlineListBoxItem;
using Owned = Item::Owned;

class QuietUser : public IEditorUser {
public:
    std::optional<std::string> AskTitle(TitleCaption, const std::string&) override { return "new"; }
    DeleteAnswer ConfirmDelete(const std::string&) override { return DeleteAnswer::YesToAll; }
    std::optional<Placement> AskPastePlacement() override { return Placement::Below; }
    Placement AskDropPlacement() override { return Placement::Below; }
    void ShowMessage(const std::string&, MessageIcon, int) override {}
};

class QuietPanes : public IEditorPanes {
public:
    void SetModifiedFlag(bool) override {}
    void StoreText() override {}
    void ForgetItem(const Item*) override {}
    void RemoveFromResults(const Item*) override {}
    void EnableForOutline(bool) override {}
    void ShowSelectionNow() override {}
    void FocusOutline() override {}
};

enum class Action { Cut, Copy, Delete, Paste, Indent, Unindent };

// A well-formed, fully expanded outline whose levels wander between 0 and 6, with some rows
// collapsed, and about every tenth row selected: for Indent and Un-indent the nearest row from
// there on that the command accepts, so that the command stays enabled.
void FillOutline(VisibleList& list, int count, Action action)
{
    list.ReplaceRows(bench::GeneratedRows(count, 7, [](std::mt19937& random, int level) {
        return std::make_unique<Item>("item " + std::to_string(random() % 100000), level);
    }));
    // Collapse a few rows so Indent meets collapsed neighbours and Un-indent expands rows.
    for (int row = list.GetCount() - 1; row >= 0; row -= 97)
        list.ItemAt(row)->Collapse(list, row);
    auto accepts = [&list, action](int row) {
        const int rowLevel = list.ItemAt(row)->Level();
        if (action == Action::Indent)
            return rowLevel <= list.ItemAt(row - 1)->Level();
        return action != Action::Unindent || rowLevel > 0;
    };
    for (int row = 5; row < list.GetCount(); row += 10) {
        while (row < list.GetCount() && !accepts(row))
            ++row;
        if (row < list.GetCount())
            list.SetSelected(row, true);
    }
}

// Paste needs something on the clipboard and one selected row to paste at.
void PrepareEdit(OutlineEditor& editor, VisibleList& list, int rows, Action action)
{
    if (action == Action::Paste) {
        editor.RemoveSelected(RemoveMode::Copy);
        list.SelectOnly(rows / 2);
    }
}

void RunEdit(OutlineEditor& editor, Action action)
{
    switch (action) {
    case Action::Cut:
        editor.RemoveSelected(RemoveMode::Cut);
        break;
    case Action::Copy:
        editor.RemoveSelected(RemoveMode::Copy);
        break;
    case Action::Delete:
        editor.RemoveSelected(RemoveMode::Delete);
        break;
    case Action::Paste:
        editor.Paste(PasteFrom::Command);
        break;
    case Action::Indent:
        editor.Indent();
        break;
    case Action::Unindent:
        editor.Unindent();
        break;
    }
}

template <Action action, OutlineEditor::Strategy strategy = OutlineEditor::Strategy::Bulk>
void BM_EditSelected(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        VisibleList list;
        QuietUser user;
        QuietPanes panes;
        OutlineEditor editor(list, user, panes);
        editor.SetStrategy(strategy);
        FillOutline(list, rows, action);
        PrepareEdit(editor, list, rows, action);
        state.ResumeTiming();
        RunEdit(editor, action);
        benchmark::DoNotOptimize(list.GetCount());
        state.PauseTiming();
        ClearOutline(list);
        editor.ClearClipboard();
        state.ResumeTiming();
    }
    state.counters["selected"] = static_cast<double>(rows / 10);
}

#define EDIT_BENCHMARK(action)                 \
    BENCHMARK(BM_EditSelected<Action::action>) \
        ->Name("BM_" #action "Selected")       \
        ->Arg(100'000)                         \
        ->Arg(1'000'000)                       \
        ->Unit(benchmark::kMillisecond)        \
        ->Iterations(3)

EDIT_BENCHMARK(Cut);
EDIT_BENCHMARK(Copy);
EDIT_BENCHMARK(Delete);
EDIT_BENCHMARK(Paste);
EDIT_BENCHMARK(Indent);
EDIT_BENCHMARK(Unindent);

// The literal row-by-row steps, for comparison: one vector insert or erase per row.
#define ROW_BY_ROW_BENCHMARK(action)                                              \
    BENCHMARK(BM_EditSelected<Action::action, OutlineEditor::Strategy::RowByRow>) \
        ->Name("BM_" #action "SelectedRowByRow")                                  \
        ->Arg(30'000)                                                             \
        ->Arg(100'000)                                                            \
        ->Unit(benchmark::kMillisecond)                                           \
        ->Iterations(1)

ROW_BY_ROW_BENCHMARK(Cut);
ROW_BY_ROW_BENCHMARK(Delete);
ROW_BY_ROW_BENCHMARK(Indent);
ROW_BY_ROW_BENCHMARK(Unindent);

// Move Item Up then Down of the first top-level row past the middle, with its branch, and the
// enabled rules the window checks before each: the move touches the two sibling branches, the
// rules read the selected flags of every row.
void BM_MoveItemUpAndDown(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    VisibleList list;
    QuietUser user;
    QuietPanes panes;
    OutlineEditor editor(list, user, panes);
    FillOutline(list, rows, Action::Copy);
    int row = list.GetCount() / 2;
    while (list.ItemAt(row)->Level() > 0)
        ++row;
    list.SelectOnly(row);
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor.CanMoveUp());
        editor.MoveUp();
        benchmark::DoNotOptimize(editor.CanMoveDown());
        editor.MoveDown();
    }
    if (list.SelectedIndex() != row)
        state.SkipWithError("the row did not come back");
    ClearOutline(list);
}

BENCHMARK(BM_MoveItemUpAndDown)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// Undo and Redo of the same edits, beside the edits themselves above, and the bytes the history
// holds after the edit.
enum class Phase { Undo, Redo };

template <Action action, Phase phase>
void BM_StepSelected(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    double heldBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        VisibleList list;
        QuietUser user;
        QuietPanes panes;
        OutlineEditor editor(list, user, panes);
        FillOutline(list, rows, action);
        PrepareEdit(editor, list, rows, action);
        RunEdit(editor, action);
        heldBytes = static_cast<double>(editor.History().Bytes());
        if (phase == Phase::Redo)
            editor.Undo();
        state.ResumeTiming();
        if (phase == Phase::Undo)
            editor.Undo();
        else
            editor.Redo();
        benchmark::DoNotOptimize(list.GetCount());
        state.PauseTiming();
        editor.History().Clear();
        ClearOutline(list);
        editor.ClearClipboard();
        state.ResumeTiming();
    }
    state.counters["history_MB"] = heldBytes / 1e6;
}

#define STEP_BENCHMARK(action, phase)                        \
    BENCHMARK(BM_StepSelected<Action::action, Phase::phase>) \
        ->Name("BM_" #phase #action "Selected")              \
        ->Arg(1'000'000)                                     \
        ->Unit(benchmark::kMillisecond)                      \
        ->Iterations(3)

STEP_BENCHMARK(Cut, Undo);
STEP_BENCHMARK(Cut, Redo);
STEP_BENCHMARK(Delete, Undo);
STEP_BENCHMARK(Delete, Redo);
STEP_BENCHMARK(Paste, Undo);
STEP_BENCHMARK(Paste, Redo);
STEP_BENCHMARK(Indent, Undo);
STEP_BENCHMARK(Indent, Redo);

} // namespace
} // namespace orlith
