// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/screen_fit.h"

#include <algorithm>

namespace orlith {

namespace {

// The start of a span of `length` inside [low, high), as near `start` as the span allows.
int FitSpan(int start, int length, int low, int high)
{
    // std::clamp needs its bounds in order, so a span longer than the room gets `low` as its upper
    // bound too and starts there. A start of 1900 with length 300 in [0, 1920) becomes 1620.
    return std::clamp(start, low, std::max(low, high - length));
}

} // namespace

ScreenRect FitIntoScreen(const ScreenRect& rect, const ScreenRect& available)
{
    if (available.IsEmpty())
        return rect;
    const int width = std::min(rect.right - rect.left, available.right - available.left);
    const int height = std::min(rect.bottom - rect.top, available.bottom - available.top);
    const int left = FitSpan(rect.left, width, available.left, available.right);
    const int top = FitSpan(rect.top, height, available.top, available.bottom);
    return {left, top, left + width, top + height};
}

ScreenRect PlaceBesideOwner(const ScreenRect& owner, int width, int height, const ScreenRect& available)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    int left = owner.right;
    int top = owner.top;
    // With no screen known the window stays on the right. With an owner from 1000 to 1600 on a
    // 1920-wide screen, a width of 400 would end at 2000, so it moves left to 600.
    if (!available.IsEmpty() && left + width > available.right) {
        left = owner.left - width;
        if (left < available.left) {
            left = owner.left + (owner.right - owner.left - width) / 2;
            top = owner.top + (owner.bottom - owner.top - height) / 2;
        }
    }
    return FitIntoScreen({left, top, left + width, top + height}, available);
}

} // namespace orlith
