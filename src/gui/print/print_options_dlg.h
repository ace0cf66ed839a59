// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/print_layout.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace orlith {

class ISettingsStore;

/// Whether the print options dialog opens for Print or for Print Preview (its caption).
enum class PrintOptionsFor { Print, Preview };

/// What to print and which items, with headings and page numbers; stores the choices on OK and
/// nothing on Cancel. Margins and the printer font are stored by their own dialogs.
class CPrintOptionsDlg : public QDialog {
    Q_OBJECT
public:
    CPrintOptionsDlg(ISettingsStore& store, PrintOptionsFor purpose, QWidget* parent = nullptr);

    /// After OK: print outline, print text, selected items only.
    PrintContent Content() const { return m_content; }

    QRadioButton* WhatRadio(int index) const { return m_what[static_cast<std::size_t>(index)]; }
    QRadioButton* WhichRadio(int index) const { return m_which[static_cast<std::size_t>(index)]; }
    QCheckBox* HeadingsCheck() const { return m_pHeadings; }
    QCheckBox* PageNumbersCheck() const { return m_pPageNumbers; }
    QPushButton* MarginsButton() const { return m_pMargins; }

    void accept() override;

private:
    ISettingsStore& m_store;
    std::array<QRadioButton*, 3> m_what{};
    std::array<QRadioButton*, 2> m_which{};
    QCheckBox* m_pHeadings = nullptr;
    QCheckBox* m_pPageNumbers = nullptr;
    QPushButton* m_pMargins = nullptr;
    PrintContent m_content;
};

} // namespace orlith
