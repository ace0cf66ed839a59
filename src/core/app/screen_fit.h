// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/window_placement.h"

namespace orlith {

/// `rect` moved, and made smaller only where it is larger than `available`, so that it lies
/// wholly inside `available` (the screen without its panels). A rectangle already inside stays
/// as it is; an empty `available` (no screen known) changes nothing.
ScreenRect FitIntoScreen(const ScreenRect& rect, const ScreenRect& available);

/// Where a window of `width` x `height` opens beside the window `owner`: to its right, top
/// edges level, when that fits on the screen; else to its left; else centred over it. The result
/// is then fitted into `available`, so that its title bar and every edge are on the screen even
/// when the owner is partly off it.
ScreenRect PlaceBesideOwner(const ScreenRect& owner, int width, int height, const ScreenRect& available);

} // namespace orlith
