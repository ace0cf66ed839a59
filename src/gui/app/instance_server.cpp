// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/instance_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <future>
#include <vector>

namespace orlith {

namespace {
constexpr int kConnectTimeoutMs = 1000;
constexpr int kAnswerTimeoutMs = 3000;
// A running instance answers its title at once; one that takes longer is stopped or busy, and
// the user should not wait for it.
constexpr int kProbeTimeoutMs = 1000;
// Longer than any start-up takes from its look for others to its listening; after it a stopped
// start-up no longer holds the others up.
constexpr int kStartupLockWaitMs = 10000;
constexpr int kStartupLockPollMs = 50;
const char* const kTitleRequest = "TITLE";
const char* const kRaiseRequest = "RAISE";
const char* const kOpenRequest = "OPEN";
const char* const kDone = "OK";

enum class Reply { Answered, Mute, Gone };

struct Exchange {
    Reply reply = Reply::Mute;
    QString line;
};

/// One request on a connection of its own, within the time `connectMs` and `answerMs` allow.
/// Gone means nothing listens there any more: the socket refused the connection or is missing.
Exchange Ask(const QString& serverPath, const QString& request, int connectMs, int answerMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    if (!socket.waitForConnected(connectMs)) {
        const QLocalSocket::LocalSocketError error = socket.error();
        const bool gone = error == QLocalSocket::ConnectionRefusedError || error == QLocalSocket::ServerNotFoundError;
        return {gone ? Reply::Gone : Reply::Mute, QString()};
    }
    const QDeadlineTimer deadline(answerMs);
    socket.write((request + QLatin1Char('\n')).toUtf8());
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return {};
    }
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
    return {Reply::Answered, QString::fromUtf8(socket.readLine()).chopped(1)};
}

/// The process id in a socket's name; 0 when it has none.
qint64 ProcessIdOf(const QString& serverPath)
{
    const QString name = QFileInfo(serverPath).fileName();
    if (!name.startsWith(InstanceServer::Prefix()))
        return 0;
    return name.mid(InstanceServer::Prefix().size()).toLongLong();
}
} // namespace

InstanceServer::InstanceServer(QObject* parent) : QObject(parent)
{
}

InstanceServer::~InstanceServer()
{
    if (m_pServer)
        m_pServer->close();
}

QString InstanceServer::Folder()
{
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

QString InstanceServer::StartupLockPath()
{
    // Outside the socket names, so that looking for instances never takes it for one.
    return QDir(Folder()).filePath(QStringLiteral("OrlithStartup.lock"));
}

void InstanceServer::LockStartup()
{
    if (HoldsStartupLock())
        return;
    m_pStartupLock = std::make_unique<QLockFile>(StartupLockPath());
    // Only a dead holder makes the lock stale: a start-up that is merely slow keeps it.
    m_pStartupLock->setStaleLockTime(0);
    const QDeadlineTimer deadline(kStartupLockWaitMs);
    // tryLock(0) takes over the lock of a dead process by itself.
    while (!m_pStartupLock->tryLock(0)) {
        if (m_pStartupLock->error() != QLockFile::LockFailedError || deadline.hasExpired())
            return;
        QThread::msleep(kStartupLockPollMs);
    }
}

void InstanceServer::UnlockStartup()
{
    if (m_pStartupLock)
        m_pStartupLock->unlock();
}

bool InstanceServer::HoldsStartupLock() const
{
    return m_pStartupLock && m_pStartupLock->isLocked();
}

bool InstanceServer::Listen(const QString& serverPath)
{
    const QString path = serverPath.isEmpty() ? OwnServerPath() : serverPath;
    if (!m_pServer) {
        m_pServer = new QLocalServer(this);
        m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_pServer, &QLocalServer::newConnection, this, &InstanceServer::OnNewConnection);
    }
    bool listening = m_pServer->listen(path);
    if (!listening) {
        // A process with our pid that died left its socket behind.
        QLocalServer::removeServer(path);
        listening = m_pServer->listen(path);
    }
    // Whether or not it worked, the next instance need not wait any longer.
    UnlockStartup();
    return listening;
}

QString InstanceServer::ServerPath() const
{
    return m_pServer ? m_pServer->fullServerName() : QString();
}

void InstanceServer::OnNewConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        if (socket->canReadLine())
            OnReadyRead(socket);
    }
}

void InstanceServer::OnReadyRead(QLocalSocket* socket)
{
    if (!socket->canReadLine())
        return;
    const QString request = QString::fromUtf8(socket->readLine()).chopped(1);
    socket->write((Answer(request) + QLatin1Char('\n')).toUtf8());
    socket->flush();
    socket->disconnectFromServer();
}

QString InstanceServer::Answer(const QString& request)
{
    if (request == QLatin1String(kTitleRequest))
        return m_title ? m_title() : QString();
    // The asking process is waiting for the answer; what the request does (a question to save
    // changes, for one) comes after it.
    if (request == QLatin1String(kRaiseRequest)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_raise)
                    m_raise();
            },
            Qt::QueuedConnection);
        return QString::fromLatin1(kDone);
    }
    const QString openPrefix = QLatin1String(kOpenRequest) + QLatin1Char('\t');
    if (request.startsWith(openPrefix)) {
        const QString path = request.mid(openPrefix.size());
        QMetaObject::invokeMethod(
            this,
            [this, path] {
                if (m_raise)
                    m_raise();
                if (m_open)
                    m_open(path);
            },
            Qt::QueuedConnection);
        return QString::fromLatin1(kDone);
    }
    return QString();
}

std::optional<QString> InstanceServer::Request(const QString& serverPath, const QString& request)
{
    const Exchange exchange = Ask(serverPath, request, kConnectTimeoutMs, kAnswerTimeoutMs);
    if (exchange.reply != Reply::Answered)
        return std::nullopt;
    return exchange.line;
}

QList<InstanceServer::Instance> InstanceServer::FindOthers(const QString& exceptPath)
{
    const QDir folder(Folder());
    const QStringList names = folder.entryList({Prefix() + QLatin1Char('*')}, QDir::System | QDir::Files);
    // Each socket is asked on a thread of its own, so that stopped instances cost the time of
    // one probe together rather than one each.
    std::vector<std::pair<QString, std::future<Exchange>>> probes;
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        if (!exceptPath.isEmpty() && QFileInfo(path) == QFileInfo(exceptPath))
            continue;
        probes.emplace_back(path, std::async(std::launch::async, Ask, path, QString::fromLatin1(kTitleRequest),
                                             kProbeTimeoutMs, kProbeTimeoutMs));
    }
    QList<Instance> found;
    for (auto& [path, probe] : probes) {
        const Exchange exchange = probe.get();
        if (exchange.reply == Reply::Gone)
            QFile::remove(path);
        else
            found.append({path, exchange.line, exchange.reply == Reply::Answered, ProcessIdOf(path)});
    }
    return found;
}

bool InstanceServer::BringToFront(const QString& serverPath)
{
    return Request(serverPath, QString::fromLatin1(kRaiseRequest)).value_or(QString()) == QLatin1String(kDone);
}

bool InstanceServer::OpenFile(const QString& serverPath, const QString& path)
{
    const QString request = QLatin1String(kOpenRequest) + QLatin1Char('\t') + path;
    return Request(serverPath, request).value_or(QString()) == QLatin1String(kDone);
}

} // namespace orlith
