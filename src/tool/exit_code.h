// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orlith::tool {

/// The tool's exit status, as documented in its help.
enum ExitCode : int {
    kExitOk = 0,     ///< done
    kExitFailed = 1, ///< a file could not be read, written or converted
    kExitUsage = 2,  ///< unknown command or option, wrong number of arguments
    /// 'search' follows grep: 1 when nothing was found, 2 for every error, files included.
    kExitNotFound = 1,
};

} // namespace orlith::tool
