// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QDialog;

namespace orlith {

/// Makes F1 in the dialog open the topic of its help context (through the message boxes' help
/// handler, so it works for any dialog once the help is installed).
void InstallDialogHelp(QDialog* dialog, int helpContext);
/// The same for a dialog whose topic depends on what it shows: `helpContext` is asked at each F1.
void InstallDialogHelp(QDialog* dialog, std::function<int()> helpContext);

} // namespace orlith
