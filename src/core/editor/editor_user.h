// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/util/message_kinds.h"

#include <optional>
#include <string>

namespace orlith {

/// Which caption the Item Title dialog carries.
enum class TitleCaption { Add, ChangeTitle };

/// The answer of the Confirm Delete dialog; closing it any other way is Cancel.
enum class DeleteAnswer { Yes, YesToAll, No, Cancel };

/// Where pasted or dropped items go relative to the selected row.
enum class Placement { Above, Below };

/// What the outline editing commands ask the person at the screen. The GUI answers with the
/// program's dialogs; tests answer from a script.
class IEditorUser {
public:
    virtual ~IEditorUser() = default;

    /// The Item Title dialog, opened with `title`; nothing on Cancel. The dialog itself refuses
    /// blank titles, so an answer is never blank.
    virtual std::optional<std::string> AskTitle(TitleCaption caption, const std::string& title) = 0;
    /// The Confirm Delete dialog with the whole question.
    virtual DeleteAnswer ConfirmDelete(const std::string& question) = 0;
    /// The Paste dialog; nothing on Cancel.
    virtual std::optional<Placement> AskPastePlacement() = 0;
    /// The Drop dialog, which has no Cancel.
    virtual Placement AskDropPlacement() = 0;
    /// A message box; `helpContext` is the topic F1 opens in it.
    virtual void ShowMessage(const std::string& text, MessageIcon icon, int helpContext) = 0;
};

} // namespace orlith
