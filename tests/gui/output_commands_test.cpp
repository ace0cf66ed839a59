// SPDX-License-Identifier: GPL-3.0-or-later
// Export and Send from the main window: real files in a temporary folder, the real dialogs, the
// system's xdg-email handing the mail to a stand-in mail program, and where only the hand-off's
// presence matters, a stand-in xdg-email on a private PATH.
#include "gui/output/output_commands.h"

#include "core/commands/command_ids.h"
#include "core/format/outline_file.h"
#include "core/output/mail_message.h"
#include "core/program_texts.h"
#include "core/settings/memory_settings_store.h"
#include "generic_desktop.h"
#include "gui/app/main_frame.h"
#include "gui/common/command_actions.h"
#include "gui/outline/outline_view.h"
#include "gui/output/send_dlg.h"
#include "gui/print/print_job.h"
#include "gui/text/text_view.h"
#include "main_frame_fixture.h"
#include "pdf_pages.h"
#include "shown_window.h"
#include "support/outline_notation.h"
#include "when_modal.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/resource.h>

namespace orlith {
namespace {

// Plans (collapsed, hiding Budget) and Notes.
std::string SampleBytes()
{
    // The arguments are the texts of Plans and Notes. The expected exports and mails below spell
    // them out, so a change here has to be made there too.
    return PlansAndNotesBytes("call Ann\r\nbuy paint", "some notes");
}

// Runs `answer` on the modal dialog once it is up; the answer must close it.
void WhenModal(std::function<void(QWidget*)> answer)
{
    // The timer fires in the event loop that the dialog itself runs, so this must be called before
    // the blocking call that opens the dialog. Each call answers one dialog.
    QTimer::singleShot(0, [answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A failure here leaves only the lambda: the answer is not run, and the test carries on
        // after the call that was to open the dialog.
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

class OutputCommandsTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The PATH belongs to the whole process, so it is kept here for TearDown to put back;
        // later tests would otherwise run with the private one.
        m_oldPath = qgetenv("PATH");
        // The mail hand-off is looked up on this PATH only: the folder with the stand-in.
        m_bin = m_dir.filePath(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(m_bin));
        qputenv("PATH", m_bin.toLocal8Bit());
        m_path = m_dir.filePath(QStringLiteral("plans.orl"));
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a frame opens it.
        std::ofstream(m_path.toStdString(), std::ios::binary) << SampleBytes();
        SaveWithoutBackup();
    }
    void TearDown() override
    {
        // The base class goes first, so whatever it takes down still sees the private PATH.
        MainFrameFixture::TearDown();
        qputenv("PATH", m_oldPath);
    }

    // Puts an executable named xdg-email into the private bin folder, which is what makes a mail
    // hand-off available. The tests do this before they open the frame that is to find it.
    void InstallStandInMailProgram()
    {
        const QString script = m_bin + QStringLiteral("/xdg-email");
        // The private PATH holds nothing else, so the stand-in names its tools by their full paths.
        const std::string out = m_dir.filePath(QStringLiteral("mail-arguments")).toStdString();
        // Each argument is written with a NUL after it, which keeps arguments with spaces or line
        // breaks apart. The output goes to a .part file that is then renamed, so a file under the
        // final name is always complete.
        std::ofstream(script.toStdString()) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" << out
                                            << ".part' && /bin/mv '" << out << ".part' '" << out << "'\n";
        // A newly written file is not executable, and a lookup on the PATH passes over files that
        // are not.
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void OpenFrame()
    {
        // A fatal failure inside ShowFrame only returns from ShowFrame; the wrapper stops this
        // helper too, before it uses the frame.
        ASSERT_NO_FATAL_FAILURE(ShowFrame());
        ASSERT_TRUE(m_pFrame->OpenDocumentFile(m_path));
        // Lets the events queued by showing and loading run, so the tests start from a settled
        // window.
        QApplication::processEvents();
    }

    void Select(std::initializer_list<int> rows)
    {
        // The list of rows must not be empty, as its first element is read here. SelectOnly drops
        // any earlier selection, and the loop then adds the rows one by one: {0, 1} gives row 0
        // alone, then both.
        List().SelectOnly(*rows.begin());
        for (const int row : rows)
            List().SetSelected(row, true);
        QApplication::processEvents();
        // Runs after the pending events, so that the enabled state of the commands is worked out
        // from the new selection.
        Commands().UpdateEnabled();
    }

    /// Selects Notes alone and the first `length` characters of its text in the pane.
    void SelectNotesText(int length)
    {
        Select({1});
        // textCursor() returns a copy, so the selection shows only once the cursor is set back.
        // The first position drops any old anchor and the second keeps it: a length of 4 selects
        // "some" of "some notes".
        QTextCursor cursor = m_pFrame->TextView().textCursor();
        cursor.setPosition(0);
        cursor.setPosition(length, QTextCursor::KeepAnchor);
        m_pFrame->TextView().setTextCursor(cursor);
    }

    /// Answers the export's file dialog with `name` in the test folder, checking what it offers.
    /// Answers the Export dialog with `name`, the file type `filter` chosen first when given.
    void AnswerExportDialog(const QString& name, const QString& filter = QString())
    {
        // The name and the filter are captured by value, because the lambda runs after this
        // function has returned.
        WhenModal([this, name, filter](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export"));
            EXPECT_EQ(dialog->nameFilters(),
                      (QStringList{QStringLiteral("Text Files (*.txt)"),
                                   QStringLiteral("Markdown Files (*.md *.markdown *.MD *.MARKDOWN)"),
                                   QStringLiteral("HTML Files (*.html *.htm *.HTML *.HTM)"),
                                   QStringLiteral("OPML Files (*.opml *.OPML)"), QStringLiteral("All Files (*.*)")}));
            // These are the defaults before any choice is made, and the reason a name without an
            // extension is saved as .txt.
            EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Text Files (*.txt)"));
            EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("txt"));
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            // The folder is set before the file is selected, so that the bare name is taken within
            // the test folder.
            dialog->setDirectory(m_dir.path());
            if (!filter.isEmpty()) {
                // As the user picks it: the dialog tells of the choice, and the suffix follows it.
                dialog->selectNameFilter(filter);
                // Selecting a filter from code does not emit this signal, so it is sent by hand;
                // what the program does on the user's choice would otherwise not run.
                emit dialog->filterSelected(filter);
            }
            dialog->selectFile(name);
            // accept() is a protected slot of QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    /// Opens the file `name` of the test folder as the user does: File > Open, the OPML filter,
    /// the name typed in the file dialog.
    void OpenThroughTheMenu(const QString& name)
    {
        // The qualified name picks the template from when_modal.h; unqualified, the WhenModal of
        // this unnamed namespace would hide it.
        orlith::WhenModal<QFileDialog>([this, name](QFileDialog* dialog) {
            dialog->setDirectory(m_dir.path());
            dialog->selectNameFilter(QString::fromUtf8(texts::kOpmlFilter));
            dialog->selectFile(name);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        // Blocks while the file dialog is up, which is why the answer is queued first.
        Commands().Run(ID_FILE_OPEN);
        QApplication::processEvents();
    }

    // Deleted with all its content when the fixture is destroyed, so tests need not remove what
    // they write.
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    QString m_bin;
    QString m_path;
};

TEST(CSendDlgTest, OffersSelectedTextOnlyFirstAndReportsTheChoice)
{
    // A fresh dialog for each round: the first confirms the preselected choice, the second
    // switches to the other button before confirming.
    for (const bool chooseAll : {false, true}) {
        CSendDlg dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Send"));
        auto* selectedOnly = dialog.findChild<QRadioButton*>(QStringLiteral("radio1069"));
        auto* allText = dialog.findChild<QRadioButton*>(QStringLiteral("radio1070"));
        ASSERT_NE(selectedOnly, nullptr);
        ASSERT_NE(allText, nullptr);
        EXPECT_EQ(selectedOnly->text(), QStringLiteral("&Selected text only"));
        EXPECT_EQ(allText->text(), QStringLiteral("&All text"));
        EXPECT_TRUE(selectedOnly->isChecked());
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("button1"))->text(), QStringLiteral("&OK"));
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("button2"))->text(), QStringLiteral("&Cancel"));
        if (chooseAll)
            allText->setChecked(true);
        // The dialog is never shown or run; the click alone has to set both the result and
        // m_choice.
        dialog.findChild<QPushButton*>(QStringLiteral("button1"))->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.m_choice, chooseAll ? SelectedTextChoice::AllText : SelectedTextChoice::SelectedTextOnly);
    }
}

TEST_F(OutputCommandsTest, ExportWritesTheSelectedItemsToTheChosenFile)
{
    OpenFrame();
    // Deselecting row 0 leaves nothing selected, and with nothing selected there is nothing to
    // export.
    List().SetSelected(0, false);
    Commands().UpdateEnabled();
    EXPECT_FALSE(Commands().IsEnabled(ID_FILE_EXPORT));
    Select({0});
    ASSERT_TRUE(Commands().IsEnabled(ID_FILE_EXPORT));
    // The name has no extension, so the default suffix makes it plans-out.txt. Only row 0 is
    // selected, yet Budget is expected in the file as 1.1, since a collapsed item is exported with
    // the items it hides.
    AnswerExportDialog(QStringLiteral("plans-out"));
    Commands().Run(ID_FILE_EXPORT);
    EXPECT_EQ(ReadFile(m_dir.filePath(QStringLiteral("plans-out.txt"))),
              "1. Plans\r\n\r\ncall Ann\r\nbuy paint\r\n\r\n    1.1. Budget\r\n\r\nmoney\r\n\r\n");
}

// The file type of the Export dialog chooses the format, or with "All Files" the name's extension.
TEST_F(OutputCommandsTest, ExportWritesMarkdownHtmlOrOpmlAsTheFileTypeOrTheNameSays)
{
    OpenFrame();
    Select({0});
    // Each case gives the name typed, the filter chosen, the file expected and how it starts.
    // "plans-md" gets its .md from the filter, while "plans.opml" under All Files keeps its own
    // extension, which then decides the format.
    const struct {
        const char* name;
        const char* filter;
        const char* written;
        std::string start;
    } cases[] = {
        {"plans-md", "Markdown Files (*.md *.markdown *.MD *.MARKDOWN)", "plans-md.md",
         "- 1\\. Plans\n\n  call Ann\\\n"},
        {"plans-page", "HTML Files (*.html *.htm *.HTML *.HTM)", "plans-page.html", "<!DOCTYPE html>\n"},
        {"plans.opml", "All Files (*.*)", "plans.opml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerExportDialog(QString::fromUtf8(c.name), QString::fromUtf8(c.filter));
        Commands().Run(ID_FILE_EXPORT);
        const std::string bytes = ReadFile(m_dir.filePath(QString::fromUtf8(c.written)));
        // Only the start is compared, enough to tell the formats apart; finding Budget then shows
        // that the hidden child was written as well. A file shorter than the expected start simply
        // compares unequal.
        EXPECT_EQ(bytes.substr(0, c.start.size()), c.start) << bytes;
        EXPECT_NE(bytes.find("Budget"), std::string::npos) << bytes;
    }
}

TEST_F(OutputCommandsTest, ASingleLeafWithSelectedTextAsksAndCancelWritesNoFile)
{
    OpenFrame();
    const QString path = m_dir.filePath(QStringLiteral("notes.txt"));
    // One leaf with part of its text selected is the case in which the export asks what to write.
    SelectNotesText(4);
    // button2 is Cancel: ExportTo must return false and must not have created the file.
    WhenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("button2"))->click(); });
    EXPECT_FALSE(m_pFrame->Output().ExportTo(path));
    EXPECT_FALSE(QFile::exists(path));

