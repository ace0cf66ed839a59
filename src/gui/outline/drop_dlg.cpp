/*
 * Sets up the shared placement dialog for a drop and takes the close box and system menu off its
 * title bar, as there is no way to cancel.
 */
#include "gui/outline/drop_dlg.h"

#include "core/program_texts.h"

#include "core/help/help_topics.h"

namespace orlith {

CDropDlg::CDropDlg(QWidget* parent)
    : CPlacementDlg({texts::kDropCaption, texts::kDropAbove, texts::kDropBelow, 1072, 1073, false,
                     DialogHelpContext(kDropDialog)},
                    parent)
{
    // CustomizeWindowHint switches off the default title bar hints, so the title itself has to be
    // asked for by its own flag.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
}

} // namespace orlith
