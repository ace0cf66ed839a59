// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orlith::tool {

/// The help of the tool as a whole.
const char* ToolHelp();

/// What --version prints: the name, the version and the licence, as the GNU tools do.
std::string ToolVersion();

/// The help of one command, or null for a command the tool does not have.
const char* CommandHelp(std::string_view command);

} // namespace orlith::tool
