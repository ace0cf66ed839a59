// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/continuous_recovery.h"

#include "core/document/orlith_doc.h"
#include "core/document/recovery_store.h"
#include "core/outline/visible_list.h"
#include "gui/app/main_frame.h"
#include "gui/text/text_view.h"

#include <QTextDocument>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orlith {

namespace {
constexpr int kCheckMs = 100;
// Kept once the user pauses this long, and at least this often while changes keep coming: the
// file is about two seconds behind at worst, a writer of a million items included.
constexpr qint64 kQuietMs = 500;
constexpr qint64 kLongestDelayMs = 1500;
} // namespace

ContinuousRecovery::ContinuousRecovery(CMainFrame& frame, RecoveryStore& store, QObject* parent)
    : QObject(parent), m_frame(frame), m_store(store), m_writer(store)
{
    m_timer.setInterval(kCheckMs);
    connect(&m_timer, &QTimer::timeout, this, &ContinuousRecovery::Check);
    m_timer.start();
}

ContinuousRecovery::~ContinuousRecovery() = default;

ContinuousRecovery::Snapshot ContinuousRecovery::Take() const
{
    COrlithDoc& document = m_frame.Document();
    Snapshot now;
    now.nChanges = document.ChangeCount();
    now.nRevision = document.Outline().GetVisibleList().Revision();
    now.nTextRevision = m_frame.TextView().document()->revision();
    now.pBoundItem = m_frame.TextView().BoundItem();
    now.bUnsavedWork = document.HasUnsavedWork();
    now.strPath = document.GetPathName();
    return now;
}

void ContinuousRecovery::Check()
{
    if (m_writer.IsWriting())
        if (const auto result = m_writer.Poll(); result && *result != 0)
            ReportFailure(*result);
    // A window being closed has let go of its outline: that is no work to keep.
    if (m_bPaused || !m_frame.isVisible())
        return;
    const Snapshot now = Take();
    if (!now.bUnsavedWork) {
        // Saved, or a new or opened document: nothing of this session is left to recover.
        if (!m_bHasKept || !(now == m_kept)) {
            m_writer.Cancel();
            m_remover.Remove(m_store.SetAsideOwn());
            m_kept = now;
            m_bHasKept = true;
        }
        m_sinceUnkept.invalidate();
        return;
    }
    if (!(now == m_seen)) {
        m_seen = now;
        m_sinceChange.start();
        if (!m_sinceUnkept.isValid())
            m_sinceUnkept.start();
    }
    if ((m_bHasKept && now == m_kept) || m_writer.IsWriting())
        return;
    if (m_sinceChange.elapsed() < kQuietMs && (!m_sinceUnkept.isValid() || m_sinceUnkept.elapsed() < kLongestDelayMs))
        return;
    const int error = m_frame.Document().KeepInRecoveryInBackground(m_writer);
    if (error == EAGAIN)
        return; // the rows are out, or a load or save runs: the next look tries again
    // A writer that cannot start is tried again at the next change, not at every look.
    m_kept = now;
    m_bHasKept = true;
    m_sinceUnkept.invalidate();
    if (error != 0)
        ReportFailure(error);
}

void ContinuousRecovery::ReportFailure(int error)
{
    // Said once for each kind of failure; the terminal or the session's log is the place.
    if (error == m_nReportedError)
        return;
    m_nReportedError = error;
    std::fprintf(stderr, "orlith: cannot keep the unsaved document in %s: %s\n", m_store.Folder().c_str(),
                 std::strerror(error));
}

} // namespace orlith
