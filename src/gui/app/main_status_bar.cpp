// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/main_status_bar.h"

#include "core/commands/command_table.h"
#include "core/program_texts.h"
#include "gui/common/lock_keys.h"
#include "gui/common/program_text.h"
#include "gui/text/overwrite_mode.h"

#include <QLabel>
#include <QTimer>

namespace orlith {

namespace {
// Builds the status bar from a stretching message label and one permanent label per entry of the
// command table's indicator list. Each indicator label carries its id and full text as properties,
// and SetIndicator finds it by that id to fill or empty it. Overwrite changes arrive by signal,
// while the lock keys are polled on a timer.
constexpr int kOverwriteIndicator = 59140;
constexpr int kCapsIndicator = 59137;
constexpr int kNumIndicator = 59138;
constexpr int kLockKeyPollMs = 250;
} // namespace

CMainStatusBar::CMainStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusBar59393"));
    m_pMessage = new QLabel(ProgramText(texts::kIdleStatus), this);
    addWidget(m_pMessage, 1);
    for (const StatusIndicator& indicator : CommandTable::Indicators()) {
        auto* label = new QLabel(this);
        const QString text = ProgramText(indicator.strText);
        label->setProperty("indicatorId", indicator.nId);
        // Kept apart from the label's own text, which SetIndicator empties when the state goes
        // off.
        label->setProperty("indicatorText", text);
        label->setAlignment(Qt::AlignCenter);
        // Reserves room for the full text, so an emptied label keeps its place: a text 30 pixels
        // wide gives a minimum of 42.
        label->setMinimumWidth(fontMetrics().horizontalAdvance(text) + 12);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        addPermanentWidget(label);
        m_indicators.append(label);
    }
    connect(&OverwriteMode::Instance(), &OverwriteMode::Changed, this,
            [this](bool on) { SetIndicator(kOverwriteIndicator, on); });
    // The connection delivers only later changes, so the present state is applied here.
    SetIndicator(kOverwriteIndicator, g_bOverwrite);
    m_pLockKeyTimer = new QTimer(this);
    connect(m_pLockKeyTimer, &QTimer::timeout, this, &CMainStatusBar::RefreshLockKeys);
    m_pLockKeyTimer->start(kLockKeyPollMs);
    // The first timeout comes only after a full interval.
    RefreshLockKeys();
}

void CMainStatusBar::SetMessageText(const QString& text)
{
    m_pMessage->setText(text);
    m_pMessage->repaint();
}

QString CMainStatusBar::MessageText() const
{
    return m_pMessage->text();
}

QString CMainStatusBar::IndicatorText(int nId) const
{
    for (const QLabel* label : m_indicators)
        if (label->property("indicatorId").toInt() == nId)
            return label->text();
    // An unknown id gives the same empty result as an indicator that is off.
    return {};
}

void CMainStatusBar::SetIndicator(int nId, bool on)
{
    for (QLabel* label : m_indicators)
        if (label->property("indicatorId").toInt() == nId)
            label->setText(on ? label->property("indicatorText").toString() : QString());
}

void CMainStatusBar::RefreshLockKeys()
{
    const LockKeyState state = ReadLockKeys();
    SetIndicator(kCapsIndicator, state.bCapsLock);
    SetIndicator(kNumIndicator, state.bNumLock);
}

} // namespace orlith
