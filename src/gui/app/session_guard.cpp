// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/session_guard.h"

#include "core/program_texts.h"
#include "core/util/fill_placeholder.h"
#include "gui/app/continuous_recovery.h"
#include "gui/app/main_frame.h"
#include "gui/app/termination_signals.h"
#include "gui/common/message_box.h"
#include "gui/common/out_of_memory.h"
#include "gui/common/program_text.h"

#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orlith {

namespace {
constexpr int kRetryMs = 20;
// About ten seconds of waiting for dialogs to close and rows to come back, then the end goes on.
constexpr int kMaxTries = 500;

QString RecoveryQuestion(const RecoveredDocument& document, bool olderThanItsFile)
{
    const std::string name = document.strOriginalPath.empty() ? Tr(texts::kUntitled) : document.strOriginalPath;
    return QString::fromStdString(
        FillPlaceholder(Tr(olderThanItsFile ? texts::kOlderRecoveryQuestion : texts::kRecoveryQuestion), name));
}
} // namespace

SessionGuard::SessionGuard(CMainFrame& frame, QObject* parent)
    : QObject(parent), m_frame(frame), m_store(RecoveryStore::DefaultFolder()),
      m_pKeeper(std::make_unique<ContinuousRecovery>(frame, m_store))
{
    m_quit = [] {
        QCoreApplication::exit(0);
        // Ended before the main event loop ran (during the start-up questions): it quits as it starts.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    };
}

SessionGuard::~SessionGuard()
{
    if (m_bKeepsOnFatalOutOfMemory)
        SetUnsavedWorkKeeper(nullptr);
}

void SessionGuard::KeepWorkOnFatalOutOfMemory()
{
    // Set while there is memory: the keeper holds only this pointer, so calling it allocates
    // nothing of its own; the rows are streamed to the file through a small buffer.
    SetUnsavedWorkKeeper([this] { KeepWorkNow(); });
    m_bKeepsOnFatalOutOfMemory = true;
}

int SessionGuard::KeepWorkNow() noexcept
{
    int error = ENOMEM;
    try {
        m_pKeeper->SetPaused(true);
        m_pKeeper->StopWriting();
        error = m_frame.Document().KeepInRecovery(m_store);
    } catch (...) {
        // Not even the little the write needs: the end goes on, the previous own file as it was.
    }
    if (error != 0) // the folder's name is at hand; the file's would need memory
        std::fprintf(stderr, "orlith: cannot keep the unsaved document in %s: %s\n", m_store.Folder().c_str(),
                     std::strerror(error));
    return error;
}

void SessionGuard::CatchEndOfSession()
{
    if (!m_pSignals) {
        m_pSignals = std::make_unique<TerminationSignals>();
        connect(m_pSignals.get(), &TerminationSignals::Received, this, [this](int) { EndSession(); });
    }
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, &SessionGuard::OnCommitDataRequest,
                Qt::DirectConnection);
        connect(gui, &QGuiApplication::saveStateRequest, this, &SessionGuard::OnSaveStateRequest, Qt::DirectConnection);
    }
}

bool SessionGuard::OfferRecovery()
{
    // Nothing is kept or removed while the own file changes hands.
    m_pKeeper->SetPaused(true);
    bool recovered = false;
    for (const std::string& orphan : m_store.Orphans()) {
        if (m_bEnding)
            break;
        // A file that cannot be read is not offered; it stays where it is.
        auto kept = RecoveryStore::Read(orphan);
        if (!kept)
            continue;
        const bool older = IsOlderThanItsFile(*kept);
        const QStringList buttons{ProgramText(texts::kRecoverButton), ProgramText(texts::kDiscardButton)};
        const int answer = MessageBox::AskChoice(&m_frame, RecoveryQuestion(*kept, older), buttons, 0, -1,
                                                 texts::kRecoveryHelp);
        if (answer == 1) {
            RecoveryStore::Discard(orphan);
            continue;
        }
        if (answer != 0 || m_bEnding)
            continue;
        // A document recovered before this one is saved or given up first, as for any other
        // file; cancelled, this one stays for the next start.
        if (!m_frame.Document().SaveModified())
            continue;
        // Taken as this session's own file: it stays until the work is saved and the session
        // ends normally, so a crash now does not lose it. Another instance may have been faster.
        m_pKeeper->StopWriting();
        if (!m_store.Claim(orphan))
            continue;
        if (older) {
            // Saving the older changes must ask for a name rather than replace the newer file.
            kept->strOriginalPath.clear();
            kept->diskStamp.reset();
        }
        recovered = m_frame.Document().OpenRecovered(*kept) || recovered;
    }
    if (!m_bEnding)
        m_pKeeper->SetPaused(false);
    return recovered;
}

void SessionGuard::OnNormalExit()
{
    if (m_bEnding)
        return;
    m_pKeeper->SetPaused(true);
    m_pKeeper->StopWriting();
    m_store.RemoveOwn();
    m_pKeeper->FinishRemoving();
}

void SessionGuard::EndSession()
{
    if (m_bEnding)
        return;
    m_bEnding = true;
    // From here on only the end writes the own file, with the work as it is then.
    m_pKeeper->SetPaused(true);
    m_pKeeper->StopWriting();
    m_nTries = 0;
    TryToEnd();
}

void SessionGuard::TryToEnd()
{
    ++m_nTries;
    // Open dialogs are answered as Cancel would answer them; the command that asked then
    // finishes as cancelled (a delete puts its rows back), and the end goes on after it.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && m_nTries < kMaxTries) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(kRetryMs, this, &SessionGuard::TryToEnd);
        return;
    }
    const int error = m_frame.Document().KeepInRecovery(m_store);
    if (error == EAGAIN && m_nTries < kMaxTries) {
        QTimer::singleShot(kRetryMs, this, &SessionGuard::TryToEnd);
        return;
    }
    if (error != 0) {
        // Nobody may be at the screen to read a message box; the terminal or the session's
        // log is the only place left to say so.
        std::fprintf(stderr, "orlith: cannot keep the unsaved document in %s: %s\n", m_store.OwnFile().c_str(),
                     std::strerror(error));
    }
    m_frame.CloseWithoutAsking();
    if (m_quit)
        m_quit();
}

void SessionGuard::OnCommitDataRequest(QSessionManager&)
{
    // The work is on disk before the session manager goes on; the quit follows from the event loop.
    m_pKeeper->StopWriting();
    m_frame.Document().KeepInRecovery(m_store);
    QTimer::singleShot(0, this, &SessionGuard::EndSession);
}

void SessionGuard::OnSaveStateRequest(QSessionManager&)
{
    m_pKeeper->StopWriting();
    m_frame.Document().KeepInRecovery(m_store);
}

} // namespace orlith
