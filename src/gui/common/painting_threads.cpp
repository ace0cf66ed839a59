// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/painting_threads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace orlith {

namespace {
constexpr int kStartWaitMs = 5000;
} // namespace

int StartPaintingThreads(int count)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(count);
    // Each task holds its thread until all have started, so that every one gets a thread of its
    // own; a thread that cannot be created never runs its task, so the wait is bounded.
    struct Gate {
        QSemaphore started;
        QSemaphore open;
    };
    const auto gate = std::make_shared<Gate>();
    for (int i = 0; i < count; ++i)
        pool->start([gate] {
            gate->started.release();
            gate->open.acquire();
        });
    const int started = gate->started.tryAcquire(count, kStartWaitMs) ? count : gate->started.available();
    gate->open.release(count);
    return started;
}

} // namespace orlith
