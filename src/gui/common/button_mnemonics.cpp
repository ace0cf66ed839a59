// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/button_mnemonics.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace orlith {

namespace {

// Turns a letter key press that arrives at the dialog itself into a focus change, plus a click if
// exactly one visible, enabled button has that mnemonic. InstallPlainMnemonics attaches the
// filter, with the dialog as its parent and owner. Unmatched keys pass on as usual.
class PlainMnemonicFilter : public QObject {
public:
    explicit PlainMnemonicFilter(QWidget* dialog) : QObject(dialog), m_pDialog(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_pDialog || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift is not excluded, so a capital letter works too. The empty test must come before
        // at(0), which needs a character.
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier) || key->text().isEmpty() ||
            !key->text().at(0).isPrint())
            return false;
        QList<QAbstractButton*> matches;
        for (QAbstractButton* button : m_pDialog->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled() && IsMnemonicOf(*button, key->key()))
                matches.append(button);
        if (matches.isEmpty())
            return false;
        QAbstractButton* button = matches.first();
        button->setFocus(Qt::ShortcutFocusReason);
        if (matches.size() == 1)
            button->click();
        key->accept();
        return true;
    }

private:
    static bool IsMnemonicOf(const QAbstractButton& button, int key)
    {
        // "&Yes" gives Alt+Y; comparing key() alone drops the Alt, so a plain Y matches. Text
        // without a mnemonic gives an empty sequence, which has no [0] to read.
        const QKeySequence mnemonic = QKeySequence::mnemonic(button.text());
        return !mnemonic.isEmpty() && mnemonic[0].key() == key;
    }

    QWidget* m_pDialog;
};

} // namespace

void InstallPlainMnemonics(QWidget* dialog)
{
    dialog->installEventFilter(new PlainMnemonicFilter(dialog));
}

} // namespace orlith
