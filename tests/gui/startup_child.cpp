#include "startup_child.h"

#include "shell/already_running_dlg.h"
#include "shell/orlith_app.h"
#include "shell/qsettings_store.h"
#include "startup_test_support.h"

#include <QListWidget>
#include <QPushButton>

#include <iostream>
#include <string>

namespace orlith::test {

namespace {
void Say(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}
} // namespace

int RunStartupChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tollenmark"));
    QApplication::setApplicationName(QStringLiteral("Orlith"));
    const QStringList all = QApplication::arguments();
    const QString mode = all.value(2);
    const QStringList arguments = QStringList{all.value(0)} + all.mid(3);

    QSettingsStore store;
    COrlithApp orlithApp(store, arguments);
    ModalWatcher watcher;
    watcher.onDialog = [](QWidget* widget) {
        auto* dialog = qobject_cast<CAlreadyRunningDlg*>(widget);
        if (!dialog)
            return;
        QStringList line{QStringLiteral("DIALOG")};
        for (int row = 0; row < dialog->SessionList()->count(); ++row)
            line.append(dialog->SessionList()->item(row)->text());
        Say(line.join(QLatin1Char('\t')));
        dialog->CancelButton()->click();
    };

    Say(QStringLiteral("READY"));
    std::string go;
    if (!std::getline(std::cin, go))
        return 1;
    if (mode == QLatin1String("check")) {
        orlithApp.CheckOtherInstances();
        Say(orlithApp.Server().HoldsStartupLock() ? QStringLiteral("LOCKED") : QStringLiteral("CHECKED"));
        std::getline(std::cin, go);
        return 0;
    }
    if (!orlithApp.InitInstance()) {
        Say(QStringLiteral("ENDED"));
        return 0;
    }
    Say(QStringLiteral("STARTED"));
    return orlithApp.ExitInstance(QApplication::exec());
}

} // namespace orlith::test
