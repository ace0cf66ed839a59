// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/print_commands.h"

#include "core/commands/command_ids.h"
#include "core/outline/visible_list.h"
#include "core/settings/memory_settings_store.h"
#include "cups_server.h"
#include "gui/common/command_actions.h"
#include "gui/outline/outline_view.h"
#include "gui/print/print_job.h"
#include "gui/print/print_options_dlg.h"
#include "pdf_pages.h"
#include "support/outline_notation.h"
#include "when_modal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace orlith {
namespace {

// Fills the outline with `items` leaves whose texts are "Text 0", "Text 1", ...
void FillTexts(COutlineView& view, int items)
{
    // The leaves have to exist before their texts can be set. Item i gets "Text i", the numbering
    // that ExpectHeadedNumberedTexts counts through, so a skipped or swapped item shows up as a
    // mismatch.
    FillList(view.GetVisibleList(), NumberedLeaves(items));
    for (int i = 0; i < items; ++i)
        view.GetVisibleList().ItemAt(i)->SetText("Text " + std::to_string(i));
}

// A window of /tmp/notes.orl whose `items` items hold texts, with its print commands.
struct PrintingWindow {
    explicit PrintingWindow(int items) { FillTexts(view, items); }
    MemorySettingsStore store;
    VisibleList list;
    COutlineView view{list};
    // Declared last because it is built from view and store: members are constructed in
    // declaration order and destroyed in reverse. The path it hands out is where the heading
    // "notes.orl" on the pages comes from.
    PrintCommands commands{view, store, &view, [] { return std::string("/tmp/notes.orl"); }};
};

// Compares the page count of the preview widget with that of a job laid out directly from the same
// outline, printer and settings, so the preview cannot drift from what is printed.
TEST(PrintCommandsTest, ThePreviewShowsThePagesOfThePrintJob)
{
    MemorySettingsStore store;
    VisibleList list;
    COutlineView view(list);
    FillTexts(view, 150);
    PrintCommands commands(view, store, &view, [] { return std::string("/tmp/notes.orl"); });

    // No page count is -1, so a preview that never showed a page fails the comparison at the end.
    int previewPages = -1;
    bool optionsSeen = false;
    // PrintPreview blocks in the event loops of its modal dialogs, where timers still fire. Each
    // tick looks at the modal window of that moment, so one timer answers the options first and
    // the preview after them.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* options = qobject_cast<CPrintOptionsDlg*>(modal)) {
            optionsSeen = true;
            options->WhichRadio(1)->setChecked(true); // all items
            options->accept();
        } else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal)) {
            auto* widget = preview->findChild<QPrintPreviewWidget*>();
            // The preview may be open before its pages are laid out. It is left alone until it has
            // a page, then rejected so that PrintPreview can return.
            if (widget != nullptr && widget->pageCount() > 0) {
                previewPages = widget->pageCount();
                preview->reject();
            }
        }
    });
    poll.start(10);
    commands.PrintPreview();
    poll.stop();

    ASSERT_TRUE(optionsSeen);
    // Uses the commands' own printer after the preview is done, so both page counts rest on the
    // same paper and orientation.
    PrintJob job(store, commands.Printer(), QStringLiteral("/tmp/notes.orl"));
    ASSERT_TRUE(job.Layout(view.GetVisibleList(), {false, true, false}));
    EXPECT_GT(job.PageCount(), 1);
    EXPECT_EQ(previewPages, job.PageCount());
}

// Answers the print options with item texts only and returns the preview's page count.
int PreviewPages(PrintCommands& commands)
{
    // Stays -1 if the preview does not open or has no preview widget, which the callers' checks
    // for more than one page catch.
    int pages = -1;
    // Both answers are set up before PrintPreview is called, because that call returns only after
    // its modal dialogs are closed.
    WhenModal<CPrintOptionsDlg>([](CPrintOptionsDlg* options) {
        options->WhichRadio(1)->setChecked(true);
        options->accept();
    });
    WhenModal<QPrintPreviewDialog>([&pages](QPrintPreviewDialog* preview) {
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        pages = widget != nullptr ? widget->pageCount() : -1;
        preview->reject();
    });
    commands.PrintPreview();
    return pages;
}

