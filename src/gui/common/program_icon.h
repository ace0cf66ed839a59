// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace orlith {

/// The program's icon (an open book with an outline on its left page), for the main window, the
/// About box and the desktop entry.
QIcon LoadProgramIcon();

} // namespace orlith
