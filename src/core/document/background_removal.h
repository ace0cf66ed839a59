// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace orlith {

/// Deletes files on a thread of its own, one after the other: deleting a file of hundreds of
/// megabytes frees its blocks for a tenth of a second or more, which the window must not wait
/// for. Give it only names that nothing else uses any more (RecoveryStore::SetAsideOwn). Finish
/// and the destructor wait until every file given is deleted.
class BackgroundRemoval {
public:
    BackgroundRemoval() = default;
    ~BackgroundRemoval();
    BackgroundRemoval(const BackgroundRemoval&) = delete;
    BackgroundRemoval& operator=(const BackgroundRemoval&) = delete;

    /// Deletes `path` soon; an empty path is nothing to delete.
    void Remove(std::string path);
    /// Waits until every file given is deleted, and ends the thread.
    void Finish();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::string> m_pending;
    bool m_bFinishing = false;
    std::thread m_thread;
};

} // namespace orlith
