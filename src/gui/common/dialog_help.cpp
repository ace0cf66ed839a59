// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/dialog_help.h"

#include "gui/common/message_box.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>

namespace orlith {

namespace {

// F1 reaches the dialog itself when the control with the focus does not take it, whichever
// control that is, and whether or not the dialog is the active window.
class DialogHelpFilter : public QObject {
public:
    DialogHelpFilter(std::function<int()> helpContext, QObject* parent)
        : QObject(parent), m_helpContext(std::move(helpContext))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            MessageBox::OpenHelp(m_helpContext());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<int()> m_helpContext;
};

} // namespace

void InstallDialogHelp(QDialog* dialog, int helpContext)
{
    InstallDialogHelp(dialog, [helpContext] { return helpContext; });
}

void InstallDialogHelp(QDialog* dialog, std::function<int()> helpContext)
{
    dialog->installEventFilter(new DialogHelpFilter(std::move(helpContext), dialog));
}

} // namespace orlith
