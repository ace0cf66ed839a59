// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace orlith {

/// The narrow strip along the text pane's left edge in which the mouse selects whole lines.
/// It only reports where the button went down and where it was dragged; the pane does the
/// selecting. Positions are in the strip's parent's coordinates.
class SelectionStrip : public QWidget {
    Q_OBJECT

public:
    explicit SelectionStrip(QWidget* parent);

signals:
    void LinePressed(QPoint pos, bool bExtend);
    void LineDragged(QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace orlith
