#include "gui/app/document_host.h"

#include "core/outline/expand_collapse.h"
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

DocumentHost::DocumentHost(QWidget* frame, COutlineView* outline, CTextView* text)
    : m_frame(frame), m_outline(outline), m_text(text)
{
}

UserAnswer DocumentHost::AskYesNoCancel(const std::string& text)
{
    return MessageBox::AskYesNoCancel(m_frame, QString::fromStdString(text), texts::kSaveChangesHelp);
}

ChangedFileAnswer DocumentHost::AskOverwriteChangedFile(const std::string& text)
{
    // Cancel is the default: Enter pressed by habit must not replace another session's work.
    const QStringList buttons{ProgramText(texts::kOverwriteButton), ProgramText(texts::kSaveAsButton),
                              ProgramText(texts::kCancelButton)};
    switch (MessageBox::AskChoice(m_frame, QString::fromStdString(text), buttons, 2, 2)) {
    case 0:
        return ChangedFileAnswer::Overwrite;
    case 1:
        return ChangedFileAnswer::SaveAs;
    default:
        return ChangedFileAnswer::Cancel;
    }
}

std::optional<std::string> DocumentHost::AskSaveFileName(const std::string& proposedName, const std::string& title,
                                                         const std::string& filter)
{
    QFileDialog dialog(m_frame, QString::fromStdString(title), QString(), QString::fromStdString(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("orl"));
    dialog.selectFile(QString::fromStdString(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void DocumentHost::ShowMessage(const std::string& text, MessageIcon icon, int helpContext)
{
    MessageBox::Show(m_frame, QString::fromStdString(text), icon, helpContext);
}

void DocumentHost::BeginWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void DocumentHost::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void DocumentHost::BringMainWindowForward()
{
    if (!m_frame)
        return;
    m_frame->showNormal();
    m_frame->raise();
    m_frame->activateWindow();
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
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return name + QStringLiteral("[*]") + ProgramText(texts::kMainCaptionSuffix);
}

void DocumentHost::TitleChanged(const std::string& title)
{
    if (m_frame)
        m_frame->setWindowTitle(WindowTitleFor(title));
}

void DocumentHost::ModifiedChanged(bool /*modified*/)
{
    if (m_modifiedChanged)
        m_modifiedChanged();
}

VisibleList* DocumentHost::OutlineList()
{
    return m_outline ? &m_outline->GetVisibleList() : nullptr;
}

void DocumentHost::StoreText()
{
    if (m_text)
        m_text->StoreText();
}

std::optional<PendingText> DocumentHost::PendingEdits()
{
    if (!HasPendingEdits())
        return std::nullopt;
    return PendingText{m_text->BoundItem(), m_text->GetPlainText()};
}

bool DocumentHost::HasPendingEdits()
{
    return m_text && m_text->HasEdits();
}

void DocumentHost::ClearOutline()
{
    // The text pane must not hold on to an item that is about to go.
    if (m_text)
        m_text->ForgetItem(m_text->BoundItem());
    if (m_outline) {
        m_outline->GetSearchSession().m_results.Clear();
        if (m_bProcessEnding)
            KeepItemsUntilExit(m_outline->GetVisibleList().RemoveAll());
        else
            orlith::ClearOutline(m_outline->GetVisibleList());
        m_outline->OutlineChanged();
    }
    if (m_cleared)
        m_cleared();
}

void DocumentHost::EmptyTextPane()
{
    if (m_text)
        m_text->DeleteContents();
}

void DocumentHost::BeginOutlineLoad()
{
    if (!m_outline || !m_outline->GetOutlineList())
        return;
    m_outlineLoad.emplace(m_outline->GetOutlineList(), FreezeMode::HideWhileFrozen);
}

void DocumentHost::EndOutlineLoad()
{
    if (!m_outline || !m_outline->GetOutlineList())
        return;
    m_outlineLoad.reset();
    m_outline->OutlineChanged();
    m_outline->GetOutlineList()->setFocus(Qt::OtherFocusReason);
}

void DocumentHost::ShowProgressText(const std::string& text)
{
    if (m_showStatus)
        m_showStatus(QString::fromStdString(text));
}

} // namespace orlith
