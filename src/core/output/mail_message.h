// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/output/plain_text_lines.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

class VisibleList;

/// The subject of a mail of the selected items: the first non-empty title among the selected
/// rows, followed by ", etc." when more than one row is selected.
std::string MailSubject(const VisibleList& list);

/// The body: the entries joined by CR LF, the texts' own line breaks unchanged, valid UTF-8 (a NUL
/// byte, which would end a command-line argument, as U+FFFD; so in the subject too). None
/// when there are no entries (nothing is sent then).
std::optional<std::string> MailBody(const PlainTextLines& lines);

/// The most bytes of subject and body a mail hand-off takes. The message goes as one
/// percent-encoded mailto: URL in a single argument, and Linux limits one argument to 128 KiB; at
/// three bytes per encoded byte this is what always fits. A larger message is not cut: the user is
/// told to use Export instead.
inline constexpr std::size_t kMaxMailBytes = 40000;

/// Whether subject and body take at most kMaxMailBytes as they are sent: a lone CR or LF goes as
/// a whole CR LF and counts two.
bool MailFitsHandOff(std::string_view subject, std::string_view body);

/// The arguments of `xdg-email` for a new, unaddressed message: the whole message as one mailto:
/// URL. Given as --subject and --body, the texts would pass through the script's own encoding,
/// which echoes them through the shell (a backslash sequence such as "\c" or "\n" in a text is
/// taken as an escape and cuts the text or breaks its line there) and writes every CR of a CR LF
/// as one more line break; a URL the script passes on untouched.
std::vector<std::string> XdgEmailArguments(std::string_view subject, std::string_view body);

/// A mailto: URL without recipients carrying the subject and body, percent-encoded (RFC 6068):
/// every line break, CR LF, a lone CR or a lone LF, as one "%0D%0A".
std::string MailtoUrl(std::string_view subject, std::string_view body);

} // namespace orlith
