// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/print_options_dlg.h"

#include "core/program_texts.h"
#include "core/settings/font_setting.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_keyboard.h"
#include "gui/common/font_chooser.h"
#include "gui/common/program_text.h"
#include "gui/print/margins_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orlith {

// Builds the dialog that chooses what a print covers, and stores the choice. The constructor sets
// the radio buttons and check boxes from the store, and nothing reads them again until accept(),
// which fills m_content for the caller and writes the same choices back. Rejecting the dialog
// skips both steps. The margins and font buttons work on the same store while this dialog is still
// open, apart from its own OK.
CPrintOptionsDlg::CPrintOptionsDlg(ISettingsStore& store, PrintOptionsFor purpose, QWidget* parent)
    : QDialog(parent), m_store(store)
{
    setWindowTitle(
        ProgramText(purpose == PrintOptionsFor::Preview ? texts::kPrintPreviewCaption : texts::kPrintCaption));
    const Settings settings(m_store);
    auto* layout = new QVBoxLayout(this);
    const char* whatTexts[] = {texts::kPrintOutlineRadio, texts::kPrintTextRadio, texts::kPrintBothRadio};
    // Both sets of radio buttons have the dialog as parent, so without a group for each set Qt
    // would treat all five as one exclusive set.
    auto* whatGroup = new QButtonGroup(this);
    for (std::size_t i = 0; i < m_what.size(); ++i) {
        m_what[i] = new QRadioButton(ProgramText(whatTexts[i]), this);
        whatGroup->addButton(m_what[i]);
        layout->addWidget(m_what[i]);
    }
    // Stored modes count from 1 and the array from 0: a stored 3 checks m_what[2], outline and
    // text together. The index is not checked here, so PrintMode1 must yield 1 to 3, and
    // PrintMode2 below 1 or 2.
    m_what[static_cast<std::size_t>(static_cast<int>(settings.PrintMode1()) - 1)]->setChecked(true);
    const char* whichTexts[] = {texts::kPrintSelectedRadio, texts::kPrintAllRadio};
    auto* whichGroup = new QButtonGroup(this);
    for (std::size_t i = 0; i < m_which.size(); ++i) {
        m_which[i] = new QRadioButton(ProgramText(whichTexts[i]), this);
        whichGroup->addButton(m_which[i]);
        layout->addWidget(m_which[i]);
    }
    m_which[static_cast<std::size_t>(static_cast<int>(settings.PrintMode2()) - 1)]->setChecked(true);
    m_pHeadings = new QCheckBox(ProgramText(texts::kPrintHeadingsCheck), this);
    m_pHeadings->setChecked(settings.PrintHeadings());
    m_pPageNumbers = new QCheckBox(ProgramText(texts::kPrintPageNumbersCheck), this);
    m_pPageNumbers->setChecked(settings.PrintPageNumbers());
    layout->addWidget(m_pHeadings);
    layout->addWidget(m_pPageNumbers);

    m_pMargins = new QPushButton(ProgramText(texts::kSetMarginsButton), this);
    // Push buttons in a QDialog are auto-default, so with the focus here Enter would open the
    // margins instead of pressing OK.
    m_pMargins->setAutoDefault(false);
    connect(m_pMargins, &QPushButton::clicked, this, [this] {
        CMarginsDlg margins(m_store, this);
        margins.exec();
    });
    auto* font = new QPushButton(ProgramText(texts::kSetFontButton), this);
    font->setAutoDefault(false);
    connect(font, &QPushButton::clicked, this, [this] {
        // Loaded at each click rather than once, so the chooser starts from what the store holds
        // at that moment.
        CFontSetting printerFont(setting_names::kPrinterFontSection);
        printerFont.Load(m_store);
        ChooseFont(this, printerFont, m_store);
    });
    layout->addWidget(m_pMargins);
    layout->addWidget(font);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(ProgramText(texts::kOkButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(ProgramText(texts::kCancelButton), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPrintOptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPrintOptionsDlg::reject);
    layout->addWidget(buttons);
    EnterRadioGroupsAtTheirChoice(this);
    FinishDialogButtons(this);
}

void CPrintOptionsDlg::accept()
{
    // The third radio button counts for both flags: with m_what[2] checked, outline and text are
    // both true, while m_what[0] or m_what[1] sets just one of them.
    m_content.bPrintOutline = m_what[0]->isChecked() || m_what[2]->isChecked();
    m_content.bPrintText = m_what[1]->isChecked() || m_what[2]->isChecked();
    m_content.bSelectedOnly = m_which[0]->isChecked();
    Settings settings(m_store);
    // Lives until accept() returns, so all the setters below run while the batch is open.
    const SettingsWriteBatch batch(m_store);
    // The reverse of the constructor's mapping: m_what[1] checked stores 2, which the next dialog
    // turns back into index 1.
    for (std::size_t i = 0; i < m_what.size(); ++i)
        if (m_what[i]->isChecked())
            settings.SetPrintMode1(static_cast<PrintWhat>(static_cast<int>(i) + 1));
    for (std::size_t i = 0; i < m_which.size(); ++i)
        if (m_which[i]->isChecked())
            settings.SetPrintMode2(static_cast<PrintWhich>(static_cast<int>(i) + 1));
    settings.SetPrintHeadings(m_pHeadings->isChecked());
    settings.SetPrintPageNumbers(m_pPageNumbers->isChecked());
    // Comes last because it closes the dialog and signals acceptance: by then Content() and the
    // settings already hold the new choices.
    QDialog::accept();
}

} // namespace orlith
