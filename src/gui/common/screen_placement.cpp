// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace orlith {

// Converts between Qt's rectangles and the program's edge-based ScreenRect, and places windows by
// their outer frame. A caller takes the usable area from AvailableScreenRect and the decoration's
// thickness from FrameMarginsOf, then hands a frame and margins to SetFrameRect. Nothing is kept
// between calls.
ScreenRect ToScreenRect(const QRect& rect)
{
    // The far edges lie one past the last pixel: left 10, width 100 gives right 110, where
    // QRect::right() would say 109.
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect ToQRect(const ScreenRect& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

ScreenRect AvailableScreenRect(const QWidget* widget)
{
    const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? ToScreenRect(screen->availableGeometry()) : ScreenRect{};
}

QMargins FrameMarginsOf(const QWidget* window, const QWidget* like)
{
    for (const QWidget* shown : {window, like}) {
        if (shown != nullptr && shown->isVisible() && shown->windowHandle() != nullptr)
            return shown->windowHandle()->frameMargins();
    }
    // Not decorated yet: leave room for a title bar, so that it cannot end up off the screen.
    const QStyle* style = window != nullptr ? window->style() : nullptr;
    if (style == nullptr)
        return {};
    const int border = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, window);
    const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(border, titleBar + border, border, border);
}

void SetFrameRect(QWidget* window, const ScreenRect& frame, const QMargins& margins)
{
    // setGeometry places the client area without the frame, so the margins come off first: an 800
    // by 600 frame at 0,0 with margins 4, 30, 4, 4 gives 792 by 566 at 4,30.
    window->setGeometry(ToQRect(frame).marginsRemoved(margins));
}

} // namespace orlith
