// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the start-up and window-memory tests: outline files on disk, a private
// environment so nothing touches the user's own folders, and a watcher that answers the modal
// message boxes a start-up shows.

#include "core/format/outline_file.h"
#include "core/outline/outline_list_box_item.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orlith::test {

/// A file holding the outline rows with the given titles, all on level 0.
inline void WriteOutlineFile(const QString& path, const std::vector<std::string>& titles)
{
    ItemArray rows;
    for (const std::string& title : titles) {
        auto item = std::make_unique<COutlineListBoxItem>(title, 0);
        item->SetState(ItemState::Leaf);
        rows.push_back(std::move(item));
    }
    std::ofstream(path.toStdString(), std::ios::binary) << EncodeOutlineRows(rows);
}

/// Runs the event loop, blocking between events as a real run does, for about `ms`.
inline void RunEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Waits, running the event loop, until `done` holds or about `ms` have passed.
inline bool WaitFor(const std::function<bool()>& done, int ms = 20000)
{
    for (int waited = 0; waited < ms; waited += 25) {
        if (done())
            return true;
        RunEventLoop(25);
    }
    return done();
}

/// Points the runtime, home, configuration and data folders into a temporary folder while it
/// lives, and puts the old values back after.
class PrivateEnvironment {
public:
    PrivateEnvironment()
    {
        Set("XDG_RUNTIME_DIR", Folder("run"));
        Set("HOME", Folder("home"));
        Set("XDG_CONFIG_HOME", Folder("home/.config"));
        Set("XDG_DATA_HOME", Folder("home/.local/share"));
        Set("XDG_STATE_HOME", Folder("home/.local/state"));
    }
    ~PrivateEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value.isNull())
                qunsetenv(name.c_str());
            else
                qputenv(name.c_str(), value);
        }
    }
    PrivateEnvironment(const PrivateEnvironment&) = delete;
    PrivateEnvironment& operator=(const PrivateEnvironment&) = delete;

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    /// A folder of its own, made private as a runtime folder must be.
    QString Folder(const QString& name) const
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private:
    void Set(const char* name, const QString& value)
    {
        m_saved.emplace(name, qgetenv(name));
        qputenv(name, value.toLocal8Bit());
    }

    QTemporaryDir m_dir;
    std::map<std::string, QByteArray> m_saved;
};

/// Answers every message box that comes up with OK and remembers what it said; other modal
/// dialogs go to `onDialog` when one is given.
class ModalWatcher {
public:
    struct Message {
        QString text;
        QMessageBox::Icon icon;
    };

    ModalWatcher()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    std::function<void(QWidget*)> onDialog;
    /// Answers a message box itself when it returns true; OK answers the others.
    std::function<bool(QMessageBox*)> onMessageBox;
    std::vector<Message> messages;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_pHandled)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages.push_back({box->text(), box->icon()});
            m_pHandled = box;
            if (!onMessageBox || !onMessageBox(box))
                box->done(QMessageBox::Ok);
        } else if (onDialog) {
            m_pHandled = modal;
            onDialog(modal);
        }
    }

    QTimer m_timer;
    QPointer<QWidget> m_pHandled;
};

} // namespace orlith::test
