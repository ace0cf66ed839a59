// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/background_recovery.h"
#include "core/document/background_removal.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <string>

namespace orlith {

class CMainFrame;
class RecoveryStore;

/// Keeps the unsaved work in this process's recovery file all the time, not only when the
/// program is ended from outside: about half a second after the last change (an outline edit,
/// or typing in the text pane that its item does not hold yet), and at least every second and a
/// half while changes keep coming, a background writer (BackgroundRecovery) puts the document
/// as it is into the file, so that a kill -9, a crash or a power cut loses at most that. Once
/// there is no unsaved work (saved, New, Open), the file goes: it leaves its name at once and
/// its blocks are freed off the window's thread (BackgroundRemoval), which takes a while for a
/// large outline.
///
/// Nothing is stored into the items and the document does not change: the pending text only
/// goes into the writer's copy of its item.
class ContinuousRecovery : public QObject {
    Q_OBJECT
public:
    ContinuousRecovery(CMainFrame& frame, RecoveryStore& store, QObject* parent = nullptr);
    ~ContinuousRecovery() override;

    /// While paused (the kept documents of ended sessions are being offered, or the session
    /// ends) nothing is written or removed.
    void SetPaused(bool paused) { m_bPaused = paused; }
    /// Ends a running writer, so that the own file can be written, replaced or removed here.
    void StopWriting() { m_writer.Cancel(); }
    /// Waits until the files that went are deleted (at exit).
    void FinishRemoving() { m_remover.Finish(); }
    /// Looks at the document once: what the timer does.
    void Check();
    /// Whether a writer is running (for tests).
    bool IsWriting() const { return m_writer.IsWriting(); }

private:
    /// What the document looked like: when it differs, there is something new to keep.
    struct Snapshot {
        std::uint64_t nChanges = 0;
        std::uint64_t nRevision = 0;
        int nTextRevision = 0;
        const void* pBoundItem = nullptr;
        bool bUnsavedWork = false;
        std::string strPath;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const;
    void ReportFailure(int error);

    CMainFrame& m_frame;
    RecoveryStore& m_store;
    BackgroundRemoval m_remover;
    BackgroundRecovery m_writer;
    QTimer m_timer;
    QElapsedTimer m_sinceChange;
    QElapsedTimer m_sinceUnkept;
    Snapshot m_kept;
    Snapshot m_seen;
    bool m_bHasKept = false;
    bool m_bPaused = false;
    int m_nReportedError = 0;
};

} // namespace orlith
