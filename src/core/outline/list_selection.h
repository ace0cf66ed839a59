// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/visible_list.h"

namespace orlith {

/// The keys an extended-selection list handles itself.
enum class ListKey { Up, Down, Left, Right, PageUp, PageDown, Home, End, Space };

/// The modifier keys held with a key or a press.
struct ListModifiers {
    bool shift = false;
    bool ctrl = false;
};

/// The standard behaviour of an extended-selection list box over a VisibleList, as rows and
/// keys, with no screen: a press selects its row alone, Shift extends from the anchor, Ctrl
/// toggles; dragging with the button down selects from the anchor to the row reached; the arrow
/// keys, Page Up and Page Down (a page less one row), Home and End move the caret and select it
/// alone, Shift extends, Ctrl moves the caret alone; Space selects the caret row, Ctrl+Space
/// toggles it.
///
/// It changes the selected flags, the caret and the anchor; the view scrolls the caret into
/// sight, repaints and announces the change. Whoever departs from the standard (the outline
/// pane's Ctrl-click, box clicks, Enter, Left and Right) does so before calling in here.
class ListSelection {
public:
    /// What a call did: whether it applied (a key the list handles, a press on a row, a tracked
    /// press that reached another row) and whether any selected flag changed, which the view
    /// announces.
    struct Outcome {
        bool handled = false;
        bool changed = false;
    };

    /// Where the pointer is while a press is tracked: on the list (over a row or below the last
    /// one), or above or below the list, where the selection grows by a row a time.
    enum class Pointer { InList, Above, Below };

    explicit ListSelection(VisibleList& list) : m_list(list) {}

    /// A key with `pageRows` rows wholly in view. Not handled on an empty list.
    Outcome KeyDown(ListKey key, ListModifiers modifiers, int pageRows);
    /// A press on `row` (-1 for none, which does nothing); starts tracking the press.
    Outcome ButtonDown(int row, ListModifiers modifiers);
    /// While tracking a press: extends from the anchor to `row` (the row under the pointer, -1
    /// for none) or, beyond the list, to one row past the rows in view (`pageRows` of them).
    Outcome TrackTo(Pointer pointer, int row, int pageRows);
    /// Ends the tracking of a press.
    void ButtonUp();
    bool IsTracking() const { return m_bTracking; }

    /// Whether the selected rows may be dropped on `row`: never on a selected row or inside the
    /// branch of one, nor outside the rows.
    bool CanDropOn(int row) const;

private:
    bool SelectOnlyRange(int first, int last);
    bool SelectRange(int first, int last);
    bool ToggleRow(int row);
    bool ExtendTo(int row, ListModifiers modifiers);

    VisibleList& m_list;
    // The button went down on a row and is still down. m_nTrackRow is the row the selection
    // was last extended to; it is not the caret, which marks the drop target while rows are
    // dragged.
    bool m_bTracking = false;
    int m_nTrackRow = -1;
    ListModifiers m_trackModifiers;
};

} // namespace orlith
