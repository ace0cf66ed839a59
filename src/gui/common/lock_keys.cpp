// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/lock_keys.h"

#include <QDir>
#include <QFile>

namespace orlith {

namespace {

// Reads lock keys from the kernel's LED directories: a key is on when any LED with its suffix has
// a brightness above 0, so one keyboard of several is enough.
bool AnyLedOn(const QString& suffix)
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList names = leds.entryList({QStringLiteral("*::") + suffix}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        QFile brightness(leds.filePath(name + QStringLiteral("/brightness")));
        // A file that cannot be opened or holds no number counts as off.
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

} // namespace

LockKeyState ReadLockKeys()
{
    return {AnyLedOn(QStringLiteral("capslock")), AnyLedOn(QStringLiteral("numlock"))};
}

} // namespace orlith
