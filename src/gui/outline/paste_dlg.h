// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/outline/placement_dlg.h"

namespace orlith {

/// Asks whether pasted items go above or below the selected row.
class CPasteDlg : public CPlacementDlg {
    Q_OBJECT
public:
    static constexpr int IDC_PASTE_ABOVE = 1007;
    static constexpr int IDC_PASTE_BELOW = 1008;

    explicit CPasteDlg(QWidget* parent = nullptr);
};

} // namespace orlith
