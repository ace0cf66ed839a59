#include "gui/app/orlith_app.h"
#include "gui/common/out_of_memory.h"
#include "gui/common/qsettings_store.h"
#include "gui/print/print_pdf_command.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    orlith::COrlithApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tollenmark"));
    QApplication::setApplicationName(QStringLiteral("Orlith"));

    // QApplication has taken its own options out of argv by now.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    orlith::QSettingsStore store;
    // --help and printing to a file from the command line: no instance probing, no window.
    if (const auto status = orlith::RunWindowlessCommand(store, arguments))
        return *status;
    orlith::COrlithApp orlithApp(store, arguments);
    orlithApp.CatchEndOfSession();
    if (!orlithApp.InitInstance())
        return 0;
    return orlithApp.ExitInstance(QApplication::exec());
}