    // The earlier answer is used up, so a new one is queued for each export. OK without touching
    // the radio buttons takes the preselected choice, so only "some" follows the title.
    WhenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("button1"))->click(); });
    EXPECT_TRUE(m_pFrame->Output().ExportTo(path));
    EXPECT_EQ(ReadFile(path), "Notes\r\n\r\nsome\r\n\r\n");

    // Choosing all text writes the whole note over the shorter file of the previous step.
    WhenModal([](QWidget* dialog) {
        dialog->findChild<QRadioButton*>(QStringLiteral("radio1070"))->setChecked(true);
        dialog->findChild<QPushButton*>(QStringLiteral("button1"))->click();
    });
    EXPECT_TRUE(m_pFrame->Output().ExportTo(path));
    EXPECT_EQ(ReadFile(path), "Notes\r\n\r\nsome notes\r\n\r\n");
}

TEST_F(OutputCommandsTest, AFailedExportReportsItAndLeavesTheOldFile)
{
    OpenFrame();
    Select({0, 1});
    const QString path = m_dir.filePath(QStringLiteral("old.txt"));
    std::ofstream(path.toStdString(), std::ios::binary) << "old";
    // Files of this process may not grow past 16 bytes while the export runs: its write fails.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored by now; its default action would end the process at the limit, while an
    // ignored signal lets the write fail with an error.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString shown;
    int helpButtons = 0;
    WhenModal([&shown, &helpButtons](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        shown = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        helpButtons = box->button(QMessageBox::Help) != nullptr ? 1 : 0;
        box->accept();
    });
    const bool exported = m_pFrame->Output().ExportTo(path);
    // The limit and the handler are restored before anything is checked, so that output from
    // failing checks is not cut off by the limit.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(exported);
    EXPECT_EQ(shown, QStringLiteral("Cannot export outline items.  Make sure there is sufficient space on the disk."));
    EXPECT_EQ(helpButtons, 1);
    EXPECT_EQ(ReadFile(path), "old");
    // Hidden files are listed too, so a temporary file left behind by the failed export would show
    // up. The bin folder is missing from the list because only files are asked for.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("old.txt"), QStringLiteral("plans.orl")}));
}

