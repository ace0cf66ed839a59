// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace orlith {

/// Gives the push buttons of `dialog` what the platform style gives dialog buttons, the same in
/// every dialog and message box: room for the label with the style's button margin on either
/// side (a style may size a button closer than that), and, where the style puts pictures on
/// dialog buttons, its picture on each button of a standard kind (OK, Cancel, Yes, Yes to All, No,
/// Close, Discard, Help), and none added on the others. Call it once the buttons are made.
void FinishDialogButtons(QWidget* dialog);

} // namespace orlith
