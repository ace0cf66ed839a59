// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace orlith::tool {

/// Runs 'orlith-tool search' with the arguments that follow the command name; returns the exit
/// code: 0 found, 1 nothing found, 2 usage error, no terms or a file that cannot be read.
int RunSearchCommand(const std::vector<std::string>& args);

} // namespace orlith::tool
