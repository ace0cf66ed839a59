// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/dump_command.h"

#include "tool/command_line.h"
#include "tool/exit_code.h"
#include "tool/outline_io.h"
#include "tool/outline_json.h"
#include "tool/tool_help.h"

namespace orlith::tool {

namespace {

// Prints a document's outline either as JSON or as one indented line per item, showing its state,
// quoted title and text size in bytes. The whole output is built in memory from the loaded rows
// and written in one go at the end. The line form walks the items with its own stack, so deep
// nesting does not use up the call stack. A state outside the three named ones is printed as its
// number.
void AppendState(std::string& out, int state)
{
    switch (static_cast<ItemState>(state)) {
    case ItemState::Collapsed:
        out += "collapsed";
        break;
    case ItemState::Expanded:
        out += "expanded";
        break;
    case ItemState::Leaf:
        out += "leaf";
        break;
    default:
        out += std::to_string(state);
        break;
    }
}

// Rows in order, each followed by its hidden branch depth first, without recursion.
std::string OutlineToLines(const Rows& rows)
{
    // Holds borrowed pointers, so the rows must outlive the walk.
    struct Pending {
        const COutlineListBoxItem* item;
        int ownerLevel; // for an empty slot, which has no level of its own
    };
    std::string out;
    std::vector<Pending> pending;
    // Pushed last to first, because the stack gives back the newest entry first. With rows A and
    // B, A hiding a1 and a2, the lines come out as A, a1, a2, B.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        pending.push_back({row->get(), 0});
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        if (next.item == nullptr) {
            // An empty slot is indented one level below its owner: under an item of level 1 it
            // gets 4 spaces.
            out.append(2 * static_cast<std::size_t>(next.ownerLevel + 1), ' ');
            out += "(empty slot)\n";
            continue;
        }
        const COutlineListBoxItem& item = *next.item;
        out.append(2 * static_cast<std::size_t>(item.Level()), ' ');
        AppendState(out, item.StoredState());
        out += ' ';
        // Quoted as in the JSON form, so that every item stays on one line.
        AppendJsonString(out, item.Title());
        out += ' ';
        out += std::to_string(item.Text().size());
        out += '\n';
        for (auto child = item.HiddenItems().rbegin(); child != item.HiddenItems().rend(); ++child)
            pending.push_back({child->get(), item.Level()});
    }
    return out;
}

} // namespace

int RunDumpCommand(const std::vector<std::string>& args)
{
    const CommandArguments parsed = ParseCommandArguments(args, {{"--json", 'j'}});
    if (parsed.help)
        return PrintOut(CommandHelp("dump")) ? kExitOk : kExitFailed;
    if (!parsed.error.empty())
        return UsageError("dump", parsed.error);
    if (parsed.operands.size() != 1)
        return UsageError("dump", "expected one FILE");

    auto rows = LoadDocument(parsed.operands[0]);
    if (!rows) {
        PrintError(rows.Error());
        return kExitFailed;
    }
    // The output has to be complete before the next line moves the rows away.
    const std::string out = parsed.HasFlag("--json") ? OutlineToJson(*rows) : OutlineToLines(*rows);
    KeepItemsUntilExit(std::move(*rows)); // the process ends next
    return PrintOut(out) ? kExitOk : kExitFailed;
}

} // namespace orlith::tool
