// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/outline_list_box.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "gui/common/out_of_memory.h"
#include "gui/outline/outline_accessible.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

// The outline's departures from the standard list behaviour: box clicks, Ctrl-click, the
// withheld press, Enter/Left/Right, the right button, and dragging rows.

namespace orlith {

// ---------------------------------------------------------------------------------------------
// The outline's input

bool COutlineListBox::IsOnExpander(int row, const QPoint& point) const
{
    const COutlineListBoxItem* item = m_pList ? m_pList->ItemAt(row) : nullptr;
    return item && GetExpanderRect(*item, GetRowRect(row)).contains(point);
}

bool COutlineListBox::IsDragGesture(const QPoint& point) const
{
    if (m_ptPress == kNoPoint)
        return false;
    bool outside = true;
    const int rowNow = RowFromPoint(point, outside);
    const int rowPress = RowFromPoint(m_ptPress, outside);
    if (rowNow != rowPress)
        return true;
    const int threshold = rowNow >= 0 ? m_nRowHeight / 2 : 0;
    return std::abs(point.x() - m_ptPress.x()) >= threshold || std::abs(point.y() - m_ptPress.y()) >= threshold;
}

QCursor COutlineListBox::CreateDragCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // The arrow, its tip on the hot spot.
    const QPoint arrow[] = {{1, 1}, {1, 16}, {5, 12}, {8, 19}, {10, 18}, {7, 11}, {12, 11}};
    painter.drawPolygon(arrow, static_cast<int>(std::size(arrow)));
    // The bar below it stands for the rows being carried.
    painter.drawRect(QRect(3, 22, 18, 6));
    painter.fillRect(QRect(5, 24, 15, 3), Qt::black);
    painter.end();
    return QCursor(pixmap, 1, 1);
}

void COutlineListBox::SetDragging(bool on)
{
    m_bDragging = on;
    if (on) {
        // The press has become a drag: the release drops, it does not complete a click.
        m_bPressWithheld = false;
        viewport()->grabMouse();
        viewport()->setCursor(m_dragCursor);
        m_ptHover = kNoPoint;
        m_ptScroll = kNoPoint;
        m_hoverTimer.start();
        m_scrollTimer.start();
    } else {
        viewport()->releaseMouse();
        viewport()->setCursor(Qt::ArrowCursor);
        m_hoverTimer.stop();
        m_scrollTimer.stop();
    }
}

void COutlineListBox::SelectOnlyRow(int row)
{
    if (!m_pList)
        return;
    m_pList->SelectOnly(row);
    MakeRowVisible(row, Visibility::Partly);
    viewport()->update();
    m_pAccessibleNotifier->Update(*this);
}

bool COutlineListBox::ExpandRow(int row)
{
    COutlineListBoxItem* item = m_pList ? m_pList->ItemAt(row) : nullptr;
    if (!item || item->State() != ItemState::Collapsed)
        return false;
    const int before = m_pList->GetCount();
    // Memory running out leaves the row collapsed, as the Expand command does.
    if (!RunOrShowOutOfMemory(window(), [&] { item->Expand(*m_pList, row); }))
        return false;
    m_pAccessibleNotifier->BranchChanged(*this, row, m_pList->GetCount() - before);
    RowsChanged();
    return true;
}

bool COutlineListBox::CollapseRow(int row)
{
    COutlineListBoxItem* item = m_pList ? m_pList->ItemAt(row) : nullptr;
    if (!item || item->State() != ItemState::Expanded)
        return false;
    const int selected = m_pList->GetSelCount();
    const int before = m_pList->GetCount();
    if (!RunOrShowOutOfMemory(window(), [&] { item->Collapse(*m_pList, row); }))
        return false;
    m_pAccessibleNotifier->BranchChanged(*this, row, m_pList->GetCount() - before);
    RowsChanged();
    // Selected rows of the branch went with it.
    if (m_pList->GetSelCount() != selected)
        emit SelectionChanged();
    return true;
}

void COutlineListBox::OnKeyDown(QKeyEvent* event)
{
    const auto standard = [this, event] {
        if (StandardKeyDown(event))
            event->accept();
        else
            QAbstractScrollArea::keyPressEvent(event);
    };
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right;
    if (event->modifiers() & Qt::ControlModifier) {
        standard();
        return;
    }
    const int caret = m_pList ? m_pList->GetCaretRow() : -1;
    const COutlineListBoxItem* item = m_pList ? m_pList->ItemAt(caret) : nullptr;
    if (!item) {
        if (arrow)
            event->accept();
        else
            standard();
        return;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!ExpandRow(caret))
            CollapseRow(caret);
        standard();
        return;
    case Qt::Key_Left:
        if (!CollapseRow(caret)) {
            const int parent = m_pList->ParentIndex(caret);
            if (parent >= 0)
                SelectOnlyRow(parent);
        }
        event->accept();
        return;
    case Qt::Key_Right:
        if (item->State() == ItemState::Expanded) {
            if (caret < m_pList->GetCount() - 1)
                SelectOnlyRow(caret + 1);
        } else {
            ExpandRow(caret);
        }
        event->accept();
        return;
    default:
        standard();
        return;
    }
}

