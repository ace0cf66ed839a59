// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/outline/placement_dlg.h"

namespace orlith {

/// Asks whether rows dropped on the first row go above or below it. It has no Cancel and
/// ignores Escape and the close box, so a drop always completes.
class CDropDlg : public CPlacementDlg {
    Q_OBJECT
public:
    static constexpr int IDC_DROP_ABOVE = 1072;
    static constexpr int IDC_DROP_BELOW = 1073;

    explicit CDropDlg(QWidget* parent = nullptr);

    void reject() override {}
};

} // namespace orlith
