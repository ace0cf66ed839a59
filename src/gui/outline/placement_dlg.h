// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QRadioButton;

namespace orlith {

/// The body shared by the Paste and Drop dialogs: an icon, the above and below choices (below
/// chosen on opening), OK, and Cancel when the dialog has one.
class CPlacementDlg : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        const char* caption;
        const char* above;
        const char* below;
        int aboveId;
        int belowId;
        bool hasCancel;
        int helpContext;
    };
    CPlacementDlg(const Texts& texts, QWidget* parent);

    /// After OK: whether the below choice was marked.
    bool m_bBelow = true;
    QRadioButton* AboveButton() const { return m_pAbove; }
    QRadioButton* BelowButton() const { return m_pBelow; }

    void accept() override;

private:
    QRadioButton* m_pAbove = nullptr;
    QRadioButton* m_pBelow = nullptr;
};

} // namespace orlith
