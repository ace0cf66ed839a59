// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/print_job.h"

#include "core/format/outline_file.h"
#include "core/outline/visible_list.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"
#include "core/util/end_request.h"
#include "cups_server.h"
#include "gui/common/qsettings_store.h"
#include "pdf_pages.h"
#include "support/outline_notation.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace orlith {
namespace {

// Tests print jobs and the program's --print-pdf option by printing an outline of numbered texts
// and reading the PDF back with pdftotext and pdfinfo. SetUp builds the outline in memory and
// writes the same rows to notes.orl in a temporary folder, so a program started by RunPrintPdf and
// a PrintJob made in the test work from equal content. A job made in the test is laid out first,
// and only then counted or drawn.
constexpr int kItems = 80;

class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FillList(m_list, NumberedLeaves(kItems));
        for (int i = 0; i < kItems; ++i)
            m_list.ItemAt(i)->SetText("Text " + std::to_string(i));
        // The file is closed, and with that fully written, when it goes out of scope at the end of
        // SetUp, before a test starts a program that reads it.
        QFile file(Path(QStringLiteral("notes.orl")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = EncodeOutlineRows(m_list.Rows());
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    QProcessEnvironment NoPrinters() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No server listens at this path, so printers set up on the machine running the test
        // cannot influence the paper.
        environment.insert(QStringLiteral("CUPS_SERVER"), Path(QStringLiteral("no-cupsd.sock")));
        // LC_ALL overrides the single LC_ variables, so LC_PAPER would have no effect while it is
        // set.
        environment.remove(QStringLiteral("LC_ALL"));
        environment.insert(QStringLiteral("LC_PAPER"), QStringLiteral("C"));
        return environment;
    }

    // Runs orlith --print-pdf with settings of its own (none stored: the defaults), `options`
    // before the files, in the `given` environment (by default, a print system without a default printer
    // and the C locale's paper).
    int RunPrintPdf(const QString& pdf, const QString& document, QString* errors = nullptr,
                    const QStringList& options = {}, std::optional<QProcessEnvironment> given = std::nullopt)
    {
        QProcess process;
        QProcessEnvironment environment = given.value_or(NoPrinters());
        // Set on top of whatever environment was given, so that a run neither reads nor changes
        // the settings of the user running the tests.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        // The offscreen platform lets the program run without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ORLITH_PROGRAM_PATH),
                      QStringList{QStringLiteral("--print-pdf")} + options + QStringList{pdf, document});
        EXPECT_TRUE(process.waitForFinished(120000));
        if (errors != nullptr)
            *errors = QString::fromLocal8Bit(process.readAllStandardError());
        // After a crash the exit code means nothing; -1 keeps it from being taken for success or
        // for the 2 that an unknown paper gives.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir m_dir;
    VisibleList m_list;
};

TEST_F(PrintJobTest, PrintPdfWritesTheHeadingPageNumbersAndTextsInOrderOnThePreviewsPages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps.sh)";
    ASSERT_EQ(RunPrintPdf(Path(QStringLiteral("out.pdf")), Path(QStringLiteral("notes.orl"))), 0);

