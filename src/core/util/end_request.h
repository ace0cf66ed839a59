// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orlith {

/// Whether the program has been told to end (a termination signal). Long operations (reading
/// or writing a document, a search, a printout) look at it between their steps and give up
/// when it is set, so that the end, which keeps the unsaved work, comes within moments
/// whatever the program was doing. Setting it is safe in a signal handler.
void RequestEnd() noexcept;
bool IsEndRequested() noexcept;
/// Forgets the request (for tests, which go on after one).
void ClearEndRequest() noexcept;

} // namespace orlith
