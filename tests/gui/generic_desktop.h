// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace orlith {

/// A desktop of its own for the length of a test: private XDG configuration and data folders
/// (empty until a handler is registered) and none of the variables by which the desktop
/// scripts (`xdg-open`, `xdg-email`, `xdg-mime`) recognise a desktop, so that they take their
/// generic way: the default of a mimeapps.list, else a desktop entry declaring the type, started
/// with the URL. Everything is put back as it was afterwards.
class GenericDesktop {
public:
    GenericDesktop()
    {
        EXPECT_TRUE(m_root.isValid());
        Set("XDG_CONFIG_HOME", Path("config").toUtf8());
        Set("XDG_CONFIG_DIRS", Path("config-dirs").toUtf8());
        Set("XDG_DATA_HOME", Path("data").toUtf8());
        Set("XDG_DATA_DIRS", Path("data-dirs").toUtf8());
        for (const char* name : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG",
                                 "XDG_MENU_PREFIX", "MAILER", "BROWSER", "DESKTOP", "WAYLAND_DISPLAY"})
            Set(name, QByteArray());
        // The scripts ask a session bus whether a GNOME session runs: there is none to ask.
        Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + Path("no-bus").toUtf8());
        // They open URLs only with a display; none is drawn on.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            Set("DISPLAY", ":0");
        // The scripts need the system's tools.
        Set("PATH", qgetenv("PATH") + ":/usr/bin:/bin");
    }
    ~GenericDesktop()
    {
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first);
            else
                qputenv(it->first, it->second);
        }
    }
    GenericDesktop(const GenericDesktop&) = delete;
    GenericDesktop& operator=(const GenericDesktop&) = delete;

    QString Path(const char* name) const { return m_root.filePath(QString::fromUtf8(name)); }

    /// A stand-in program for `mimeType` ("x-scheme-handler/tel"): a desktop entry `name`.desktop
    /// in the private data folder whose program writes its first argument and the number of
    /// its arguments, as "argument|count", to Recorded(name). With `asDefault` a mimeapps.list in
    /// the private configuration folder names it as the default.
    enum class Default { Named, NotNamed };
    void RegisterStandIn(const char* name, const char* mimeType, Default asDefault)
    {
        ASSERT_TRUE(QDir().mkpath(Path("data/applications")));
        ASSERT_TRUE(QDir().mkpath(Path("bin")));
        const QString script = Path("bin") + QLatin1Char('/') + QString::fromUtf8(name);
        const QString recorded = Recorded(name);
        WriteFile(script, "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '" + recorded.toUtf8() + ".part' && mv '" +
                              recorded.toUtf8() + ".part' '" + recorded.toUtf8() + "'\n");
        ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        WriteFile(Path("data/applications") + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".desktop"),
                  "[Desktop Entry]\nType=Application\nName=Stand-in\nExec=" + script.toUtf8() +
                      " %u\nMimeType=" + QByteArray(mimeType) + ";\n");
        if (asDefault == Default::Named) {
            ASSERT_TRUE(QDir().mkpath(Path("config")));
            WriteFile(Path("config/mimeapps.list"),
                      "[Default Applications]\n" + QByteArray(mimeType) + "=" + QByteArray(name) + ".desktop\n");
        }
    }
    /// The file a stand-in writes what it was given to.
    QString Recorded(const char* name) const { return Path(name) + QStringLiteral(".txt"); }
    /// What the stand-in was given, empty until it ran.
    QByteArray RecordedBy(const char* name) const
    {
        QFile file(Recorded(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    void Set(const char* name, const QByteArray& value)
    {
        m_saved.append({name, qgetenv(name)});
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }

    QTemporaryDir m_root;
    QList<std::pair<const char*, QByteArray>> m_saved;
};

} // namespace orlith
