// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/output/output_commands.h"

#include "core/commands/command_ids.h"
#include "core/document/atomic_save_file.h"
#include "core/document/document_user.h"
#include "core/help/help_topics.h"
#include "core/outline/visible_list.h"
#include "core/output/export_text.h"
#include "core/output/mail_message.h"
#include "core/output/plain_text_lines.h"
#include "core/program_texts.h"
#include "core/settings/settings.h"
#include "core/util/fill_placeholder.h"
#include "gui/common/command_actions.h"
#include "gui/common/message_box.h"
#include "gui/common/out_of_memory.h"
#include "gui/common/program_text.h"
#include "gui/common/wait_cursor.h"
#include "gui/outline/outline_view.h"
#include "gui/output/send_dlg.h"
#include "gui/text/text_view.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <new>

namespace orlith {

namespace {

/// The walk's question answered by the text pane and the "Send" dialog.
class DialogSelectedText : public ISelectedTextPort {
public:
    // Both the text view and the window are borrowed, so they must outlive this object; ExportTo
    // and Send each build one on the stack for a single walk.
    DialogSelectedText(CTextView& text, QWidget* window) : m_text(text), m_pWindow(window) {}

    std::string SelectedPaneText() override { return m_text.GetSelText(); }
    SelectedTextChoice AskSelectedTextChoice() override
    {
        // The wait cursor is the command's; the question needs the ordinary one.
        const WaitCursorPause pause;
        CSendDlg dialog(m_pWindow);
        // Any way of closing the dialog other than OK counts as Cancel, which the callers turn
        // into no file and no mail.
        if (dialog.exec() != QDialog::Accepted)
            return SelectedTextChoice::Cancel;
        return dialog.m_choice;
    }

private:
    CTextView& m_text;
    QWidget* m_pWindow;
};

/// Writes the bytes through a temporary file renamed over `path`: a failed export leaves the old
/// file as it was. Returns the errno of the failure, 0 on success.
int WriteReplacing(const std::string& path, const std::string& bytes)
{
    // Nothing at `path` changes until Commit at the end; each earlier return leaves without it.
    auto file = AtomicSaveFile::Create(path);
    if (!file)
        return file.Error();
    // A failed write may carry no error number. EIO stands in then, because a returned 0 would
    // tell the caller that the export succeeded.
    if (!(*file)->Sink().Write(bytes.data(), bytes.size()))
        return (*file)->WriteError() != 0 ? (*file)->WriteError() : EIO;
    if (const int error = (*file)->Finish())
        return error;
    return (*file)->Commit();
}

} // namespace

std::optional<MailHandOff> FindMailHandOff()
{
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    // findExecutable answers an empty string when the program is not on the PATH, so a non-empty
    // one is the full path that Send later starts.
    if (!xdgEmail.isEmpty())
        return MailHandOff{MailHandOff::Kind::XdgEmail, xdgEmail};
    // Only the presence of xdg-open matters here. The path stays empty because Send opens the URL
    // through QDesktopServices instead of starting a program itself.
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return MailHandOff{MailHandOff::Kind::MailtoUrl, QString()};
    return std::nullopt;
}

OutputCommands::OutputCommands(COutlineView& outline, CTextView& text, ISettingsStore& store, QWidget* window)
    : m_outline(outline), m_text(text), m_store(store), m_pWindow(window)
{
}

void OutputCommands::Register(CommandActions& commands)
{
    // The export rule below keeps this reference, so the outline's list has to live as long as the
    // registered commands.
    VisibleList& list = m_outline.GetVisibleList();
    commands.SetEnabledRule(ID_FILE_EXPORT, [&list] { return list.GetSelCount() > 0; });
    commands.SetHandler(ID_FILE_EXPORT, [this] { Export(); });
    commands.SetEnabledRule(ID_FILE_SEND, [this] { return CanSend(); });
    commands.SetHandler(ID_FILE_SEND, [this] { Send(); });
}

bool OutputCommands::CanSend()
{
    // A flag of its own is needed because an empty m_handOff is also a valid result: without it, a
    // system with neither program would be searched again at each enabled check. A mail program
    // installed later is not noticed by this object.
    if (!m_bHandOffLookedUp) {
        m_handOff = FindMailHandOff();
        m_bHandOffLookedUp = true;
    }
    return m_handOff.has_value() && m_outline.GetVisibleList().GetSelCount() > 0;
}

void OutputCommands::Export()
{
    // Comes before any item is collected, as in Send. ExportTo does not do this itself, so code
    // that calls it directly has to see to it first.
    m_text.StoreText();
    // The file type chooses the format; the text file, the program's own, comes first. With
    // "All Files" the name's extension chooses.
    const struct {
        const char* filter;
        ExportFormat format;
        bool bByName; // the name's extension chooses
        const char* suffix;
    } kTypes[] = {
        {texts::kTextFilesFilter, ExportFormat::Text, false, "txt"},
        {texts::kMarkdownFilter, ExportFormat::Markdown, false, "md"},
        {texts::kHtmlFilter, ExportFormat::Html, false, "html"},
        {texts::kOpmlFilter, ExportFormat::Opml, false, "opml"},
        {texts::kAllFilesFilter, ExportFormat::Text, true, "txt"},
    };
    // Filled in the order of kTypes, so an index found in this list is also the index of the
    // matching row there.
    QStringList filters;
    for (const auto& type : kTypes)
        filters << ProgramText(type.filter);
    QFileDialog dialog(m_pWindow, ProgramText(texts::kExportTitle), QString(), filters.join(QStringLiteral(";;")));
    dialog.setObjectName(QStringLiteral("exportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave); // asks before replacing an existing file
    dialog.setFileMode(QFileDialog::AnyFile);
    // Matches the first filter, which is the one in force until the user picks another and
    // filterSelected fires.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters, &kTypes](const QString& filter) {
            // indexOf gives -1 for a filter it does not know; the max turns that into row 0, the
            // text file, rather than an index before the array.
            dialog.setDefaultSuffix(QString::fromUtf8(kTypes[std::max<qsizetype>(0, filters.indexOf(filter))].suffix));
        });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    // An unknown filter is treated like "All Files", and the test for it must come first because
    // it guards the array index. With the Markdown filter a file named notes.txt is still written
    // as Markdown; with "All Files" its name is handed to ExportFormatOfPath.
    const bool bByName = chosen < 0 || kTypes[chosen].bByName;
    ExportTo(path, bByName ? ExportFormatOfPath(path.toStdString()) : kTypes[chosen].format);
}

bool OutputCommands::ExportTo(const QString& path, ExportFormat format)
{
    WaitCursor wait;
    try {
        DialogSelectedText port(m_text, m_pWindow);
        // The whole export is built in memory before the file is touched. The name passed along is
        // the file's without folder and last extension: /tmp/plan.v2.txt gives plan.v2.
        std::string bytes;
        // A cancelled question exports nothing: no file is created or replaced.
        if (ExportSelected(m_outline.GetVisibleList(), format, Settings(m_store).NumberOutline(), m_numbering, port,
                           QFileInfo(path).completeBaseName().toStdString(), bytes) == CollectResult::Cancelled)
            return false;
        // Each errno leads to the same message; only zero or non-zero counts here.
        if (WriteReplacing(path.toStdString(), bytes) != 0) {
            MessageBox::Show(m_pWindow, ProgramText(texts::kCannotExport), MessageIcon::Warning,
                             texts::kCannotExportHelp);
            return false;
        }
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(m_pWindow);
        return false;
    }
    return true;
}

void OutputCommands::Send()
{
    m_text.StoreText();
    // Asked again after StoreText, since Send is public and can be called without the enabled
    // rule. It also guarantees that m_handOff holds a value when it is dereferenced below.
    if (!CanSend())
        return;
    WaitCursor wait;
    try {
        const VisibleList& list = m_outline.GetVisibleList();
        const std::string subject = MailSubject(list);
        DialogSelectedText port(m_text, m_pWindow);
        PlainTextLines lines;
        if (CollectSelectedLines(list, Settings(m_store).NumberOutline(), m_numbering, port, lines) ==
            CollectResult::Cancelled)
            return;
        const std::optional<std::string> body = MailBody(lines);
        // Without a body the command ends silently, and no mail window is opened.
        if (!body)
            return;
        // Checked on the finished subject and body, before either way of handing off, so a mail
        // that is too long is refused whole and not cut. The message names the limit,
        // kMaxMailBytes.
        if (!MailFitsHandOff(subject, *body)) {
            MessageBox::Show(
                m_pWindow,
                QString::fromStdString(FillPlaceholder(Tr(texts::kMailTooLong), FormatNumber(kMaxMailBytes))),
                MessageIcon::Warning, DialogHelpContext(kSendDialog));
            return;
        }
        // The mail program's own window takes it from here; like the old interface's result,
        // whether it started is not reported.
        if (m_handOff->kind == MailHandOff::Kind::XdgEmail) {
            QStringList arguments;
            for (const std::string& argument : XdgEmailArguments(subject, *body))
                arguments << QString::fromStdString(argument);
            // The arguments go as a list and not through a shell, so spaces and quotes in them
            // need no escaping. The mail program runs on its own and outlives this one.
            QProcess::startDetached(m_handOff->program, arguments);
        } else {
            // fromEncoded takes the text as a URL that is already percent-encoded, so existing
            // escapes are kept and not encoded a second time.
            QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(MailtoUrl(subject, *body))));
        }
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(m_pWindow);
    }
}

} // namespace orlith
