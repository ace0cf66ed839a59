// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orlith {

class COutlineListBoxItem;

/// What the outline editing commands need from the document and the panes around the outline.
class IEditorPanes {
public:
    virtual ~IEditorPanes() = default;

    /// The document's modified flag.
    virtual void SetModifiedFlag(bool modified) = 0;
    /// Copies pending edits of the text pane into its item.
    virtual void StoreText() = 0;
    /// The text pane lets go of `item` before it is destroyed or moved to the clipboard.
    virtual void ForgetItem(const COutlineListBoxItem* item) = 0;
    /// Takes `item` out of the search results, whose entries must never point at a removed item.
    /// Without a result list this does nothing.
    virtual void RemoveFromResults(const COutlineListBoxItem* item) = 0;
    /// true enables the text pane; false empties and disables it.
    virtual void EnableForOutline(bool enable) = 0;
    /// Handles a selection change now instead of after the command, so the text pane shows the
    /// selected item before the command goes on.
    virtual void ShowSelectionNow() = 0;
    /// Gives the keyboard focus to the outline list.
    virtual void FocusOutline() = 0;
};

} // namespace orlith
