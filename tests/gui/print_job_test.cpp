#include "gui/print/print_job.h"

#include "core/format/outline_file.h"
#include "core/outline/visible_list.h"
#include "core/util/end_request.h"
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

namespace orlith {
namespace {

constexpr int kItems = 80;

class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FillList(m_list, NumberedLeaves(kItems));
        for (int i = 0; i < kItems; ++i)
            m_list.ItemAt(i)->m_strText = "Text " + std::to_string(i);
        QFile file(Path(QStringLiteral("notes.orl")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = EncodeOutlineRows(m_list.Rows());
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // Runs orlith --print-pdf with settings of its own (none stored: the defaults).
    int RunPrintPdf(const QString& pdf, const QString& document, QString* errors = nullptr)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ORLITH_PROGRAM_PATH), {QStringLiteral("--print-pdf"), pdf, document});
        EXPECT_TRUE(process.waitForFinished(120000));
        if (errors != nullptr)
            *errors = QString::fromLocal8Bit(process.readAllStandardError());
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
    PrintJob job(store, printer, Path(QStringLiteral("notes.orl")));
    ASSERT_TRUE(job.Layout(m_list, {false, true, false}));
    ASSERT_GT(job.PageCount(), 1);

    const QStringList pages = PdfPages(Path(QStringLiteral("out.pdf")));
    ASSERT_EQ(pages.size(), job.PageCount());
    ExpectHeadedNumberedTexts(pages, QStringLiteral("notes.orl"), kItems);
}

// Told to end (a termination signal) while it prints, the job is cancelled before its next
// page rather than printed in part, and the end need not wait for the rest.
TEST_F(PrintJobTest, AJobIsCancelledAtItsNextPageOnceTheProgramIsToldToEnd)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps.sh)";
    struct Forgotten {
        ~Forgotten() { ClearEndRequest(); }
    } const forgotten;
    QSettingsStore store(Path(QStringLiteral("print.ini")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path(QStringLiteral("ended.pdf")));
    PrintJob job(store, printer, Path(QStringLiteral("notes.orl")));
    ASSERT_TRUE(job.Layout(m_list, {false, true, false}));
    ASSERT_GT(job.PageCount(), 1);
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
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

    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.pdf")));
    EXPECT_NE(RunPrintPdf(Path(QStringLiteral("folder.pdf")), Path(QStringLiteral("notes.orl")), &errors), 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("Cannot write"))) << errors.toStdString();
}

} // namespace
} // namespace orlith
