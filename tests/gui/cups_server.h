// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A print server of a test's own: the system's cupsd, started in a temporary folder with its own
// configuration, listening only on a socket in that folder, with cups-pdf queues. The test
// process and the programs it starts talk to it alone (CUPS_SERVER).

#include <cups/cups.h>
#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <initializer_list>

namespace orlith {

class CupsServer {
public:
    /// What a test needs to run one: empty when everything is installed, else what is missing.
    static QString Missing()
    {
        QStringList missing;
        for (const QString& program : {QStringLiteral("cupsd"), QStringLiteral("lpadmin"), QStringLiteral("cupsreject"),
                                       QStringLiteral("cupsdisable")})
            if (Program(program).isEmpty())
                missing.append(program);
        for (const QString& file : {QString::fromLatin1(kBackend), QString::fromLatin1(kPpd)})
            if (!QFileInfo::exists(file))
                missing.append(file);
        return missing.join(QLatin1Char(' '));
    }

    /// Starts cupsd; `maxJobs` above 0 limits the jobs it keeps at once. Check Started().
    explicit CupsServer(int maxJobs = 0)
    {
        if (!m_dir.isValid() || !Missing().isEmpty())
            return;
        // The filters run as another user, who must reach the spool inside the folder.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ExeGroup | QFileDevice::ExeOther);
        for (const char* folder : {"spool", "cache", "state", "log", "tmp"})
            QDir(m_dir.path()).mkpath(QString::fromLatin1(folder));
        // Where the filters write their own files, as the system's /var/spool/cups/tmp.
        chmod(m_dir.filePath(QStringLiteral("tmp")).toLocal8Bit().constData(), 01777);
        WriteFile(QStringLiteral("cupsd.conf"),
                  QStringLiteral("Listen %1\nBrowsing No\nWebInterface No\nLogLevel warn\nMaxJobs %2\n"
                                 "DefaultPolicy default\n<Policy default>\n<Limit All>\nOrder deny,allow\n"
                                 "</Limit>\n</Policy>\n")
                      .arg(Socket())
                      .arg(maxJobs));
        WriteFile(QStringLiteral("cups-files.conf"),
                  QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                 "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                 "PageLog %1/log/page_log\n")
                      .arg(m_dir.path()));
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(Program(QStringLiteral("cupsd")),
                      {QStringLiteral("-f"), QStringLiteral("-c"), m_dir.filePath(QStringLiteral("cupsd.conf")),
                       QStringLiteral("-s"), m_dir.filePath(QStringLiteral("cups-files.conf"))});
        if (!m_cupsd.waitForStarted(10000))
            return;
        // This process's CUPS calls (Qt's printing among them) go to this server from now on.
        qputenv("CUPS_SERVER", Socket().toLocal8Bit());
        cupsSetServer(Socket().toLocal8Bit().constData());
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired() && m_cupsd.state() == QProcess::Running) {
            if (QFileInfo::exists(Socket()) && Run(QStringLiteral("lpstat"), {QStringLiteral("-r")}))
                return;
            QThread::msleep(20);
        }
    }

    ~CupsServer()
    {
        cupsSetServer(nullptr);
        qunsetenv("CUPS_SERVER");
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000))
            m_cupsd.kill();
        m_cupsd.waitForFinished(10000);
    }

    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    bool Started() const { return m_cupsd.state() == QProcess::Running && QFileInfo::exists(Socket()); }
    QString Socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    /// What cupsd wrote to its error log and its output, for a failing test's message.
    QString Log()
    {
        QFile log(m_dir.filePath(QStringLiteral("log/error_log")));
        const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
        return logged + QString::fromLocal8Bit(m_cupsd.readAll());
    }

    /// Adds an enabled, accepting cups-pdf queue with `paper` as its default page size.
    bool AddQueue(const QString& name, const QString& paper = QStringLiteral("A4"))
    {
        return Run(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), QString::fromLatin1(kPpd), QStringLiteral("-o"),
                    QStringLiteral("PageSize=") + paper});
    }
    bool SetDefault(const QString& name) { return Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name}); }
    /// The queue refuses new jobs for `reason`, as `cupsreject` makes it.
    bool Reject(const QString& name, const QString& reason)
    {
        return Run(QStringLiteral("cupsreject"), {QStringLiteral("-r"), reason, name});
    }
    /// The queue keeps the jobs it takes without printing them.
    bool Stop(const QString& name) { return Run(QStringLiteral("cupsdisable"), {name}); }

    /// The names of the jobs the queue holds or held, oldest first.
    QStringList JobNames(const QString& queue)
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toLocal8Bit().constData(), 0,
                                       CUPS_WHICHJOBS_ALL);
        QStringList names;
        for (int i = 0; i < count; ++i)
            names.prepend(QString::fromUtf8(jobs[i].title));
        cupsFreeJobs(count, jobs);
        return names;
    }

    /// The environment of a program that should print through this server.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CUPS_SERVER"), Socket());
        return environment;
    }

private:
    static constexpr const char* kBackend = "/usr/lib/cups/backend/cups-pdf";
    static constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

    static QString Program(const QString& name)
    {
        return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                     QStringLiteral("/sbin"), QStringLiteral("/bin")});
    }

    void WriteFile(const QString& name, const QString& text)
    {
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    bool Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(Program(program), arguments);
        const bool finished = process.waitForFinished(30000);
        m_strLastOutput = QString::fromLocal8Bit(process.readAll());
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_strLastOutput;
};

} // namespace orlith