TEST_F(OutputCommandsTest, SendReachesTheMailProgramThroughXdgEmailWithEachLineBreakOnce)
{
    // The real xdg-email and xdg-open of the system, on a desktop whose mail program is a
    // stand-in that records the URL it is started with.
    GenericDesktop desktop;
    desktop.RegisterStandIn("stand-in-mail", "x-scheme-handler/mailto", GenericDesktop::Default::Named);
    // With the PATH as SetUp left it this would fail, since the bin folder is empty in this test.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty());
    OpenFrame();
    // A title and a text from other programs: a line break in the title, a bare LF and the
    // backslashes of a path in the text.
    List().ItemAt(0)->SetTitle("Plan\r\nB");
    // The bare LF before "last" is the case of interest: it must reach the mail as one CR LF, just
    // like the breaks that already are CR LF.
    List().SetItemText(*List().ItemAt(1), "C:\\new\\cut here\nlast");
    Select({0, 1});
    ASSERT_TRUE(Commands().IsEnabled(ID_FILE_SEND));
    Commands().Run(ID_FILE_SEND);
    // The mail program runs as a separate process that may start after the command has returned,
    // so its record is polled for up to a minute.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.RecordedBy("stand-in-mail").isEmpty(); }, 60000));
    // Two items are selected, so the subject is the first title followed by ", etc.". Each line
    // break appears as a single %0D%0A, whether it was LF or CR LF; one converted twice would show
    // as %0D%0D%0A. The backslashes arrive as %5C, so "\n" in the path "C:\new" has not turned
    // into a line break.
    EXPECT_EQ(desktop.RecordedBy("stand-in-mail").toStdString(),
              "mailto:?subject=Plan%0D%0AB%2C%20etc."
              "&body=1.%20Plan%0D%0AB%0D%0A%0D%0Acall%20Ann%0D%0Abuy%20paint%0D%0A%0D%0A"
              "%20%20%20%201.1.%20Budget%0D%0A%0D%0Amoney%0D%0A%0D%0A"
              "2.%20Notes%0D%0A%0D%0AC%3A%5Cnew%5Ccut%20here%0D%0Alast%0D%0A|1");
}

