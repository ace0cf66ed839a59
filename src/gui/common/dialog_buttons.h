#pragma once

#include <QStyle>

#include <optional>

class QPushButton;
class QWidget;

namespace orlith {

/// Gives the push buttons of `dialog` what the platform style gives dialog buttons, the same in
/// every dialog and message box: room for the label with the style's button margin on either
/// side (a style may size a button closer than that), and, where the style puts pictures on
/// dialog buttons, its picture on each button of a standard kind (OK, Cancel, Yes, Yes to All, No,
/// Close, Discard, Help) and none on the others. Call it once the buttons are made.
void FinishDialogButtons(QWidget* dialog);

/// The style's picture for `button` when it is of a standard kind: a standard button of a button
/// box (as in a message box), or one labelled with the program's text of such a button.
std::optional<QStyle::StandardPixmap> StandardButtonPicture(QPushButton& button);

} // namespace orlith
