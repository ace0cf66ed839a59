// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/util/end_request.h"

#include <atomic>

namespace orlith {

namespace {
// Lock-free, so a signal handler may set it (checked below).
std::atomic<bool> g_bEndRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
} // namespace

void RequestEnd() noexcept
{
    g_bEndRequested.store(true, std::memory_order_relaxed);
}

bool IsEndRequested() noexcept
{
    return g_bEndRequested.load(std::memory_order_relaxed);
}

void ClearEndRequest() noexcept
{
    g_bEndRequested.store(false, std::memory_order_relaxed);
}

} // namespace orlith
