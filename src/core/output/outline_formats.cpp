// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/outline_formats.h"

#include "core/outline/expansion_state.h"
#include "core/outline/hidden_branch.h"
#include "core/output/export_text.h"
#include "core/output/markdown_text.h"
#include "core/output/opml_reader.h"
#include "core/output/outline_numbering.h"
#include "core/text/utf8.h"
#include "core/util/buffered_output.h"

#include <array>
#include <functional>

namespace orlith {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

/// The nesting depth of each item of a walk in outline order, from the levels: an item nests
/// under the nearest item before it with a lower level.
class OutlineDepth {
public:
    std::size_t Next(int level)
    {
        while (!m_openLevels.empty() && m_openLevels.back() >= level)
            m_openLevels.pop_back();
        m_openLevels.push_back(level);
        return m_openLevels.size() - 1;
    }

private:
    std::vector<int> m_openLevels; // the levels of the items the next one may nest under
};

/// Calls `visit` with every item in outline order: each row, then its hidden branch depth first.
/// Iterative, so any depth costs heap only.
void ForEachItem(const OutlineRows& rows, const std::function<void(const COutlineListBoxItem&)>& visit)
{
    for (const auto& row : rows) {
        if (row == nullptr)
            continue;
        visit(*row);
        ForEachHiddenItem(*row, [&](const COutlineListBoxItem& hidden, std::size_t) { visit(hidden); });
    }
}

/// ForEachItem with each item's nesting depth (OutlineDepth).
void ForEachItemWithDepth(const OutlineRows& rows,
                          const std::function<void(const COutlineListBoxItem&, std::size_t)>& visit)
{
    OutlineDepth depth;
    ForEachItem(rows, [&](const COutlineListBoxItem& item) { visit(item, depth.Next(item.Level())); });
}

/// What each ASCII byte is written as: null for itself.
using AsciiMap = std::array<const char*, 128>;

/// Whether a character above U+007F is written as it is: not a C1 control, and for XML not
/// U+FFFE or U+FFFF either.
bool FitsMapped(char32_t cp, bool xmlOnly)
{
    return !IsSurrogate(cp) && cp > 0x9F && !(xmlOnly && (cp == 0xFFFE || cp == 0xFFFF));
}

/// The end of the run from `pos` of ASCII that `map` writes as it is.
std::size_t UnmappedAsciiEnd(std::string_view text, std::size_t pos, const AsciiMap& map)
{
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte >= 0x80 || map[byte] != nullptr)
            break;
        ++pos;
    }
    return pos;
}

/// UnmappedAsciiEnd for a map that writes every printable character as it is, eight bytes at a
/// time.
std::size_t UnmappedAsciiEndPrintableKept(std::string_view text, std::size_t pos, const AsciiMap& map)
{
    for (;;) {
        pos = PrintableAsciiRunEnd(text, pos);
        if (pos == text.size())
            return pos;
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte >= 0x80 || map[byte] != nullptr)
            return pos;
        ++pos; // a control the map keeps
    }
}

/// Whether the lines of a title or text are cut at a CR LF once or at both its characters.
enum class CrLf { TwoBreaks, OneBreak };

/// Appends `text` with ASCII mapped and everything else as valid UTF-8; with `xmlOnly`, characters
/// XML cannot hold become U+FFFD. With CrLf::OneBreak, the CR of a CR LF is dropped, so that the
/// LF alone stands for the pair.
void AppendMapped(std::string& out, std::string_view text, const AsciiMap& map, bool xmlOnly = false,
                  CrLf crLf = CrLf::TwoBreaks)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80 && map[byte] != nullptr) {
            if (!(crLf == CrLf::OneBreak && byte == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n'))
                out += map[byte];
            ++pos;
            continue;
        }
        // A run written as it is, in one append: ASCII the map keeps, or characters that fit.
        const std::size_t end = byte < 0x80 ? UnmappedAsciiEnd(text, pos + 1, map)
                                            : NonAsciiRunEnd(text, pos, [xmlOnly](char32_t cp) {
                                                  return FitsMapped(cp, xmlOnly);
                                              });
        if (end > pos) {
            out.append(text, pos, end - pos);
            pos = end;
            continue;
        }
        out += kReplacement;
        pos += DecodeUtf8At(text, pos).length;
    }
}

