// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orlith {

/// Tells the desktop, for the current user, that .orl files are Orlith documents and that this
/// program opens them: a shared-mime-info type, a desktop entry and the icon under the user's data
/// folder. A system-wide installation ships the same files; this covers a program that was only
/// built or unpacked.
class DesktopRegistration {
public:
    /// The desktop entry's file name: the application's id, as the AppStream data names it.
    static QString DesktopFileName();
    /// The type the document files have.
    static QString MimeTypeName();

    /// Starts a helper program without waiting for it; the default starts it detached when it is
    /// on the PATH and does nothing otherwise.
    using ToolLauncher = std::function<void(const QString& program, const QStringList& arguments)>;
    static void LaunchDetachedIfPresent(const QString& program, const QStringList& arguments);

    struct Result {
        bool bWroteMimeType = false;
        bool bWroteDesktopEntry = false;
        bool bWroteIcon = false;
        /// A file could not be written (the others are still tried).
        bool bFailed = false;

        bool WroteAnything() const { return bWroteMimeType || bWroteDesktopEntry || bWroteIcon; }
    };

    /// Writes each of the three files under `dataHome` (the user's XDG data folder) only when it is
    /// missing or differs from what it should be, then refreshes the desktop's caches through
    /// `launch` when anything was written. The desktop entry starts `programPath`.
    static Result RegisterForUser(const QString& dataHome, const QString& programPath, const ToolLauncher& launch);

    /// What start-up calls: registers for the current user when the system does not know the
    /// document type yet. Never blocks and never fails the start.
    static void RegisterIfUnknown(const ToolLauncher& launch = &DesktopRegistration::LaunchDetachedIfPresent);

    /// The desktop entry's text for a program at `programPath`.
    static QString DesktopEntryText(const QString& programPath);
    static QByteArray MimeTypeText();
};

} // namespace orlith
