// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>

class QListWidget;
class QPushButton;

namespace orlith {

class IUrlOpener;

/// The World Wide Web dialog: the web addresses of a text, sorted, to be opened one after
/// another with Go To Web Site or a double click. With a single address it opens that one and
/// closes by itself as soon as it is shown.
class CWebSitesDlg : public QDialog {
    Q_OBJECT

public:
    CWebSitesDlg(std::string scanText, IUrlOpener& opener, QWidget* parent = nullptr);

    QListWidget* List() const { return m_pListSites; }
    QPushButton* GoToButton() const { return m_pBtnGoTo; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void GoToWebSite();
    void UpdateGoTo();

    std::string m_strScanText;
    IUrlOpener& m_opener;
    QListWidget* m_pListSites = nullptr;
    QPushButton* m_pBtnGoTo = nullptr;
    bool m_bShownOnce = false;
};

} // namespace orlith
