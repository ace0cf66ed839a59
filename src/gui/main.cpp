#include "core/program_texts.h"
#include "gui/app/orlith_app.h"
#include "gui/common/out_of_memory.h"
#include "gui/common/painting_threads.h"
#include "gui/common/qsettings_store.h"
#include "gui/print/print_job.h"

#include <QApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>

#include <malloc.h>

int main(int argc, char* argv[])
{
    // One malloc arena for every thread: the work is the main thread's, and each further arena
    // would reserve 64 MiB of address space, which is what runs out first under a limit.
    ::mallopt(M_ARENA_MAX, 1);
    orlith::COrlithApplication app(argc, argv);
    // A few threads speed up the painter's large fills; more would only hold address space.
    orlith::StartPaintingThreads(std::clamp(QThread::idealThreadCount(), 1, 4));
    QApplication::setOrganizationName(QStringLiteral("Tollenmark"));
    QApplication::setApplicationName(QStringLiteral("Orlith"));

    // QApplication has taken its own options out of argv by now.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    orlith::QSettingsStore store;
    // Printing to a file from the command line: no instance probing, no window.
    if (arguments.size() > 1 && arguments.at(1) == QStringLiteral("--print-pdf")) {
        if (arguments.size() != 4) {
            std::fprintf(stderr, "%s\n", orlith::texts::kPrintPdfUsage);
            return 2;
        }
        return orlith::PrintOutlineToPdf(store, arguments.at(2), arguments.at(3));
    }
    orlith::COrlithApp orlithApp(store, arguments);
    orlithApp.CatchEndOfSession();
    if (!orlithApp.InitInstance())
        return 0;
    return orlithApp.ExitInstance(QApplication::exec());
}
