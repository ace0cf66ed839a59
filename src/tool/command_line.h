// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orlith::tool {

/// One option a subcommand takes: its long name with the dashes ("--json"), a short letter where
/// one is natural (0 for none), and whether it takes a value ("--format NAME", "-f NAME" or
/// "--format=NAME").
struct OptionSpec {
    std::string_view longName;
    char shortName = 0;
    bool bTakesValue = false;
};

/// A subcommand's arguments split into options and operands, read with getopt_long as the GNU
/// tools read theirs: options may come before or after the operands, short options may be
/// grouped ("-jw"), "-" is an operand (standard input or output) and "--" ends the options, so
/// that a file name may start with a dash.
struct CommandArguments {
    std::vector<std::string> operands;
    /// The allowed options that were given, by long name, with their values (empty for a flag).
    std::vector<std::pair<std::string, std::string>> options;
    bool help = false; ///< --help or -h was given
    std::string error; ///< the first usage problem, empty when there is none

    bool HasFlag(std::string_view longName) const;
    /// The value of the last `longName` given, if any.
    std::optional<std::string> Value(std::string_view longName) const;
};

CommandArguments ParseCommandArguments(const std::vector<std::string>& args,
                                       std::initializer_list<OptionSpec> allowedOptions);

/// The operand that names standard input or standard output.
inline constexpr std::string_view kStandardStream = "-";

/// Writes to standard output; on failure reports it on standard error and returns false.
bool PrintOut(std::string_view text);
/// Writes one line to standard error.
void PrintError(std::string_view line);

/// Reports a usage problem of `command` (empty for the tool itself) and returns the usage exit code.
int UsageError(std::string_view command, std::string_view problem);

} // namespace orlith::tool