    // The same job in this process, as the preview lays it out.
    QSettingsStore store(Path(QStringLiteral("preview.ini")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // No output file is set, since this job is only laid out for its page count and never drawn.
    PrintJob job(store, printer, Path(QStringLiteral("notes.orl")));
    ASSERT_TRUE(job.Layout(m_list, {false, true, false}));
    ASSERT_GT(job.PageCount(), 1);

    const QStringList pages = PdfPages(Path(QStringLiteral("out.pdf")));
    ASSERT_EQ(pages.size(), job.PageCount());
    ExpectHeadedNumberedTexts(pages, QStringLiteral("notes.orl"), kItems);
}

TEST_F(PrintJobTest, MarginsAreMeasuredFromThePapersEdge)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps.sh)";
    const struct {
        float fLeft, fTop, fRight;
    } cases[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.5f, 2.0f, 1.5f}};
    for (const auto& margins : cases) {
        SCOPED_TRACE(testing::Message() << margins.fLeft << " " << margins.fTop << " " << margins.fRight);
        // The cases share one settings file. Each writes all four margins, so nothing is left over
        // from the case before.
        QSettingsStore store(Path(QStringLiteral("margins.ini")));
        Settings settings(store);
        settings.WriteMargin(setting_names::kLeft, margins.fLeft);
        settings.WriteMargin(setting_names::kTop, margins.fTop);
        settings.WriteMargin(setting_names::kRight, margins.fRight);
        settings.WriteMargin(setting_names::kBottom, 0.0f);
        const QString pdf = Path(QStringLiteral("margins.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        PrintJob job(store, printer, Path(QStringLiteral("notes.orl")));
        ASSERT_TRUE(job.Layout(m_list, {false, true, false}));
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        job.DrawAll(painter);
        // The PDF is complete only after the painter has ended, so this has to come before the
        // file is read.
        ASSERT_TRUE(painter.end());

        const QList<PdfWord> words = PdfWords(pdf);
        // The least a page can show is the heading, which has no blank and is one word, and "Text
        // 0", which makes two.
        ASSERT_GE(words.size(), 3);
        // value(0) gives an invalid size for an empty list, so missing pdfinfo output fails the
        // next check instead of reading past the end.
        const QSizeF paper = PdfPageSizes(pdf).value(0);
        ASSERT_GT(paper.width(), 0);
        // The heading on top, centred between the left and right margins; the first text at the
        // left margin (a glyph's bearing and the font's line box allow a point or two).
        const PdfWord& heading = words[0];
        EXPECT_EQ(heading.strText, QStringLiteral("notes.orl"));
        EXPECT_NEAR(heading.fTop, margins.fTop * 72, 2.5);
        // Margins are in inches and a PDF has 72 points to the inch. With margins of 0.5 left and
        // 1.5 right on paper 612 points wide, the centre is (36 + 612 - 108) / 2 = 270.
        EXPECT_NEAR((heading.fLeft + heading.fRight) / 2,
                    (margins.fLeft * 72 + paper.width() - margins.fRight * 72) / 2, 1.5);
        const PdfWord& text = words[1];
        EXPECT_EQ(text.strText, QStringLiteral("Text"));
        EXPECT_NEAR(text.fLeft, margins.fLeft * 72, 1.5);
    }
}

TEST_F(PrintJobTest, PrintPdfTakesItsPaperFromTheOptionsTheDefaultPrinterOrTheLocale)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed (scripts/install-deps.sh)";
    if (const QString missing = CupsServer::Missing(); !missing.isEmpty())
        GTEST_SKIP() << "not installed (scripts/install-deps.sh): " << missing.toStdString();
    // A locale whose paper is Letter, compiled into the test's folder.
    const QString locales = Path(QStringLiteral("locales"));
    ASSERT_TRUE(QDir().mkpath(locales));
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("en_US"), QStringLiteral("-f"),
                                                  QStringLiteral("UTF-8"), locales + QStringLiteral("/en_US.UTF-8")});
    ASSERT_TRUE(localedef.waitForFinished(120000));
    ASSERT_EQ(localedef.exitCode(), 0) << localedef.readAllStandardError().toStdString();
    QProcessEnvironment letterLocale = NoPrinters();
    // LOCPATH makes the C library look for locales in this folder, so en_US.UTF-8 need not be
    // installed on the system.
    letterLocale.insert(QStringLiteral("LOCPATH"), locales);
    letterLocale.insert(QStringLiteral("LC_PAPER"), QStringLiteral("en_US.UTF-8"));

    // A print system whose default printer has Legal paper, the locale's being Letter.
    CupsServer cups;
    ASSERT_TRUE(cups.Started()) << cups.Log().toStdString();
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Legal"), QStringLiteral("Legal")));
    ASSERT_TRUE(cups.SetDefault(QStringLiteral("Legal")));
    // Keeps the Letter locale, so a Legal page can only come from the printer.
    QProcessEnvironment legalPrinter = letterLocale;
    legalPrinter.insert(QStringLiteral("CUPS_SERVER"), cups.Socket());

    // The rows show the order of precedence: an option beats the default printer, which beats the
    // locale. Sizes are in points: Letter is 8.5 by 11 inches, so 612 by 792, and Legal is 14
    // inches high, so 1008. A5 on its side is 210 by 148 mm, so about 595 by 420.
    const struct {
        const char* name;
        QStringList options;
        QProcessEnvironment environment;
        QSizeF points; // width and height
    } cases[] = {
        {"C locale, no printer", {}, NoPrinters(), {595, 842}},
        {"Letter locale, no printer", {}, letterLocale, {612, 792}},
        {"default printer", {}, legalPrinter, {612, 1008}},
        {"--paper A5 --landscape", {"--paper", "A5", "--landscape"}, legalPrinter, {595, 420}},
        {"--paper letter", {"--paper", "letter"}, NoPrinters(), {612, 792}},
        {"--landscape", {"--landscape"}, letterLocale, {792, 612}},
    };
    for (const auto& run : cases) {
        SCOPED_TRACE(run.name);
        const QString pdf = Path(QStringLiteral("paper.pdf"));
        QString errors;
        ASSERT_EQ(RunPrintPdf(pdf, Path(QStringLiteral("notes.orl")), &errors, run.options, run.environment), 0)
            << errors.toStdString();
        const QList<QSizeF> sizes = PdfPageSizes(pdf);
        ASSERT_FALSE(sizes.isEmpty());
        for (const QSizeF& size : sizes) {
            // pdfinfo may report fractions of a point while the table holds whole ones, hence the
            // tolerance.
            EXPECT_NEAR(size.width(), run.points.width(), 1.5);
            EXPECT_NEAR(size.height(), run.points.height(), 1.5);
        }
    }
}

