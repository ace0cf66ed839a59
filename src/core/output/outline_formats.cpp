// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/outline_formats.h"

#include "core/outline/expansion_state.h"
#include "core/outline/hidden_branch.h"
#include "core/output/export_text.h"
#include "core/output/markdown_text.h"
#include "core/output/opml_reader.h"
#include "core/output/outline_numbering.h"
#include "core/text/utf8.h"

#include <array>
#include <functional>

namespace orlith {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

/// Calls `visit` with every item and its nesting depth, in outline order: each row, then its hidden
/// branch depth first. The depth follows the levels: an item nests under the nearest item before it
/// with a lower level. Iterative, so any depth costs heap only.
void ForEachItem(const OutlineRows& rows, const std::function<void(const COutlineListBoxItem&, std::size_t)>& visit)
{
    std::vector<int> openLevels; // the levels of the items the next one may nest under
    const auto take = [&](const COutlineListBoxItem& item) {
        while (!openLevels.empty() && openLevels.back() >= item.Level())
            openLevels.pop_back();
        visit(item, openLevels.size());
        openLevels.push_back(item.Level());
    };
    for (const auto& row : rows) {
        if (row == nullptr)
            continue;
        take(*row);
        ForEachHiddenItem(*row, [&](const COutlineListBoxItem& hidden, std::size_t) { take(hidden); });
    }
}

/// What each ASCII byte is written as: null for itself.
using AsciiMap = std::array<const char*, 128>;

/// Appends `text` with ASCII mapped and everything else as valid UTF-8; with `xmlOnly`, characters
/// XML cannot hold become U+FFFD.
void AppendMapped(std::string& out, std::string_view text, const AsciiMap& map, bool xmlOnly = false)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80 && map[byte] != nullptr) {
            out += map[byte];
            ++pos;
            continue;
        }
        if (byte < 0x80) { // a run of ASCII written as it is, in one append
            std::size_t end = pos + 1;
            while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80 &&
                   map[static_cast<unsigned char>(text[end])] == nullptr)
                ++end;
            out.append(text, pos, end - pos);
            pos = end;
            continue;
        }
        const DecodedCodePoint decoded = DecodeUtf8At(text, pos);
        const bool unfit = decoded.malformed || IsSurrogate(decoded.cp) || (decoded.cp >= 0x80 && decoded.cp <= 0x9F) ||
                           (xmlOnly && (decoded.cp == 0xFFFE || decoded.cp == 0xFFFF));
        if (unfit)
            out += kReplacement;
        else
            out.append(text.substr(pos, decoded.length));
        pos += decoded.length;
    }
}

/// Whether AppendMapped would write anything of `text` otherwise than it is.
bool NeedsMapping(std::string_view text, const AsciiMap& map)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            if (map[byte] != nullptr)
                return true;
            ++pos;
            continue;
        }
        const DecodedCodePoint decoded = DecodeUtf8At(text, pos);
        if (decoded.malformed || IsSurrogate(decoded.cp) || decoded.cp <= 0x9F)
            return true;
        pos += decoded.length;
    }
    return false;
}

/// C0 controls and DEL as U+FFFD, the start of every map.
AsciiMap ControlsReplaced()
{
    AsciiMap map{};
    for (std::size_t c = 0; c < 0x20; ++c)
        map[c] = "\xEF\xBF\xBD";
    map[0x7F] = "\xEF\xBF\xBD";
    return map;
}

// The characters XML and HTML give a meaning of their own, as entities.
void EscapeMarkupCharacters(AsciiMap& map)
{
    map['&'] = "&amp;";
    map['<'] = "&lt;";
    map['>'] = "&gt;";
    map['"'] = "&quot;";
}

const AsciiMap& XmlAttributeMap()
{
    static const AsciiMap map = [] {
        AsciiMap m = ControlsReplaced();
        m['\t'] = "&#9;";
        m['\n'] = "&#10;";
        m['\r'] = "&#13;";
        m[0x7F] = nullptr;
        EscapeMarkupCharacters(m);
        return m;
    }();
    return map;
}

const AsciiMap& HtmlTextMap()
{
    static const AsciiMap map = [] {
        AsciiMap m = ControlsReplaced();
        m['\t'] = nullptr;
        m['\n'] = "\n";
        m['\r'] = "\n"; // a line break however it was stored; CR LF is taken as one below
        EscapeMarkupCharacters(m);
        return m;
    }();
    return map;
}

/// What a Markdown title or text is cleaned to before it is escaped: control characters but tab,
/// CR and LF as U+FFFD.
const AsciiMap& MarkdownMap()
{
    static const AsciiMap map = [] {
        AsciiMap m = ControlsReplaced();
        m['\t'] = nullptr;
        m['\n'] = nullptr;
        m['\r'] = nullptr;
        return m;
    }();
    return map;
}

