// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/outline_list_box.h"

#include "core/outline/visible_list.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <optional>

// The standard behaviour of an extended-selection list box lives in the core's ListSelection;
// here the widget's events become its calls (rows under the pointer, keys with their
// modifiers, the page size in rows), and its outcome is shown and announced.

namespace orlith {

namespace {

// Turns key, press and move events into calls on m_selection and passes each outcome to
// ShowOutcome, which places the caret and emits SelectionChanged. Moves count only while
// m_selection is tracking, and the release ends that. While a tracked pointer is above or below
// the viewport, a timer repeats the move from the point kept in m_ptTrack, so a mouse held still
// goes on acting on the list.
ListModifiers ToListModifiers(Qt::KeyboardModifiers modifiers)
{
    return {.shift = (modifiers & Qt::ShiftModifier) != 0, .ctrl = (modifiers & Qt::ControlModifier) != 0};
}

std::optional<ListKey> ToListKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return ListKey::Up;
    case Qt::Key_Down:
        return ListKey::Down;
    case Qt::Key_Left:
        return ListKey::Left;
    case Qt::Key_Right:
        return ListKey::Right;
    case Qt::Key_PageUp:
        return ListKey::PageUp;
    case Qt::Key_PageDown:
        return ListKey::PageDown;
    case Qt::Key_Home:
        return ListKey::Home;
    case Qt::Key_End:
        return ListKey::End;
    case Qt::Key_Space:
        return ListKey::Space;
    default:
        return std::nullopt;
    }
}

} // namespace

// The caret is placed for a handled outcome even when the selection did not change. It is placed
// before SelectionChanged is emitted, so connected slots find it already in its new row.
void COutlineListBox::ShowOutcome(ListSelection::Outcome outcome, Visibility visibility)
{
    if (!outcome.handled)
        return;
    SetCaret(m_pList->GetCaretRow(), visibility);
    if (outcome.changed)
        emit SelectionChanged();
}

// False means that the key has no ListKey, that there is no selection object, or that the
// selection declined the key; OnKeyDown then hands the event to QAbstractScrollArea.
bool COutlineListBox::StandardKeyDown(QKeyEvent* event)
{
    const std::optional<ListKey> key = ToListKey(event->key());
    if (!m_selection || !key)
        return false;
    const ListSelection::Outcome outcome = m_selection->KeyDown(*key, ToListModifiers(event->modifiers()),
                                                                GetPageSize());
    ShowOutcome(outcome, Visibility::Fully);
    return outcome.handled;
}

void COutlineListBox::StandardButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    bool outside = true;
    const int row = RowFromPoint(point, outside);
    // A press outside the rows leaves the selection and m_ptTrack as they were.
    if (!m_selection || row < 0)
        return;
    ShowOutcome(m_selection->ButtonDown(row, ToListModifiers(modifiers)), Visibility::Partly);
    m_ptTrack = point;
}

void COutlineListBox::StandardMouseMove(const QPoint& point, Qt::KeyboardModifiers)
{
    if (!m_selection || !m_selection->IsTracking() || m_pList->GetCount() == 0)
        return;
    m_ptTrack = point;
    const bool above = point.y() < 0;
    // With a viewport 200 pixels high, y = 199 is still in the list, 200 counts as below and -1 as
    // above.
    const bool below = point.y() >= viewport()->height();
    const ListSelection::Pointer where = above   ? ListSelection::Pointer::Above
                                         : below ? ListSelection::Pointer::Below
                                                 : ListSelection::Pointer::InList;
    const int row = above || below ? -1 : RowAtViewportY(point.y());
    ShowOutcome(m_selection->TrackTo(where, row, GetPageSize()), Visibility::Partly);

    if (above || below) {
        // Starting a running QTimer again restarts its interval, so without the check steady mouse
        // movement could keep putting off the tick.
        if (!m_trackScrollTimer.isActive())
            m_trackScrollTimer.start();
    } else {
        m_trackScrollTimer.stop();
    }
}

void COutlineListBox::TrackingScrollTick()
{
    // The button is checked as well, so that scrolling stops even if the release never reached
    // this widget.
    if (!IsTrackingPress() || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        m_trackScrollTimer.stop();
        return;
    }
    // StandardMouseMove ignores its modifiers, so passing none here changes nothing.
    StandardMouseMove(m_ptTrack, Qt::NoModifier);
}

void COutlineListBox::StandardButtonUp()
{
    if (m_selection)
        m_selection->ButtonUp();
    m_ptTrack = kNoPoint;
    m_trackScrollTimer.stop();
}

} // namespace orlith
