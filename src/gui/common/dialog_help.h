#pragma once

class QDialog;

namespace orlith {

/// Makes F1 in the dialog open the topic of its help context (through the message boxes' help
/// handler, so it works for any dialog once the help is installed).
void InstallDialogHelp(QDialog* dialog, int helpContext);

} // namespace orlith
