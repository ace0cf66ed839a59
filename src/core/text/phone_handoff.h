#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// The MIME type of the desktop's handler for telephone links.
inline constexpr std::string_view kTelSchemeMimeType = "x-scheme-handler/tel";

/// The "tel:" URL for `number`, every byte outside letters, digits and "-._~" percent-encoded,
/// so that spaces, brackets, line breaks and letters reach the dialler as selected.
std::string TelUrl(std::string_view number);

/// The desktop entries a mimeapps.list text names as the default for `mimeType`, in its order
/// (the "[Default Applications]" group); none when the file does not name one.
std::vector<std::string> DefaultDesktopEntries(std::string_view mimeAppsText, std::string_view mimeType);

/// The program and arguments a desktop entry's Exec line runs to open `url`: the line split as
/// the desktop entry format quotes it, %u %U %f %F replaced by the URL (given once, as one
/// argument), %% by %, other field codes dropped; the URL is appended when the line names no
/// field for it. None when the entry has no usable Exec line.
std::optional<std::vector<std::string>> DesktopEntryCommand(std::string_view desktopEntryText, const std::string& url);

} // namespace orlith