void AppendMarkdown(std::string& out, std::string_view text, std::size_t indent, std::string_view firstPrefix)
{
    // Most titles and texts hold nothing to clean and need no cleaning copy.
    if (!NeedsMapping(text, MarkdownMap()))
        return AppendMarkdownBlock(out, text, indent, firstPrefix);
    std::string cleaned;
    AppendMapped(cleaned, text, MarkdownMap());
    AppendMarkdownBlock(out, cleaned, indent, firstPrefix);
}

std::string NumberOf(const COutlineListBoxItem& item, COutlineNumbering* numbering)
{
    if (numbering == nullptr)
        return {};
    numbering->Advance(item.Level());
    return numbering->Format(item.Level()) + " ";
}

} // namespace

std::string OutlineToMarkdown(const OutlineRows& rows, OutlineNumbers numbers)
{
    COutlineNumbering counters;
    COutlineNumbering* numbering = numbers == OutlineNumbers::On ? &counters : nullptr;
    std::string out;
    ForEachItem(rows, [&](const COutlineListBoxItem& item, std::size_t depth) {
        const std::string title = NumberOf(item, numbering) + item.Title();
        const std::string prefix = std::string(depth * 2, ' ') + "- ";
        if (title.empty()) {
            // A bare "-" would underline the line before it as a heading, and a list item whose
            // first line is blank cannot go on after an empty line: an empty comment stands in.
            out += prefix + "<!-- -->\n";
        } else {
            AppendMarkdown(out, title, depth * 2 + 2, prefix);
        }
        if (!item.Text().empty()) {
            out += '\n';
            AppendMarkdown(out, item.Text(), depth * 2 + 2, std::string(depth * 2 + 2, ' '));
            out += '\n';
        }
    });
    return out;
}

std::string OutlineToHtml(const OutlineRows& rows, OutlineNumbers numbers, std::string_view pageTitle)
{
    COutlineNumbering counters;
    COutlineNumbering* numbering = numbers == OutlineNumbers::On ? &counters : nullptr;
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    AppendMapped(out, pageTitle.empty() ? std::string_view("Outline") : pageTitle, HtmlTextMap());
    out += "</title>\n<style>.title, .text { white-space: pre-wrap; }</style>\n</head>\n<body>\n";
    std::size_t open = 0; // lists open; the item of each but the innermost is open too
    ForEachItem(rows, [&](const COutlineListBoxItem& item, std::size_t depth) {
        if (depth + 1 > open) {
            out += "<ul>\n";
            ++open;
        } else {
            out += "</li>\n";
            for (; open > depth + 1; --open)
                out += "</ul>\n</li>\n";
        }
        out += "<li><span class=\"title\">";
        AppendMapped(out, NumberOf(item, numbering) + item.Title(), HtmlTextMap());
        out += "</span>";
        if (!item.Text().empty()) {
            const std::string& text = item.Text();
            out += "\n<p class=\"text\">";
            // CR LF is one line break; the map turns each remaining CR and LF into one.
            std::string joined;
            joined.reserve(text.size());
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    continue;
                joined += text[i];
            }
            AppendMapped(out, joined, HtmlTextMap());
            out += "</p>";
        }
        out += '\n';
    });
    if (open > 0) {
        out += "</li>\n";
        for (; open > 1; --open)
            out += "</ul>\n</li>\n";
        out += "</ul>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

std::string OutlineToOpml(const OutlineRows& rows, std::string_view documentTitle)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"2.0\">\n<head>\n<title>";
    AppendMapped(out, documentTitle, XmlAttributeMap(), true);
    out += "</title>\n";
    // Which branches are open, so that the outline opens again as it was left; an empty one when
    // every branch is closed, which a reader would otherwise open.
    if (HasBranches(rows))
        out += "<expansionState>" + ExpansionStateText(OpenBranchLines(rows)) + "</expansionState>\n";
    out += "</head>\n<body>\n";
    std::size_t open = 0; // outline elements open, the current one included
    ForEachItem(rows, [&](const COutlineListBoxItem& item, std::size_t depth) {
        if (depth + 1 > open) {
            if (open > 0)
                out += ">\n";
        } else {
            out += "/>\n";
            for (; open > depth + 1; --open)
                out += "</outline>\n";
        }
        open = depth + 1;
        out += "<outline text=\"";
        AppendMapped(out, item.Title(), XmlAttributeMap(), true);
        out += '"';
        if (!item.Text().empty()) {
            out += " _note=\"";
            AppendMapped(out, item.Text(), XmlAttributeMap(), true);
            out += '"';
        }
    });
    if (open > 0) {
        out += "/>\n";
        for (; open > 1; --open)
            out += "</outline>\n";
    }
    out += "</body>\n</opml>\n";
    return out;
}

} // namespace orlith
