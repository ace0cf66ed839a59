// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/frozen_pane.h"

namespace orlith {

// Freezes a pane for the object's lifetime; the destructor undoes the steps in reverse order,
// painting last, so that showing and enabling the pane are not painted separately.
FrozenPane::FrozenPane(QWidget* pane, FreezeMode mode) : m_pPane(pane), m_mode(mode)
{
    m_pPane->setUpdatesEnabled(false);
    if (m_mode == FreezeMode::HideWhileFrozen) {
        m_pPane->setEnabled(false);
        m_pPane->hide();
    }
}

FrozenPane::~FrozenPane()
{
    if (!m_pPane)
        return;
    if (m_mode == FreezeMode::HideWhileFrozen) {
        m_pPane->show();
        m_pPane->setEnabled(true);
    }
    m_pPane->setUpdatesEnabled(true);
}

} // namespace orlith
