// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// The MIME type of the desktop's handler for telephone links.
inline constexpr std::string_view kTelSchemeMimeType = "x-scheme-handler/tel";

/// The "tel:" URL for `number`: letters, digits, "-._~", the "+" of an international number and
/// the visual separators "(" and ")" as they are (RFC 3966 writes them literally), every other
/// byte percent-encoded, so that spaces, line breaks and the rest reach the dialler as selected.
std::string TelUrl(std::string_view number);

/// Whether a desktop entry declares `mimeType` among the types it opens (its "MimeType" key).
bool DeclaresMimeType(std::string_view desktopEntryText, std::string_view mimeType);

/// The desktop entries a mimeapps.list text names as the default for `mimeType`, in its order
/// (the "[Default Applications]" group); none when the file does not name one.
std::vector<std::string> DefaultDesktopEntries(std::string_view mimeAppsText, std::string_view mimeType);

/// The program and arguments a desktop entry's Exec line runs to open `url`: the line split as
/// the desktop entry format quotes it, %u %U %f %F replaced by the URL (given once, as one
/// argument), %% by %, other field codes dropped; the URL is appended when the line names no
/// field for it. None when the entry has no usable Exec line.
std::optional<std::vector<std::string>> DesktopEntryCommand(std::string_view desktopEntryText, const std::string& url);

} // namespace orlith
