// SPDX-License-Identifier: GPL-3.0-or-later
// What the OPML reader's and the export writers' fuzzers check on an outline as the program holds
// it once opened: every export format's bytes are valid UTF-8, and those of a format the program
// reads read back: OPML through the OPML reader, JSON through orlith-tool's reader.
#pragma once

#include "core/outline/visible_list.h"
#include "core/output/export_text.h"
#include "core/output/opml_reader.h"
#include "core/output/outline_formats.h"
#include "core/output/plain_text_lines.h"
#include "core/text/utf8.h"
#include "tool/outline_json.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace orlith::fuzz {

inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

/// The items of `rows` and of their hidden branches; empty slots are none.
inline std::size_t CountItems(const OutlineRows& rows)
{
    std::size_t count = 0;
    std::vector<const OutlineRows*> pending{&rows};
    while (!pending.empty()) {
        const OutlineRows& items = *pending.back();
        pending.pop_back();
        for (const auto& item : items) {
            if (item == nullptr)
                continue;
            ++count;
            pending.push_back(&item->HiddenItems());
        }
    }
    return count;
}

/// The whole outline exported, as orlith-tool does: no pane text is selected and nobody asked.
class NoPaneText : public ISelectedTextPort {
public:
    std::string SelectedPaneText() override { return {}; }
    SelectedTextChoice AskSelectedTextChoice() override { return SelectedTextChoice::AllText; }
};

inline void CheckOpmlReadsBack(const OutlineRows& rows)
{
    const std::string opml = OutlineToOpml(rows, "fuzz");
    Require(IsWellFormedUtf8(opml));
    const auto back = ReadOpml(opml);
    Require(back.HasValue() && CountItems(*back) == CountItems(rows));
    // What was read is in the imported forms, so it writes and reads back to the same file.
    const std::string again = OutlineToOpml(*back, "fuzz");
    const auto backAgain = ReadOpml(again);
    Require(backAgain.HasValue() && OutlineToOpml(*backAgain, "fuzz") == again);
}

inline void CheckJsonReadsBack(const OutlineRows& rows)
{
    const std::string json = tool::OutlineToJson(rows);
    Require(IsWellFormedUtf8(json));
    const auto back = tool::OutlineFromJson(json);
    Require(back.HasValue() && tool::OutlineToJson(*back) == json);
}

/// Exports every row of `list` in every format and checks the results.
inline void CheckEveryExport(VisibleList& list)
{
    for (int row = 0; row < list.GetCount(); ++row)
        list.SetSelected(row, true);
    for (const bool numbered : {false, true}) {
        NoPaneText pane;
        COutlineNumbering numbering;
        ExportTextWriter writer;
        CollectSelectedLines(list, numbered, numbering, pane, writer);
        Require(IsWellFormedUtf8(writer.Bytes()));
        const OutlineNumbers numbers = numbered ? OutlineNumbers::On : OutlineNumbers::Off;
        Require(IsWellFormedUtf8(OutlineToMarkdown(list.Rows(), numbers)));
        Require(IsWellFormedUtf8(OutlineToHtml(list.Rows(), numbers, "fuzz")));
    }
    CheckOpmlReadsBack(list.Rows());
    CheckJsonReadsBack(list.Rows());
}

} // namespace orlith::fuzz
