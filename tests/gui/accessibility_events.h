// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Switches the platform's accessibility on, as a screen reader's arrival does, and records every
// accessibility event sent meanwhile (under the offscreen platform nothing else listens). Without
// it Qt drops the events before any handler sees them. One recorder at a time.

#include <QAccessible>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QtGui/private/qguiapplication_p.h>

#include <algorithm>
#include <vector>

namespace orlith::test {

class AccessibilityEvents {
public:
    struct Event {
        QAccessible::Event type = QAccessible::InvalidEvent;
        QAccessible::Id id = 0;     // of the interface the event is about, 0 for none
        QAccessible::State changed; // of a StateChanged event
        QAccessibleTableModelChangeEvent::ModelChangeType change = QAccessibleTableModelChangeEvent::ModelReset;
        int firstRow = -1;
        int lastRow = -1;
    };

    AccessibilityEvents()
    {
        s_pRecorder = this;
        m_pPrevious = QAccessible::installUpdateHandler(&AccessibilityEvents::Record);
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(true);
    }
    ~AccessibilityEvents()
    {
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(false);
        QAccessible::installUpdateHandler(m_pPrevious);
        s_pRecorder = nullptr;
    }
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    static bool IsActive() { return QAccessible::isActive(); }

    const std::vector<Event>& Events() const { return m_events; }
    void Clear() { m_events.clear(); }
    /// The events of `type` about `iface` (about anything when null).
    std::vector<Event> Of(QAccessible::Event type, QAccessibleInterface* iface = nullptr) const
    {
        std::vector<Event> found;
        const QAccessible::Id id = iface ? QAccessible::uniqueId(iface) : 0;
        std::copy_if(m_events.begin(), m_events.end(), std::back_inserter(found),
                     [&](const Event& event) { return event.type == type && (id == 0 || event.id == id); });
        return found;
    }

private:
    static void Record(QAccessibleEvent* event)
    {
        if (!s_pRecorder)
            return;
        Event recorded;
        recorded.type = event->type();
        if (QAccessibleInterface* iface = event->accessibleInterface())
            recorded.id = QAccessible::uniqueId(iface);
        if (event->type() == QAccessible::StateChanged)
            recorded.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        if (event->type() == QAccessible::TableModelChanged) {
            const auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
            recorded.change = change->modelChangeType();
            recorded.firstRow = change->firstRow();
            recorded.lastRow = change->lastRow();
        }
        s_pRecorder->m_events.push_back(recorded);
    }

    static inline AccessibilityEvents* s_pRecorder = nullptr;
    QAccessible::UpdateHandler m_pPrevious = nullptr;
    std::vector<Event> m_events;
};

} // namespace orlith::test