TEST_F(OutputCommandsTest, SendIsDisabledWithoutAMailHandOffOrASelection)
{
    OpenFrame(); // the PATH holds neither xdg-email nor xdg-open
    Select({0});
    EXPECT_FALSE(Commands().IsEnabled(ID_FILE_SEND));
    // Export does not depend on a mail program, so the same selection still enables it.
    EXPECT_TRUE(Commands().IsEnabled(ID_FILE_EXPORT));

    m_pFrame.reset();
    InstallStandInMailProgram();
    OpenFrame();
    // The hand-off is now available but nothing is selected, which shows that Send needs both.
    List().SetSelected(0, false);
    Commands().UpdateEnabled();
    EXPECT_FALSE(Commands().IsEnabled(ID_FILE_SEND));
    Select({1});
    EXPECT_TRUE(Commands().IsEnabled(ID_FILE_SEND));
}

TEST_F(OutputCommandsTest, AnOpmlFileOpensAsANewUntitledModifiedDocument)
{
    const QString opml = m_dir.filePath(QStringLiteral("other.opml"));
    // The line break of the note is written as character references because an XML parser turns
    // literal line breaks in an attribute into spaces.
    const std::string bytes = "<?xml version=\"1.0\"?><opml version=\"2.0\"><body>"
                              "<outline text=\"Top\" _note=\"a&#13;&#10;b\"><outline text=\"Child\"/></outline>"
                              "</body></opml>";
    std::ofstream(opml.toStdString(), std::ios::binary) << bytes;
    OpenFrame();
    ASSERT_TRUE(m_pFrame->OpenImportedFile(opml, ImportFormat::Opml));
    QApplication::processEvents();
    // The document is not tied to the OPML file: it has no path, and it counts as modified because
    // its outline has not been saved yet.
    EXPECT_TRUE(m_pFrame->Document().GetPathName().empty());
    EXPECT_TRUE(m_pFrame->Document().IsModified());
    // Only Top is a visible row. Its child is kept among its hidden items, as the file says
    // nothing about open branches.
    ASSERT_EQ(List().GetCount(), 1);
    EXPECT_EQ(List().ItemAt(0)->Title(), "Top");
    EXPECT_EQ(List().ItemAt(0)->Text(), "a\r\nb");
    ASSERT_EQ(List().ItemAt(0)->HiddenItems().size(), 1u);
    EXPECT_EQ(List().ItemAt(0)->HiddenItems()[0]->Title(), "Child");
    EXPECT_EQ(ReadFile(opml), bytes);

    // The outline tag is cut off before its end. It starts after the 6 characters of <opml> and
    // the 6 of <body>, hence column 13 in the message.
    std::ofstream(opml.toStdString(), std::ios::binary | std::ios::trunc) << "<opml><body><outline";
    QString shown;
    WhenModal([&shown](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    EXPECT_FALSE(m_pFrame->OpenImportedFile(opml, ImportFormat::Opml));
    EXPECT_EQ(shown.toStdString(),
              opml.toStdString() + " cannot be opened as an OPML outline:\nline 1, column 13: unclosed token");
    // The single row is still the one from the first import; a failed import must leave the
    // current document in place.
    EXPECT_EQ(List().GetCount(), 1);
}

TEST_F(OutputCommandsTest, AnOpmlNoteWithLineFeedsPrintsItsLinesApart)
{
    qputenv("PATH", m_oldPath); // no mail is sent; pdftotext is looked up on the PATH
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps.sh)";
    // Other outliners write a note's line breaks as LF alone, and may put a tab or a break in a title.
    const QString opml = m_dir.filePath(QStringLiteral("other.opml"));
    // The tab and the line feed in the title each become one space, as a title is a single line,
    // while each line feed of the note becomes CR LF.
    std::ofstream(opml.toStdString(), std::ios::binary)
        << "<opml version=\"2.0\"><body><outline text=\"Top&#9;title&#10;end\" "
           "_note=\"line1&#10;line2&#10;&#10;para2\"/></body></opml>";
    OpenFrame();
    OpenThroughTheMenu(QStringLiteral("other.opml"));
    ASSERT_EQ(List().GetCount(), 1);
    EXPECT_EQ(List().ItemAt(0)->Title(), "Top title end");
    EXPECT_EQ(List().ItemAt(0)->Text(), "line1\r\nline2\r\n\r\npara2");
    // The text pane reports its line breaks as LF, so the same text is expected here without the
    // CRs.
    EXPECT_EQ(m_pFrame->TextView().toPlainText(), QStringLiteral("line1\nline2\n\npara2"));

    // Printed as Print with "Print All Items" prints it: each line of the text on its own row.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = m_dir.filePath(QStringLiteral("other.pdf"));
    printer.setOutputFileName(pdf);
    PrintJob job(m_store, printer, QString());
    ASSERT_TRUE(job.Layout(List(), {true, true, false}));
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    job.DrawAll(painter);
    // The PDF is finished only when the painter ends, so this must come before the pages are read.
    ASSERT_TRUE(painter.end());
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    QStringList rows = pages[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& row : rows)
        row = row.trimmed();
    // Rows of blanks alone become empty only through trimming, after the split has already dropped
    // the empty ones.
    rows.removeAll(QString());
    // contains() compares whole rows, so two lines of the note printed side by side on one row
    // would fail.
    for (const QString& line : {QStringLiteral("line1"), QStringLiteral("line2"), QStringLiteral("para2")})
        EXPECT_TRUE(rows.contains(line)) << line.toStdString() << " in " << rows.join(QLatin1Char('|')).toStdString();
}

TEST_F(OutputCommandsTest, AnOpmlFileWithoutABodyIsRefusedWithItsNameAndWhatIsMissing)
{
    const QString opml = m_dir.filePath(QStringLiteral("head-only.opml"));
    std::ofstream(opml.toStdString(), std::ios::binary) << "<opml version=\"2.0\"><head><title>t</title></head></opml>";
    OpenFrame();
    QString shown;
    orlith::WhenModal<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    OpenThroughTheMenu(QStringLiteral("head-only.opml"));
    // The message may come up after the menu command has returned, so the test waits for it for up
    // to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 10000));
    EXPECT_EQ(shown.toStdString(),
              opml.toStdString() + " cannot be opened as an OPML outline:\nthere is no <body> element in <opml>");
    // Both rows and the path of plans.orl are still there: the refused file has replaced nothing.
    EXPECT_EQ(m_pFrame->Document().GetPathName(), m_path.toStdString());
    EXPECT_EQ(List().GetCount(), 2);
}

// An OPML file that says which branches were open opens with them open and the others closed.
TEST_F(OutputCommandsTest, AnOpmlOutlineOpensWithTheBranchesItsFileSaysWereOpen)
{
    const QString path = m_dir.filePath(QStringLiteral("states.opml"));
    // QFile::copy does not overwrite an existing file, so the target name has to be free.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORLITH_TEST_DATA_DIR "/opml/fargo-states.opml"), path));
    OpenFrame();
    OpenThroughTheMenu(QStringLiteral("states.opml"));
    // Each entry gives the title, the level and a letter for the state; brackets hold the rows a
    // closed branch hides. Errands is closed over Bakery, while Projects is open and shows Garden,
    // itself closed over Roses.
    EXPECT_EQ(FormatList(List()), "Errands0c[Bakery1l] Projects0e Garden1c[Roses2l] Kitchen1e Tiles2l Notes0l");
    EXPECT_TRUE(m_pFrame->Document().IsModified());
}

// Open on the File menu, answered in the real file dialog with a file of another outliner.
TEST_F(OutputCommandsTest, OtherOutlinersFilesOpenFromTheOpenDialogAsNewUntitledModifiedDocuments)
{
    const std::string data = ORLITH_TEST_DATA_DIR;
    const struct {
        std::string file;
        const char* firstTitle;
        const char* firstHidden;
        const char* firstText;
    } cases[] = {
        {data + "/markdown/notes.md", "Work", "Projects",
         "Meetings on Monday and Thursday.\r\nThe review moved to *Friday*."},
        {data + "/cherrytree/plans.ctd", "Plans", "Caf\xC3\xA9 \xE2\x98\x95 notes",
         "Goals for the third quarter:\r\n[image]\r\nBudget below.\r\n[table]\r\nDone.\r\nprint(\"hi\")\r\nx = 1"},
        {data + "/cherrytree/plans.ctb", "Plans", "Caf\xC3\xA9 \xE2\x98\x95 notes",
         "Goals for the third quarter:\r\n[image]\r\nBudget below.\r\n[table]\r\nDone.\r\nprint(\"hi\")\r\nx = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A copy with the extension in capitals: the dialog's filters and the routing take either case.
        const QString suffix = QFileInfo(QString::fromStdString(c.file)).suffix().toUpper();
        const QString path = m_dir.filePath(QStringLiteral("other.") + suffix);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(QString::fromStdString(c.file), path));
        // Each case starts from a new frame with plans.orl open, which the import then has to
        // replace; the frame is dropped at the end of the round.
        OpenFrame();
        QStringList offered;
        WhenModal([&offered, path](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            ASSERT_NE(dialog, nullptr);
            offered = dialog->nameFilters();
            // The full path is given, so the folder shown by the dialog does not matter. No filter
            // is chosen either, so the file has to be recognised by its name.
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        Commands().Action(ID_FILE_OPEN)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(offered, (QStringList{QStringLiteral("Orlith Files (*.orl *.ORL)"),
                                        QStringLiteral("OPML Files (*.opml *.OPML)"),
                                        QStringLiteral("Markdown Files (*.md *.markdown *.MD *.MARKDOWN)"),
                                        QStringLiteral("CherryTree Documents (*.ctd *.ctb *.CTD *.CTB)")}));
        EXPECT_TRUE(m_pFrame->Document().GetPathName().empty());
        EXPECT_TRUE(m_pFrame->Document().IsModified());
        ASSERT_GE(List().GetCount(), 2);
        EXPECT_EQ(List().ItemAt(0)->Title(), c.firstTitle);
        EXPECT_EQ(List().ItemAt(0)->Text(), c.firstText);
        EXPECT_EQ(List().ItemAt(0)->State(), ItemState::Collapsed);
        // Fatal, because the next line reads the first hidden item. The branch is collapsed, so
        // its children are found there and not among the rows.
        ASSERT_FALSE(List().ItemAt(0)->HiddenItems().empty());
        EXPECT_EQ(List().ItemAt(0)->HiddenItems()[0]->Title(), c.firstHidden);
        m_pFrame.reset();
    }
}

TEST_F(OutputCommandsTest, ACherryTreeFileThatCannotBeReadIsNamedInTheMessageAndChangesNothing)
{
    // The first file is 27 characters long and ends with its elements open, so the parser reports
    // the end of input at column 28. The second holds 15 of the 16 bytes that begin an SQLite
    // database, without the closing NUL.
    const struct {
        const char* name;
        std::string bytes;
        const char* detail;
    } cases[] = {
        {"broken.ctd", "<cherrytree><node name=\"a\">", "line 1, column 28: no element found"},
        {"broken.ctb", "SQLite format 3", "not a CherryTree document: it is not an SQLite database"},
    };
    // One frame serves both cases, so the second also shows that the program still works after the
    // first refusal.
    OpenFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.filePath(QString::fromUtf8(c.name));
        std::ofstream(path.toStdString(), std::ios::binary) << c.bytes;
        WhenModal([path](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        // The message comes up once the dialog has gone; it is read and closed when it shows.
        QString shown;
        // A second queued answer could fire while the file dialog is still up. The timer instead
        // looks every 10 ms and passes over anything that is not a message box.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        watch.start(10);
        // The file dialog and the message both run inside this call, so the timer can stop as soon
        // as it returns.
        Commands().Action(ID_FILE_OPEN)->trigger();
        watch.stop();
        EXPECT_EQ(shown.toStdString(), path.toStdString() + " cannot be opened as a CherryTree document:\n" + c.detail);
        EXPECT_EQ(m_pFrame->Document().GetPathName(), m_path.toStdString());
        EXPECT_FALSE(m_pFrame->Document().IsModified());
        EXPECT_EQ(List().GetCount(), 2);
    }
}

} // namespace
} // namespace orlith

namespace orlith {
namespace {

TEST_F(OutputCommandsTest, AMailTooLargeForTheHandOffIsRefusedWithAPointerToExport)
{
    // Without a hand-off Send would be disabled, and the size check would not be reached.
    InstallStandInMailProgram();
    OpenFrame();
    // This text alone is as long as the limit; the titles, the numbering and the text of Plans
    // then push the mail over it.
    List().SetItemText(*List().ItemAt(1), std::string(kMaxMailBytes, 'x'));
    Select({0, 1});
    QString shown;
    WhenModal([&shown](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    Commands().Run(ID_FILE_SEND);
    EXPECT_EQ(shown.toStdString(),
              "The selected outline items are too long to be handed to the e-mail program (more than 40000 "
              "bytes).  Use Export on the File menu to save them in a text file, and attach the file to a "
              "message instead.");
}

} // namespace
} // namespace orlith

namespace orlith {
namespace {

TEST_F(OutputCommandsTest, TheSelectedTextQuestionIsAnsweredWithTheNormalCursor)
{
    OpenFrame();
    SelectNotesText(4);
    // -1 stands for no override cursor at all, so the test can tell that apart from an arrow set
    // on purpose.
    int shapeDuringQuestion = -1;
    WhenModal([&shapeDuringQuestion](QWidget* dialog) {
        const QCursor* cursor = QApplication::overrideCursor();
        shapeDuringQuestion = cursor ? cursor->shape() : -1;
        dialog->findChild<QPushButton*>(QStringLiteral("button1"))->click();
    });
    EXPECT_TRUE(m_pFrame->Output().ExportTo(m_dir.filePath(QStringLiteral("notes.txt"))));
    EXPECT_EQ(shapeDuringQuestion, Qt::ArrowCursor);
    // Every override set during the export must be taken back; one left over would keep its shape
    // across the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace orlith
