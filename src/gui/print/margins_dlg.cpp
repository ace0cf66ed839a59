// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/margins_dlg.h"

#include "core/print/margin_entry.h"
#include "core/program_texts.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_keyboard.h"
#include "gui/common/line_edit_accessible.h"
#include "gui/common/message_box.h"
#include "gui/common/program_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orlith {
namespace {

using namespace setting_names;

// Shows the four stored margins and their unit for editing, and writes them back on OK. The tables
// here and m_edits share one index, 0 to 3 for left, top, right and bottom, which ties each
// setting to its label, object name and field; a change of order must be made in all of them. The
// constructor fills the fields from the settings, and accept checks all four before it stores the
// first.
constexpr std::array<const char*, 4> kSides = {kLeft, kTop, kRight, kBottom};
constexpr std::array<const char*, 4> kLabels = {texts::kMarginLeftLabel, texts::kMarginTopLabel,
                                                texts::kMarginRightLabel, texts::kMarginBottomLabel};
// The edit fields' control ids, side by side with the sides.
constexpr std::array<int, 4> kEditIds = {1046, 1047, 1048, 1049};

} // namespace

CMarginsDlg::CMarginsDlg(ISettingsStore& store, QWidget* parent) : QDialog(parent), m_store(store)
{
    InstallLineEditAccessibility();
    setWindowTitle(ProgramText(texts::kMarginsCaption));
    const Settings settings(m_store);
    auto* group = new QGroupBox(ProgramText(texts::kMarginsGroup), this);
    auto* form = new QFormLayout(group);
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        auto* edit = new QLineEdit(QString::fromStdString(FormatMarginEntry(settings.ReadMargin(kSides[i]))), group);
        edit->setObjectName(QStringLiteral("edit%1").arg(kEditIds[i]));
        auto* label = new QLabel(ProgramText(kLabels[i]), group);
        // The buddy lets the label's mnemonic move the focus into its field.
        label->setBuddy(edit);
        form->addRow(label, edit);
        m_edits[i] = edit;
    }
    m_pInches = new QRadioButton(ProgramText(texts::kInchesRadio), this);
    m_pCentimetres = new QRadioButton(ProgramText(texts::kCentimetersRadio), this);
    (settings.ReadMarginUnit() == MarginUnit::Inches ? m_pInches : m_pCentimetres)->setChecked(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(ProgramText(texts::kOkButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(ProgramText(texts::kCancelButton), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    // Cancel goes to reject, which this class does not override, so the settings stay as they
    // were.
    connect(buttons, &QDialogButtonBox::accepted, this, &CMarginsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMarginsDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_pInches);
    layout->addWidget(m_pCentimetres);
    layout->addWidget(buttons);
    EnterRadioGroupsAtTheirChoice(this);
    FinishDialogButtons(this);
    SelectFieldsAfterTheirFocus(this);
}

void CMarginsDlg::accept()
{
    // Parsed values are collected here first, so a bad later field cannot leave earlier ones
    // already stored.
    std::array<float, 4> margins{};
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        // The number comes back through the second argument. With the entries 1, abc, 200 and 1
        // the loop stops at the top margin and asks for a number; once that is corrected, the next
        // OK stops at the right margin and names the range.
        const MarginEntry entry = ParseMarginEntry(m_edits[i]->text().toStdString(), margins[i]);
        if (entry == MarginEntry::Valid)
            continue;
        const QString message = entry == MarginEntry::NotANumber
                                    ? ProgramText(texts::kEnterANumber)
                                    : ProgramText(texts::kEnterANumberBetween).arg(0).arg(100);
        MessageBox::Show(this, message, MessageIcon::Warning, 0);
        // The dialog stays open with the whole wrong entry selected, so typing replaces it.
        m_edits[i]->setFocus();
        m_edits[i]->selectAll();
        return;
    }
    // Reached only when all four entries are valid.
    QDialog::accept();
    Settings settings(m_store);
    // The batch needs a name: an unnamed temporary would end on this line, before the unit and the
    // four margins are written.
    const SettingsWriteBatch batch(m_store);
    settings.WriteMarginUnit(m_pInches->isChecked() ? MarginUnit::Inches : MarginUnit::Centimetres);
    for (std::size_t i = 0; i < kSides.size(); ++i)
        settings.WriteMargin(kSides[i], margins[i]);
}

} // namespace orlith
