// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/search_command.h"

#include "core/outline/expand_collapse.h"
#include "core/outline/visible_list.h"
#include "core/program_texts.h"
#include "core/search/run_search.h"
#include "tool/command_line.h"
#include "tool/exit_code.h"
#include "tool/outline_io.h"
#include "tool/outline_json.h"
#include "tool/tool_help.h"

#include <new>

namespace orlith::tool {

namespace {

// Answers a search query against one outline file and turns the outcome into an exit code.
// SearchFile checks the arguments, loads the file into a fully collapsed list, runs the search
// over it and hands the hits to one of two formatters, one line per hit or JSON. RunSearchCommand
// wraps it to catch exhausted memory. The hits are pointers to items, so output is built before
// the list gives its items up.
std::string HitsAsLines(const SearchResults& results)
{
    std::string out;
    for (const COutlineListBoxItem* item : results.Items()) {
        out += ResultRowText(*item);
        out += '\n';
    }
    return out;
}

std::string HitsAsJson(const SearchResults& results)
{
    std::string out = "[";
    bool first = true;
    for (const COutlineListBoxItem* item : results.Items()) {
        // The separator goes before each hit, so no comma trails the last one.
        out += first ? "\n" : ",\n";
        first = false;
        out += "  {\"title\": ";
        AppendJsonString(out, item->Title());
        out += ", \"level\": " + std::to_string(item->Level()) + ", \"ancestors\": [";
        for (std::size_t i = 0; i < item->SearchPath().size(); ++i) {
            if (i != 0)
                out += ", ";
            // A null ancestor becomes an empty string, which keeps the later ancestors at their
            // positions in the array.
            AppendJsonString(out, item->SearchPath()[i] ? item->SearchPath()[i]->Title().View() : std::string_view());
        }
        out += "]}";
    }
    // No hits gives "[]"; otherwise the bracket closes on its own line.
    out += first ? "]\n" : "\n]\n";
    return out;
}

int SearchFile(const std::vector<std::string>& args)
{
    const CommandArguments parsed = ParseCommandArguments(args, {{"--titles", 't'},
                                                                 {"--titles-and-text"},
                                                                 {"--any-word", 'a'},
                                                                 {"--whole-word", 'w'},
                                                                 {"--match-case"},
                                                                 {"--json", 'j'}});
    if (parsed.help)
        return PrintOut(CommandHelp("search")) ? kExitOk : kExitUsage;
    if (!parsed.error.empty())
        return UsageError("search", parsed.error);
    if (parsed.operands.size() != 2)
        return UsageError("search", "expected QUERY and FILE");
    if (parsed.HasFlag("--titles") && parsed.HasFlag("--titles-and-text"))
        return UsageError("search", "--titles and --titles-and-text exclude each other");

    SearchQuery query;
    query.m_words = ParseQuery(parsed.operands[0]);
    // Texts are searched unless --titles is given, so --titles-and-text only matters in the
    // conflict check above.
    query.m_bTitlesAndText = !parsed.HasFlag("--titles");
    query.m_bAnyWord = parsed.HasFlag("--any-word");
    query.m_bWholeWord = parsed.HasFlag("--whole-word");
    query.m_bMatchCase = parsed.HasFlag("--match-case");
    // Checked before loading, so a query without terms is reported even if the file is unreadable.
    if (query.m_words.empty()) {
        PrintError(texts::kNoSearchWords);
        return kExitUsage;
    }

    auto rows = LoadDocument(parsed.operands[1]);
    if (!rows) {
        PrintError(rows.Error());
        // Status 2, because 1 would claim that the file was searched without a hit.
        return kExitUsage;
    }
    // The outline as the program shows it after opening the file: every row collapsed.
    VisibleList list;
    list.ReplaceRows(std::move(*rows));
    CollapseAll(list);
    SearchSession session;
    RunSearch(list, query, SearchScope::AllItems, session);
    const SearchResults& results = session.m_results;
    // Must precede RemoveAll below, since both formatters read the items through the result
    // pointers.
    const std::string out = parsed.HasFlag("--json") ? HitsAsJson(results) : HitsAsLines(results);
    KeepItemsUntilExit(list.RemoveAll()); // the process ends next
    // Failed output outranks the search result: even with hits the status is 2.
    if (!PrintOut(out))
        return kExitUsage;
    return results.IsEmpty() ? kExitNotFound : kExitOk;
}

} // namespace

int RunSearchCommand(const std::vector<std::string>& args)
{
    // Memory running out is an error like any other here: status 1 would say "nothing found".
    try {
        return SearchFile(args);
    } catch (const std::bad_alloc&) {
        PrintError(texts::kOutOfMemory);
        return kExitUsage;
    }
}

} // namespace orlith::tool
