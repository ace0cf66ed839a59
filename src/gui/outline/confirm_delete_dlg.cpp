// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/confirm_delete_dlg.h"

#include "core/help/help_topics.h"
#include "core/program_texts.h"
#include "gui/common/button_mnemonics.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_help.h"
#include "gui/common/message_box.h"
#include "gui/common/program_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orlith {

// Builds the delete question as an icon and wrapped text above a row of four buttons, and turns
// the dialog's result into the editor's answer. Each button closes the dialog through done() with
// its own id, which exec() returns and AnswerFor maps to a DeleteAnswer. The ids thus tie the two
// halves together: a button added to the table also needs a case in AnswerFor, or it counts as
// Cancel.
CConfirmDeleteDlg::CConfirmDeleteDlg(const QString& message, QWidget* parent) : QDialog(parent), m_strMessage(message)
{
    setWindowTitle(ProgramText(texts::kConfirmDeleteCaption));
    InstallDialogHelp(this, DialogHelpContext(kConfirmDeleteDialog));
    InstallPlainMnemonics(this);
    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
    QLabel* text = MessageBox::CreateTextLabel(m_strMessage, this);
    text->setObjectName(QStringLiteral("static1006"));
    text->setWordWrap(true);
    // A screen reader reads a dialog's short labels only as its description: the question is
    // read with the dialog's name as it opens, as a message box's text is.
    setAccessibleDescription(m_strMessage);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::pair<const char*, int> kButtons[] = {{texts::kYesButton, kYes},
                                                    {texts::kYesToAllButton, kYesToAll},
                                                    {texts::kNoButton, kNo},
                                                    {texts::kCancelButton, kCancel}};
    for (const auto& [label, id] : kButtons) {
        auto* button = new QPushButton(ProgramText(label), this);
        // The id becomes part of the object name, so Yes is "button1004".
        button->setObjectName(QStringLiteral("button%1").arg(id));
        // Push buttons in a QDialog are auto-default unless told otherwise, and the default would
        // then follow the focus from button to button.
        button->setAutoDefault(false);
        if (id == kYes)
            button->setDefault(true);
        // The init capture copies the id, so the handler keeps its own value after the loop has
        // moved on.
        connect(button, &QPushButton::clicked, this, [this, id = id] { done(id); });
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    FinishDialogButtons(this);
}

DeleteAnswer CConfirmDeleteDlg::AnswerFor(int result)
{
    switch (result) {
    case kYes:
        return DeleteAnswer::Yes;
    case kYesToAll:
        return DeleteAnswer::YesToAll;
    case kNo:
        return DeleteAnswer::No;
    // Cancel's id 2 lands here with every result not listed above, such as QDialog's own 0, so an
    // unexpected way of closing is not taken as a yes.
    default:
        return DeleteAnswer::Cancel;
    }
}

} // namespace orlith
