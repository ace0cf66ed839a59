// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/text/spelling_menu_entries.h"

#include <QAction>
#include <QMenu>

namespace orlith {

SpellingMenuEntries::SpellingMenuEntries(QMenu& menu, QList<QAction*> added, QList<QAction*> owned)
    : m_pMenu(&menu), m_added(std::move(added)), m_owned(std::move(owned))
{
}

SpellingMenuEntries::~SpellingMenuEntries()
{
    // A menu that went first took its own children, the owned entries, with it.
    if (!m_pMenu)
        return;
    for (QAction* action : m_added)
        m_pMenu->removeAction(action);
    qDeleteAll(m_owned);
}

SpellingMenuEntries::SpellingMenuEntries(SpellingMenuEntries&& other) noexcept
    : m_added(std::move(other.m_added)), m_owned(std::move(other.m_owned))
{
    // QPointer has no move constructor; a swap with the empty pointer moves it without a copy.
    m_pMenu.swap(other.m_pMenu);
    other.m_added.clear();
    other.m_owned.clear();
}

} // namespace orlith
