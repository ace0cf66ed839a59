// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/output/send_dlg.h"

#include "core/help/help_topics.h"
#include "core/program_texts.h"
#include "gui/common/button_mnemonics.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_help.h"
#include "gui/common/dialog_keyboard.h"
#include "gui/common/program_text.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orlith {

// Builds a small modal question with two radio buttons, OK and Cancel, and keeps the answer in
// m_choice. The button checked at the start comes from m_choice as it stands during construction,
// so setting it afterwards does not move the mark. Only accept writes the answer back, so the
// caller should read m_choice only after exec has returned Accepted.
CSendDlg::CSendDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ProgramText(texts::kSendCaption));
    InstallDialogHelp(this, DialogHelpContext(kSendDialog));
    InstallPlainMnemonics(this);
    m_pSelectedOnly = new QRadioButton(ProgramText(texts::kSelectedTextOnly), this);
    m_pSelectedOnly->setObjectName(QStringLiteral("radio1069"));
    m_pAllText = new QRadioButton(ProgramText(texts::kAllText), this);
    m_pAllText->setObjectName(QStringLiteral("radio1070"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_pSelectedOnly, 0);
    group->addButton(m_pAllText, 1);
    (m_choice == SelectedTextChoice::AllText ? m_pAllText : m_pSelectedOnly)->setChecked(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(ProgramText(texts::kOkButton), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("button1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(ProgramText(texts::kCancelButton), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("button2"));
    // accept is virtual, so connecting to QDialog's still runs the override below, which records
    // the choice.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pSelectedOnly);
    layout->addWidget(m_pAllText);
    layout->addWidget(buttons);
    EnterRadioGroupsAtTheirChoice(this);
    FinishDialogButtons(this);
}

void CSendDlg::accept()
{
    // Stored before the base class closes the dialog, so that anything reacting to its accepted
    // signal already sees the new choice. Cancel does not pass through here and leaves the old
    // value.
    m_choice = m_pAllText->isChecked() ? SelectedTextChoice::AllText : SelectedTextChoice::SelectedTextOnly;
    QDialog::accept();
}

} // namespace orlith
