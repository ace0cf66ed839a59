// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/recent_file_list.h"
#include "gui/app/instance_server.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

namespace orlith {

class CMainFrame;
class ISettingsStore;
class SessionGuard;

/// The application: the start-up sequence (other instances, the recent-file list, the main
/// window, the start-up file and the two commands that finish the window's first state), the
/// idle hint while the outline is empty, and what is written back at exit.
class COrlithApp : public QObject {
    Q_OBJECT
public:
    /// `arguments` is the command line without what Qt took for itself; [0] is the program.
    COrlithApp(ISettingsStore& store, QStringList arguments, QObject* parent = nullptr);
    ~COrlithApp() override;

    /// Has the start-up sequence keep unsaved work and quit cleanly when the program is sent
    /// SIGTERM, SIGHUP or SIGINT or the desktop session ends (see SessionGuard).
    void CatchEndOfSession() { m_bCatchEndOfSession = true; }
    /// The start-up sequence. False means the process ends at once, without a window.
    bool InitInstance();
    /// Writes the recent-file list back; returns `exitCode`.
    int ExitInstance(int exitCode = 0);
    /// Keeps the hint in the status bar while the outline has no rows.
    void OnIdle();

    /// The first step: when other instances run, asks whether to go to one of them. False
    /// when this process is to end (Cancel, or the switch was made). When there are none, the
    /// start-up lock is held from here until the main window listens.
    bool CheckOtherInstances();

    CMainFrame* MainFrame() const { return m_pFrame.get(); }
    RecentFileList* RecentFiles() const { return m_pRecentFiles.get(); }
    InstanceServer& Server() { return m_server; }
    /// Null until the main window exists.
    SessionGuard* Session() const { return m_pSession.get(); }
    /// The start-up file chosen by the settings and the command line; empty for none.
    const QString& StartupFileName() const { return m_strStartupFile; }
    bool StartsMaximized() const { return m_bStartMaximized; }

    static QString IdleHint();
    static QString InvalidStartupFileMessage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ServeOtherInstances();
    void OpenFileFromOtherInstance(const QString& path);

    ISettingsStore& m_store;
    QStringList m_arguments;
    QString m_strCommandLineFile;
    QString m_strStartupFile;
    bool m_bStartMaximized = false;
    /// The start-up sequence has run to its end.
    bool m_bStarted = false;
    std::unique_ptr<RecentFileList> m_pRecentFiles;
    std::unique_ptr<CMainFrame> m_pFrame;
    std::unique_ptr<SessionGuard> m_pSession;
    bool m_bCatchEndOfSession = false;
    InstanceServer m_server;
    QTimer* m_pIdleTimer = nullptr;
};

} // namespace orlith
