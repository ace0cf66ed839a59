// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace orlith {

// Ties Qt's stack of override cursors to object lifetimes, so each push is matched by a pop.
WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

// The state is remembered because the destructor must pop only if this constructor pushed.
WaitCursorPause::WaitCursorPause() : m_bPaused(QGuiApplication::overrideCursor() != nullptr)
{
    if (m_bPaused)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

WaitCursorPause::~WaitCursorPause()
{
    if (m_bPaused)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace orlith
