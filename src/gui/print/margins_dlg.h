// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>

class QLineEdit;
class QRadioButton;

namespace orlith {

class ISettingsStore;

/// The Margins dialog: four margins in the stored unit. OK checks them in the order left, top,
/// right, bottom, puts the focus on the first that is not a number from 0 to 100, and stores them
/// only when all are. Switching the unit does not convert the numbers.
class CMarginsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMarginsDlg(ISettingsStore& store, QWidget* parent = nullptr);

    QLineEdit* Edit(int index) const { return m_edits[static_cast<std::size_t>(index)]; }
    QRadioButton* InchesRadio() const { return m_pInches; }
    QRadioButton* CentimetresRadio() const { return m_pCentimetres; }

    void accept() override;

private:
    ISettingsStore& m_store;
    std::array<QLineEdit*, 4> m_edits{};
    QRadioButton* m_pInches = nullptr;
    QRadioButton* m_pCentimetres = nullptr;
};

} // namespace orlith
