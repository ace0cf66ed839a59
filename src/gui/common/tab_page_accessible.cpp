// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/tab_page_accessible.h"

#include "gui/common/dialog_keyboard.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

#include <mutex>

namespace orlith {

namespace {

// The tab widget whose pages `stack` holds, or null for any other stack.
QTabWidget* TabWidgetOf(QObject* stack)
{
    auto* pages = qobject_cast<QStackedWidget*>(stack);
    auto* tabs = pages ? qobject_cast<QTabWidget*>(pages->parentWidget()) : nullptr;
    // Comparing with the tab widget's first direct child stack keeps another stack parented to the
    // same tab widget from passing as the holder of its pages.
    return tabs && tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly) == pages ? tabs : nullptr;
}

class TabPageAccessible : public QAccessibleWidget {
public:
    TabPageAccessible(QWidget* page, QTabWidget* tabs) : QAccessibleWidget(page, QAccessible::Grouping), m_pTabs(tabs)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // A name the page already has wins. The tab is looked up at each call, so a renamed or
        // moved tab gives its present text; the QPointer turns null if the tab widget goes first.
        if (t == QAccessible::Name && text.isEmpty() && m_pTabs)
            text = WithoutMnemonic(m_pTabs->tabText(m_pTabs->indexOf(widget())));
        return text;
    }

private:
    QPointer<QTabWidget> m_pTabs;
};

QAccessibleInterface* TabPageFactory(const QString&, QObject* object)
{
    if (TabWidgetOf(object))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Client);
    auto* page = qobject_cast<QWidget*>(object);
    // A page's parent is the stack, not the tab widget, so the parent is what gets tested.
    if (QTabWidget* tabs = page ? TabWidgetOf(page->parent()) : nullptr)
        return new TabPageAccessible(page, tabs);
    // Null declines the object, and Qt goes on to its other factories.
    return nullptr;
}

} // namespace

void InstallTabPageAccessibility()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(TabPageFactory); });
}

} // namespace orlith
