// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orlith {

/// Closes the program the frame benchmarks opened and removes its files; call it before the
/// application object goes.
void EndFrameBenchmarks();

} // namespace orlith
