// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/document_host.h"

#include "core/program_texts.h"
#include "gui/common/message_box.h"
#include "gui/common/program_text.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"

#include <QApplication>
#include <QFileDialog>
#include <QWidget>

namespace orlith {

// Carries the document's requests to the main window: questions and messages become dialogs over
// m_pFrame, state changes go to the handlers if they are set, and storing, clearing and loading go
// to the two panes. SetPanes must come before a pane call can have an effect. The frame and panes
// are held as QPointers, which turn null when the widget is destroyed, hence the tests before use.
// Begin and End calls belong together, since the wait cursor and the frozen outline pane live in
// members between them.
DocumentHost::DocumentHost(QWidget* frame) : m_pFrame(frame)
{
}

void DocumentHost::SetPanes(COutlineView* outline, CTextView* text)
{
    m_pOutline = outline;
    m_pText = text;
}

UserAnswer DocumentHost::AskYesNoCancel(const std::string& text)
{
    return MessageBox::AskYesNoCancel(m_pFrame, QString::fromStdString(text), texts::kSaveChangesHelp);
}

ChangedFileAnswer DocumentHost::AskOverwriteChangedFile(const std::string& text)
{
    // Cancel is the default: Enter pressed by habit must not replace another session's work.
    const QStringList buttons{ProgramText(texts::kOverwriteButton), ProgramText(texts::kSaveAsButton),
                              ProgramText(texts::kCancelButton)};
    // The case numbers are positions in `buttons`; an answer other than 0 or 1 counts as Cancel,
    // so nothing is overwritten without a clear choice.
    switch (MessageBox::AskChoice(m_pFrame, QString::fromStdString(text), buttons, 2, 2)) {
    case 0:
        return ChangedFileAnswer::Overwrite;
    case 1:
        return ChangedFileAnswer::SaveAs;
    default:
        return ChangedFileAnswer::Cancel;
    }
}

bool DocumentHost::AskOkCancel(const std::string& text, int helpContext)
{
    return MessageBox::AskOkCancel(m_pFrame, QString::fromStdString(text), helpContext);
}

std::optional<std::string> DocumentHost::AskSaveFileName(const std::string& proposedName, const std::string& title,
                                                         const std::string& filter)
{
    QFileDialog dialog(m_pFrame, QString::fromStdString(title), QString(), QString::fromStdString(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets this one: "plans" becomes "plans.orl".
    dialog.setDefaultSuffix(QStringLiteral("orl"));
    dialog.selectFile(QString::fromStdString(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void DocumentHost::ShowMessage(const std::string& text, MessageIcon icon, int helpContext)
{
    MessageBox::Show(m_pFrame, QString::fromStdString(text), icon, helpContext);
}

void DocumentHost::BeginWaitCursor()
{
    // Calls may nest: after Begin, Begin, End the depth is 1 and the cursor stays; the second End
    // brings it to 0 and removes it.
    if (m_nWaitCursorDepth++ == 0)
        m_waitCursor.emplace();
}

void DocumentHost::EndWaitCursor()
{
    // The test for a depth above 0 comes first, so an End without a Begin changes nothing and the
    // count cannot go negative.
    if (m_nWaitCursorDepth > 0 && --m_nWaitCursorDepth == 0)
        m_waitCursor.reset();
}

void DocumentHost::BringMainWindowForward()
{
    if (!m_pFrame)
        return;
    // Raising alone would not bring back a minimised window.
    m_pFrame->showNormal();
    m_pFrame->raise();
    m_pFrame->activateWindow();
}

void DocumentHost::AddToRecentFileList(const std::string& path)
{
    if (m_addRecent)
        m_addRecent(path);
}

QString DocumentHost::WindowTitleFor(const std::string& title)
{
    // Qt shows a doubled placeholder as one "[*]" of text, so a file name keeps its own.
    QString name = QString::fromStdString(title);
    // Must happen before the window's own mark is appended, or that would be doubled as well.
    // "a[*].orl" becomes "a[*][*].orl", then "[*]" and the suffix follow.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return name + QStringLiteral("[*]") + ProgramText(texts::kMainCaptionSuffix);
}

void DocumentHost::TitleChanged(const std::string& title)
{
    if (m_pFrame)
        m_pFrame->setWindowTitle(WindowTitleFor(title));
}

void DocumentHost::ModifiedChanged(bool /*modified*/)
{
    // The handler gets no value, so it has to find out the new state itself.
    if (m_modifiedChanged)
        m_modifiedChanged();
}

void DocumentHost::StoreText()
{
    if (m_pText)
        m_pText->StoreText();
}

std::optional<PendingText> DocumentHost::PendingEdits()
{
    if (!HasPendingEdits())
        return std::nullopt;
    // Hands out a copy of the text with its item and stores nothing, unlike StoreText.
    return PendingText{m_pText->BoundItem(), m_pText->GetPlainText()};
}

bool DocumentHost::HasPendingEdits()
{
    return m_pText && m_pText->HasEdits();
}

void DocumentHost::BeginOutlineClear()
{
    // The text pane must not hold on to an item that is about to go.
    if (m_pText)
        m_pText->ForgetItem(m_pText->BoundItem());
}

void DocumentHost::EndOutlineClear()
{
    // The view catches up with the emptied outline before the handler runs.
    if (m_pOutline)
        m_pOutline->OutlineChanged();
    if (m_cleared)
        m_cleared();
}

void DocumentHost::EmptyTextPane()
{
    if (m_pText)
        m_pText->DeleteContents();
}

void DocumentHost::BeginOutlineLoad()
{
    if (!m_pOutline || !m_pOutline->GetOutlineListBox())
        return;
    // The freeze lasts as long as this member holds a value, until EndOutlineLoad resets it.
    m_outlineLoad.emplace(m_pOutline->GetOutlineListBox(), FreezeMode::HideWhileFrozen);
}

void DocumentHost::EndOutlineLoad()
{
    if (!m_pOutline || !m_pOutline->GetOutlineListBox())
        return;
    // Lifted first, so that the refresh and the focus reach a pane that is no longer frozen.
    m_outlineLoad.reset();
    m_pOutline->OutlineChanged();
    m_pOutline->GetOutlineListBox()->setFocus(Qt::OtherFocusReason);
}

void DocumentHost::ShowProgressText(const std::string& text)
{
    if (m_showStatus)
        m_showStatus(QString::fromStdString(text));
}

} // namespace orlith
