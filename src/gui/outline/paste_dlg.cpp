// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/paste_dlg.h"

#include "core/program_texts.h"

#include "core/help/help_topics.h"

namespace orlith {

// Fills the shared placement dialog with the Paste texts, radio button ids and help context, and
// asks for a Cancel button.
CPasteDlg::CPasteDlg(QWidget* parent)
    : CPlacementDlg({texts::kPasteCaption, texts::kPasteAbove, texts::kPasteBelow, IDC_PASTE_ABOVE, IDC_PASTE_BELOW,
                     true, DialogHelpContext(kPasteDialog)},
                    parent)
{
}

} // namespace orlith