// Takes the same way as the menu command: the commands are registered with CommandActions and
// ID_FILE_PRINT is run there, passing the options and the print dialog. The page count of an
// earlier preview is the measure for the file.
TEST(PrintCommandsTest, PrintThroughItsDialogsWritesThePreviewsPagesToTheChosenPdf)
{
    // PdfPages starts this program. Without it the test could only fail for want of a tool, so it
    // is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps.sh)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    MemorySettingsStore store;
    VisibleList list;
    COutlineView view(list);
    constexpr int kItems = 150;
    FillTexts(view, kItems);
    PrintCommands commands(view, store, &view, [] { return std::string("/tmp/notes.orl"); });
    CommandActions actions(&view);
    commands.Register(actions);

    const int previewPages = PreviewPages(commands);
    ASSERT_GT(previewPages, 1);

    // The print dialog shows the printer's output file and keeps it on OK.
    commands.Printer().setOutputFormat(QPrinter::PdfFormat);
    commands.Printer().setOutputFileName(pdf);
    WhenModal<CPrintOptionsDlg>([](CPrintOptionsDlg* options) {
        options->WhichRadio(1)->setChecked(true);
        options->accept();
    });
    WhenModal<QPrintDialog>([pdf](QPrintDialog* dialog) {
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        dialog->accept();
    });
    actions.UpdateEnabled();
    ASSERT_TRUE(actions.Run(ID_FILE_PRINT));

    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), previewPages);
    ExpectHeadedNumberedTexts(pages, QStringLiteral("notes.orl"), kItems);
}

TEST(PrintCommandsTest, TheOrientationChosenInPrintSetupLaysOutThePreview)
{
    MemorySettingsStore store;
    VisibleList list;
    COutlineView view(list);
    FillTexts(view, 150);
    PrintCommands commands(view, store, &view, [] { return std::string("/tmp/notes.orl"); });
    // Portrait is set explicitly so that choosing landscape below is a real change, whatever
    // layout the printer started with.
    commands.Printer().setPageOrientation(QPageLayout::Portrait);
    const int portraitPages = PreviewPages(commands);
    ASSERT_GT(portraitPages, 1);

    // Without this flag, a dialog that has no radio button of the expected name would be accepted
    // unchanged and show up only as a wrong orientation.
    bool landscapeFound = false;
    WhenModal<QPageSetupDialog>([&landscapeFound](QPageSetupDialog* dialog) {
        for (auto* radio : dialog->findChildren<QRadioButton*>())
            if (radio->objectName() == QStringLiteral("landscape")) {
                // click() emits the button's clicked signal as a user's click does, which
                // setChecked() would not.
                radio->click();
                landscapeFound = true;
            }
        dialog->accept();
    });
    commands.PrintSetup();

    ASSERT_TRUE(landscapeFound);
    // Two steps are checked: the printer has to carry the choice after the dialog closes, and the
    // next preview has to be laid out by it.
    EXPECT_EQ(commands.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    const int landscapePages = PreviewPages(commands);
    EXPECT_GT(landscapePages, portraitPages); // fewer lines on a wider, shorter page
}

// The widgets of a print dialog, its options shown, that a user could choose pages with: spin
// boxes other than the number of copies, and radio buttons or line edits about pages.
QStringList PageChoices(QPrintDialog* dialog)
{
    // The button is looked up by Qt's own translation of its label, so it is also found when the
    // dialog is not in English.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QPrintDialog::tr("&Options >>"))
            button->click();
    QApplication::processEvents();
    QStringList choices;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        // A widget that is hidden itself, or lies in a hidden part of the dialog, offers the user
        // nothing and does not count.
        if (!widget->isVisibleTo(dialog))
            continue;
        const bool spinBox = qobject_cast<QSpinBox*>(widget) != nullptr && widget->objectName() != "copies";
        const auto* radio = qobject_cast<QRadioButton*>(widget);
        // The label is compared without regard to case: a radio button "Current Page" counts as a
        // page choice, one labelled "Selection" does not, unless its object name contains "pages".
        const bool pageRadio = radio != nullptr && radio->text().contains(QStringLiteral("page"), Qt::CaseInsensitive);
        if (spinBox || pageRadio || widget->objectName().contains(QStringLiteral("pages"), Qt::CaseInsensitive))
            choices.append(widget->objectName());
    }
    return choices;
}

