// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orlith {

class IUrlOpener;

/// Hands `number` as a "tel:" URL to the desktop's handler of telephone links. The default that
/// the mimeapps.list files in the XDG configuration and data folders name for
/// "x-scheme-handler/tel" is started directly with the URL as one argument, never through a
/// shell. When none is named (or none named is installed) but a desktop entry in the applications folders declares the
/// type (a handler installed, not chosen), the URL goes to `opener`, the desktop's own lookup, which picks among them.
/// Returns false when no handler is registered or it could not be started.
bool DialWithDesktopHandler(const std::string& number, IUrlOpener& opener);

} // namespace orlith
