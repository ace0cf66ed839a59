#include "gui/app/program_command_line.h"

#include "core/program_texts.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace orlith {

namespace {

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

ProgramCommandLine UsageError(const QString& problem, const QString& help)
{
    return ExitWith(kUsageStatus, {}, QStringLiteral("orlith: ") + problem + QLatin1Char('\n') + help);
}

} // namespace

ProgramCommandLine ProgramCommandLine::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(texts::kProgramDescription));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption printPdf(QStringLiteral("print-pdf"),
                                      QStringLiteral("Print the whole outline of FILE to OUT.pdf, without a window."),
                                      QStringLiteral("OUT.pdf"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(printPdf);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The outline file (.orl) to open."),
                                 QStringLiteral("[FILE]"));

    if (!parser.parse(arguments))
        return UsageError(parser.errorText(), parser.helpText());
    if (parser.isSet(help))
        return ExitWith(0, parser.helpText());
    if (parser.isSet(version))
        return ExitWith(0, QCoreApplication::applicationName() + QLatin1Char(' ') +
                               QCoreApplication::applicationVersion() + QLatin1Char('\n'));

    // As before the parser, the first file named is the one opened.
    ProgramCommandLine line;
    line.file = parser.positionalArguments().value(0);
    if (parser.isSet(printPdf)) {
        if (line.file.isEmpty())
            return ExitWith(kUsageStatus, {}, QString::fromUtf8(texts::kPrintPdfUsage) + QLatin1Char('\n'));
        line.action = Action::PrintPdf;
        line.pdfPath = parser.value(printPdf);
    }
    return line;
}

bool ProgramCommandLine::AsksForHelpOrVersion(const QStringList& arguments)
{
    static const QStringList kOptions = {QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-v"),
                                         QStringLiteral("--version")};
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
    if (file.isEmpty())
        return {program};
    return {program, file};
}

} // namespace orlith
