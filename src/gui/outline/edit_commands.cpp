// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/edit_commands.h"

#include "core/commands/command_ids.h"
#include "core/commands/command_table.h"
#include "core/search/search_results.h"
#include "core/util/fill_placeholder.h"
#include "gui/common/command_actions.h"
#include "gui/common/frozen_pane.h"
#include "gui/common/out_of_memory.h"
#include "gui/common/wait_cursor.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"

#include <QAction>
#include <QApplication>

#include <new>
#include <optional>

namespace orlith {

// Connects the outline editor to the window: menu commands go in through Register, and the editor
// calls back through the IEditorPanes methods to reach the text pane, the search results and the
// document. Menu edits, undo, redo and drops pass through Edit, which wraps the change in the wait
// cursor and frozen pane and then refreshes the outline and the command states. The editor is
// given m_user and this object as it is built, so m_user must stay declared before m_editor.
// Either hook may be empty and is tested before it is called.
EditCommands::EditCommands(COutlineView& outline, CTextView& text, SearchResults& results, Hooks hooks)
    : m_outline(outline), m_text(text), m_results(results), m_hooks(std::move(hooks)), m_user(outline.window()),
      m_editor(outline.GetVisibleList(), m_user, *this)
{
}

void EditCommands::Register(CommandActions& commands)
{
    m_pCommands = &commands;
    // The handlers outlive this call, but the reference they capture names the member m_editor,
    // not a local, so they stay valid as long as this object does.
    OutlineEditor& editor = m_editor;
    // One row per command: its id, the editor's test for whether it is enabled, whether to show
    // the wait cursor and hold painting, and the edit itself.
    struct Binding {
        int nId;
        bool (OutlineEditor::*rule)() const;
        Wait wait;
        std::function<void()> action;
    };
    const Binding bindings[] = {
        {ID_OUTLINE_ADD_ABOVE, &OutlineEditor::CanAddAbove, Wait::No, [&editor] { editor.AddAbove(); }},
        {ID_OUTLINE_ADD_BELOW, &OutlineEditor::CanAddBelow, Wait::No, [&editor] { editor.AddBelow(); }},
        {ID_OUTLINE_INDENT, &OutlineEditor::CanIndent, Wait::Yes, [&editor] { editor.Indent(); }},
        {ID_OUTLINE_UNINDENT, &OutlineEditor::CanUnindent, Wait::Yes, [&editor] { editor.Unindent(); }},
        {ID_OUTLINE_MOVE_UP, &OutlineEditor::CanMoveUp, Wait::Yes,
         [this, &editor] {
             editor.MoveUp();
             m_outline.GetOutlineListBox()->ScrollCaretIntoView();
         }},
        {ID_OUTLINE_MOVE_DOWN, &OutlineEditor::CanMoveDown, Wait::Yes,
         [this, &editor] {
             editor.MoveDown();
             m_outline.GetOutlineListBox()->ScrollCaretIntoView();
         }},
        {ID_OUTLINE_CHANGE_TITLE, &OutlineEditor::CanChangeTitle, Wait::No, [&editor] { editor.ChangeTitle(); }},
        {ID_OUTLINE_SORT_ALL, &OutlineEditor::CanSortAll, Wait::Yes, [&editor] { editor.SortAll(); }},
        {ID_OUTLINE_DELETE_ITEMS, &OutlineEditor::CanRemoveSelected, Wait::Yes,
         [&editor] { editor.RemoveSelected(RemoveMode::Delete); }},
        {ID_OUTLINE_CUT_ITEMS, &OutlineEditor::CanRemoveSelected, Wait::Yes,
         [this, &editor] {
             // Typing still pending in the text pane is stored first, or the cut items would carry
             // their older text.
             m_text.StoreText();
             editor.RemoveSelected(RemoveMode::Cut);
         }},
        {ID_OUTLINE_COPY_ITEMS, &OutlineEditor::CanRemoveSelected, Wait::Yes,
         [this, &editor] {
             m_text.StoreText();
             editor.RemoveSelected(RemoveMode::Copy);
         }},
        {ID_OUTLINE_PASTE_ITEMS, &OutlineEditor::CanPaste, Wait::Yes, [&editor] { editor.Paste(PasteFrom::Command); }},
    };
    for (const Binding& binding : bindings) {
        // The rule and the action are copied into the lambdas because the table is gone when
        // Register returns.
        commands.SetEnabledRule(binding.nId, [&editor, rule = binding.rule] { return (editor.*rule)(); });
        commands.SetHandler(binding.nId, [this, wait = binding.wait, action = binding.action] { Edit(wait, action); });
    }
    // The rules run before the menu opens, so the entries name the edits as they are then.
    commands.SetEnabledRule(ID_OUTLINE_UNDO, [this] {
        UpdateStepTexts();
        return m_editor.CanUndo();
    });
    commands.SetEnabledRule(ID_OUTLINE_REDO, [this] {
        UpdateStepTexts();
        return m_editor.CanRedo();
    });
    commands.SetHandler(ID_OUTLINE_UNDO, [this] { UndoOrRedo(HistoryStep::Undo); });
    commands.SetHandler(ID_OUTLINE_REDO, [this] { UndoOrRedo(HistoryStep::Redo); });
}

// Does nothing until Register has supplied the actions. It starts from the command table's text
// each time, not from the action's present text, in which an earlier name has already replaced the
// placeholder.
void EditCommands::UpdateStepTexts()
{
    if (!m_pCommands)
        return;
    const UndoHistory& history = m_editor.History();
    for (const auto& [nId, name] :
         {std::pair{ID_OUTLINE_UNDO, history.UndoName()}, std::pair{ID_OUTLINE_REDO, history.RedoName()}}) {
        QAction* action = m_pCommands->Action(nId);
        const Command* command = CommandTable::Find(nId);
        if (!action || !command)
            continue;
        // "&Undo %s\tCtrl+Z" with the name; without one, the placeholder goes with what joins it
        // to the command's name: a blank, or in a translation also a colon ("&Rückgängig: %s").
        std::string text = Tr(command->strMenuText);
        if (name.empty()) {
            const std::size_t at = text.find("%s");
            std::size_t from = at;
            // In "&Undo %s\tCtrl+Z" the placeholder is at 6 and this steps back over the blank to
            // 5, so three characters go and "&Undo\tCtrl+Z" is left. A text without a placeholder
            // skips both the loop and the erase.
            while (from != std::string::npos && from > 0 && (text[from - 1] == ' ' || text[from - 1] == ':'))
                --from;
            if (at != std::string::npos)
                text.erase(from, at + 2 - from);
        }
        text = FillPlaceholder(text, name);
        action->setText(QString::fromStdString(text));
    }
}

// Storing must come before forgetting: StoreText saves what was typed into the bound item, and
// only then may the pane let go of that item.
void EditCommands::UndoOrRedo(HistoryStep step)
{
    Edit(Wait::Yes, [this, step] {
        m_text.StoreText();
        // The pane reloads the item it shows: the step may have changed its text.
        m_text.ForgetItem(m_text.BoundItem());
        if (step == HistoryStep::Undo)
            m_editor.Undo();
        else
            m_editor.Redo();
    });
    // Runs after Edit has returned, when the pane is painting again and the outline is up to date,
    // so the selected item is bound with its text as the step left it.
    if (m_hooks.showSelection)
        m_hooks.showSelection();
}

void EditCommands::Edit(Wait wait, const std::function<void()>& change)
{
    {
        // Commands that only ask for a title leave the pane painting while their dialog is open.
        std::optional<WaitCursor> cursor;
        // Both guards end with the inner block, the frozen pane first and the cursor after it,
        // also when the change throws. OutlineChanged below therefore runs with painting restored.
        std::optional<FrozenPane> frozen;
        if (wait == Wait::Yes) {
            cursor.emplace();
            frozen.emplace(m_outline.GetOutlineListBox(), FreezeMode::StopPainting);
        }
        try {
            change();
        } catch (const std::bad_alloc&) {
            // The editor ends its own commands whole when memory runs out; what gets here came
            // from around it, with no promise about the outline.
            TerminateOnFatalOutOfMemory(m_outline.window());
        }
    }
    // Reached also when the change did nothing, as when the user cancels a title dialog.
    m_outline.OutlineChanged();
    // Still null if an edit comes before Register.
    if (m_pCommands)
        m_pCommands->UpdateEnabled();
}

// The drop's question about above or below can open inside this edit; DialogEditorUser pauses the
// wait cursor for it.
void EditCommands::DropSelectedOn(COutlineListBoxItem* target)
{
    Edit(Wait::Yes, [this, target] {
        // As for a cut, pending typing goes into its item before the rows move.
        m_text.StoreText();
        m_editor.DropSelectedOn(target);
    });
}

void EditCommands::SetModifiedFlag(bool modified)
{
    // Calling an empty std::function would throw, so a window that gives no hook is simply not
    // told.
    if (m_hooks.setModifiedFlag)
        m_hooks.setModifiedFlag(modified);
}

void EditCommands::StoreText()
{
    m_text.StoreText();
}

void EditCommands::ForgetItem(const COutlineListBoxItem* item)
{
    m_text.ForgetItem(item);
}

void EditCommands::RemoveFromResults(const COutlineListBoxItem* item)
{
    // Takes the item out of the search results, so that they no longer list one the outline has
    // dropped.
    m_results.Remove(item);
}

void EditCommands::EnableForOutline(bool enable)
{
    m_text.EnableForOutline(enable);
}

void EditCommands::ShowSelectionNow()
{
    // The same hook UndoOrRedo uses, here at the editor's request, so it can run while Edit still
    // holds the pane frozen.
    if (m_hooks.showSelection)
        m_hooks.showSelection();
}

void EditCommands::FocusOutline()
{
    // The focus goes to the list box inside the view, the widget that shows the rows.
    m_outline.GetOutlineListBox()->setFocus(Qt::OtherFocusReason);
}

} // namespace orlith
