// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/phone_handoff.h"

#include "core/text/percent_encoding.h"

namespace orlith {

namespace {

// Builds the telephone URL for a number and works out from desktop-entry style text which program
// and arguments open it. The functions that look up keys share one line walker, which hands the
// trimmed keys and values of a single group to a callback, and they gather results in locals the
// callback captures by reference. For a command, the Exec value is split into arguments first and
// the URL put in afterwards, so a space or quote in the URL cannot split an argument. Nothing here
// reads a file or starts a program.
std::string_view Trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

/// Calls `onLine(key, value)` for each "key=value" line of the group `group` of a desktop-entry
/// style text.
template <typename OnLine>
void ForEachKeyIn(std::string_view text, std::string_view group, OnLine onLine)
{
    bool inGroup = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // A last line without a newline gives npos: it is still handled, and the empty view then
        // ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // The length test guards the comparison: "Desktop Entry" has 13 characters, so its
            // header must have 15. Any other header ends the group.
            inGroup = line.size() == group.size() + 2 && line.front() == '[' && line.back() == ']' &&
                      line.substr(1, group.size()) == group;
            continue;
        }
        // Only the first '=' separates, so a value may itself hold '=', as in "Exec=app --url=%u".
        const std::size_t equals = line.find('=');
        if (inGroup && equals != std::string_view::npos)
            onLine(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
    }
}

/// Splits an Exec value into arguments: spaces separate them, double quotes hold an argument
/// with spaces, and inside quotes a backslash escapes the next character.
std::optional<std::vector<std::string>> SplitExec(std::string_view exec)
{
    std::vector<std::string> args;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t n = 0; n < exec.size(); ++n) {
        const char c = exec[n];
        if (quoted) {
            if (c == '\\' && n + 1 < exec.size())
                current += exec[++n];
            else if (c == '"')
                quoted = false;
            else
                current += c;
        } else if (c == '"') {
            quoted = true;
            inArgument = true;
        } else if (c == ' ' || c == '\t') {
            if (inArgument)
                args.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // argument.
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // An unclosed quote refuses the whole line rather than guessing where the argument ends.
    if (quoted)
        return std::nullopt;
    if (inArgument)
        args.push_back(std::move(current));
    return args;
}

} // namespace

std::string TelUrl(std::string_view number)
{
    std::string url = "tel:";
    // RFC 3966 keeps '+' and the visual separators of a number as written.
    AppendPercentEncoded(url, number, "+()");
    return url;
}

std::vector<std::string> DefaultDesktopEntries(std::string_view mimeAppsText, std::string_view mimeType)
{
    std::vector<std::string> entries;
    ForEachKeyIn(mimeAppsText, "Default Applications", [&](std::string_view key, std::string_view value) {
        // The first line for the type that names an entry wins; one with only empty items leaves
        // the list empty, so a later line can still fill it.
        if (key != mimeType || !entries.empty())
            return;
        while (!value.empty()) {
            const std::size_t end = value.find(';');
            const std::string_view entry = Trimmed(value.substr(0, end));
            if (!entry.empty())
                entries.emplace_back(entry);
            value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
        }
    });
    return entries;
}

bool DeclaresMimeType(std::string_view desktopEntryText, std::string_view mimeType)
{
    bool declared = false;
    ForEachKeyIn(desktopEntryText, "Desktop Entry", [&](std::string_view key, std::string_view value) {
        if (key != "MimeType")
            return;
        while (!value.empty() && !declared) {
            const std::size_t end = value.find(';');
            declared = Trimmed(value.substr(0, end)) == mimeType;
            value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
        }
    });
    return declared;
}

std::optional<std::vector<std::string>> DesktopEntryCommand(std::string_view desktopEntryText, const std::string& url)
{
    // A view into the entry's text; the first Exec line counts, even when its value is empty.
    std::optional<std::string_view> exec;
    ForEachKeyIn(desktopEntryText, "Desktop Entry", [&](std::string_view key, std::string_view value) {
        if (key == "Exec" && !exec)
            exec = value;
    });
    if (!exec)
        return std::nullopt;
    const std::optional<std::vector<std::string>> split = SplitExec(*exec);
    if (!split || split->empty())
        return std::nullopt;
    std::vector<std::string> command;
    bool urlGiven = false;
    for (const std::string& arg : *split) {
        if (arg == "%u" || arg == "%U" || arg == "%f" || arg == "%F") {
            if (!urlGiven)
                command.push_back(url);
            urlGiven = true;
            continue;
        }
        std::string expanded;
        for (std::size_t n = 0; n < arg.size(); ++n) {
            if (arg[n] != '%' || n + 1 >= arg.size()) {
                expanded += arg[n];
                continue;
            }
            // Taking the code here moves past it, so "%%u" gives the literal "%u" and not the URL,
            // while "--url=%u" gets the URL inside the argument.
            const char code = arg[++n];
            if (code == '%')
                expanded += '%';
            else if ((code == 'u' || code == 'U' || code == 'f' || code == 'F') && !urlGiven) {
                expanded += url;
                urlGiven = true;
            }
        }
        // An argument made up only of dropped codes, such as "%i", vanishes instead of being
        // passed on empty.
        if (!expanded.empty())
            command.push_back(std::move(expanded));
    }
    if (command.empty())
        return std::nullopt;
    if (!urlGiven)
        command.push_back(url);
    return command;
}

} // namespace orlith
