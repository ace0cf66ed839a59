// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/message_box.h"

#include "core/program_texts.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/program_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace orlith {

namespace {

// Every program text is shown as it reads; a title such as "Use <b>bold</b> tags" is no markup.
constexpr Qt::TextFormat kProgramTextFormat = Qt::PlainText;

// The one handler that the static methods share, created at first use, so it can be set at any
// time. It starts empty, which HasHelp() reports as no help.
MessageBox::HelpHandler& Handler()
{
    static MessageBox::HelpHandler handler;
    return handler;
}

// F1 anywhere in the box opens its help topic, as the Help button does.
class HelpfulMessageBox : public QMessageBox {
public:
    HelpfulMessageBox(QWidget* parent, int helpContext) : QMessageBox(parent), m_nHelpContext(helpContext)
    {
        setWindowTitle(MessageBox::Caption());
        setTextFormat(kProgramTextFormat);
        // A help context of 0 means no topic. The button depends on the handler set when the box
        // is built; a handler set later still serves F1, which checks again at each press.
        if (m_nHelpContext != 0 && MessageBox::HasHelp()) {
            QPushButton* help = addButton(QMessageBox::Help);
            // The Help button must not close the box.
            help->disconnect();
            // Connected after the disconnect(), which would have removed this connection as well.
            connect(help, &QPushButton::clicked, this, [this] { MessageBox::OpenHelp(m_nHelpContext); });
        }
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F1 && m_nHelpContext != 0 && MessageBox::HasHelp()) {
            MessageBox::OpenHelp(m_nHelpContext);
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    int m_nHelpContext;
};

} // namespace

// Replaces any earlier handler; an empty one turns help off again.
void MessageBox::SetHelpHandler(HelpHandler handler)
{
    Handler() = std::move(handler);
}

bool MessageBox::HasHelp()
{
    return static_cast<bool>(Handler());
}

void MessageBox::OpenHelp(int helpContext)
{
    // Dialog help calls this without asking HasHelp() first, and calling an empty std::function
    // throws, so without a handler the request is dropped here.
    if (Handler())
        Handler()(helpContext);
}

int MessageBox::AskChoice(QWidget* parent, const QString& text, const QStringList& buttons, int defaultIndex,
                          int escapeIndex, int helpContext)
{
    HelpfulMessageBox box(parent, helpContext);
    box.setIcon(QMessageBox::Warning);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QList<QPushButton*> pushButtons;
    // The buttons all share one role, so the answer is found by a button's place in this list,
    // which matches the order of the labels.
    for (const QString& label : buttons)
        pushButtons.append(box.addButton(label, QMessageBox::AcceptRole));
    FinishDialogButtons(&box);
    // An index outside the list, such as -1, sets no default button and leaves that choice to Qt;
    // the same goes for the escape button below.
    if (defaultIndex >= 0 && defaultIndex < pushButtons.size())
        box.setDefaultButton(pushButtons[defaultIndex]);
    if (escapeIndex >= 0 && escapeIndex < pushButtons.size())
        box.setEscapeButton(pushButtons[escapeIndex]);
    box.exec();
    const qsizetype clicked = pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    // With no button of the list clicked, indexOf() gives -1 and escapeIndex is returned just as
    // it was passed, even if it names no button.
    return clicked >= 0 ? static_cast<int>(clicked) : escapeIndex;
}

QString MessageBox::Caption()
{
    return ProgramText(texts::kProgramName);
}

// The label belongs to `parent`; with a null parent the caller must delete it.
QLabel* MessageBox::CreateTextLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(kProgramTextFormat);
    label->setText(text);
    return label;
}

void MessageBox::Show(QWidget* parent, const QString& text, MessageIcon icon, int helpContext)
{
    HelpfulMessageBox box(parent, helpContext);
    // Any kind other than Warning gets the information icon.
    box.setIcon(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Information);
    box.setText(text);
    box.addButton(QMessageBox::Ok);
    FinishDialogButtons(&box);
    box.exec();
}

bool MessageBox::AskOkCancel(QWidget* parent, const QString& text, int helpContext)
{
    HelpfulMessageBox box(parent, helpContext);
    box.setIcon(QMessageBox::Warning);
    box.setText(text);
    QPushButton* ok = box.addButton(ProgramText(texts::kOkButton), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(ProgramText(texts::kCancelButton), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    // Escape and closing the window count as Cancel, so they return false.
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

UserAnswer MessageBox::AskYesNoCancel(QWidget* parent, const QString& text, int helpContext)
{
    HelpfulMessageBox box(parent, helpContext);
    box.setIcon(QMessageBox::Warning);
    box.setText(text);
    box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::No);
    box.addButton(QMessageBox::Cancel);
    // Comes after the buttons are added, since it works on those the box already has.
    FinishDialogButtons(&box);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    if (clicked == QMessageBox::Yes)
        return UserAnswer::Yes;
    if (clicked == QMessageBox::No)
        return UserAnswer::No;
    // Reached for Cancel, for Escape or closing the window, and for any result that is neither Yes
    // nor No, so an unclear answer never counts as consent.
    return UserAnswer::Cancel;
}

} // namespace orlith
