// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/check_command.h"

#include "tool/command_line.h"
#include "tool/exit_code.h"
#include "tool/outline_io.h"
#include "tool/tool_help.h"

namespace orlith::tool {

// Validates one document file by streaming its records through a sink, and on success prints how
// many rows and items the scan counted. Help is answered before a usage problem, so a command line
// holding both still prints the help.
int RunCheckCommand(const std::vector<std::string>& args)
{
    const CommandArguments parsed = ParseCommandArguments(args, {});
    if (parsed.help)
        return PrintOut(CommandHelp("check")) ? kExitOk : kExitFailed;
    if (!parsed.error.empty())
        return UsageError("check", parsed.error);
    if (parsed.operands.size() != 1)
        return UsageError("check", "expected one FILE");

    // Checked record by record: no item is built.
    ValidatingRecordSink sink;
    const auto scanned = ScanDocument(parsed.operands[0], sink);
    if (!scanned) {
        PrintError(scanned.Error());
        return kExitFailed;
    }
    const std::string report = "ok: " + std::to_string(scanned->rows) + " rows, " + std::to_string(scanned->items) +
                               " items\n";
    // A report that cannot be written gives kExitFailed even though the file itself passed the
    // scan.
    return PrintOut(report) ? kExitOk : kExitFailed;
}

} // namespace orlith::tool
