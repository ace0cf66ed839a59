// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace orlith {

/// The program-wide overwrite flag: false at start, flipped by the Insert key in the text pane,
/// shown by the status bar's "OVR" indicator. Read it freely; change it only through
/// OverwriteMode::Toggle so that whoever shows it hears of the change.
extern bool g_bOverwrite;

/// Announces changes of g_bOverwrite.
class OverwriteMode : public QObject {
    Q_OBJECT

public:
    /// The one notifier of the process.
    static OverwriteMode& Instance();

    /// Flips g_bOverwrite and emits Changed with the new value.
    static void Toggle();

signals:
    void Changed(bool bOverwrite);

private:
    OverwriteMode() = default;
};

} // namespace orlith
