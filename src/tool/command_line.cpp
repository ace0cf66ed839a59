/*
 * Parses subcommand arguments and writes the tool's output and messages. Parsing itself prints
 * nothing and does not stop at a problem: help and the first error are both recorded, and the
 * caller decides which to act on first. Output is checked up to the flush, so that a caller can
 * turn a failed write into its exit code.
 */
#include "tool/command_line.h"

#include "core/document/file_error.h"
#include "tool/exit_code.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace orlith::tool {

bool CommandArguments::HasFlag(std::string_view flag) const
{
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

CommandArguments ParseCommandArguments(const std::vector<std::string>& args,
                                       std::initializer_list<std::string_view> allowedFlags)
{
    CommandArguments parsed;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        // A lone "-" is an operand, being shorter than two characters. With --json allowed, the
        // arguments "--json", "--", "-x" give the flag "--json" and the operand "-x".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (std::find(allowedFlags.begin(), allowedFlags.end(), arg) != allowedFlags.end()) {
            parsed.flags.push_back(arg);
        } else if (parsed.error.empty()) {
            parsed.error = "unknown option '" + arg + "'";
        }
    }
    return parsed;
}

bool PrintOut(std::string_view text)
{
    // The flush belongs to the test: buffered text may fail to reach a full disk only then.
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return true;
    PrintError(MessageOf(FileErrorFromErrno(errno), "the standard output"));
    return false;
}

void PrintError(std::string_view line)
{
    // The precision passes the length, since a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

int UsageError(std::string_view command, std::string_view problem)
{
    const std::string name = command.empty() ? "orlith-tool" : "orlith-tool " + std::string(command);
    PrintError(name + ": " + std::string(problem));
    PrintError("Run '" + name + " --help' for usage.");
    return kExitUsage;
}

} // namespace orlith::tool
