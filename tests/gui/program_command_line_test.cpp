// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/program_command_line.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orlith {
namespace {

using Action = ProgramCommandLine::Action;

// Puts the program's name first, as in the arguments a program gets from the system, so an empty
// list still gives one entry.
QStringList Arguments(std::initializer_list<const char*> given)
{
    QStringList arguments{QStringLiteral("orlith")};
    for (const char* argument : given)
        arguments << QString::fromUtf8(argument);
    return arguments;
}

TEST(ProgramCommandLineTest, EachCommandLineAsksForWhatItSays)
{
    // Covers the rules between arguments: a second file is ignored, "--" makes a name with a dash
    // a file, printing to PDF needs a file, and --landscape is an error without --print-pdf.
    const struct {
        std::initializer_list<const char*> arguments;
        Action action;
        // Empty in every row that exits, even if a file was given: "--bogus notes.orl" reports no
        // file. The same goes for the PDF path.
        const char* file;
        const char* pdf;
        // 2 marks a usage error; help and version exit with 0, which is also the value when the
        // program goes on to open a window or print.
        int exitStatus;
    } cases[] = {
        {{}, Action::OpenWindow, "", "", 0},
        {{"notes.orl"}, Action::OpenWindow, "notes.orl", "", 0},
        {{"first.orl", "second.orl"}, Action::OpenWindow, "first.orl", "", 0},
        {{"--", "-odd.orl"}, Action::OpenWindow, "-odd.orl", "", 0},
        {{"--print-pdf", "out.pdf", "notes.orl"}, Action::PrintPdf, "notes.orl", "out.pdf", 0},
        {{"--paper", "A5", "--print-pdf", "out.pdf", "notes.orl"}, Action::PrintPdf, "notes.orl", "out.pdf", 0},
        {{"--print-pdf", "out.pdf"}, Action::Exit, "", "", 2},
        {{"--landscape", "notes.orl"}, Action::Exit, "", "", 2},
        {{"--help"}, Action::Exit, "", "", 0},
        {{"-h", "notes.orl"}, Action::Exit, "", "", 0},
        {{"--version"}, Action::Exit, "", "", 0},
        {{"--bogus", "notes.orl"}, Action::Exit, "", "", 2},
        {{"-x"}, Action::Exit, "", "", 2},
    };
    for (const auto& c : cases) {
        const QStringList arguments = Arguments(c.arguments);
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramCommandLine line = ProgramCommandLine::Parse(arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.file, QString::fromUtf8(c.file));
        EXPECT_EQ(line.pdfPath, QString::fromUtf8(c.pdf));
        EXPECT_EQ(line.exitStatus, c.exitStatus);
        // Only errors must carry the usage text in errorOutput; help and version also exit, but
        // with status 0.
        if (c.action == Action::Exit && c.exitStatus == 2) {
            EXPECT_TRUE(line.errorOutput.contains(QStringLiteral("Usage:"))) << line.errorOutput.toStdString();
        }
        if (c.action == Action::PrintPdf) {
            // The length picks out the row with --paper, the only printing row of five arguments;
            // the other has three and expects no paper. Another printing row of five arguments
            // would be expected to give A5 as well.
            EXPECT_EQ(line.paper, QString::fromUtf8(c.arguments.size() == 5 ? "A5" : ""));
        }
    }
}

TEST(ProgramCommandLineTest, AFileNamedWithALeadingDashReachesTheStartUpRulesAsAPath)
{
    const ProgramCommandLine line = ProgramCommandLine::Parse(Arguments({"--", "-odd.orl"}));
    // The "./" keeps the name from being taken for an option when these arguments are read again,
    // and still names the same file.
    EXPECT_EQ(line.StartupArguments(QStringLiteral("orlith")),
              (QStringList{QStringLiteral("orlith"), QStringLiteral("./-odd.orl")}));
    EXPECT_EQ(ProgramCommandLine::Parse(Arguments({})).StartupArguments(QStringLiteral("orlith")),
              QStringList{QStringLiteral("orlith")});
}

// The real program, with no display at all: --help and --version print and end, and an unknown
// option is a usage error.
TEST(ProgramCommandLineTest, HelpAndVersionNeedNoDisplayAndAnUnknownOptionIsAUsageError)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Runs the program to its end in an environment without a display, with home, settings and
    // runtime directories in the temporary one, so the user's own settings play no part. Only the
    // run with the unknown option asks for the offscreen platform.
    const auto run = [&home](const QStringList& arguments, bool bWithPlatform) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (bWithPlatform)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        // On the heap because a QProcess can be neither copied nor moved, and the caller still
        // needs it for the exit code and the output.
        auto process = std::make_unique<QProcess>();
        // Must be set before start(), as the child gets its environment when it is launched.
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(ORLITH_PROGRAM_PATH), arguments);
        // False if the program didn't start or ran longer than 30 seconds; the test then goes on
        // and the checks on its output fail too.
        EXPECT_TRUE(process->waitForFinished(30000));
        return process;
    };

    const auto help = run({QStringLiteral("--help")}, false);
    EXPECT_EQ(help->exitCode(), 0);
    const QString helpText = QString::fromLocal8Bit(help->readAllStandardOutput());
    EXPECT_TRUE(helpText.contains(QStringLiteral("--print-pdf"))) << helpText.toStdString();
    EXPECT_TRUE(helpText.contains(QStringLiteral("--version")));

    const auto version = run({QStringLiteral("--version")}, false);
    EXPECT_EQ(version->exitCode(), 0);
    // Compared whole, so nothing but the name, the version and one line end may be printed.
    EXPECT_EQ(QString::fromLocal8Bit(version->readAllStandardOutput()),
              QStringLiteral("Orlith ") + QStringLiteral(ORLITH_VERSION) + QLatin1Char('\n'));

    const auto unknown = run({QStringLiteral("--no-such-option")}, true);
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    EXPECT_EQ(unknown->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(unknown->exitCode(), 2);
    const QString error = QString::fromLocal8Bit(unknown->readAllStandardError());
    EXPECT_TRUE(error.contains(QStringLiteral("no-such-option"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Usage:")));
    // The complaint and the usage go to standard error alone, so output piped to another program
    // stays empty.
    EXPECT_TRUE(unknown->readAllStandardOutput().isEmpty());
}

} // namespace
} // namespace orlith