TEST_F(PrintJobTest, PrintPdfRefusesAnUnknownPaperAndHelpListsItsOptions)
{
    QString errors;
    EXPECT_EQ(RunPrintPdf(Path(QStringLiteral("out.pdf")), Path(QStringLiteral("notes.orl")), &errors,
                          {QStringLiteral("--paper"), QStringLiteral("A77")}),
              2);
    // Only the last line is compared, as libraries may write messages of their own to the error
    // output before it.
    EXPECT_EQ(errors.trimmed().split(QLatin1Char('\n')).last().toStdString(), "Unknown paper size A77.");
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out.pdf"))));

    // Started directly because RunPrintPdf puts --print-pdf and two files on every command line.
    QProcess help;
    QProcessEnvironment environment = NoPrinters();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    help.setProcessEnvironment(environment);
    help.start(QStringLiteral(ORLITH_PROGRAM_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(60000));
    EXPECT_EQ(help.exitCode(), 0);
    const QString text = QString::fromLocal8Bit(help.readAllStandardOutput());
    for (const char* option : {"--print-pdf", "--paper <SIZE>", "--landscape", "--help"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(option))) << option;
}

// Told to end (a termination signal) while it prints, the job is cancelled before its next
// page rather than printed in part, and the end need not wait for the rest.
TEST_F(PrintJobTest, AJobIsCancelledAtItsNextPageOnceTheProgramIsToldToEnd)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps.sh)";
    // The end request outlives the job it is meant for. Clearing it in a destructor also covers an
    // assertion that leaves the test early; otherwise later jobs in this process would be
    // cancelled too.
    struct Forgotten {
        ~Forgotten() { ClearEndRequest(); }
    } const forgotten;
    QSettingsStore store(Path(QStringLiteral("print.ini")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path(QStringLiteral("ended.pdf")));
    PrintJob job(store, printer, Path(QStringLiteral("notes.orl")));
    ASSERT_TRUE(job.Layout(m_list, {false, true, false}));
    // With more than one page laid out, the single page found at the end proves that the job
    // stopped early.
    ASSERT_GT(job.PageCount(), 1);
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    // Made after the painter has begun and before anything is drawn, so the job meets the request
    // at its first page.
    RequestEnd();
    job.DrawAll(painter);
    painter.end();
    // A file's printer cannot take a job back: it is left with the one page it began with, blank.
    EXPECT_EQ(PdfPages(Path(QStringLiteral("ended.pdf"))), QStringList{QString()});
}

TEST_F(PrintJobTest, PrintPdfFailsWithAMessageForABadDocumentOrAnUnwritablePdf)
{
    QString errors;
    EXPECT_NE(RunPrintPdf(Path(QStringLiteral("out.pdf")), Path(QStringLiteral("missing.orl")), &errors), 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("Failed to open document."))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out.pdf"))));

    // A folder cannot be opened for writing as a file even by root, whom a read-only file would
    // not stop.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.pdf")));
    // RunPrintPdf overwrites errors, so the message checked next cannot stem from the first run.
    EXPECT_NE(RunPrintPdf(Path(QStringLiteral("folder.pdf")), Path(QStringLiteral("notes.orl")), &errors), 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("Cannot write"))) << errors.toStdString();
}

} // namespace
} // namespace orlith
