// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>

class QLabel;
class QTimer;

namespace orlith {

/// The status bar: the message pane (prompts, progress, "Press F1 for help") and the indicators
/// "CAP", "NUM" and "OVR", each showing its text only while its state is on.
class CMainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CMainStatusBar(QWidget* parent = nullptr);

    /// Replaces the message pane's text and repaints it at once, so progress shows during a load.
    void SetMessageText(const QString& text);
    QString MessageText() const;

    /// The text each indicator shows now; empty while its state is off.
    QString IndicatorText(int nId) const;

private:
    void RefreshLockKeys();
    void SetIndicator(int nId, bool on);

    QLabel* m_pMessage = nullptr;
    QList<QLabel*> m_indicators;
    QTimer* m_pLockKeyTimer = nullptr;
};

} // namespace orlith