TEST(PrintCommandsTest, ThePrintDialogOffersNoPageRange)
{
    PrintingWindow window(3);
    // If the print dialog never opens, this entry remains and the comparison fails, instead of
    // passing on a list that is empty for the wrong reason.
    QStringList choices{QStringLiteral("not shown")};
    WhenModal<CPrintOptionsDlg>([](CPrintOptionsDlg* options) { options->accept(); });
    WhenModal<QPrintDialog>([&choices](QPrintDialog* dialog) {
        choices = PageChoices(dialog);
        dialog->reject();
    });
    window.commands.Print();
    // The names are joined into one string so that a failure shows which widgets were found.
    EXPECT_EQ(choices.join(QLatin1Char(' ')).toStdString(), "");
}

TEST(PrintCommandsTest, PrintInThePreviewClosesItAndRunsPrintWithItsOptionsAndDialog)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps.sh)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    constexpr int kItems = 150;
    PrintingWindow window(kItems);
    PrintCommands& commands = window.commands;
    MemorySettingsStore& store = window.store;
    // The printer is pointed at the file before anything opens, as the print dialog further down
    // is accepted without setting a file of its own.
    commands.Printer().setOutputFormat(QPrinter::PdfFormat);
    commands.Printer().setOutputFileName(pdf);

    // The preview shows titles only; the print that follows it asks again and prints the texts.
    int optionsShown = 0;
    bool previewClosed = false;
    QStringList choices{QStringLiteral("not shown")};
    WhenModal<CPrintOptionsDlg>([&optionsShown](CPrintOptionsDlg* options) {
        ++optionsShown;
        options->WhatRadio(0)->setChecked(true);
        options->WhichRadio(1)->setChecked(true);
        options->accept();
    });
    WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
        // The flag is set as the preview closes, so the second options dialog can tell whether the
        // preview was already gone when it opened.
        QObject::connect(preview, &QDialog::finished, [&previewClosed] { previewClosed = true; });
        // Set up only now, when the first options dialog has been answered, so that this answer
        // goes to the dialog that Print opens and not to the one before the preview.
        WhenModal<CPrintOptionsDlg>([&](CPrintOptionsDlg* options) {
            ++optionsShown;
            EXPECT_TRUE(previewClosed);
            options->WhatRadio(1)->setChecked(true);
            options->WhichRadio(1)->setChecked(true);
            options->accept();
        });
        WhenModal<QPrintDialog>([&choices](QPrintDialog* dialog) {
            choices = PageChoices(dialog);
            dialog->accept();
        });
        // The preview's Print button is an action without a public accessor, so it is found by its
        // translated text.
        for (QAction* action : preview->findChildren<QAction*>())
            if (action->text() == QPrintPreviewDialog::tr("Print"))
                action->trigger();
    });
    commands.PrintPreview();

    // One options dialog belongs to the preview and one to the print. A print that took over the
    // preview's options would leave the count at 1.
    EXPECT_EQ(optionsShown, 2);
    EXPECT_TRUE(previewClosed);
    EXPECT_EQ(choices.join(QLatin1Char(' ')).toStdString(), "");
    // Laid out with the choice made in the second dialog. Had the print kept the first answer,
    // titles only, the "Text n" rows checked below would be missing.
    PrintJob job(store, commands.Printer(), QStringLiteral("/tmp/notes.orl"));
    ASSERT_TRUE(job.Layout(window.view.GetVisibleList(), {false, true, false}));
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), job.PageCount());
    ExpectHeadedNumberedTexts(pages, QStringLiteral("notes.orl"), kItems);
}

