/*
 * Lets processes of one program find and steer each other through local sockets. On the answering
 * side Listen opens the socket, OnNewConnection hooks up each caller, and OnReadyRead passes a
 * complete line to Answer and closes the connection. On the asking side the static functions block
 * in Request and turn the returned line into a title or a yes or no. Both sides take the folder
 * and name prefix from the same two functions, which is what makes the sockets discoverable.
 */
#include "shell/instance_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace orlith {

namespace {
constexpr int kConnectTimeoutMs = 1000;
constexpr int kAnswerTimeoutMs = 3000;
const char* const kTitleRequest = "TITLE";
const char* const kRaiseRequest = "RAISE";
const char* const kOpenRequest = "OPEN";
const char* const kDone = "OK";
} // namespace

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {}

InstanceServer::~InstanceServer()
{
    if (m_server)
        m_server->close();
}

QString InstanceServer::Folder()
{
    // The runtime location can be empty on some systems; the temporary folder then serves both
    // listening and searching.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

QString InstanceServer::Prefix()
{
    return QStringLiteral("OrlithUniqueWindowClass.");
}

QString InstanceServer::OwnServerPath()
{
    return QDir(Folder()).filePath(Prefix() + QString::number(QCoreApplication::applicationPid()));
}

bool InstanceServer::Listen(const QString& serverPath)
{
    const QString path = serverPath.isEmpty() ? OwnServerPath() : serverPath;
    // The server is created and connected once, so a second call does not connect the signal
    // twice.
    if (!m_server) {
        m_server = new QLocalServer(this);
        // Access is limited to the same user, and the option has to be set before listen() creates
        // the socket.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::OnNewConnection);
    }
    if (m_server->listen(path))
        return true;
    // A process with our pid that died left its socket behind.
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

QString InstanceServer::ServerPath() const
{
    return m_server ? m_server->fullServerName() : QString();
}

void InstanceServer::OnNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        // A line that arrived before readyRead was connected would raise no further signal, so it
        // is handled at once.
        if (socket->canReadLine())
            OnReadyRead(socket);
    }
}

void InstanceServer::OnReadyRead(QLocalSocket* socket)
{
    // A request can come in pieces; nothing is consumed until its newline is there.
    if (!socket->canReadLine())
        return;
    const QString request = QString::fromUtf8(socket->readLine()).chopped(1);
    socket->write((Answer(request) + QLatin1Char('\n')).toUtf8());
    socket->flush();
    // Bytes still waiting to be written are sent before the socket closes.
    socket->disconnectFromServer();
}

QString InstanceServer::Answer(const QString& request)
{
    if (request == QLatin1String(kTitleRequest))
        return m_title ? m_title() : QString();
    // The asking process is waiting for the answer; what the request does (a question to save
    // changes, for one) comes after it.
    if (request == QLatin1String(kRaiseRequest)) {
        QMetaObject::invokeMethod(this, [this] { if (m_raise) m_raise(); }, Qt::QueuedConnection);
        return QString::fromLatin1(kDone);
    }
    const QString openPrefix = QLatin1String(kOpenRequest) + QLatin1Char('\t');
    if (request.startsWith(openPrefix)) {
        // The path is everything after the tab, so spaces in it need no quoting.
        const QString path = request.mid(openPrefix.size());
        // The window is raised first, so a question asked while opening appears on a window in
        // front. The path is captured by value because this runs after Answer has returned.
        QMetaObject::invokeMethod(this, [this, path] {
            if (m_raise)
                m_raise();
            if (m_open)
                m_open(path);
        }, Qt::QueuedConnection);
        return QString::fromLatin1(kDone);
    }
    // An unknown request gets an empty line, which BringToFront and OpenFile read as failure.
    return QString();
}

// The time limits apply to each wait, not to the whole exchange: a silent instance can hold the
// caller for 3 seconds after connecting, and every partial arrival starts a new wait.
std::optional<QString> InstanceServer::Request(const QString& serverPath, const QString& request)
{
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return std::nullopt;
    socket.write((request + QLatin1Char('\n')).toUtf8());
    if (!socket.waitForBytesWritten(kAnswerTimeoutMs))
        return std::nullopt;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kAnswerTimeoutMs))
            return std::nullopt;
    }
    return QString::fromUtf8(socket.readLine()).chopped(1);
}

QList<InstanceServer::Instance> InstanceServer::FindOthers(const QString& exceptPath)
{
    QList<Instance> found;
    const QDir folder(Folder());
    // Unix sockets are listed as system entries; with QDir::Files alone they would be missed.
    const QStringList names = folder.entryList({Prefix() + QLatin1Char('*')}, QDir::System | QDir::Files);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        // Comparing QFileInfo objects recognises the same file even when the two paths are spelled
        // differently.
        if (!exceptPath.isEmpty() && QFileInfo(path) == QFileInfo(exceptPath))
            continue;
        QLocalSocket probe;
        probe.connectToServer(path);
        if (!probe.waitForConnected(kConnectTimeoutMs)) {
            const QLocalSocket::LocalSocketError error = probe.error();
            if (error == QLocalSocket::ConnectionRefusedError || error == QLocalSocket::ServerNotFoundError)
                QFile::remove(path);
            continue;
        }
        // The probe only tests for life. Request opens its own connection, as each one carries a
        // single request.
        probe.abort();
        if (const std::optional<QString> title = Request(path, QString::fromLatin1(kTitleRequest)))
            found.append({path, *title});
    }
    return found;
}

bool InstanceServer::BringToFront(const QString& serverPath)
{
    return Request(serverPath, QString::fromLatin1(kRaiseRequest)).value_or(QString()) == QLatin1String(kDone);
}

// True means the instance accepted the request; the file is opened later, from that instance's
// event loop.
bool InstanceServer::OpenFile(const QString& serverPath, const QString& path)
{
    const QString request = QLatin1String(kOpenRequest) + QLatin1Char('\t') + path;
    return Request(serverPath, request).value_or(QString()) == QLatin1String(kDone);
}

} // namespace orlith
