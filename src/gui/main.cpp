#include "shell/main_frame.h"
#include "shell/qsettings_store.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tollenmark"));
    QApplication::setApplicationName(QStringLiteral("Orlith"));

    orlith::QSettingsStore store;
    orlith::CMainFrame frame(store);
    frame.resize(900, 600);
    frame.show();

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        frame.OpenDocumentFile(arguments.at(1));
    frame.PostCommand(32812);
    return app.exec();
}
