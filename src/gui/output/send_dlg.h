// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/output/plain_text_lines.h"

#include <QDialog>

class QRadioButton;

namespace orlith {

/// Asks whether only the text selected in the text pane goes out with the one selected item
/// ("&Selected text only", preselected) or its whole text ("&All text"). Shown by Export and Send.
class CSendDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSendDlg(QWidget* parent = nullptr);

    /// The chosen radio button: "&Selected text only" or "&All text" (never Cancel).
    SelectedTextChoice m_choice = SelectedTextChoice::SelectedTextOnly;

    void accept() override;

private:
    QRadioButton* m_pSelectedOnly;
    QRadioButton* m_pAllText;
};

} // namespace orlith
