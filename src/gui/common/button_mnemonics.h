// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace orlith {

/// Lets a plain letter (without Alt) press the button of the dialog whose mnemonic it is, as
/// Alt with the letter does. The letter reaches the dialog only when the focused control did not
/// take it, so a text field or a list keeps its typing. A letter that several buttons share only
/// moves the focus to the first of them.
void InstallPlainMnemonics(QWidget* dialog);

} // namespace orlith
