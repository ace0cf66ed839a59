// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/desktop_registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one. It must run
// before a resource path is read, so each function that reads them calls it first.
static void InitDesktopResources()
{
    Q_INIT_RESOURCE(desktop);
    Q_INIT_RESOURCE(icons);
}

namespace orlith {

namespace {

// Gives an empty array when the resource cannot be opened.
QByteArray ReadResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Unchanged and Written are kept apart because only a written file calls for a database refresh.
enum class WriteOutcome { Unchanged, Written, Failed };

// Leaves a file that already holds the right bytes alone, so that a start with nothing to do
// touches nothing and refreshes no cache.
WriteOutcome WriteIfDifferent(const QString& path, const QByteArray& content)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return WriteOutcome::Unchanged;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return WriteOutcome::Failed;
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed write
    // leaves the earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return WriteOutcome::Failed;
    return WriteOutcome::Written;
}

// Earlier versions registered the entry as orlith.desktop; left beside the new name, the program
// would be listed twice. Only an entry that names our document type is taken for ours.
void RemoveOwnEarlierEntry(const QDir& home)
{
    const QString earlier = home.filePath(QStringLiteral("applications/orlith.desktop"));
    QFile file(earlier);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const bool bOurs = file.readAll().contains("\nMimeType=application/x-orlith-document;\n");
    file.close();
    if (bOurs)
        QFile::remove(earlier);
}

// A desktop entry's Exec value quotes a path with spaces or other reserved characters.
QString QuotedExec(const QString& programPath)
{
    static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // A literal percent sign would otherwise be read as a field code such as %f.
    QString path = programPath;
    // Done before the quoting check, since it applies to unquoted paths too: "/opt/a%b" becomes
    // "/opt/a%%b" and needs no quotes.
    path.replace(QLatin1Char('%'), QStringLiteral("%%"));
    bool bNeedsQuotes = false;
    for (QChar c : path)
        bNeedsQuotes = bNeedsQuotes || kReserved.contains(c);
    if (!bNeedsQuotes)
        return path;
    QString quoted = path;
    // Backslashes go first; later, this step would also double those added for quotes, backticks
    // and dollar signs. Together with the last pass, a "$" ends up as two backslashes and "$", and
    // a single backslash as four.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    quoted.replace(QLatin1Char('`'), QStringLiteral("\\`"));
    quoted.replace(QLatin1Char('$'), QStringLiteral("\\$"));
    // The desktop entry format itself escapes backslashes once more.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString DesktopRegistration::DesktopFileName()
{
    return QStringLiteral("com.tollenmark.Orlith.desktop");
}

QString DesktopRegistration::MimeTypeName()
{
    return QStringLiteral("application/x-orlith-document");
}

QByteArray DesktopRegistration::MimeTypeText()
{
    InitDesktopResources();
    return ReadResource(QStringLiteral(":/desktop/orlith-document.xml"));
}

QString DesktopRegistration::DesktopEntryText(const QString& programPath)
{
    InitDesktopResources();
    const QString shipped = QString::fromUtf8(ReadResource(QStringLiteral(":/desktop/") + DesktopFileName()));
    QStringList lines;
    for (const QString& line : shipped.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Exec=")))
            lines << QStringLiteral("Exec=") + QuotedExec(programPath) + QStringLiteral(" %f");
        else if (line.startsWith(QStringLiteral("TryExec=")))
            lines << QStringLiteral("TryExec=") + programPath;
        else
            lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

DesktopRegistration::Result DesktopRegistration::RegisterForUser(const QString& dataHome, const QString& programPath,
                                                                 const ToolLauncher& launch)
{
    InitDesktopResources();
    Result result;
    const QDir home(dataHome);
    const auto note = [&result](WriteOutcome outcome, bool& bWrote) {
        bWrote = outcome == WriteOutcome::Written;
        result.bFailed = result.bFailed || outcome == WriteOutcome::Failed;
    };
    note(WriteIfDifferent(home.filePath(QStringLiteral("mime/packages/orlith-document.xml")), MimeTypeText()),
         result.bWroteMimeType);
    RemoveOwnEarlierEntry(home);
    note(WriteIfDifferent(home.filePath(QStringLiteral("applications/") + DesktopFileName()),
                          DesktopEntryText(programPath).toUtf8()),
         result.bWroteDesktopEntry);
    note(WriteIfDifferent(home.filePath(QStringLiteral("icons/hicolor/scalable/apps/orlith.svg")),
                          ReadResource(QStringLiteral(":/icons/orlith.svg"))),
         result.bWroteIcon);

    if (launch && result.bWroteMimeType)
        launch(QStringLiteral("update-mime-database"), {home.filePath(QStringLiteral("mime"))});
    if (launch && result.bWroteDesktopEntry)
        launch(QStringLiteral("update-desktop-database"), {home.filePath(QStringLiteral("applications"))});
    return result;
}

// Starts the tool without waiting for it, and its outcome is not reported. A tool that is not on
// the search path is passed over.
void DesktopRegistration::LaunchDetachedIfPresent(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (!path.isEmpty())
        QProcess::startDetached(path, arguments);
}

void DesktopRegistration::RegisterIfUnknown(const ToolLauncher& launch)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        return;
    // Known without our own registration: an installation put it there. Our own registration is
    // refreshed at every start, so that it follows the program when it moves.
    const bool bOurs = QFileInfo::exists(QDir(dataHome).filePath(QStringLiteral("mime/packages/orlith-document.xml")));
    // Our own file is looked for first, because once it is registered the type would be known
    // through it and the refresh would never happen.
    if (!bOurs && QMimeDatabase().mimeTypeForName(MimeTypeName()).isValid())
        return;
    // After the program moves, its new path makes the desktop entry differ, so that file is
    // rewritten while the other two can stay untouched.
    RegisterForUser(dataHome, QCoreApplication::applicationFilePath(), launch);
}

} // namespace orlith
