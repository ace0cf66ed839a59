#pragma once

#include <string>

namespace orlith {

/// Hands `number` as a "tel:" URL to the desktop's default handler of telephone links, found the
/// way the desktop's MIME database finds it (the "x-scheme-handler/tel" default of the
/// mimeapps.list files in the XDG configuration and data folders) and started directly with the
/// URL as one argument, never through a shell. Returns false when no handler is registered or
/// it could not be started.
bool DialWithDesktopHandler(const std::string& number);

} // namespace orlith
