#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace orlith::tool {

/// A subcommand's arguments split into options and operands. "--" ends the options, so that a
/// file name may start with a dash.
struct CommandArguments {
    std::vector<std::string> operands;
    std::vector<std::string> flags; ///< the allowed flags that were given
    bool help = false;              ///< --help or -h was given
    std::string error;              ///< the first usage problem, empty when there is none

    bool HasFlag(std::string_view flag) const;
};

CommandArguments ParseCommandArguments(const std::vector<std::string>& args,
                                       std::initializer_list<std::string_view> allowedFlags);

/// Writes to standard output; on failure reports it on standard error and returns false.
bool PrintOut(std::string_view text);
/// Writes one line to standard error.
void PrintError(std::string_view line);

/// Reports a usage problem of `command` (empty for the tool itself) and returns the usage exit code.
int UsageError(std::string_view command, std::string_view problem);

} // namespace orlith::tool
