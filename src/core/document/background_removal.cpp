// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/background_removal.h"

#include <utility>

#include <unistd.h>

namespace orlith {

// Passes paths through a queue to one worker thread, which unlinks them in the order given. The
// mutex guards the queue and the finishing flag, but not the thread handle.
BackgroundRemoval::~BackgroundRemoval()
{
    Finish();
}

void BackgroundRemoval::Remove(std::string path)
{
    if (path.empty())
        return;
    const std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(path));
    // Left set by an earlier Finish, the flag would let a new worker quit once its queue ran
    // empty.
    m_bFinishing = false;
    // Started on first use, and again after a Finish.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { Run(); });
    m_wake.notify_one();
}

void BackgroundRemoval::Finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bFinishing = true;
        m_wake.notify_one();
    }
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundRemoval::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_bFinishing || !m_pending.empty(); });
        // Tests the queue, not the flag, so paths still waiting are deleted first.
        if (m_pending.empty())
            return; // finishing, with nothing left
        const std::string path = std::move(m_pending.front());
        m_pending.pop_front();
        // Unlocked during the slow unlink, so Remove never waits for it.
        lock.unlock();
        ::unlink(path.c_str());
        lock.lock();
    }
}

} // namespace orlith
