// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace orlith::tool {

/// Runs 'orlith-tool convert' with the arguments that follow the command name; returns the exit code.
int RunConvertCommand(const std::vector<std::string>& args);

} // namespace orlith::tool
