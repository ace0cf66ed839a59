#include "gui/outline/outline_list_box.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cstdlib>

// The standard behaviour of an extended-selection list box, written out: click, Shift+click,
// dragging over rows, the arrow, Page, Home and End keys with Shift and Ctrl, Ctrl+Space.

namespace orlith {

// ---------------------------------------------------------------------------------------------
// The list box's standard behaviour

bool COutlineListBox::SelectOnlyRange(int first, int last)
{
    bool changed = false;
    for (int row = first; row <= last; ++row) {
        if (!m_pList->IsSelected(row)) {
            m_pList->SetSelected(row, true);
            changed = true;
        }
    }
    // Clearing the rest costs nothing when nothing outside the range was selected.
    const int inRange = last - first + 1;
    for (int row = 0; row < m_pList->GetCount() && m_pList->GetSelCount() > inRange; ++row) {
        if ((row < first || row > last) && m_pList->IsSelected(row)) {
            m_pList->SetSelected(row, false);
            changed = true;
        }
    }
    return changed;
}

bool COutlineListBox::SelectRange(int first, int last)
{
    bool changed = false;
    for (int row = first; row <= last; ++row) {
        if (!m_pList->IsSelected(row)) {
            m_pList->SetSelected(row, true);
            changed = true;
        }
    }
    return changed;
}

bool COutlineListBox::ToggleRow(int row)
{
    m_pList->SetSelected(row, !m_pList->IsSelected(row));
    return true;
}

void COutlineListBox::ExtendTo(int row, Qt::KeyboardModifiers modifiers, Visibility visibility)
{
    int anchor = m_pList->GetAnchorRow();
    if (anchor < 0) {
        m_pList->SetAnchorRow(row);
        anchor = row;
    }
    const int first = std::min(anchor, row);
    const int last = std::max(anchor, row);
    // With Ctrl the range is added to what is selected; without, it is all that is selected.
    const bool changed = (modifiers & Qt::ControlModifier) ? SelectRange(first, last) : SelectOnlyRange(first, last);
    SetCaret(row, visibility);
    if (changed)
        emit SelectionChanged();
}

bool COutlineListBox::StandardKeyDown(QKeyEvent* event)
{
    if (!m_pList || m_pList->GetCount() == 0)
        return false;
    const int count = m_pList->GetCount();
    const int caret = std::clamp(m_pList->GetCaretRow(), 0, count - 1);
    const int pageStep = std::max(1, GetPageSize() - 1);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;

    int target = caret;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: // a list of one column takes Left and Right as Up and Down
        target = caret - 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        target = caret + 1;
        break;
    case Qt::Key_PageUp:
        target = caret - pageStep;
        break;
    case Qt::Key_PageDown:
        target = caret + pageStep;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = count - 1;
        break;
    case Qt::Key_Space:
        if (ctrl) {
            m_pList->SetAnchorRow(caret);
            ToggleRow(caret);
            SetCaret(caret, Visibility::Fully);
            emit SelectionChanged();
        } else if (shift) {
            ExtendTo(caret, modifiers, Visibility::Fully);
        } else {
            m_pList->SetAnchorRow(caret);
            const bool changed = SelectOnlyRange(caret, caret);
            SetCaret(caret, Visibility::Fully);
            if (changed)
                emit SelectionChanged();
        }
        return true;
    default:
        return false;
    }
    target = std::clamp(target, 0, count - 1);

    if (ctrl && !shift) {
        SetCaret(target, Visibility::Fully);
    } else if (shift) {
        ExtendTo(target, modifiers, Visibility::Fully);
    } else {
        m_pList->SetAnchorRow(target);
        const bool changed = SelectOnlyRange(target, target);
        SetCaret(target, Visibility::Fully);
        if (changed)
            emit SelectionChanged();
    }
    return true;
}

void COutlineListBox::StandardButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    bool outside = true;
    const int row = RowFromPoint(point, outside);
    if (!m_pList || row < 0)
        return;
    if (modifiers & Qt::ShiftModifier) {
        ExtendTo(row, modifiers, Visibility::Partly);
    } else {
        m_pList->SetAnchorRow(row);
        const bool changed = (modifiers & Qt::ControlModifier) ? ToggleRow(row) : SelectOnlyRange(row, row);
        SetCaret(row, Visibility::Partly);
        if (changed)
            emit SelectionChanged();
    }
    m_bTracking = true;
    m_ptTrack = point;
    m_nTrackRow = row;
    m_trackModifiers = modifiers;
}

void COutlineListBox::StandardMouseMove(const QPoint& point, Qt::KeyboardModifiers)
{
    if (!m_bTracking || !m_pList || m_pList->GetCount() == 0)
        return;
    m_ptTrack = point;
    const int count = m_pList->GetCount();
    const int top = m_pList->GetTopRow();
    const int reached = std::clamp(m_nTrackRow, 0, count - 1);
    const bool above = point.y() < 0;
    const bool below = point.y() >= viewport()->height();

    // Above or below the list the selection grows by one row per move or timer tick.
    int target = reached;
    if (above) {
        target = std::max(0, top - 1);
    } else if (below) {
        target = top + GetPageSize();
        if (target == reached)
            ++target;
        target = std::min(target, count - 1);
    } else {
        const int row = RowAtViewportY(point.y());
        if (row >= 0)
            target = row;
    }
    if (target != reached) {
        m_nTrackRow = target;
        ExtendTo(target, m_trackModifiers, Visibility::Partly);
    }

    if (above || below) {
        if (!m_trackScrollTimer.isActive())
            m_trackScrollTimer.start();
    } else {
        m_trackScrollTimer.stop();
    }
}

void COutlineListBox::TrackingScrollTick()
{
    if (!m_bTracking || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        m_trackScrollTimer.stop();
        return;
    }
    StandardMouseMove(m_ptTrack, m_trackModifiers);
}

void COutlineListBox::StandardButtonUp()
{
    m_bTracking = false;
    m_ptTrack = kNoPoint;
    m_nTrackRow = -1;
    m_trackScrollTimer.stop();
}

} // namespace orlith
