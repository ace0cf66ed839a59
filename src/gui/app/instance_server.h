// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace orlith {

/// How running instances find each other: each main window listens on a local socket named
/// "OrlithUniqueWindowClass.<pid>" in the user's runtime folder. Asked, it tells its window
/// title, comes to the front, or opens a file (with its own save-changes question). A new
/// instance lists the sockets, asks all of them for their titles at once, and removes those that
/// refuse the connection: they were left behind by an instance that crashed. An instance listens
/// as soon as its main window exists, and from its look for others until then it holds the
/// start-up lock, so that of two instances started together the second looks only once the first
/// can be found.
///
/// One request per connection, one line each way (UTF-8): "TITLE" answers the title,
/// "RAISE" and "OPEN" followed by a tab and the path answer "OK".
class InstanceServer : public QObject {
    Q_OBJECT
public:
    struct Instance {
        QString serverPath;
        QString title;
        /// False when it took the connection but gave no title in time (stopped, or busy with a
        /// long load): it is listed, but nothing is asked of it.
        bool bAnswering = true;
        qint64 processId = 0;
    };
    using TitleSource = std::function<QString()>;
    using Action = std::function<void()>;
    using OpenAction = std::function<void(const QString& path)>;

    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;

    void SetTitleSource(TitleSource title) { m_title = std::move(title); }
    void SetRaiseAction(Action raise) { m_raise = std::move(raise); }
    void SetOpenAction(OpenAction open) { m_open = std::move(open); }

    /// Waits while another instance is between its look for others and its listening, then
    /// holds that place until Listen or UnlockStartup. A lock left by a dead process is taken
    /// over; one held for too long is waited out, and start-up goes on without it.
    void LockStartup();
    void UnlockStartup();
    bool HoldsStartupLock() const;
    /// The file of the start-up lock, in the runtime folder.
    static QString StartupLockPath();

    /// Starts answering under `serverPath` (this process's own name when empty), and lets go of
    /// the start-up lock. A socket left there by a dead process is replaced.
    bool Listen(const QString& serverPath = QString());
    QString ServerPath() const;

    /// The user's runtime folder the sockets live in.
    static QString Folder();
    /// "OrlithUniqueWindowClass.": every instance's socket name starts with it.
    static QString Prefix();
    /// This process's socket path.
    static QString OwnServerPath();

    /// The other running instances, with their titles, all asked at the same time. Stale sockets
    /// are removed; an instance that does not answer in time is listed as not answering and
    /// otherwise left alone.
    static QList<Instance> FindOthers(const QString& exceptPath = QString());
    static bool BringToFront(const QString& serverPath);
    static bool OpenFile(const QString& serverPath, const QString& path);
    /// Sends one request and returns the answer line; nothing when the instance is gone or mute.
    static std::optional<QString> Request(const QString& serverPath, const QString& request);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);
    QString Answer(const QString& request);

    QLocalServer* m_pServer = nullptr;
    std::unique_ptr<QLockFile> m_pStartupLock;
    TitleSource m_title;
    Action m_raise;
    OpenAction m_open;
};

} // namespace orlith