// The page numbers of a printout, page by page, from the "- n -" row at each page's foot.
QList<int> PrintedPageNumbers(const QStringList& pages)
{
    QList<int> numbers;
    for (const QString& page : pages) {
        QStringList rows = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // SkipEmptyParts drops empty rows but keeps rows made of blanks, which would otherwise
        // hide the foot row.
        while (!rows.isEmpty() && rows.last().trimmed().isEmpty())
            rows.removeLast();
        // A foot of "- 12 -" becomes "12" once blanks and hyphens are removed, and so 12. A page
        // without rows gives -1 and a foot that is no number gives 0; printed numbers start at 1,
        // so neither can match.
        numbers.append(rows.isEmpty() ? -1
                                      : QString(rows.last()).remove(QLatin1Char(' ')).remove(QLatin1Char('-')).toInt());
    }
    return numbers;
}

TEST(PrintCommandsTest, PrintToFileMakesTheCopiesChosenInThePrintDialog)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps.sh)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int kItems = 150;
    PrintingWindow window(kItems);
    PrintCommands& commands = window.commands;
    PrintJob job(window.store, commands.Printer(), QStringLiteral("/tmp/notes.orl"));
    ASSERT_TRUE(job.Layout(window.view.GetVisibleList(), {false, true, false}));
    // This is the length of one copy; the files printed below have to hold two of them.
    const int pages = job.PageCount();
    // With a single page, both orders would read 1 1 and the test could not tell collated copies
    // from uncollated ones.
    ASSERT_GT(pages, 1);

    for (const bool collate : {true, false}) {
        SCOPED_TRACE(collate ? "collated" : "page by page");
        // Each round has a file of its own, so the second cannot pass on what the first one wrote.
        const QString pdf = dir.filePath(collate ? QStringLiteral("collated.pdf") : QStringLiteral("pages.pdf"));
        // The print dialog shows the printer's output file and keeps it on OK.
        commands.Printer().setOutputFormat(QPrinter::PdfFormat);
        commands.Printer().setOutputFileName(pdf);
        WhenModal<CPrintOptionsDlg>([](CPrintOptionsDlg* options) {
            options->WhatRadio(1)->setChecked(true);
            options->WhichRadio(1)->setChecked(true);
            options->accept();
        });
        bool copiesFound = false;
        WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
            auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
            auto* collateBox = dialog->findChild<QCheckBox*>(QStringLiteral("collate"));
            // The dialog is accepted even if a control is missing, so that Print returns and the
            // assertion after it can report the failure.
            copiesFound = copies != nullptr && collateBox != nullptr;
            if (copiesFound) {
                copies->setValue(2);
                collateBox->setChecked(collate);
            }
            dialog->accept();
        });
        commands.Print();
        ASSERT_TRUE(copiesFound);

        QList<int> expected;
        // For three pages, collated copies give 1 2 3 1 2 3 and uncollated ones 1 1 2 2 3 3. The
        // outer loop runs over copies in the first case and over pages in the second.
        for (int outer = 1; outer <= (collate ? 2 : pages); ++outer)
            for (int inner = 1; inner <= (collate ? pages : 2); ++inner)
                expected.append(collate ? inner : outer);
        const QStringList printed = PdfPages(pdf);
        EXPECT_EQ(PrintedPageNumbers(printed), expected);
        // Only collated output splits into two complete copies, one after the other. Each is
        // checked on its own, starting again at page 1 and "Text 0".
        if (collate) {
            ExpectHeadedNumberedTexts(printed.mid(0, pages), QStringLiteral("notes.orl"), kItems);
            ExpectHeadedNumberedTexts(printed.mid(pages), QStringLiteral("notes.orl"), kItems);
        }
    }
}

