// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/editor/editor_user.h"

#include <QDialog>
#include <QString>

namespace orlith {

/// Asks whether to delete one item, with a button that answers yes for the rest of the run.
/// Each button ends the dialog with its own id; closing it any other way is Cancel.
class CConfirmDeleteDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kYes = 1004;
    static constexpr int kYesToAll = 1003;
    static constexpr int kNo = 1005;
    static constexpr int kCancel = 2;

    explicit CConfirmDeleteDlg(const QString& message, QWidget* parent = nullptr);

    QString m_strMessage;

    /// The answer that dialog result `result` stands for.
    static DeleteAnswer AnswerFor(int result);

    void reject() override { done(kCancel); }
};

} // namespace orlith