/// Whether AppendMapped would write anything of `text` otherwise than it is, for a map that writes
/// every printable character as it is.
bool NeedsMapping(std::string_view text, const AsciiMap& map)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            if (map[byte] != nullptr)
                return true;
            pos = UnmappedAsciiEndPrintableKept(text, pos + 1, map);
            continue;
        }
        const std::size_t end = NonAsciiRunEnd(text, pos, [](char32_t cp) { return FitsMapped(cp, false); });
        if (end == pos)
            return true;
        pos = end;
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

std::string NumberOf(int level, COutlineNumbering* numbering)
{
    if (numbering == nullptr)
        return {};
    numbering->Advance(level);
    return numbering->Format(level) + " ";
}

class MarkdownWriter final : public IOutlineItemWriter {
public:
    MarkdownWriter(OutlineNumbers numbers, IByteSink& sink)
        : m_pNumbering(numbers == OutlineNumbers::On ? &m_numbering : nullptr), m_output(sink)
    {
    }

    void Item(std::string_view itemTitle, std::string_view text, int level) override
    {
        std::string& out = m_output.Buffer();
        const std::size_t depth = m_depth.Next(level);
        std::string numbered;
        if (m_pNumbering != nullptr)
            numbered = NumberOf(level, m_pNumbering) + std::string(itemTitle);
        const std::string_view title = m_pNumbering != nullptr ? std::string_view(numbered) : itemTitle;
        const std::string prefix = std::string(depth * 2, ' ') + "- ";
        if (title.empty()) {
            // A bare "-" would underline the line before it as a heading, and a list item whose
            // first line is blank cannot go on after an empty line: an empty comment stands in.
            out += prefix + "<!-- -->\n";
        } else {
            AppendMarkdown(out, title, depth * 2 + 2, prefix);
        }
        if (!text.empty()) {
            out += '\n';
            AppendMarkdown(out, text, depth * 2 + 2, std::string(depth * 2 + 2, ' '));
            out += '\n';
        }
        m_output.Pass();
    }
    bool Finish() override { return m_output.Finish(); }

private:
    COutlineNumbering m_numbering;
    COutlineNumbering* m_pNumbering;
    OutlineDepth m_depth;
    BufferedOutput m_output;
};

class HtmlWriter final : public IOutlineItemWriter {
public:
    HtmlWriter(OutlineNumbers numbers, std::string_view pageTitle, IByteSink& sink)
        : m_pNumbering(numbers == OutlineNumbers::On ? &m_numbering : nullptr), m_output(sink)
    {
        std::string& out = m_output.Buffer();
        out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
        AppendMapped(out, pageTitle.empty() ? std::string_view("Outline") : pageTitle, HtmlTextMap());
        out += "</title>\n<style>.title, .text { white-space: pre-wrap; }</style>\n</head>\n<body>\n";
    }

    void Item(std::string_view title, std::string_view text, int level) override
    {
        std::string& out = m_output.Buffer();
        const std::size_t depth = m_depth.Next(level);
        if (depth + 1 > m_nOpen) {
            out += "<ul>\n";
            ++m_nOpen;
        } else {
            out += "</li>\n";
            for (; m_nOpen > depth + 1; --m_nOpen)
                out += "</ul>\n</li>\n";
        }
        out += "<li><span class=\"title\">";
        // The number is ASCII ending in a blank, so it and the title map apart as they would together.
        AppendMapped(out, NumberOf(level, m_pNumbering), HtmlTextMap());
        AppendMapped(out, title, HtmlTextMap());
        out += "</span>";
        if (!text.empty()) {
            out += "\n<p class=\"text\">";
            // CR LF is one line break; the map turns each remaining CR and LF into one.
            AppendMapped(out, text, HtmlTextMap(), false, CrLf::OneBreak);
            out += "</p>";
        }
        out += '\n';
        m_output.Pass();
    }

