#pragma once

#include "gui/outline/placement_dlg.h"

namespace orlith {

/// Asks whether pasted items go above or below the selected row.
class CPasteDlg : public CPlacementDlg {
    Q_OBJECT
public:
    explicit CPasteDlg(QWidget* parent = nullptr);
};

} // namespace orlith
