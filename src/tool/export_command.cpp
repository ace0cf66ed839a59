// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/export_command.h"

#include "core/outline/expand_collapse.h"
#include "core/outline/visible_list.h"
#include "core/output/export_text.h"
#include "core/output/outline_formats.h"
#include "core/output/plain_text_lines.h"
#include "core/output/selected_export.h"
#include "tool/command_line.h"
#include "tool/exit_code.h"
#include "tool/outline_io.h"
#include "tool/tool_help.h"

#include <optional>

namespace orlith::tool {

namespace {

/// The walk of a whole outline has no text pane: nothing is selected in it and nobody is asked.
class NoTextPane : public ISelectedTextPort {
public:
    std::string SelectedPaneText() override { return {}; }
    SelectedTextChoice AskSelectedTextChoice() override { return SelectedTextChoice::AllText; }
};

/// The text file the program's Export writes with every row of the opened outline selected.
void WriteAsText(const VisibleList& list, bool numbered, IByteSink& sink)
{
    NoTextPane pane;
    COutlineNumbering numbering;
    ExportTextStream stream(sink);
    CollectSelectedLines(list, numbered, numbering, pane, stream);
    stream.Finish();
}

} // namespace

int RunExportCommand(const std::vector<std::string>& args)
{
    const CommandArguments parsed = ParseCommandArguments(
        args, {{"--format", 'f', true}, {"--numbers", 'n'}, {"--no-numbers"}, {"--from", 0, true}});
    const std::string formatName = parsed.Value("--format").value_or("text");
    if (parsed.help)
        return PrintOut(CommandHelp("export")) ? kExitOk : kExitFailed;
    if (!parsed.error.empty())
        return UsageError("export", parsed.error);
    const auto format = ExportFormatNamed(formatName);
    if (!format)
        return UsageError("export", "unknown format '" + formatName + "': use text, markdown, html or opml");
    if (parsed.operands.empty() || parsed.operands.size() > 2)
        return UsageError("export", "expected FILE and at most one OUT");
    if (parsed.HasFlag("--numbers") && parsed.HasFlag("--no-numbers"))
        return UsageError("export", "--numbers and --no-numbers exclude each other");

    const std::string& in = parsed.operands[0];
    const auto inFormat = ChooseFormat(in, parsed.Value("--from"));
    if (!inFormat)
        return UsageError("export", "cannot tell the format of '" + in + "': " + kReadableFormats);
    auto rows = LoadOutline(in, *inFormat);
    if (!rows) {
        PrintError(rows.Error());
        return kExitFailed;
    }
    // The outline as the program opens it, every row selected.
    VisibleList list;
    list.ReplaceRows(std::move(*rows));
    CollapseAll(list);
    for (int row = 0; row < list.GetCount(); ++row)
        list.SetSelected(row, true);

    // Text is numbered as the program's setting is by default; the others only when asked.
    const bool numbered = *format == ExportFormat::Text ? !parsed.HasFlag("--no-numbers") : parsed.HasFlag("--numbers");
    const OutlineNumbers numbers = numbered ? OutlineNumbers::On : OutlineNumbers::Off;
    const std::string out = parsed.operands.size() == 1 ? std::string(kStandardStream) : parsed.operands[1];
    // Written as it is made, straight to where it goes.
    const auto error = WriteOutput(out, [&](IByteSink& sink) {
        switch (*format) {
        case ExportFormat::Text:
            WriteAsText(list, numbered, sink);
            break;
        case ExportFormat::Markdown:
            WriteMarkdown(list.Rows(), numbers, sink);
            break;
        case ExportFormat::Html:
            WriteHtml(list.Rows(), numbers, DocumentTitleOf(in), sink);
            break;
        case ExportFormat::Opml:
            WriteOpml(list.Rows(), DocumentTitleOf(in), sink);
            break;
        }
    });
    KeepItemsUntilExit(list.RemoveAll()); // the process ends next
    if (error) {
        PrintError(*error);
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace orlith::tool
