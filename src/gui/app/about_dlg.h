// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;

namespace orlith {

/// The About box: the program icon, the version line with the platform the program runs on, and OK.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    /// "Orlith v. 1.36 for Linux (Debian GNU/Linux 12 (bookworm), kernel 6.1.0)", naming the
    /// system the program runs on now.
    static QString VersionLine();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace orlith
