// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/editor/editor_panes.h"
#include "core/editor/outline_editor.h"
#include "gui/outline/dialog_editor_user.h"

#include <functional>

namespace orlith {

class CommandActions;
class COutlineView;
class CTextView;
class SearchResults;

/// The outline view's editing commands in this window: Add Above, Add Below, Indent, Un-indent,
/// Move Item Up and Down, Change Title, Sort All Items, Cut, Copy, Paste and Delete Items. The
/// core's OutlineEditor does the work; this class asks with the real dialogs, holds the pane's
/// repainting back and shows the wait cursor around it, and connects the editor to the document
/// and the text pane.
///
/// The editor, and with it the item clipboard, lives as long as the window, so items cut in one
/// document can be pasted into the next.
class EditCommands : public IEditorPanes {
public:
    struct Hooks {
        /// The document's modified flag.
        std::function<void(bool)> setModifiedFlag;
        /// Handles a selection change of the outline at once.
        std::function<void()> showSelection;
    };

    /// `results` are the search results of the outline, which removed items leave.
    EditCommands(COutlineView& outline, CTextView& text, SearchResults& results, Hooks hooks);

    void Register(CommandActions& commands);
    OutlineEditor& Editor() { return m_editor; }

    /// Undo and Redo of the outline's edits: the text pane's pending typing is stored first (an
    /// edit of its own), then the pane binds the selected item afresh, with its text as the step
    /// left it.
    void UndoOrRedo(HistoryStep step);
    /// The Undo and Redo entries' texts, naming the edit they would take back or do again.
    void UpdateStepTexts();

    /// Moves the selected rows onto `target` as a drop does, with the pane held as for a command.
    void DropSelectedOn(COutlineListBoxItem* target);

    // IEditorPanes
    void SetModifiedFlag(bool modified) override;
    void StoreText() override;
    void ForgetItem(const COutlineListBoxItem* item) override;
    void RemoveFromResults(const COutlineListBoxItem* item) override;
    void EnableForOutline(bool enable) override;
    void ShowSelectionNow() override;
    void FocusOutline() override;

private:
    enum class Wait { No, Yes };
    /// Runs an editing step, with the wait cursor and the pane not repainting when `wait` says so,
    /// then brings the pane up to date and the commands' enabled states with it.
    void Edit(Wait wait, const std::function<void()>& change);

    COutlineView& m_outline;
    CTextView& m_text;
    SearchResults& m_results;
    Hooks m_hooks;
    DialogEditorUser m_user;
    OutlineEditor m_editor;
    CommandActions* m_pCommands = nullptr;
};

} // namespace orlith
