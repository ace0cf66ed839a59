// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/list_selection.h"

#include <algorithm>

namespace orlith {

bool ListSelection::SelectOnlyRange(int first, int last)
{
    bool changed = false;
    // One selected row (a caret moving with the selection) is found without a scan and cleared
    // first when it lies outside the range.
    if (const int only = m_list.SelectedIndex(); only >= 0 && (only < first || only > last)) {
        m_list.SetSelected(only, false);
        changed = true;
    }
    for (int row = first; row <= last; ++row) {
        if (!m_list.IsSelected(row)) {
            m_list.SetSelected(row, true);
            changed = true;
        }
    }
    // Clearing the rest costs nothing when nothing outside the range was selected.
    const int inRange = last - first + 1;
    for (int row = 0; row < m_list.GetCount() && m_list.GetSelCount() > inRange; ++row) {
        if ((row < first || row > last) && m_list.IsSelected(row)) {
            m_list.SetSelected(row, false);
            changed = true;
        }
    }
    return changed;
}

bool ListSelection::SelectRange(int first, int last)
{
    bool changed = false;
    for (int row = first; row <= last; ++row) {
        if (!m_list.IsSelected(row)) {
            m_list.SetSelected(row, true);
            changed = true;
        }
    }
    return changed;
}

bool ListSelection::ToggleRow(int row)
{
    m_list.SetSelected(row, !m_list.IsSelected(row));
    return true;
}

bool ListSelection::ExtendTo(int row, ListModifiers modifiers)
{
    int anchor = m_list.GetAnchorRow();
    // With no anchor yet, the row becomes its own anchor and the range is that one row.
    if (anchor < 0) {
        m_list.SetAnchorRow(row);
        anchor = row;
    }
    const int first = std::min(anchor, row);
    const int last = std::max(anchor, row);
    // With Ctrl the range is added to what is selected; without, it is all that is selected.
    const bool changed = modifiers.ctrl ? SelectRange(first, last) : SelectOnlyRange(first, last);
    m_list.SetCaretRow(row);
    return changed;
}

ListSelection::Outcome ListSelection::KeyDown(ListKey key, ListModifiers modifiers, int pageRows)
{
    const int count = m_list.GetCount();
    if (count == 0)
        return {};
    const int caret = std::clamp(m_list.GetCaretRow(), 0, count - 1);
    // With 10 rows in view a page moves 9, keeping one row in sight; with 1 or none it still moves
    // by one.
    const int pageStep = std::max(1, pageRows - 1);

    int target = caret;
    switch (key) {
    case ListKey::Up:
    case ListKey::Left: // a list of one column takes Left and Right as Up and Down
        target = caret - 1;
        break;
    case ListKey::Down:
    case ListKey::Right:
        target = caret + 1;
        break;
    case ListKey::PageUp:
        target = caret - pageStep;
        break;
    case ListKey::PageDown:
        target = caret + pageStep;
        break;
    case ListKey::Home:
        target = 0;
        break;
    case ListKey::End:
        target = count - 1;
        break;
    case ListKey::Space:
        // Ctrl is tested before Shift, so Ctrl+Shift+Space toggles the row instead of extending to
        // it.
        if (modifiers.ctrl) {
            m_list.SetAnchorRow(caret);
            const bool changed = ToggleRow(caret);
            m_list.SetCaretRow(caret);
            return {true, changed};
        }
        if (modifiers.shift)
            return {true, ExtendTo(caret, modifiers)};
        m_list.SetAnchorRow(caret);
        const bool changed = SelectOnlyRange(caret, caret);
        m_list.SetCaretRow(caret);
        return {true, changed};
    }
    target = std::clamp(target, 0, count - 1);

    // The anchor stays behind, so a later Shift key extends from the old place and not from the
    // caret.
    if (modifiers.ctrl && !modifiers.shift) {
        m_list.SetCaretRow(target);
        return {true, false};
    }
    if (modifiers.shift)
        return {true, ExtendTo(target, modifiers)};
    m_list.SetAnchorRow(target);
    const bool changed = SelectOnlyRange(target, target);
    m_list.SetCaretRow(target);
    return {true, changed};
}

ListSelection::Outcome ListSelection::ButtonDown(int row, ListModifiers modifiers)
{
    if (row < 0 || row >= m_list.GetCount())
        return {};
    bool changed = false;
    if (modifiers.shift) {
        changed = ExtendTo(row, modifiers);
    } else {
        m_list.SetAnchorRow(row);
        changed = modifiers.ctrl ? ToggleRow(row) : SelectOnlyRange(row, row);
        m_list.SetCaretRow(row);
    }
    m_bTracking = true;
    m_nTrackRow = row;
    // The modifiers of the press hold for the whole drag, whatever keys are released meanwhile.
    m_trackModifiers = modifiers;
    return {true, changed};
}

ListSelection::Outcome ListSelection::TrackTo(Pointer pointer, int row, int pageRows)
{
    const int count = m_list.GetCount();
    if (!m_bTracking || count == 0)
        return {};
    const int top = m_list.GetTopRow();
    // The list may have fewer rows now than when the button went down.
    const int reached = std::clamp(m_nTrackRow, 0, count - 1);

    // Above or below the list the selection grows by one row per move or timer tick.
    int target = reached;
    if (pointer == Pointer::Above) {
        target = std::max(0, top - 1);
    } else if (pointer == Pointer::Below) {
        // This is the first row not wholly in view: 30 with top row 20 and 10 rows. If the
        // selection already reached 30 and the list has not scrolled, the next step is 31, as far
        // as there are rows.
        target = top + pageRows;
        if (target == reached)
            ++target;
        target = std::min(target, count - 1);
    } else if (row >= 0 && row < count) {
        target = row;
    }
    if (target == reached)
        return {};
    m_nTrackRow = target;
    // Without Ctrl, dragging back towards the anchor shrinks the selection; with it, rows passed
    // over stay selected.
    return {true, ExtendTo(target, m_trackModifiers)};
}

void ListSelection::ButtonUp()
{
    m_bTracking = false;
    m_nTrackRow = -1;
}

bool ListSelection::CanDropOn(int row) const
{
    // The bounds are tested first, so IsSelected is asked only about an existing row.
    if (row < 0 || row >= m_list.GetCount() || m_list.IsSelected(row))
        return false;
    // Each parent is searched for from the one before, so the whole walk is one pass upwards.
    for (int ancestor = m_list.ParentIndex(row); ancestor >= 0; ancestor = m_list.ParentIndex(ancestor))
        if (m_list.IsSelected(ancestor))
            return false;
    return true;
}

} // namespace orlith
