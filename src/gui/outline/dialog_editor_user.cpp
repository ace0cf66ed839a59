// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/dialog_editor_user.h"

#include "core/text/code_page.h"
#include "gui/common/message_box.h"
#include "gui/common/wait_cursor.h"
#include "gui/outline/confirm_delete_dlg.h"
#include "gui/outline/drop_dlg.h"
#include "gui/outline/paste_dlg.h"
#include "gui/outline/title_dlg.h"

#include <QApplication>

namespace orlith {

// Puts each of the outline editor's questions as a modal dialog over the parent widget and returns
// the choice as a plain value. The dialogs live on the stack, so their fields are read after
// exec() returns and before the method ends. All but the title question hold a WaitCursorPause,
// since they can come up in the middle of a command that shows the wait cursor.
std::optional<std::string> DialogEditorUser::AskTitle(TitleCaption caption, const std::string& title)
{
    // Through UTF-16 code units, so that a lone surrogate a file stored comes back unchanged.
    CTitleDlg dialog(caption, QString::fromStdU16String(EncodeUtf16(title)), m_pParent);
    // No value means cancelled, which differs from a title accepted as empty.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const std::u16string units = dialog.m_strItemTitle.toStdU16String();
    return DecodeUtf16(units.data(), units.size());
}

DeleteAnswer DialogEditorUser::ConfirmDelete(const std::string& question)
{
    // Declared before the dialog, so it is destroyed after it and the ordinary pointer lasts as
    // long as the dialog does.
    WaitCursorPause pause;
    CConfirmDeleteDlg dialog(QString::fromStdString(question), m_pParent);
    return CConfirmDeleteDlg::AnswerFor(dialog.exec());
}

std::optional<Placement> DialogEditorUser::AskPastePlacement()
{
    WaitCursorPause pause;
    CPasteDlg dialog(m_pParent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_bBelow ? Placement::Below : Placement::Above;
}

Placement DialogEditorUser::AskDropPlacement()
{
    WaitCursorPause pause;
    CDropDlg dialog(m_pParent);
    // The result is ignored because this dialog cannot be cancelled; m_bBelow holds the answer.
    dialog.exec();
    return dialog.m_bBelow ? Placement::Below : Placement::Above;
}

void DialogEditorUser::ShowMessage(const std::string& text, MessageIcon icon, int helpContext)
{
    WaitCursorPause pause;
    MessageBox::Show(m_pParent, QString::fromStdString(text), icon, helpContext);
}

} // namespace orlith
