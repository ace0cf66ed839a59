// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/orlith_app.h"
#include "gui/app/program_command_line.h"
#include "gui/common/out_of_memory.h"
#include "gui/common/painting_threads.h"
#include "gui/common/program_translations.h"
#include "gui/common/qsettings_store.h"
#include "gui/print/print_pdf_command.h"

#include <QApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>

#include <malloc.h>

namespace {

void Print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

void NameTheApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tollenmark"));
    QCoreApplication::setApplicationName(QStringLiteral("Orlith"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORLITH_VERSION));
}

QStringList ArgumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int PrintAndExit(const orlith::ProgramCommandLine& commandLine)
{
    Print(stdout, commandLine.output);
    Print(stderr, commandLine.errorOutput);
    return commandLine.exitStatus;
}

} // namespace

int main(int argc, char* argv[])
{
    // --help and --version answer without a display, so they need no QApplication.
    if (orlith::ProgramCommandLine::AsksForHelpOrVersion(ArgumentsOf(argc, argv))) {
        QCoreApplication core(argc, argv);
        NameTheApplication();
        orlith::ProgramTranslations translations;
        translations.Install(QLocale::system());
        return PrintAndExit(orlith::ProgramCommandLine::Parse(ArgumentsOf(argc, argv)));
    }

    // One malloc arena for every thread: the work is the main thread's, and each further arena
    // would reserve 64 MiB of address space, which is what runs out first under a limit.
    ::mallopt(M_ARENA_MAX, 1);
    orlith::COrlithApplication app(argc, argv);
    // The interface in the user's language where the program has it, Qt's dialogs too.
    orlith::ProgramTranslations translations;
    translations.Install(QLocale::system());
    // A few threads speed up the painter's large fills; more would only hold address space.
    orlith::StartPaintingThreads(std::clamp(QThread::idealThreadCount(), 1, 4));
    NameTheApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("com.tollenmark.Orlith"));
    // QApplication has taken its own options (-platform, -style, ...) out of argv by now.
    const QStringList arguments = ArgumentsOf(argc, argv);
    const orlith::ProgramCommandLine commandLine = orlith::ProgramCommandLine::Parse(arguments);
    if (commandLine.action == orlith::ProgramCommandLine::Action::Exit)
        return PrintAndExit(commandLine);

    orlith::QSettingsStore store;
    // Printing to a file from the command line: no instance probing, no window.
    if (commandLine.action == orlith::ProgramCommandLine::Action::PrintPdf)
        return orlith::RunPrintPdf(store, commandLine.pdfPath, commandLine.file, commandLine.paper,
                                   commandLine.bLandscape);
    orlith::COrlithApp orlithApp(store, commandLine.StartupArguments(arguments.value(0)));
    orlithApp.CatchEndOfSession();
    if (!orlithApp.InitInstance())
        return 0;
    return orlithApp.ExitInstance(QApplication::exec());
}
