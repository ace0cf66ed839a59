// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/document_panes.h"
#include "core/document/document_user.h"
#include "gui/common/frozen_pane.h"
#include "gui/common/wait_cursor.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace orlith {

class COutlineView;
class CTextView;

/// What the document sees of the main window: real dialogs for its questions and messages, and
/// the two panes that show its outline, which it stores text from and has let go of the items it
/// clears. A pane that is gone, or not yet given, is skipped.
class DocumentHost final : public IDocumentUser, public IDocumentPanes {
public:
    using StatusText = std::function<void(const QString&)>;
    using PathHandler = std::function<void(const std::string&)>;
    using ModifiedHandler = std::function<void()>;

    explicit DocumentHost(QWidget* frame);

    /// The panes, made after the document since they show its outline.
    void SetPanes(COutlineView* outline, CTextView* text);

    void SetStatusText(StatusText show) { m_showStatus = std::move(show); }
    void SetRecentFileHandler(PathHandler add) { m_addRecent = std::move(add); }
    /// Called whenever the document's modified flag changes.
    void SetModifiedHandler(ModifiedHandler changed) { m_modifiedChanged = std::move(changed); }
    /// Called when the outline's items are all gone (New, Open): the undo history goes too.
    void SetClearedHandler(std::function<void()> cleared) { m_cleared = std::move(cleared); }

    // IDocumentUser
    UserAnswer AskYesNoCancel(const std::string& text) override;
    bool AskOkCancel(const std::string& text, int helpContext) override;
    ChangedFileAnswer AskOverwriteChangedFile(const std::string& text) override;
    std::optional<std::string> AskSaveFileName(const std::string& proposedName, const std::string& title,
                                               const std::string& filter) override;
    void ShowMessage(const std::string& text, MessageIcon icon, int helpContext) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void BringMainWindowForward() override;
    void AddToRecentFileList(const std::string& path) override;
    void TitleChanged(const std::string& title) override;
    void ModifiedChanged(bool modified) override;

    // IDocumentPanes
    void StoreText() override;
    std::optional<PendingText> PendingEdits() override;
    bool HasPendingEdits() override;
    void BeginOutlineClear() override;
    void EndOutlineClear() override;
    void EmptyTextPane() override;
    void BeginOutlineLoad() override;
    void EndOutlineLoad() override;
    void ShowProgressText(const std::string& text) override;

    /// The main window's caption for a document title, "plans.orl[*] - Orlith": the window's
    /// modified mark takes the place of "[*]" ("plans.orl* - Orlith" while there are unsaved
    /// changes). A "[*]" in the title itself stays as it is.
    static QString WindowTitleFor(const std::string& title);

private:
    QPointer<QWidget> m_pFrame;
    QPointer<COutlineView> m_pOutline;
    QPointer<CTextView> m_pText;
    std::optional<FrozenPane> m_outlineLoad; // the outline pane while a file is read into it
    std::optional<WaitCursor> m_waitCursor;  // shown from the first BeginWaitCursor to the last End
    int m_nWaitCursorDepth = 0;
    StatusText m_showStatus;
    PathHandler m_addRecent;
    ModifiedHandler m_modifiedChanged;
    std::function<void()> m_cleared;
};

} // namespace orlith
