// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orlith {

/// The answer to a Yes/No/Cancel question.
enum class UserAnswer { Yes, No, Cancel };

/// The icon of a message box: warning for failures, information for notices.
enum class MessageIcon { Warning, Information };

} // namespace orlith
