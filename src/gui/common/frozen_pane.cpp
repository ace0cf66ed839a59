// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/frozen_pane.h"

namespace orlith {

FrozenPane::FrozenPane(QWidget* pane, FreezeMode mode) : m_pane(pane), m_mode(mode)
{
    m_pane->setUpdatesEnabled(false);
    if (m_mode == FreezeMode::HideWhileFrozen) {
        m_pane->setEnabled(false);
        m_pane->hide();
    }
}

FrozenPane::~FrozenPane()
{
    if (!m_pane)
        return;
    if (m_mode == FreezeMode::HideWhileFrozen) {
        m_pane->show();
        m_pane->setEnabled(true);
    }
    m_pane->setUpdatesEnabled(true);
}

} // namespace orlith
