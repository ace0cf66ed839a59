// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orlith {

/// Starts every thread the painter will ever use, now, while there is memory for them.
///
/// Qt's raster painter splits a large fill over the global thread pool and waits for the parts.
/// A pool thread that cannot be created (no address space left for its stack, as when memory
/// runs out during an open) leaves its part unrun and the painter waiting for good. So the pool
/// is given `count` threads here that never expire, and no more: later fills reuse them, and
/// painting never needs a new thread. Returns how many started.
int StartPaintingThreads(int count);

} // namespace orlith
