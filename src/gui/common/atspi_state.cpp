// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/atspi_state.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <qpa/qplatformintegration.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <QVariantMap>

namespace orlith {

namespace {

// The bridge, when the platform's accessibility is Qt's AT-SPI bridge; other platforms (offscreen)
// have accessibility of another kind.
QSpiAccessibleBridge* AtSpiBridge()
{
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility* accessibility = integration ? integration->accessibility() : nullptr;
    auto* bridge = dynamic_cast<QSpiAccessibleBridge*>(accessibility);
    return bridge && bridge->isActive() ? bridge : nullptr;
}

} // namespace

bool SendAtSpiStateChange(QAccessibleInterface* iface, const char* state, bool on)
{
    QSpiAccessibleBridge* bridge = iface && QAccessible::isActive() ? AtSpiBridge() : nullptr;
    if (!bridge)
        return false;
    // The bridge names every interface by its unique id under this path.
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(iface));
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("StateChanged"));
    // The event's kind, detail1 (the new value), detail2, any_data, and no properties: the
    // "siiva{sv}" form that AT-SPI readers take.
    signal << QString::fromLatin1(state) << (on ? 1 : 0) << 0 << QVariant::fromValue(QDBusVariant(QVariant(0)))
           << QVariantMap();
    return bridge->dBusConnection().send(signal);
}

} // namespace orlith
