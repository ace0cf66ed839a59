// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/context_help_mode.h"

#include "core/help/help_topics.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

namespace orlith {

// Enter sets the pointer and puts a filter on the whole application; the next click is then
// consumed, TopicAt finds its topic and the show callback receives it. Leave restores the pointer
// but keeps the filter, which eventFilter removes later, once no mouse release is left to swallow.
ContextHelpMode::ContextHelpMode(TopicForWidget paneTopic, ShowTopic show, QObject* parent)
    : QObject(parent), m_paneTopic(std::move(paneTopic)), m_show(std::move(show))
{
}

ContextHelpMode::~ContextHelpMode()
{
    Leave();
}

void ContextHelpMode::Enter()
{
    if (m_bActive)
        return;
    m_bActive = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    qApp->installEventFilter(this);
}

void ContextHelpMode::Leave()
{
    // Keeps the cursor stack balanced: one restore for each override set by Enter, even when the
    // destructor calls this again.
    if (!m_bActive)
        return;
    m_bActive = false;
    QApplication::restoreOverrideCursor();
}

bool ContextHelpMode::TopicAt(QWidget* widget, const QPoint& globalPos, HelpTopic& topic) const
{
    QAction* action = nullptr;
    if (auto* menu = qobject_cast<QMenu*>(widget))
        action = menu->actionAt(menu->mapFromGlobal(globalPos));
    else if (auto* button = qobject_cast<QToolButton*>(widget))
        action = button->defaultAction();
    // A command without a topic falls through to the pane callback.
    if (action != nullptr) {
        if (const auto found = HelpTopics::ForCommand(action->data().toInt())) {
            topic = *found;
            return true;
        }
    }
    return m_paneTopic && m_paneTopic(widget, topic);
}

bool ContextHelpMode::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_bActive) {
        // The release that belongs to the click which showed the help must not reach anyone.
        if (m_bSwallowRelease && event->type() == QEvent::MouseButtonRelease) {
            m_bSwallowRelease = false;
            qApp->removeEventFilter(this);
            return true;
        }
        // After Escape no release is due, so the first event to arrive takes the filter off and
        // still goes through.
        if (!m_bSwallowRelease)
            qApp->removeEventFilter(this);
        return false;
    }
    // The filter also sees objects that are not widgets, such as windows; their events must pass
    // for Qt to deliver the click to a widget.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Leave();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // The menu bar still opens its menus, so that one of their entries can be clicked.
        if (qobject_cast<QMenuBar*>(widget) != nullptr)
            return false;
        const QPoint globalPos = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // Contents is the fallback, so the result of TopicAt needs no test. The lookup comes
        // before the popups close, while the clicked menu is still open.
        HelpTopic topic = HelpTopics::Contents();
        TopicAt(widget, globalPos, topic);
        // Closing a menu can open no other, but a popup that refuses to close must not hang us.
        for (int n = 0; n < 16 && QApplication::activePopupWidget() != nullptr; ++n)
            QApplication::activePopupWidget()->close();
        // The mode ends and the flag is set before the callback, so that events handled while it
        // runs already find the normal state.
        Leave();
        m_bSwallowRelease = true;
        m_show(topic);
        return true;
    }
    case QEvent::MouseButtonRelease:
        return qobject_cast<QMenuBar*>(widget) == nullptr;
    default:
        return false;
    }
}

} // namespace orlith
