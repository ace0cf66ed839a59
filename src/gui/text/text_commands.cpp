// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/text/text_commands.h"

#include "core/commands/command_ids.h"
#include "core/help/help_topics.h"
#include "core/program_texts.h"
#include "core/settings/font_setting.h"
#include "core/text/inserted_text.h"
#include "gui/common/command_actions.h"
#include "gui/common/font_chooser.h"
#include "gui/common/message_box.h"
#include "gui/common/out_of_memory.h"
#include "gui/common/outline_splitter.h"
#include "gui/common/program_text.h"
#include "gui/common/wait_cursor.h"
#include "gui/text/text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QLocale>
#include <QMimeData>
#include <QRegularExpression>
#include <QTime>

#include <new>
#include <utility>

namespace orlith {

namespace {
}

// Connects the text pane's editing, find, insert and font commands to the rules that enable them
// and the handlers that run them. Register does the pairing; apart from the font command's, the
// rules depend on the text pane being the splitter's active pane. Undo and the clipboard commands
// go straight to the widget, while dates, times and files are first made into text and then put in
// through the pane's ReplaceSelection, which refuses what exceeds its capacity. The registered
// lambdas capture this object, and it holds references to its collaborators, so both must outlive
// the use of the commands.
TextCommands::TextCommands(CTextView& text, COutlineSplitter& splitter, ISettingsStore& store, CFontSetting& textFont,
                           std::function<void(int)> post)
    : m_text(text), m_splitter(splitter), m_store(store), m_textFont(textFont), m_post(std::move(post))
{
}

std::string TextCommands::FormatDate(const QLocale& locale, const QDate& date)
{
    return locale.toString(date, QLocale::ShortFormat).toStdString();
}

std::string TextCommands::FormatTime(const QLocale& locale, const QTime& time)
{
    // A locale's short time seldom shows seconds; where it does, they go with their separator.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // Removes a run of s with at most one character before it: "HH:mm:ss" becomes "HH:mm" and
    // "h.mm.ss AP" becomes "h.mm AP". An hour, minute or AM/PM letter, a space or a quote before
    // the run is kept, so that "mmss" loses the seconds but not a minute digit.
    format.remove(QRegularExpression(QStringLiteral("[^hHmaApP\\s']?s+")));
    return locale.toString(time, format).toStdString();
}

bool TextCommands::IsActiveView() const
{
    return m_splitter.ActivePane() == Pane::Text;
}

bool TextCommands::IsPaneEnabled() const
{
    // isEnabled() is also false while an ancestor widget is disabled, so the commands built on
    // this check go off with the window.
    return IsActiveView() && m_text.isEnabled();
}

bool TextCommands::HasSelection() const
{
    return IsPaneEnabled() && m_text.textCursor().hasSelection();
}

bool TextCommands::HasText() const
{
    return IsPaneEnabled() && !m_text.document()->isEmpty();
}

void TextCommands::OpenFindDialog(CFindReplaceDlg::Mode mode)
{
    // The post function may be empty, and calling an empty std::function throws. The activation is
    // queued behind the current command, so it runs after the steps below.
    if (m_post)
        m_post(ID_ACTIVATE_TEXT_PANE);
    // textCursor() returns a copy; the move to the start, which also drops the selection, takes
    // effect with setTextCursor.
    QTextCursor start = m_text.textCursor();
    start.setPosition(0);
    m_text.setTextCursor(start);
    // One dialog serves both modes and is reused. The QPointer turns null if the dialog is
    // deleted, for instance with its parent window, and the next call then makes a new one.
    if (!m_pFindDlg)
        m_pFindDlg = new CFindReplaceDlg(m_text, m_text.window());
    m_pFindDlg->Open(mode);
}

// The insertions go in as changes Undo can take back: the widget could make them otherwise only
// by forgetting the whole undo history.
void TextCommands::InsertText(const std::string& text)
{
    // An empty text is skipped because replacing the selection with it would delete the selected
    // text.
    if (!text.empty())
        m_text.ReplaceSelection(QString::fromStdString(text));
}

void TextCommands::InsertTextFile()
{
    QFileDialog dialog(&m_text, ProgramText(texts::kInsertTextFileTitle), QString(),
                       ProgramText(texts::kInsertTextFileFilter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const std::string path = dialog.selectedFiles().front().toStdString();
    try {
        WaitCursor wait;
        // The limit passed here concerns the file alone; what the pane already holds is counted
        // later, by ReplaceSelection.
        auto text = ReadInsertedTextFile(path, CTextView::kCapacity);
        if (!text) {
            // Lack of memory has its own message; of the other errors, TooLarge is told apart and
            // the rest share the general text.
            if (text.Error() == InsertTextFileError::OutOfMemory)
                ShowOutOfMemory(&m_text);
            else
                MessageBox::Show(&m_text,
                                 ProgramText(text.Error() == InsertTextFileError::TooLarge
                                                 ? texts::kTextFileTooLarge
                                                 : texts::kCannotInsertTextFile),
                                 MessageIcon::Warning, kHelpCannotInsertTextFile);
            return;
        }
        // A file within the limit can still be refused here. If the pane is 10 characters short of
        // kCapacity and 4 are selected, 14 fit and 15 do not; on refusal the text and selection
        // stay as they were.
        if (!m_text.ReplaceSelection(QString::fromStdString(*text)))
            MessageBox::Show(&m_text, ProgramText(texts::kTextFileTooLarge), MessageIcon::Warning,
                             kHelpCannotInsertTextFile);
    } catch (const std::bad_alloc&) {
        // Reached when reading, converting or inserting the text runs out of memory. The wait
        // cursor belongs to the try block, so it is gone before this message appears.
        ShowOutOfMemory(&m_text);
    }
}

void TextCommands::Register(CommandActions& commands)
{
    // Unlike the rules that follow for this pane, this one asks for the active view and an undo
    // step but not whether the pane is enabled.
    commands.SetEnabledRule(
        ID_EDIT_UNDO, [this] { return IsActiveView() && m_text.document()->isUndoAvailable(); }, RuleReads::TextPane);
    commands.SetHandler(ID_EDIT_UNDO, [this] { m_text.undo(); });
    commands.SetEnabledRule(
        ID_EDIT_CUT, [this] { return HasSelection() && !m_text.isReadOnly(); }, RuleReads::TextPane);
    commands.SetHandler(ID_EDIT_CUT, [this] { m_text.cut(); });
    commands.SetEnabledRule(
        ID_EDIT_COPY, [this] { return HasSelection(); }, RuleReads::TextPane);
    commands.SetHandler(ID_EDIT_COPY, [this] { m_text.copy(); });
    commands.SetEnabledRule(
        ID_EDIT_PASTE,
        [this] {
            // mimeData() can return null. The rule looks for a format of some kind, not for text;
            // what goes in is decided by the pane's insertFromMimeData when the handler runs.
            const QMimeData* data = QApplication::clipboard()->mimeData();
            return IsPaneEnabled() && data && !data->formats().isEmpty();
        },
        RuleReads::Clipboard);
    commands.SetHandler(ID_EDIT_PASTE, [this] { m_text.paste(); });
    commands.SetEnabledRule(
        ID_TEXT_SELECT_ALL, [this] { return IsPaneEnabled() && !m_text.document()->isEmpty(); }, RuleReads::TextPane);
    commands.SetHandler(ID_TEXT_SELECT_ALL, [this] { m_text.selectAll(); });
    commands.SetEnabledRule(
        ID_TEXT_FIND, [this] { return HasText(); }, RuleReads::TextPane);
    commands.SetHandler(ID_TEXT_FIND, [this] { OpenFindDialog(CFindReplaceDlg::Mode::Find); });
    commands.SetEnabledRule(
        ID_TEXT_REPLACE, [this] { return HasText(); }, RuleReads::TextPane);
    commands.SetHandler(ID_TEXT_REPLACE, [this] { OpenFindDialog(CFindReplaceDlg::Mode::Replace); });
    // Shared by the insert commands, which need neither text nor a selection: an empty pane will
    // do.
    const auto paneEnabled = [this] { return IsPaneEnabled(); };
    commands.SetEnabledRule(ID_TEXT_INSERT_DATE, paneEnabled, RuleReads::TextPane);
    commands.SetHandler(ID_TEXT_INSERT_DATE,
                        [this] { InsertText(DateOrTimeInsertion(FormatDate(QLocale(), QDate::currentDate()))); });
    commands.SetEnabledRule(ID_TEXT_INSERT_TIME, paneEnabled, RuleReads::TextPane);
    commands.SetHandler(ID_TEXT_INSERT_TIME,
                        [this] { InsertText(DateOrTimeInsertion(FormatTime(QLocale(), QTime::currentTime()))); });
    commands.SetEnabledRule(ID_TEXT_INSERT_DATE_AND_TIME, paneEnabled, RuleReads::TextPane);
    commands.SetHandler(ID_TEXT_INSERT_DATE_AND_TIME, [this] {
        // The clock is read once so that date and time belong to the same moment. Two readings
        // around midnight could join the old day's date with 00:00 of the next.
        const QDateTime now = QDateTime::currentDateTime();
        InsertText(DateAndTimeInsertion(FormatDate(QLocale(), now.date()), FormatTime(QLocale(), now.time())));
    });
    commands.SetEnabledRule(ID_TEXT_INSERT_FILE, paneEnabled, RuleReads::TextPane);
    commands.SetHandler(ID_TEXT_INSERT_FILE, [this] { InsertTextFile(); });
    // The font can be chosen whichever pane is active and with no item loaded, so the rule reads
    // no state.
    commands.SetEnabledRule(ID_TEXT_SET_FONT, [] { return true; });
    commands.SetHandler(ID_TEXT_SET_FONT, [this] {
        // The font is applied only when ChooseFont reports true. ApplyTextFont restores the
        // document's modified flag, so a new font does not count as an edit.
        if (ChooseFont(m_text.window(), m_textFont, m_store))
            m_text.ApplyTextFont();
    });
}

} // namespace orlith
