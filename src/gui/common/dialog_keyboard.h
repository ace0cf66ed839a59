// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class QString;
class QWidget;

namespace orlith {

/// A control's label text as a screen reader should say it: the mnemonic marks taken out ("&&"
/// stays as one "&").
QString WithoutMnemonic(const QString& text);

/// Names `field` for screen readers after `label`, for the controls that do not take their name
/// from a buddy label by themselves (lists) and for fields that have a label of their own only
/// in the layout (a text beside them, a radio button above them). `label` may be any text.
void NameAfterLabel(QWidget* field, const QString& label);
void NameAfterLabel(QWidget* field, const QLabel* label);

/// Makes Tab (and Shift+Tab) enter each group of radio buttons of `dialog` at its checked button,
/// as dialogs do, so that the choice made is the one focused and read out; the arrow keys move
/// within the group. The focus a dialog opens with moves the same way. Call after the dialog's
/// radio buttons are created.
void EnterRadioGroupsAtTheirChoice(QWidget* dialog);

/// Makes each one-line field of `dialog` (its line edits, not an editable combo box's) select its text
/// just after it has taken the focus by Tab, Shift+Tab, a mnemonic or the dialog's opening,
/// instead of as it takes it, as Qt does. A screen reader then reads the field with its text once,
/// selected, where Qt's order makes it read the selection first, before the field or the dialog,
/// and the field again after it.
void SelectFieldsAfterTheirFocus(QWidget* dialog);

} // namespace orlith
