// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program_texts.h"
#include "tool/check_command.h"
#include "tool/command_line.h"
#include "tool/convert_command.h"
#include "tool/dump_command.h"
#include "tool/exit_code.h"
#include "tool/export_command.h"
#include "tool/search_command.h"
#include "tool/tool_help.h"

#include <new>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace orlith::tool;

struct Command {
    std::string_view name;
    int (*run)(const std::vector<std::string>& args);
};

constexpr Command kCommands[] = {
    {"check", RunCheckCommand},   {"dump", RunDumpCommand},     {"convert", RunConvertCommand},
    {"export", RunExportCommand}, {"search", RunSearchCommand},
};

// Prints the general help without arguments, and the help of one command when given its name.
// args[0] may be read only when the size is 1, which is why both conditions test it.
int RunHelpCommand(const std::vector<std::string>& args)
{
    if (args.empty())
        return PrintOut(ToolHelp()) ? kExitOk : kExitFailed;
    const char* help = args.size() == 1 ? CommandHelp(args[0]) : nullptr;
    if (help == nullptr)
        return UsageError("help", args.size() == 1 ? "unknown command '" + args[0] + "'" : "expected one COMMAND");
    return PrintOut(help) ? kExitOk : kExitFailed;
}

int Dispatch(int argc, char** argv)
{
    if (argc < 2)
        return UsageError("", "expected a COMMAND");
    const std::string_view name = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (name == "help" || name == "--help" || name == "-h")
        return RunHelpCommand(args);
    if (name == "--version" || name == "-V")
        return PrintOut(ToolVersion()) ? kExitOk : kExitFailed;
    for (const Command& command : kCommands) {
        if (command.name == name)
            return command.run(args);
    }
    return UsageError("", name.starts_with('-') ? "unknown option '" + std::string(name) + "'"
                                                : "unknown command '" + std::string(name) + "'");
}

} // namespace

int main(int argc, char** argv)
{
    // A file or an outline too large for the memory left ends the command with a message and
    // a failure status, never with an abort.
    try {
        return Dispatch(argc, argv);
    } catch (const std::bad_alloc&) {
        // The stack has unwound by now, so what the command's local objects held is free again
        // before the message is printed.
        PrintError(orlith::texts::kOutOfMemory);
        return kExitFailed;
    }
}
