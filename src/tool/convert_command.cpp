// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/convert_command.h"

#include "tool/command_line.h"
#include "tool/exit_code.h"
#include "tool/outline_io.h"
#include "tool/tool_help.h"

namespace orlith::tool {

// Converts an outline file into another format, taking each side's format from its path and the
// matching option. The operand count and both formats are settled first, and problems with them
// end as usage errors. After that a document going to a document takes the copying path, while any
// other pair is loaded as rows and saved from them. A failure on either path prints its message
// and gives kExitFailed.
int RunConvertCommand(const std::vector<std::string>& args)
{
    const CommandArguments parsed = ParseCommandArguments(args, {{"--from", 0, true}, {"--to", 0, true}});
    if (parsed.help)
        return PrintOut(CommandHelp("convert")) ? kExitOk : kExitFailed;
    if (!parsed.error.empty())
        return UsageError("convert", parsed.error);
    if (parsed.operands.size() != 2)
        return UsageError("convert", "expected IN and OUT");

    const std::string& in = parsed.operands[0];
    const std::string& out = parsed.operands[1];
    const auto inFormat = ChooseFormat(in, parsed.Value("--from"));
    const auto outFormat = ChooseFormat(out, parsed.Value("--to"));
    if (!inFormat)
        return UsageError("convert", "cannot tell the format of '" + in + "': " + kReadableFormats);
    if (!outFormat)
        return UsageError("convert", "cannot tell the format of '" + out + "': use .orl, .json or .opml");
    if (!CanWrite(*outFormat))
        return UsageError("convert", "cannot write '" + out + "': use .orl, .json or .opml (export writes Markdown)");

    if (*inFormat == OutlineFormat::Document && *outFormat == OutlineFormat::Document) {
        if (const auto error = CopyDocument(in, out)) {
            PrintError(*error);
            return kExitFailed;
        }
        return kExitOk;
    }
    std::optional<OutlineReadFacts> facts;
    auto rows = LoadOutline(in, *inFormat, &facts);
    if (!rows) {
        PrintError(rows.Error());
        return kExitFailed;
    }
    // The facts are handed on only when loading filled them in; otherwise SaveOutline gets a null
    // pointer.
    if (const auto error = SaveOutline(out, *outFormat, *rows, facts ? &*facts : nullptr)) {
        PrintError(*error);
        return kExitFailed;
    }
    // Must stay after SaveOutline, which still reads the rows that are moved away here.
    KeepItemsUntilExit(std::move(*rows)); // the process ends next
    return kExitOk;
}

} // namespace orlith::tool
