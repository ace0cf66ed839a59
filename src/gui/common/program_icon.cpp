// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/program_icon.h"

// Resources compiled into a static library are only linked when something refers to them.
static void InitProgramIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace orlith {

QIcon LoadProgramIcon()
{
    InitProgramIconResources();
    return QIcon(QStringLiteral(":/icons/orlith.svg"));
}

} // namespace orlith
