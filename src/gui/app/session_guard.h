// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/recovery_store.h"

#include <QObject>

#include <functional>
#include <memory>

class QSessionManager;

namespace orlith {

class CMainFrame;
class ContinuousRecovery;
class TerminationSignals;

/// Keeps unsaved work when the program is ended from outside: on SIGTERM, SIGHUP or SIGINT,
/// and when the desktop session ends, the document with unsaved changes goes into this
/// process's recovery file (never over the document itself) and the program quits as a normal
/// exit would, without asking. At the next start the kept documents are offered back.
///
/// The rules (where the files live, which are orphans, what a file holds) are RecoveryStore's
/// and COrlithDoc's; this class wires the signals and asks the questions.
class SessionGuard : public QObject {
    Q_OBJECT
public:
    explicit SessionGuard(CMainFrame& frame, QObject* parent = nullptr);
    ~SessionGuard() override;

    /// From now on the three signals and the session manager end the session this way.
    void CatchEndOfSession();
    /// Offers each document kept by a session that was ended, one after the other, newest
    /// first: Recover opens it (modified, under its original name; as a new untitled document
    /// when its file was written after it was kept), after the save-changes question for one
    /// recovered before it; Discard deletes it; a question closed without an answer (this
    /// session is ended meanwhile) leaves it, and every one not yet asked, for the next start.
    /// True when one was recovered.
    bool OfferRecovery();
    /// The program exits normally, having asked about unsaved changes: nothing is left to
    /// recover, unless the session was ended from outside.
    void OnNormalExit();

    /// From now on a program ending because memory ran out (TerminateOnFatalOutOfMemory) first
    /// keeps the unsaved document in this session's recovery file, as a signal would; the next
    /// start offers it back. Undone when the guard goes.
    void KeepWorkOnFatalOutOfMemory();
    /// What the fatal end runs: the document into the recovery file, with what memory is left.
    /// Returns 0 or the errno of the failure, which it also writes to the standard error.
    int KeepWorkNow() noexcept;

    /// Keeps the work and quits; what a signal or the end of the desktop session does.
    void EndSession();
    bool IsEnding() const { return m_bEnding; }
    /// What ends the program once the work is kept; by default the event loops are left.
    void SetQuitAction(std::function<void()> quit) { m_quit = std::move(quit); }
    RecoveryStore& Store() { return m_store; }
    /// What keeps the work in the recovery file while the session runs.
    ContinuousRecovery& Keeper() { return *m_pKeeper; }

private:
    void TryToEnd();
    void OnCommitDataRequest(QSessionManager& manager);
    void OnSaveStateRequest(QSessionManager& manager);

    CMainFrame& m_frame;
    RecoveryStore m_store;
    std::unique_ptr<ContinuousRecovery> m_pKeeper;
    std::unique_ptr<TerminationSignals> m_pSignals;
    std::function<void()> m_quit;
    bool m_bEnding = false;
    bool m_bKeepsOnFatalOutOfMemory = false;
    int m_nTries = 0;
};

} // namespace orlith
