#include "gui/print/margins_dlg.h"

#include "core/print/margin_entry.h"
#include "core/program_texts.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_keyboard.h"
#include "gui/common/line_edit_accessible.h"
#include "gui/common/message_box.h"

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

constexpr std::array<const char*, 4> kSides = {kLeft, kTop, kRight, kBottom};
constexpr std::array<const char*, 4> kLabels = {texts::kMarginLeftLabel, texts::kMarginTopLabel,
                                                texts::kMarginRightLabel, texts::kMarginBottomLabel};

} // namespace

CMarginsDlg::CMarginsDlg(ISettingsStore& store, QWidget* parent) : QDialog(parent), m_store(store)
{
    InstallLineEditAccessibility();
    setWindowTitle(QString::fromUtf8(texts::kMarginsCaption));
    const Settings settings(m_store);
    auto* group = new QGroupBox(QString::fromUtf8(texts::kMarginsGroup), this);
    auto* form = new QFormLayout(group);
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        auto* edit = new QLineEdit(QString::fromStdString(FormatMarginEntry(settings.ReadMargin(kSides[i]))), group);
        edit->setObjectName(QStringLiteral("edit%1").arg(1046 + static_cast<int>(i)));
        auto* label = new QLabel(QString::fromUtf8(kLabels[i]), group);
        label->setBuddy(edit);
        form->addRow(label, edit);
        m_edits[i] = edit;
    }
    m_pInches = new QRadioButton(QString::fromUtf8(texts::kInchesRadio), this);
    m_pCentimetres = new QRadioButton(QString::fromUtf8(texts::kCentimetersRadio), this);
    (settings.ReadMarginUnit() == MarginUnit::Inches ? m_pInches : m_pCentimetres)->setChecked(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QString::fromUtf8(texts::kOkButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8(texts::kCancelButton), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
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
    std::array<float, 4> margins{};
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        const MarginEntry entry = ParseMarginEntry(m_edits[i]->text().toStdString(), margins[i]);
        if (entry == MarginEntry::Valid)
            continue;
        const QString message = entry == MarginEntry::NotANumber
                                    ? QString::fromUtf8(texts::kEnterANumber)
                                    : QString::fromUtf8(texts::kEnterANumberBetween).arg(0).arg(100);
        MessageBox::Show(this, message, MessageIcon::Warning, 0);
        m_edits[i]->setFocus();
        m_edits[i]->selectAll();
        return;
    }
    QDialog::accept();
    Settings settings(m_store);
    settings.WriteMarginUnit(m_pInches->isChecked() ? MarginUnit::Inches : MarginUnit::Centimetres);
    for (std::size_t i = 0; i < kSides.size(); ++i)
        settings.WriteMargin(kSides[i], margins[i]);
}

} // namespace orlith
