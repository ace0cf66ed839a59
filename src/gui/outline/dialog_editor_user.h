// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/editor/editor_user.h"

class QWidget;

namespace orlith {

/// The outline editor's questions as the program's dialogs, owned by `parent`'s window.
class DialogEditorUser : public IEditorUser {
public:
    explicit DialogEditorUser(QWidget* parent) : m_pParent(parent) {}

    std::optional<std::string> AskTitle(TitleCaption caption, const std::string& title) override;
    DeleteAnswer ConfirmDelete(const std::string& question) override;
    std::optional<Placement> AskPastePlacement() override;
    Placement AskDropPlacement() override;
    void ShowMessage(const std::string& text, MessageIcon icon, int helpContext) override;

private:
    QWidget* m_pParent;
};

} // namespace orlith
