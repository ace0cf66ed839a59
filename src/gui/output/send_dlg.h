#pragma once

#include <QDialog>

class QRadioButton;

namespace orlith {

/// Asks whether only the text selected in the text pane goes out with the one selected item
/// ("&Selected text only", preselected) or its whole text ("&All text"). Shown by Export and Send.
class CSendDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSendDlg(QWidget* parent = nullptr);

    /// The chosen radio button: 0 for "&Selected text only", 1 for "&All text".
    int m_nChoice = 0;

    void accept() override;

private:
    QRadioButton* m_selectedOnly;
    QRadioButton* m_allText;
};

} // namespace orlith
