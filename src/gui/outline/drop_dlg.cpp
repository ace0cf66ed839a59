// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/drop_dlg.h"

#include "core/program_texts.h"

#include "core/help/help_topics.h"

namespace orlith {

// Fills the shared placement dialog with the drop's texts and button ids, and removes the close
// button to match its empty reject().
CDropDlg::CDropDlg(QWidget* parent)
    : CPlacementDlg({texts::kDropCaption, texts::kDropAbove, texts::kDropBelow, IDC_DROP_ABOVE, IDC_DROP_BELOW, false,
                     DialogHelpContext(kDropDialog)},
                    parent)
{
    // CustomizeWindowHint makes Qt take the title bar hints one by one.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
}

} // namespace orlith
