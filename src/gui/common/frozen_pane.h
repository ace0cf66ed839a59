// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

namespace orlith {

/// How much of a pane a long change takes away while it runs.
enum class FreezeMode {
    StopPainting,    ///< the pane paints nothing until the change is done
    HideWhileFrozen, ///< and is disabled and off the screen, so Qt lays nothing out meanwhile
};

/// A pane held still while a change of many rows runs, given back as it was on every path out
/// (unless it is gone by then).
class FrozenPane {
public:
    FrozenPane(QWidget* pane, FreezeMode mode);
    ~FrozenPane();
    FrozenPane(const FrozenPane&) = delete;
    FrozenPane& operator=(const FrozenPane&) = delete;

private:
    QPointer<QWidget> m_pPane;
    FreezeMode m_mode;
};

} // namespace orlith
