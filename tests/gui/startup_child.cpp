// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup_child.h"

#include "core/commands/command_ids.h"
#include "gui/app/already_running_dlg.h"
#include "gui/app/main_frame.h"
#include "gui/app/orlith_app.h"
#include "gui/common/command_actions.h"
#include "gui/common/qsettings_store.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"
#include "startup_test_support.h"

#include <QListWidget>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>

#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>

namespace orlith::test {

namespace {
void Say(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

/// Says "DIALOG" with the entries of the already-running dialog, and cancels it.
void ReportAndCancel(QWidget* widget)
{
    auto* dialog = qobject_cast<CAlreadyRunningDlg*>(widget);
    if (!dialog)
        return;
    QStringList line{QStringLiteral("DIALOG")};
    for (int row = 0; row < dialog->SessionList()->count(); ++row)
        line.append(dialog->SessionList()->item(row)->text());
    Say(line.join(QLatin1Char('\t')));
    dialog->CancelButton()->click();
}

/// One line of the standard input, read unbuffered so that nothing of the next line is taken
/// away from a later read; false at its end.
bool ReadLine(std::string& line)
{
    line.clear();
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) == 1) {
        if (c == '\n')
            return true;
        line += c;
    }
    return false;
}

/// Says "BOX" with the text of each message box as it comes up, and answers the one open with
/// OK when told "answer".
class HeldMessageBoxes {
public:
    HeldMessageBoxes() : m_input(STDIN_FILENO, QSocketNotifier::Read)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box != m_pAnnounced) {
                m_pAnnounced = box;
                Say(QStringLiteral("BOX\t") + box->text());
            }
        });
        m_timer.start();
        QObject::connect(&m_input, &QSocketNotifier::activated, [this] {
            std::string line;
            if (!ReadLine(line)) {
                m_input.setEnabled(false);
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && line == "answer")
                box->done(QMessageBox::Ok);
        });
    }

private:
    QTimer m_timer;
    QSocketNotifier m_input;
    QPointer<QMessageBox> m_pAnnounced;
};
/// Work a user leaves before a crash: an outline edit (Sort All Items), then text typed into
/// the first row's text pane and not yet stored into its item.
void EditAsAUserWould(CMainFrame& frame)
{
    frame.Commands().Run(ID_OUTLINE_SORT_ALL);
    VisibleList& list = frame.OutlineView().GetVisibleList();
    list.SelectOnly(0);
    CTextView& text = frame.TextView();
    if (!QTest::qWaitFor([&] { return text.isEnabled() && text.BoundItem() == list.ItemAt(0); }, 20000))
        Say(QStringLiteral("UNBOUND"));
    text.setFocus();
    QTest::keyClicks(&text, QStringLiteral("typed"));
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
    // The already-running dialog is only watched for where message boxes are answered at once.
    std::unique_ptr<HeldMessageBoxes> held;
    std::unique_ptr<ModalWatcher> watcher;
    if (mode == QLatin1String("held")) {
        held = std::make_unique<HeldMessageBoxes>();
    } else {
        watcher = std::make_unique<ModalWatcher>();
        watcher->onDialog = ReportAndCancel;
    }

    Say(QStringLiteral("READY"));
    std::string go;
    if (!ReadLine(go))
        return 1;
    if (mode == QLatin1String("check")) {
        orlithApp.CheckOtherInstances();
        Say(orlithApp.Server().HoldsStartupLock() ? QStringLiteral("LOCKED") : QStringLiteral("CHECKED"));
        ReadLine(go);
        return 0;
    }
    if (!orlithApp.InitInstance()) {
        Say(QStringLiteral("ENDED"));
        return 0;
    }
    if (mode == QLatin1String("edit"))
        EditAsAUserWould(*orlithApp.MainFrame());
    Say(QStringLiteral("STARTED"));
    return orlithApp.ExitInstance(QApplication::exec());
}

} // namespace orlith::test
