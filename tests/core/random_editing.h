// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Random outlines, selections and editing commands for the randomised tests of the editor and
// of its undo history.

#include "core/editor/outline_editor.h"
#include "editor_test_support.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace orlith {

// Builds random outlines, selections and editing commands, so that a test can drive an
// OutlineEditor through many states and repeat a run from its seeds. FillRandomOutline and
// SelectRandomRows draw from the caller's generator, while RunCommand takes a command number and a
// seed for the scripted user's answers, so the same pair gives the same answers in two sessions.
// The constant matches the cases 0 to 12 in RunCommand and has to change with them.
inline constexpr int kRandomCommandCount = 13;

// Random outlines meeting the invariants: random levels, expanded where deeper rows follow, then
// some expanded rows collapsed.
inline void FillRandomOutline(VisibleList& list, std::mt19937& random, int rows)
{
    ItemArray items;
    int level = 0;
    for (int row = 0; row < rows; ++row) {
        // A row is at most one level deeper than the row above, so no level is skipped: after
        // level 2 the draw is 0 to 3.
        level = row == 0 ? 0 : std::uniform_int_distribution<int>(0, level + 1)(random);
        items.push_back(
            std::make_unique<COutlineListBoxItem>("t" + std::string(1, static_cast<char>('a' + random() % 6)), level));
    }
    // A second pass, because a row's state depends on the level of the row below it: levels 0 1 1
    // give Expanded, Leaf, Leaf.
    for (size_t row = 0; row < items.size(); ++row) {
        const bool deeper = row + 1 < items.size() && items[row + 1]->Level() > items[row]->Level();
        items[row]->SetState(deeper ? ItemState::Expanded : ItemState::Leaf);
    }
    list.ReplaceRows(std::move(items));
    // Runs from the bottom up, so the rows a collapse hides have been visited already and the
    // indexes still to come do not shift.
    for (int row = list.GetCount() - 1; row >= 0; --row)
        if (random() % 3 == 0)
            list.ItemAt(row)->Collapse(list, row);
}

inline void SelectRandomRows(VisibleList& list, std::mt19937& random)
{
    // Mode 0 selects one row; the others give each row one chance in four, so the selection may be
    // empty and the caret may sit on an unselected row.
    const int mode = static_cast<int>(random() % 3);
    for (int row = 0; row < list.GetCount(); ++row)
        list.SetSelected(row, false);
    if (list.GetCount() == 0)
        return;
    if (mode == 0) {
        list.SelectOnly(static_cast<int>(random() % static_cast<unsigned>(list.GetCount())));
        return;
    }
    for (int row = 0; row < list.GetCount(); ++row)
        if (random() % 4 == 0)
            list.SetSelected(row, true);
    list.SetCaretRow(static_cast<int>(random() % static_cast<unsigned>(list.GetCount())));
}

struct Session {
    explicit Session(OutlineEditor::Strategy strategy = OutlineEditor::Strategy::Bulk) { editor.SetStrategy(strategy); }
    VisibleList list;
    ScriptedEditorUser user;
    RecordingEditorPanes panes;
    // Must stay last: members are initialised in the order of declaration, and the editor is built
    // from the three above it.
    OutlineEditor editor{list, user, panes};
};

// Runs one command by number, with all answers derived from answerSeed. Seed 7 gives the title n2,
// a paste below because 7 is odd, and a drop below because 7 is not a multiple of 3.
inline void RunCommand(Session& session, int command, unsigned answerSeed)
{
    std::mt19937 answers(answerSeed);
    session.user.m_titles = {"n" + std::to_string(answerSeed % 5)};
    session.user.m_pastePlacement = answerSeed % 2 ? Placement::Below : Placement::Above;
    session.user.m_dropPlacement = answerSeed % 3 ? Placement::Below : Placement::Above;
    // The closure owns a copy of the generator and is mutable, so successive questions advance
    // through one sequence.
    session.user.m_deleteAnswerSource = [answers]() mutable {
        const auto pick = static_cast<unsigned>(answers() % 10);
        return pick < 5   ? DeleteAnswer::Yes
               : pick < 7 ? DeleteAnswer::No
               : pick < 9 ? DeleteAnswer::YesToAll
                          : DeleteAnswer::Cancel;
    };
    OutlineEditor& editor = session.editor;
    switch (command) {
    case 0:
        editor.AddAbove();
        break;
    case 1:
        editor.AddBelow();
        break;
    case 2:
        editor.Indent();
        break;
    case 3:
        editor.Unindent();
        break;
    case 4:
        editor.ChangeTitle();
        break;
    case 5:
        editor.SortAll();
        break;
    case 6:
        editor.RemoveSelected(RemoveMode::Delete);
        break;
    case 7:
        editor.RemoveSelected(RemoveMode::Cut);
        break;
    case 8:
        editor.RemoveSelected(RemoveMode::Copy);
        break;
    case 9:
        editor.Paste(PasteFrom::Command);
        break;
    case 10: {
        // Drop on a row outside the selected branches, as dragging allows.
        const VisibleList& list = session.list;
        for (int row = 0; row < list.GetCount(); ++row) {
            bool inSelectedBranch = list.IsSelected(row);
            // Climbs through the ancestors only: level falls with each shallower row, so siblings
            // and their branches are passed over. With levels 0 1 2 1 2, the last row checks rows
            // 3 and 0.
            for (int above = row - 1, level = list.ItemAt(row)->Level(); above >= 0 && level > 0; --above) {
                if (list.ItemAt(above)->Level() < level) {
                    level = list.ItemAt(above)->Level();
                    inSelectedBranch = inSelectedBranch || list.IsSelected(above);
                }
            }
            if (!inSelectedBranch && list.GetSelCount() > 0) {
                editor.DropSelectedOn(list.ItemAt(row));
                // The drop may rearrange the rows being indexed, so the loop must end here.
                break;
            }
        }
        break;
    }
    case 11:
        editor.MoveUp();
        break;
    case 12:
        editor.MoveDown();
        break;
    }
}

} // namespace orlith
