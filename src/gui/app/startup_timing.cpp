// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/startup_timing.h"

#include "core/commands/command_ids.h"
#include "core/document/orlith_doc.h"
#include "core/outline/visible_list.h"
#include "gui/app/main_frame.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <unistd.h>

namespace orlith {

namespace {

long long RealTimeNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// The resident set now, in bytes, or -1.
long long ResidentBytes()
{
    long long pages = 0;
    long long resident = -1;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // Both fields count pages and the second is the resident set: 1000 pages of 4096 bytes
        // come out as 4096000.
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
            resident = -1;
        std::fclose(statm);
    }
    return resident < 0 ? -1 : resident * ::sysconf(_SC_PAGESIZE);
}

} // namespace

StartupTiming::StartupTiming(CMainFrame& frame) : QObject(&frame), m_frame(frame)
{
}

void StartupTiming::InstallIfRequested(CMainFrame& frame)
{
    if (!std::getenv("ORLITH_TIME_FIRST_ROWS"))
        return;
    if (COutlineListBox* list = frame.OutlineView().GetOutlineListBox())
        list->viewport()->installEventFilter(new StartupTiming(frame));
}

bool StartupTiming::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_bDone && event->type() == QEvent::Paint && m_frame.OutlineView().GetVisibleList().GetCount() > 0) {
        m_bDone = true;
        std::fprintf(stderr, "rows-painted %lld\n", RealTimeNs());
        // Queued, so the paint in hand completes first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The open is over by now (the first paint can come while it ends).
                std::fprintf(stderr, "resident-bytes %lld\n", ResidentBytes());
                if (std::getenv("ORLITH_TIME_SAVE"))
                    EditAndSave();
                else
                    Exit();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void StartupTiming::EditAndSave()
{
    // A letter typed into the text pane, as a user makes the document modified.
    CTextView& text = m_frame.TextView();
    text.setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&text, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&text, &release);
    if (!m_frame.isWindowModified()) {
        std::fprintf(stderr, "typing did not modify the document\n");
        Exit();
        return;
    }
    std::fprintf(stderr, "save-start %lld\n", RealTimeNs());
    m_frame.PostCommand(ID_FILE_SAVE);
    // The save is done once the file is written and the caption's mark has gone.
    auto* poll = new QTimer(this);
    poll->setInterval(1);
    connect(poll, &QTimer::timeout, this, [this, poll] {
        if (m_frame.Document().IsSaving() || m_frame.isWindowModified())
            return;
        poll->stop();
        std::fprintf(stderr, "saved %lld\n", RealTimeNs());
        Exit();
    });
    poll->start();
}

void StartupTiming::Exit()
{
    std::fprintf(stderr, "exit %lld\n", RealTimeNs());
    m_frame.PostCommand(ID_APP_EXIT);
}

} // namespace orlith