    bool Finish() override
    {
        std::string& out = m_output.Buffer();
        if (m_nOpen > 0) {
            out += "</li>\n";
            for (; m_nOpen > 1; --m_nOpen)
                out += "</ul>\n</li>\n";
            out += "</ul>\n";
        }
        out += "</body>\n</html>\n";
        return m_output.Finish();
    }

private:
    COutlineNumbering m_numbering;
    COutlineNumbering* m_pNumbering;
    OutlineDepth m_depth;
    BufferedOutput m_output;
    std::size_t m_nOpen = 0; // lists open; the item of each but the innermost is open too
};

// Feeds a writer every item of the rows.
bool WriteItems(const OutlineRows& rows, IOutlineItemWriter& writer)
{
    ForEachItem(rows, [&](const COutlineListBoxItem& item) { writer.Item(item.Title(), item.Text(), item.Level()); });
    return writer.Finish();
}

} // namespace

std::unique_ptr<IOutlineItemWriter> MakeMarkdownWriter(OutlineNumbers numbers, IByteSink& sink)
{
    return std::make_unique<MarkdownWriter>(numbers, sink);
}

std::unique_ptr<IOutlineItemWriter> MakeHtmlWriter(OutlineNumbers numbers, std::string_view pageTitle, IByteSink& sink)
{
    return std::make_unique<HtmlWriter>(numbers, pageTitle, sink);
}

bool WriteMarkdown(const OutlineRows& rows, OutlineNumbers numbers, IByteSink& sink)
{
    MarkdownWriter writer(numbers, sink);
    return WriteItems(rows, writer);
}

bool WriteHtml(const OutlineRows& rows, OutlineNumbers numbers, std::string_view pageTitle, IByteSink& sink)
{
    HtmlWriter writer(numbers, pageTitle, sink);
    return WriteItems(rows, writer);
}

bool WriteOpml(const OutlineRows& rows, std::string_view documentTitle, IByteSink& sink)
{
    BufferedOutput output(sink);
    std::string& out = output.Buffer();
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"2.0\">\n<head>\n<title>";
    AppendMapped(out, documentTitle, XmlAttributeMap(), true);
    out += "</title>\n";
    // Which branches are open, so that the outline opens again as it was left; an empty one when
    // every branch is closed, which a reader would otherwise open.
    if (HasBranches(rows))
        out += "<expansionState>" + ExpansionStateText(OpenBranchLines(rows)) + "</expansionState>\n";
    out += "</head>\n<body>\n";
    std::size_t open = 0; // outline elements open, the current one included
    ForEachItemWithDepth(rows, [&](const COutlineListBoxItem& item, std::size_t depth) {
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
        output.Pass();
    });
    if (open > 0) {
        out += "/>\n";
        for (; open > 1; --open)
            out += "</outline>\n";
    }
    out += "</body>\n</opml>\n";
    return output.Finish();
}

std::string OutlineToMarkdown(const OutlineRows& rows, OutlineNumbers numbers)
{
    StringByteSink sink;
    WriteMarkdown(rows, numbers, sink);
    return std::move(sink.Bytes());
}

std::string OutlineToHtml(const OutlineRows& rows, OutlineNumbers numbers, std::string_view pageTitle)
{
    StringByteSink sink;
    WriteHtml(rows, numbers, pageTitle, sink);
    return std::move(sink.Bytes());
}

std::string OutlineToOpml(const OutlineRows& rows, std::string_view documentTitle)
{
    StringByteSink sink;
    WriteOpml(rows, documentTitle, sink);
    return std::move(sink.Bytes());
}

} // namespace orlith
