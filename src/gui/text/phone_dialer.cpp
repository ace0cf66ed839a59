// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/text/phone_dialer.h"

#include "core/text/phone_handoff.h"
#include "gui/text/url_opener.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace orlith {

namespace {

// A mimeapps.list or desktop entry larger than this is not one.
constexpr qint64 kMaxDesktopFileBytes = 1 << 20;

// An unset variable, an empty one and one with only relative folders all give the fallback, so the
// result is never empty.
QStringList FoldersFrom(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    QStringList folders;
    for (const QString& folder : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            folders.append(folder);
    }
    if (folders.isEmpty())
        folders.append(fallback.split(QLatin1Char(':')));
    return folders;
}

std::optional<std::string> ReadSmallFile(const QString& path)
{
    const QFileInfo info(path);
    // The size is checked before opening, so an oversized file is skipped rather than cut off.
    if (!info.isFile() || info.size() > kMaxDesktopFileBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(kMaxDesktopFileBytes).toStdString();
}

/// Whether a desktop entry in one of `applications` (or a folder below, as vendors install them)
/// declares that it opens telephone links.
bool AnyEntryDeclaresTel(const QStringList& applications)
{
    for (const QString& folder : applications) {
        QDirIterator entries(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const std::optional<std::string> text = ReadSmallFile(entries.next());
            if (text && DeclaresMimeType(*text, kTelSchemeMimeType))
                return true;
        }
    }
    return false;
}

/// Starts the first default of `lists` that is installed in one of `applications` with `url`;
/// whether it started, none when no list names an installed default.
std::optional<bool> StartDefaultHandler(const QStringList& lists, const QStringList& applications,
                                        const std::string& url)
{
    for (const QString& list : lists) {
        const std::optional<std::string> listText = ReadSmallFile(list);
        if (!listText)
            continue;
        for (const std::string& entry : DefaultDesktopEntries(*listText, kTelSchemeMimeType)) {
            if (entry.find('/') != std::string::npos)
                continue;
            for (const QString& folder : applications) {
                const std::optional<std::string> entryText = ReadSmallFile(folder + QLatin1Char('/') +
                                                                           QString::fromStdString(entry));
                if (!entryText)
                    continue;
                const std::optional<std::vector<std::string>> command = DesktopEntryCommand(*entryText, url);
                if (!command)
                    continue;
                QStringList arguments;
                for (std::size_t n = 1; n < command->size(); ++n)
                    arguments.append(QString::fromStdString((*command)[n]));
                return QProcess::startDetached(QString::fromStdString(command->front()), arguments);
            }
        }
    }
    return std::nullopt;
}

} // namespace

bool DialWithDesktopHandler(const std::string& number, IUrlOpener& opener)
{
    const QString home = QDir::homePath();
    const QStringList configHome = FoldersFrom("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    const QStringList configDirs = FoldersFrom("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    const QStringList dataHome = FoldersFrom("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    const QStringList dataDirs = FoldersFrom("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));

    // The order in which the desktop's MIME database looks for a default application: in each
    // folder the current desktop's own list before the common one.
    QStringList names;
    for (const QString& desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!desktop.contains(QLatin1Char('/')))
            names.append(desktop.toLower() + QStringLiteral("-mimeapps.list"));
    }
    names.append(QStringLiteral("mimeapps.list"));
    QStringList applications;
    for (const QString& folder : dataHome + dataDirs)
        applications.append(folder + QStringLiteral("/applications"));
    QStringList lists;
    for (const QString& folder : configHome + configDirs + applications) {
        for (const QString& name : names)
            lists.append(folder + QLatin1Char('/') + name);
    }

    const std::string url = TelUrl(number);
    if (const std::optional<bool> started = StartDefaultHandler(lists, applications, url))
        return *started;
    // No default that exists: a handler installed but never chosen is for the desktop to pick.
    if (!AnyEntryDeclaresTel(applications))
        return false;
    return opener.OpenUrl(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode));
}

} // namespace orlith
