// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/check_command.h"

#include "tool/command_line.h"
#include "tool/exit_code.h"
#include "tool/outline_io.h"
#include "tool/tool_help.h"

namespace orlith::tool {

int RunCheckCommand(const std::vector<std::string>& args)
{
    const CommandArguments parsed = ParseCommandArguments(args, {});
    if (parsed.help)
        return PrintOut(CommandHelp("check")) ? kExitOk : kExitFailed;
    if (!parsed.error.empty())
        return UsageError("check", parsed.error);
    if (parsed.operands.size() != 1)
        return UsageError("check", "expected one FILE");

    OutlineReadFacts facts;
    auto rows = LoadDocument(parsed.operands[0], &facts);
    if (!rows) {
        PrintError(rows.Error());
        return kExitFailed;
    }
    const std::string report = "ok: " + std::to_string(rows->size()) + " rows, " + std::to_string(facts.items) +
                               " items\n";
    KeepItemsUntilExit(std::move(*rows)); // the process ends next
    return PrintOut(report) ? kExitOk : kExitFailed;
}

} // namespace orlith::tool
