// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orlith {

struct LockKeyState {
    bool bCapsLock = false;
    bool bNumLock = false;
};

/// The Caps Lock and Num Lock states, read from the keyboard LEDs the kernel exposes
/// (/sys/class/leds/*::capslock and *::numlock); off where none can be read.
LockKeyState ReadLockKeys();

} // namespace orlith
