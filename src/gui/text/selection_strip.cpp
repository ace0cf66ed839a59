// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/text/selection_strip.h"

#include <QMouseEvent>
#include <QPainter>

namespace orlith {

SelectionStrip::SelectionStrip(QWidget* parent) : QWidget(parent)
{
    // The arrow, not the text cursor, tells the user that a click here takes whole lines.
    setCursor(Qt::ArrowCursor);
}

void SelectionStrip::paintEvent(QPaintEvent* event)
{
    // The strip is part of the editing surface, so it takes the text's background, disabled
    // state included.
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().brush(QPalette::Base));
}

void SelectionStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    emit LinePressed(mapToParent(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void SelectionStrip::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons().testFlag(Qt::LeftButton))
        emit LineDragged(mapToParent(event->position().toPoint()));
}

} // namespace orlith
