// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/list_extent.h"

#include <QFontMetrics>
#include <QListWidget>

#include <algorithm>

namespace orlith {

// Measures the rows in the list's own font and gives each the width of the widest; the sizes are
// fixed at the call, so rows added later need another one.
int ListRowExtent(const QFontMetrics& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text + QStringLiteral("X"));
}

int SetListExtent(QListWidget& list)
{
    const QFontMetrics metrics(list.font());
    int extent = 0;
    for (int row = 0; row < list.count(); ++row)
        extent = std::max(extent, ListRowExtent(metrics, list.item(row)->text()));
    // The widest is known only after the first pass.
    for (int row = 0; row < list.count(); ++row)
        list.item(row)->setSizeHint(QSize(extent, metrics.height()));
    return extent;
}

} // namespace orlith
