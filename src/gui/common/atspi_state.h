// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;

namespace orlith {

/// Tells AT-SPI screen readers that `state` ("expanded", for one) of `iface` turned `on` or off,
/// as an object:state-changed event on the connection of Qt's own AT-SPI bridge, so the reader
/// takes it as an event of the object it has. Qt 6's bridge passes only a few state changes on
/// (checked, active, enabled, focused) and drops the rest, an opened or closed branch among them.
/// Returns false, and sends nothing, where Qt's AT-SPI bridge is not in use or not active (no
/// screen reader, another platform such as offscreen).
bool SendAtSpiStateChange(QAccessibleInterface* iface, const char* state, bool on);

} // namespace orlith
