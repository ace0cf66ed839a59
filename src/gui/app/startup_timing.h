// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace orlith {

class CMainFrame;

/// A measuring aid for scripts/bench-whole-process.sh: with ORLITH_TIME_FIRST_ROWS set in the
/// environment, the first paint of the outline pane that shows rows writes "rows-painted NS" to
/// standard error (CLOCK_REALTIME in nanoseconds), then, from the event loop, "resident-bytes N"
/// and "exit NS" as it sends File > Exit. The script takes the process's start and end around
/// them. With ORLITH_TIME_SAVE set too, it types a letter into the text pane first, then writes
/// "save-start NS", gives File > Save and writes "saved NS" once the save is over and the
/// caption's modified mark has gone. Without the variables nothing happens.
class StartupTiming : public QObject {
    Q_OBJECT
public:
    /// Watches the frame's outline pane when the variable is set.
    static void InstallIfRequested(CMainFrame& frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit StartupTiming(CMainFrame& frame);
    void EditAndSave();
    void Exit();

    CMainFrame& m_frame;
    bool m_bDone = false;
};

} // namespace orlith
