// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

namespace orlith {

/// A border in the highlight colour around a pane while the keyboard focus is in it, so that the
/// active pane shows at a glance. It is a child of the pane that covers only the pane's outer
/// edge (masked to that ring, transparent for the mouse), so the pane's own drawing, scrolling
/// and input are untouched.
class PaneFocusFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 2;

    explicit PaneFocusFrame(QWidget* pane);

    /// Whether the keyboard focus is in the pane, and the border therefore shown.
    bool IsLit() const { return isVisible(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FollowPane();
    void FocusChanged(QWidget* now);

    QPointer<QWidget> m_pPane;
};

} // namespace orlith
