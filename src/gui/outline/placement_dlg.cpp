// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/placement_dlg.h"

#include "core/program_texts.h"
#include "gui/common/button_mnemonics.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_help.h"
#include "gui/common/dialog_keyboard.h"
#include "gui/common/program_text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orlith {

// Builds a question dialog from the given texts and ids, with two radio buttons beside an icon and
// a button box beneath. The button box leads either to accept, which copies the radio choice into
// m_bBelow before closing, or to reject, which leaves m_bBelow untouched.
CPlacementDlg::CPlacementDlg(const Texts& dialogTexts, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ProgramText(dialogTexts.caption));
    InstallDialogHelp(this, dialogTexts.helpContext);
    InstallPlainMnemonics(this);
    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
    m_pAbove = new QRadioButton(ProgramText(dialogTexts.above), this);
    // The id becomes part of the object name: 1007 gives "radio1007".
    m_pAbove->setObjectName(QStringLiteral("radio%1").arg(dialogTexts.aboveId));
    m_pBelow = new QRadioButton(ProgramText(dialogTexts.below), this);
    m_pBelow->setObjectName(QStringLiteral("radio%1").arg(dialogTexts.belowId));
    // Radio buttons with the same parent exclude each other in Qt, so no button group is needed.
    // The initial choice matches the initial value of m_bBelow.
    m_pBelow->setChecked(true);

    auto* choices = new QVBoxLayout;
    choices->addWidget(m_pAbove);
    choices->addWidget(m_pBelow);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(choices, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(ProgramText(texts::kOkButton), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    if (dialogTexts.hasCancel)
        buttons->addButton(ProgramText(texts::kCancelButton), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPlacementDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPlacementDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    EnterRadioGroupsAtTheirChoice(this);
    FinishDialogButtons(this);
}

// The choice is stored first, because QDialog::accept emits accepted and ends exec, after which
// callers may read m_bBelow.
void CPlacementDlg::accept()
{
    m_bBelow = m_pBelow->isChecked();
    QDialog::accept();
}

} // namespace orlith
