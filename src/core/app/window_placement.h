// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace orlith {

class ISettingsStore;

/// A rectangle in screen coordinates; right and bottom lie just outside it.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    ScreenRect Intersected(const ScreenRect& other) const;
    bool operator==(const ScreenRect&) const = default;
};

/// The main window's placement memory: the last rectangle it had while not minimized, the
/// outline pane's size then and whether it was maximized, written to "SizeAndPosition" when
/// the window goes away.
class WindowPlacement {
public:
    /// The stored rectangle to give the window at creation: only while "SaveSizeAndPosition" is
    /// on and "Maximized" is off, and only when it lies wholly on `desktop` (a rectangle never
    /// stored is all -1 and does not).
    static std::optional<ScreenRect> RestoredRect(ISettingsStore& store, const ScreenRect& desktop);

    /// Records the window's state unless it is minimized. `splitterPosition` is the outline
    /// pane's size, or nothing before the panes exist (stored as -1).
    void Remember(bool minimized, const ScreenRect& rect, std::optional<int> splitterPosition, bool maximized);
    /// Writes the record when it holds something and "SaveSizeAndPosition" is on.
    void Persist(ISettingsStore& store) const;

    bool IsValid() const { return m_bValid; }
    const ScreenRect& Rect() const { return m_rect; }
    int SplitterPosition() const { return m_nSplitterPosition; }
    bool IsMaximized() const { return m_bMaximized; }

private:
    ScreenRect m_rect;
    int m_nSplitterPosition = 0;
    bool m_bMaximized = false;
    bool m_bValid = false;
};

} // namespace orlith
