// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/pane_focus_frame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace orlith {

PaneFocusFrame::PaneFocusFrame(QWidget* pane) : QWidget(pane), m_pPane(pane)
{
    setObjectName(QStringLiteral("paneFocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    pane->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
    FollowPane();
    FocusChanged(QApplication::focusWidget());
}

bool PaneFocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pPane && event->type() == QEvent::Resize)
        FollowPane();
    return QWidget::eventFilter(watched, event);
}

void PaneFocusFrame::FollowPane()
{
    if (!m_pPane)
        return;
    const QRect outer = m_pPane->rect();
    setGeometry(outer);
    // Only the ring is this widget's; the rest of the pane stays the pane's alone.
    setMask(QRegion(outer).subtracted(QRegion(outer.adjusted(kWidth, kWidth, -kWidth, -kWidth))));
}

void PaneFocusFrame::FocusChanged(QWidget* now)
{
    const bool lit = m_pPane && now != nullptr && (now == m_pPane || m_pPane->isAncestorOf(now));
    if (lit) {
        // Above the pane's own children, which may have been added since.
        raise();
        show();
    } else {
        hide();
    }
}

void PaneFocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The mask cuts this fill down to the ring. The Active group keeps the colour the same in an
    // inactive window.
    painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
}

} // namespace orlith
