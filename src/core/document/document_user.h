// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/util/message_kinds.h"

#include <optional>
#include <string>

namespace orlith {

/// The answer to the question asked before saving over a file that changed on disk.
enum class ChangedFileAnswer { Overwrite, SaveAs, Cancel };

/// What the document needs from the person at the screen and from the application shell around
/// it. The GUI answers with real dialogs; tests answer from a script.
class IDocumentUser {
public:
    virtual ~IDocumentUser() = default;

    /// Asks a question with the buttons Yes, No and Cancel (the document asks only "Save changes
    /// to %1?", whose help context is texts::kSaveChangesHelp).
    virtual UserAnswer AskYesNoCancel(const std::string& text) = 0;
    /// Asks for the name to save under, starting from `proposedName`; the dialog has the given
    /// title and file filter, hides the read-only option and requires the folder to exist.
    /// Returns nothing when the user cancels.
    virtual std::optional<std::string> AskSaveFileName(const std::string& proposedName, const std::string& title,
                                                       const std::string& filter) = 0;
    /// Asks, before a save would replace the document's file, which another program changed
    /// since the document read or wrote it, whether to overwrite it, save under another name or
    /// not save. `text` is plain text naming the file.
    virtual ChangedFileAnswer AskOverwriteChangedFile(const std::string& text) = 0;
    /// Asks a warning's question with the buttons OK and Cancel; true for OK. The document asks
    /// only whether to write its file over in place (texts::kSaveInPlaceQuestion).
    virtual bool AskOkCancel(const std::string& text, int helpContext) = 0;
    /// Shows a message box; `helpContext` is the topic F1 opens in it (0 for none).
    virtual void ShowMessage(const std::string& text, MessageIcon icon, int helpContext) = 0;

    /// Shows the wait cursor until the matching EndWaitCursor; calls nest.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    /// Brings the main window to the front (opening the file that is already open does only this).
    virtual void BringMainWindowForward() = 0;
    /// Puts a full path at the top of the recent-file list.
    virtual void AddToRecentFileList(const std::string& path) = 0;
    /// The document's title changed; the main window shows it in its caption.
    virtual void TitleChanged(const std::string& title) = 0;
    /// The modified flag changed; the main window marks its caption while there are unsaved
    /// changes.
    virtual void ModifiedChanged(bool /*modified*/) {}
};

} // namespace orlith
