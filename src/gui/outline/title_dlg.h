// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/editor/editor_user.h"

#include <QDialog>
#include <QString>

class QLineEdit;

namespace orlith {

/// The Item Title dialog of Add Above, Add Below and Change Title. OK is refused while the title
/// is empty or only white space; the title is otherwise returned exactly as typed.
class CTitleDlg : public QDialog {
    Q_OBJECT
public:
    CTitleDlg(TitleCaption caption, const QString& title, QWidget* parent = nullptr);

    /// The title shown on opening and, after OK, the one typed.
    QString m_strItemTitle;
    /// The help topic F1 opens: 200 for Add, 201 for Change Title.
    int HelpContext() const { return m_nHelpContext; }
    QLineEdit* TitleField() const { return m_pTitle; }

    /// Whether the dialog refuses `title`: empty or made of white space only.
    static bool IsBlank(const QString& title);

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_pTitle = nullptr;
    int m_nHelpContext = 0;
};

} // namespace orlith
