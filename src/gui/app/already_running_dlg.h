// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/app/instance_server.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace orlith {

/// Offers the other running instances, by their window titles in sorted order, the first one
/// preselected: go to the one chosen, start a new session, or cancel. An instance that did not
/// answer is listed greyed as not answering and cannot be chosen.
class CAlreadyRunningDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 159;
    static constexpr int IDC_SESSION_LIST = 1042;
    static constexpr int IDC_GO_TO_EXISTING = 1043;
    static constexpr int IDC_GO_TO_NEW = 1044;
    /// exec() results besides IDC_GO_TO_EXISTING.
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    explicit CAlreadyRunningDlg(const QList<InstanceServer::Instance>& instances, QWidget* parent = nullptr);

    QListWidget* SessionList() const { return m_pList; }
    QPushButton* GoToExistingButton() const { return m_pGoToExisting; }
    QPushButton* GoToNewButton() const { return m_pGoToNew; }
    QPushButton* CancelButton() const { return m_pCancel; }

    /// The socket of the instance chosen with "&Go To Existing Session"; empty until then.
    QString m_hChosenWindow;

    void reject() override;

    /// What the list shows for an instance: its title, or that it is not answering.
    static QString EntryText(const InstanceServer::Instance& instance);

private:
    void OnGoToExisting();

    QListWidget* m_pList = nullptr;
    QPushButton* m_pGoToExisting = nullptr;
    QPushButton* m_pGoToNew = nullptr;
    QPushButton* m_pCancel = nullptr;
};

} // namespace orlith