void COutlineListBox::OnLButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    m_ptPress = point;
    m_bPressWithheld = false;
    m_bPressOnRow = false;
    if (!m_pList)
        return;
    bool outside = true;
    const int row = RowFromPoint(point, outside);
    m_bPressOnRow = row >= 0;

    if (modifiers & Qt::ControlModifier) {
        // One row changes; the caret, the anchor and the other rows stay as they are.
        if (row < 0)
            return;
        m_pList->SetSelected(row, !m_pList->IsSelected(row));
        viewport()->update();
        m_pAccessibleNotifier->RowToggled(*this, row);
        m_pAccessibleNotifier->Update(*this);
        emit SelectionChanged();
        return;
    }

    const bool onBox = row >= 0 && IsOnExpander(row, point);
    // A press on a selected row keeps the selection for a drag; the release decides.
    if (row >= 0 && m_pList->IsSelected(row) && !m_bDragging && !onBox) {
        m_bPressWithheld = true;
        return;
    }
    if (onBox) {
        if (CollapseRow(row))
            m_nCollapsedRow = row;
        else
            ExpandRow(row);
    }
    StandardButtonDown(point, modifiers);
}

void COutlineListBox::OnMouseMove(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // After a press collapsed a row the pointer has nothing to select or drag until the release.
    if (m_nCollapsedRow != -1 || !m_pList)
        return;
    bool outside = true;
    const int row = RowFromPoint(point, outside);
    if (!m_bDragging) {
        // Only a press on a row picks rows up: one in the blank space below them must not carry
        // off whatever was selected before.
        if (m_bPressOnRow && row >= 0 && (buttons & Qt::LeftButton) && m_pList->GetSelCount() > 0 &&
            IsDragGesture(point) && !IsOnExpander(row, point))
            SetDragging(true);
    } else if (row < 0) {
        viewport()->setCursor(Qt::ForbiddenCursor);
    } else {
        if (CanDropOn(row))
            viewport()->setCursor(m_dragCursor);
        else
            viewport()->setCursor(Qt::ForbiddenCursor);
        // The focus rectangle marks where the rows would go.
        SetCaret(row, Visibility::Partly);
    }
    if (buttons & Qt::LeftButton)
        StandardMouseMove(point, modifiers);
}

void COutlineListBox::OnLButtonUp(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    bool outside = true;
    const int row = RowFromPoint(point, outside);
    if (m_bDragging) {
        const bool ok = CanDropOn(row);
        StandardButtonUp();
        SetDragging(false);
        if (ok && m_dropHandler) {
            m_dropHandler(m_pList->ItemAt(row));
            RowsChanged();
        }
    } else if (!(modifiers & Qt::ControlModifier)) {
        // Only a withheld press is completed here: after a press that got the standard handling
        // the selection is already what the click asked for (a Shift range among others).
        if (m_bPressWithheld && m_pList && row >= 0 && m_pList->IsSelected(row)) {
            if (modifiers & Qt::ShiftModifier) {
                StandardButtonDown(point, modifiers);
                StandardButtonUp();
            } else {
                SelectOnlyRow(row);
            }
        }
        StandardButtonUp();
    } else {
        // A press without Ctrl may have started tracking; the selection stays as it is.
        StandardButtonUp();
    }
    m_ptPress = kNoPoint;
    m_bPressWithheld = false;
    m_bPressOnRow = false;
    if (m_nCollapsedRow != -1) {
        const int collapsed = m_nCollapsedRow;
        m_nCollapsedRow = -1;
        SelectOnlyRow(collapsed);
    }
}

void COutlineListBox::OnRButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    if (m_bDragging)
        return;
    // What is under the pointer is selected exactly as by a left click, then the menu opens.
    OnLButtonDown(point, modifiers);
    OnLButtonUp(point, modifiers);
    emit ContextMenuRequested(viewport()->mapToGlobal(point));
}

void COutlineListBox::HoverTick()
{
    if (!m_bDragging || !m_pList)
        return;
    // The mouse is captured while dragging, so the last mouse event tells where the pointer is.
    const QPoint pointer = m_ptPointer;
    if (m_ptHover != kNoPoint) {
        bool outside = true;
        const int row = RowFromPoint(pointer, outside);
        const int rowBefore = RowFromPoint(m_ptHover, outside);
        const COutlineListBoxItem* item = m_pList->ItemAt(row);
        if (row >= 0 && row == rowBefore && item && item->State() == ItemState::Collapsed && CanDropOn(row)) {
            ExpandRow(row);
            SetCaret(row, Visibility::Partly);
        }
    }
    m_ptHover = pointer;
}

void COutlineListBox::AutoScrollTick()
{
    if (!m_bDragging || !m_pList)
        return;
    const QPoint pointer = m_ptPointer;
    bool outside = true;
    if (RowFromPoint(m_ptScroll, outside) < 0 && RowFromPoint(pointer, outside) < 0) {
        // Measured against the whole list, scroll bars included, as on the screen.
        const QPoint inList = viewport()->mapTo(this, pointer);
        if (inList.x() < 0 || inList.x() > width() - 1)
            return;
        const int top = m_pList->GetTopRow();
        if (inList.y() < 0) {
            if (top > 0)
                SetTopRow(top - 1);
        } else {
            SetTopRow(top + 1);
        }
    }
    m_ptScroll = pointer;
}

} // namespace orlith
