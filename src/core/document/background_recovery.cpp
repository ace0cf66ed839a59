// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/background_recovery.h"

#include "core/document/recovery_store.h"

#include <cerrno>
#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orlith {

namespace {

// The writer's exit status is its errno; statuses above this are not errno values.
constexpr int kMaxErrorStatus = 125;

[[noreturn]] void RunWriter(RecoveryStore& store, const ItemArray& rows, const std::string& originalPath,
                            const std::optional<DiskStamp>& stamp, const PendingText* pending) noexcept
{
    // The parent's handlers would tell the parent's event loop of a signal meant for this
    // process; a writer stopped from outside simply ends, and its temporary file is removed by
    // the parent or the next writer of that name.
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGPIPE})
        std::signal(signalNumber, SIG_DFL);
    // The session's sockets (its instance socket, the display's connection) and files are not
    // the writer's: held here, they would outlive a session killed meanwhile.
    ::close_range(3, ~0U, 0);
    // The user's work in the window comes first.
    ::setpriority(PRIO_PROCESS, 0, 10);
    int error = EIO;
    try {
        if (pending && pending->pItem)
            pending->pItem->SetText(pending->strText);
        error = store.Keep(rows, originalPath, stamp);
    } catch (...) {
        error = ENOMEM;
    }
    // Only this process's copy of the program ends: no destructor or exit handler of the
    // parent's objects runs here.
    ::_exit(error <= 0 ? 0 : (error > kMaxErrorStatus ? EIO : error));
}

} // namespace

BackgroundRecovery::BackgroundRecovery(RecoveryStore& store) : m_store(store)
{
}

BackgroundRecovery::~BackgroundRecovery()
{
    Cancel();
}

int BackgroundRecovery::Start(const ItemArray& rows, const std::string& originalPath,
                              const std::optional<DiskStamp>& stamp, const PendingText* pending)
{
    if (IsWriting())
        return EBUSY;
    const pid_t child = ::fork();
    if (child < 0)
        return errno;
    if (child == 0)
        RunWriter(m_store, rows, originalPath, stamp, pending);
    m_nWriter = child;
    return 0;
}

std::optional<int> BackgroundRecovery::Poll()
{
    return Collect(WNOHANG);
}

std::optional<int> BackgroundRecovery::Wait()
{
    return Collect(0);
}

std::optional<int> BackgroundRecovery::Collect(int options)
{
    if (!IsWriting())
        return std::nullopt;
    int status = 0;
    pid_t ended = 0;
    do {
        ended = ::waitpid(static_cast<pid_t>(m_nWriter), &status, options);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0)
        return std::nullopt;
    const long writer = m_nWriter;
    m_nWriter = 0;
    // Nothing of a writer that did not finish may stay behind.
    m_store.RemoveTemporaryFilesOf(writer);
    if (ended < 0)
        return ECHILD;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return EINTR;
}

void BackgroundRecovery::Cancel()
{
    if (!IsWriting())
        return;
    ::kill(static_cast<pid_t>(m_nWriter), SIGKILL);
    Wait();
}

} // namespace orlith