// Prints `commands`' outline (texts of all items) to the printer already chosen, answering the
// print options and the print dialog, and returns the texts of the messages shown meanwhile.
QStringList PrintAndCollectMessages(PrintCommands& commands)
{
    QStringList messages;
    // Whether a message box follows the dialogs depends on the outcome of the print, so a
    // repeating timer answers whichever modal window is up. It ends with this function, after
    // Print has returned.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&messages] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* options = qobject_cast<CPrintOptionsDlg*>(modal)) {
            options->WhatRadio(1)->setChecked(true);
            options->WhichRadio(1)->setChecked(true);
            options->accept();
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            dialog->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // The text is taken before the box is accepted and closed. A print that raises no
            // message leaves the list empty.
            messages.append(box->text());
            box->accept();
        }
    });
    watch.start(5);
    commands.Print();
    return messages;
}

TEST(PrintCommandsTest, APdfThatCannotBeWrittenGetsThePrintFailureMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PrintingWindow window(30);
    // A folder where the file should go.
    window.commands.Printer().setOutputFormat(QPrinter::PdfFormat);
    window.commands.Printer().setOutputFileName(dir.path());

    const QStringList messages = PrintAndCollectMessages(window.commands);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].toStdString(),
              "Failed to start print job.\n\nCannot write " + dir.path().toStdString() + ".");
}

TEST(PrintCommandsTest, AQueueThatRefusesJobsGetsThePrintFailureMessageWithItsReason)
{
    if (const QString missing = CupsServer::Missing(); !missing.isEmpty())
        GTEST_SKIP() << "not installed (scripts/install-deps.sh): " << missing.toStdString();
    CupsServer cups;
    ASSERT_TRUE(cups.Started()) << cups.Log().toStdString();
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Refusing")));
    ASSERT_TRUE(cups.Reject(QStringLiteral("Refusing"), QStringLiteral("Out of paper")));
    PrintingWindow window(30);
    window.commands.Printer().setOutputFormat(QPrinter::NativeFormat);
    window.commands.Printer().setPrinterName(QStringLiteral("Refusing"));

    const QStringList messages = PrintAndCollectMessages(window.commands);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].toStdString(), "Failed to start print job.\n\nRefusing is not accepting jobs.\nOut of paper");
    // A failed print has to leave the chosen queue selected, so the user can try again, and must
    // not have put a job into it.
    EXPECT_EQ(window.commands.Printer().printerName(), QStringLiteral("Refusing"));
    EXPECT_TRUE(cups.JobNames(QStringLiteral("Refusing")).isEmpty());
}

TEST(PrintCommandsTest, JobsAreNamedAfterTheDocumentAndAJobThePrintSystemTurnsAwayGetsTheMessage)
{
    if (const QString missing = CupsServer::Missing(); !missing.isEmpty())
        GTEST_SKIP() << "not installed (scripts/install-deps.sh): " << missing.toStdString();
    // The server keeps one job at most; the stopped queue keeps the first, so it turns the
    // second away although the queue accepts jobs.
    CupsServer cups(1);
    ASSERT_TRUE(cups.Started()) << cups.Log().toStdString();
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Stopped")));
    ASSERT_TRUE(cups.Stop(QStringLiteral("Stopped")));
    PrintingWindow window(30);
    window.commands.Printer().setOutputFormat(QPrinter::NativeFormat);
    window.commands.Printer().setPrinterName(QStringLiteral("Stopped"));

    // No message means that the first print was accepted. Its job then waits in the stopped queue,
    // named after the document's file without the folder.
    EXPECT_EQ(PrintAndCollectMessages(window.commands), QStringList());
    EXPECT_EQ(cups.JobNames(QStringLiteral("Stopped")), QStringList{QStringLiteral("notes.orl")});

    const QStringList messages = PrintAndCollectMessages(window.commands);
    ASSERT_EQ(messages.size(), 1);
    // The reason is worded by the print system, so the test asks only that some text follows the
    // fixed opening.
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Failed to start print job.\n\n"))) << messages[0].toStdString();
    EXPECT_GT(messages[0].size(), QStringLiteral("Failed to start print job.\n\n").size());
    // Still the single job of the first print: the one turned away left nothing behind.
    EXPECT_EQ(cups.JobNames(QStringLiteral("Stopped")), QStringList{QStringLiteral("notes.orl")});
}

} // namespace
} // namespace orlith
