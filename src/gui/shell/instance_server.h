#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace orlith {

/// How running instances find each other: each main window listens on a local socket named
/// "OrlithUniqueWindowClass.<pid>" in the user's runtime folder. Asked, it tells its window
/// title, comes to the front, or opens a file (with its own save-changes question). A new
/// instance lists the sockets, asks each for its title, and removes those that refuse the
/// connection: they were left behind by an instance that crashed.
///
/// One request per connection, one line each way (UTF-8): "TITLE" answers the title,
/// "RAISE" and "OPEN" followed by a tab and the path answer "OK".
class InstanceServer : public QObject {
    Q_OBJECT
public:
    struct Instance {
        QString serverPath;
        QString title;
    };
    using TitleSource = std::function<QString()>;
    using Action = std::function<void()>;
    using OpenAction = std::function<void(const QString& path)>;

    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;

    void SetTitleSource(TitleSource title) { m_title = std::move(title); }
    void SetRaiseAction(Action raise) { m_raise = std::move(raise); }
    void SetOpenAction(OpenAction open) { m_open = std::move(open); }

    /// Starts answering under `serverPath` (this process's own name when empty). A socket
    /// left there by a dead process is replaced.
    bool Listen(const QString& serverPath = QString());
    QString ServerPath() const;

    /// The user's runtime folder the sockets live in.
    static QString Folder();
    /// "OrlithUniqueWindowClass.": every instance's socket name starts with it.
    static QString Prefix();
    /// This process's socket path.
    static QString OwnServerPath();

    /// The other running instances, with their titles. Stale sockets are removed; an
    /// instance that does not answer in time is left out but left alone.
    static QList<Instance> FindOthers(const QString& exceptPath = QString());
    static bool BringToFront(const QString& serverPath);
    static bool OpenFile(const QString& serverPath, const QString& path);
    /// Sends one request and returns the answer line; nothing when the instance is gone or mute.
    static std::optional<QString> Request(const QString& serverPath, const QString& request);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);
    QString Answer(const QString& request);

    QLocalServer* m_server = nullptr;
    TitleSource m_title;
    Action m_raise;
    OpenAction m_open;
};

} // namespace orlith
