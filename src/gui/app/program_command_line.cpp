// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/program_command_line.h"

#include "core/program_texts.h"
#include "gui/common/program_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace orlith {

namespace {

// Turns the command line into a value that says whether to open a window, print a PDF or exit with
// a text and a status. Parsing neither prints nor ends the process; the caller acts on the result.
// A separate scan for help and version needs no parser, and the parsed file name can be turned
// back into an argument list for the start-up rules.
constexpr int kUsageStatus = 2;

ProgramCommandLine ExitWith(int status, const QString& output, const QString& errorOutput = {})
{
    ProgramCommandLine line;
    line.action = ProgramCommandLine::Action::Exit;
    line.exitStatus = status;
    line.output = output;
    line.errorOutput = errorOutput;
    return line;
}

// The problem comes first and the full help after it, both as error output, so standard output
// stays empty on a wrong call.
ProgramCommandLine UsageError(const QString& problem, const QString& help)
{
    return ExitWith(kUsageStatus, {}, QStringLiteral("orlith: ") + problem + QLatin1Char('\n') + help);
}

} // namespace

ProgramCommandLine ProgramCommandLine::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(ProgramText(texts::kProgramDescription));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, ProgramText(texts::kHelpOption));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     ProgramText(texts::kVersionOption));
    const QCommandLineOption printPdf(QStringLiteral("print-pdf"), ProgramText(texts::kPrintPdfOption));
    const QCommandLineOption paper(QStringLiteral("paper"), ProgramText(texts::kPaperOption),
                                   ProgramText(texts::kPaperValueName));
    const QCommandLineOption landscape(QStringLiteral("landscape"), ProgramText(texts::kLandscapeOption));
    parser.addOptions({help, version, printPdf, paper, landscape});
    parser.addPositionalArgument(ProgramText(texts::kFileArgumentName), ProgramText(texts::kFileArgument),
                                 ProgramText(texts::kFileArgumentSyntax));
    parser.addPositionalArgument(ProgramText(texts::kPdfArgumentName), ProgramText(texts::kPdfArgument),
                                 ProgramText(texts::kPdfArgumentSyntax));

    // Unlike process(), parse() returns false on an unknown option or a missing value instead of
    // printing and exiting itself.
    if (!parser.parse(arguments))
        return UsageError(parser.errorText(), parser.helpText());
    // Help and version are answered before the file names are checked, so "--print-pdf --help"
    // without files still exits with 0. An unknown option beside them has already ended as a usage
    // error.
    if (parser.isSet(help))
        return ExitWith(0, parser.helpText());
    if (parser.isSet(version))
        return ExitWith(0, QCoreApplication::applicationName() + QLatin1Char(' ') +
                               QCoreApplication::applicationVersion() + QLatin1Char('\n'));

    const QStringList files = parser.positionalArguments();
    ProgramCommandLine line;
    if (parser.isSet(printPdf)) {
        // The option takes no value of its own: both names are positional, the PDF first and the
        // document second, as in "--print-pdf out.pdf notes".
        if (files.size() != 2)
            return ExitWith(kUsageStatus, {}, ProgramText(texts::kPrintPdfUsage) + QLatin1Char('\n'));
        line.action = Action::PrintPdf;
        line.pdfPath = files.at(0);
        line.file = files.at(1);
        // Empty when --paper is not given, which stands for the default paper; the name is not
        // checked here.
        line.paper = parser.value(paper);
        line.bLandscape = parser.isSet(landscape);
        return line;
    }
    // Without --print-pdf these two would have no effect, so they are refused rather than ignored.
    if (parser.isSet(paper) || parser.isSet(landscape))
        return UsageError(QStringLiteral("--paper and --landscape are options of --print-pdf"), parser.helpText());
    // As before the parser, the first file named is the one opened.
    line.file = files.value(0);
    // The action is still OpenWindow, and with no name given the file is empty.
    return line;
}

bool ProgramCommandLine::AsksForHelpOrVersion(const QStringList& arguments)
{
    static const QStringList kOptions = {QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-v"),
                                         QStringLiteral("--version")};
    // Starts after the program's name and stops at "--", since what follows are file names:
    // "orlith -- -h" gives false.
    for (qsizetype i = 1; i < arguments.size() && arguments.at(i) != QStringLiteral("--"); ++i) {
        if (kOptions.contains(arguments.at(i)))
            return true;
    }
    return false;
}

QStringList ProgramCommandLine::StartupArguments(const QString& program) const
{
    // The start-up rules skip arguments that start with a dash; a file given after "--" keeps its
    // name by being spelled relative to the current folder.
    if (file.startsWith(QLatin1Char('-')))
        return {program, QStringLiteral("./") + file};
    // No empty argument is passed on; the list then holds the program alone.
    if (file.isEmpty())
        return {program};
    return {program, file};
}

} // namespace orlith
