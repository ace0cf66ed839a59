// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/util/message_kinds.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;

namespace orlith {

/// The program's message boxes: a text, an icon and the help topic that F1 or the Help button
/// opens. The help window registers itself with SetHelpHandler; until then there is no Help button.
class MessageBox {
public:
    using HelpHandler = std::function<void(int helpContext)>;

    static void SetHelpHandler(HelpHandler handler);
    static bool HasHelp();
    static void OpenHelp(int helpContext);

    /// Shows a warning or a notice with an OK button.
    static void Show(QWidget* parent, const QString& text, MessageIcon icon, int helpContext);
    /// Asks a warning's question with OK and Cancel; true for OK. Cancel is the default, so that
    /// Enter pressed by habit changes nothing.
    static bool AskOkCancel(QWidget* parent, const QString& text, int helpContext);
    /// Asks with Yes, No and Cancel.
    static UserAnswer AskYesNoCancel(QWidget* parent, const QString& text, int helpContext = 0);

    /// Asks with buttons of the given texts (plain text, '&' marks the mnemonic); returns the
    /// index of the button pressed, or `escapeIndex` when the box is closed otherwise.
    static int AskChoice(QWidget* parent, const QString& text, const QStringList& buttons, int defaultIndex,
                         int escapeIndex, int helpContext = 0);

    /// The caption every message box of the program carries.
    static QString Caption();

    /// A label for one of the program's texts. Texts carry titles and file names as the user
    /// typed them, so they are shown as plain text: "<b>" in a title is never markup. The
    /// message boxes show their texts the same way.
    static QLabel* CreateTextLabel(const QString& text, QWidget* parent);
};

} // namespace orlith
