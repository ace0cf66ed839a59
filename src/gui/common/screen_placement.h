// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/window_placement.h"

#include <QMargins>
#include <QRect>

class QWidget;

namespace orlith {

ScreenRect ToScreenRect(const QRect& rect);
QRect ToQRect(const ScreenRect& rect);

/// The part of the screen `widget` is on that windows may use (without the desktop's panels);
/// the primary screen's for a widget not on any. Empty when there is no screen at all.
ScreenRect AvailableScreenRect(const QWidget* widget);

/// What the window system adds around `window`'s client area: the window's own margins once it
/// is shown, else those of the shown window `like` (decorated the same way), else an estimate
/// from the style (a title bar above, a thin frame around).
QMargins FrameMarginsOf(const QWidget* window, const QWidget* like = nullptr);

/// Places `window` so that its frame, title bar included, covers `frame`.
void SetFrameRect(QWidget* window, const ScreenRect& frame, const QMargins& margins);

} // namespace orlith
