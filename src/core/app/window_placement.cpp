// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/window_placement.h"

#include "core/settings/settings.h"

#include <algorithm>

namespace orlith {

// Carries the main window's place from one run to the next. RestoredRect reads it back at
// creation, Remember keeps the latest state in memory, and Persist writes that state out. Persist
// has nothing to write until Remember has seen the window at least once while not minimized.
ScreenRect ScreenRect::Intersected(const ScreenRect& other) const
{
    ScreenRect result{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                      std::min(bottom, other.bottom)};
    // Rectangles that do not meet give crossed edges, such as left 200 and right 100. They are
    // turned into the one all-zero rectangle.
    if (result.IsEmpty())
        return {};
    return result;
}

std::optional<ScreenRect> WindowPlacement::RestoredRect(ISettingsStore& store, const ScreenRect& desktop)
{
    const Settings settings(store);
    if (!settings.SaveSizeAndPosition() || settings.Maximized())
        return std::nullopt;
    const ScreenRect stored{settings.WindowLeft(), settings.WindowTop(), settings.WindowRight(),
                            settings.WindowBottom()};
    const ScreenRect onDesktop = stored.Intersected(desktop);
    // A stored rectangle of all zeros equals its own empty intersection, so only the IsEmpty test
    // rejects it.
    if (onDesktop.IsEmpty() || onDesktop != stored)
        return std::nullopt;
    return stored;
}

void WindowPlacement::Remember(bool minimized, const ScreenRect& rect, std::optional<int> splitterPosition,
                               bool maximized)
{
    // Leaving early keeps the record from before the window was minimized.
    if (minimized)
        return;
    m_rect = rect;
    m_nSplitterPosition = splitterPosition.value_or(-1);
    m_bMaximized = maximized;
    m_bValid = true;
}

void WindowPlacement::Persist(ISettingsStore& store) const
{
    const SettingsWriteBatch batch(store);
    Settings settings(store);
    if (!m_bValid || !settings.SaveSizeAndPosition())
        return;
    settings.SetWindowLeft(m_rect.left);
    settings.SetWindowTop(m_rect.top);
    settings.SetWindowRight(m_rect.right);
    settings.SetWindowBottom(m_rect.bottom);
    settings.SetMaximized(m_bMaximized);
    settings.SetSplitterPosition(m_nSplitterPosition);
}

} // namespace orlith
