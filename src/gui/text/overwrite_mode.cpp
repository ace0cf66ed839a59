// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/text/overwrite_mode.h"

namespace orlith {

// Holds the overwrite flag and its notifier; Toggle flips the flag before emitting, so listeners
// read the new value.
bool g_bOverwrite = false;

OverwriteMode& OverwriteMode::Instance()
{
    static OverwriteMode instance;
    return instance;
}

void OverwriteMode::Toggle()
{
    g_bOverwrite = !g_bOverwrite;
    emit Instance().Changed(g_bOverwrite);
}

} // namespace orlith
