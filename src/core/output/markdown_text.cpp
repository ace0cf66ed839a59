// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/markdown_text.h"

#include "core/text/utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orlith {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

/// What a character is to CommonMark's emphasis rules. A symbol (Unicode S*) counts as
/// punctuation for some CommonMark versions and not for others, so both readings are checked.
enum class CharClass : std::uint8_t { Space, Punctuation, Symbol, Other };

bool IsAsciiPunctuation(char32_t c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

CharClass ClassOf(char32_t cp)
{
    if (cp < 0x80) {
        if (cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == '\f')
            return CharClass::Space;
        return IsAsciiPunctuation(cp) ? CharClass::Punctuation : CharClass::Other;
    }
    const auto mask = U_GET_GC_MASK(static_cast<UChar32>(cp));
    if ((mask & U_GC_ZS_MASK) != 0)
        return CharClass::Space;
    if ((mask & U_GC_P_MASK) != 0)
        return CharClass::Punctuation;
    if ((mask & U_GC_S_MASK) != 0)
        return CharClass::Symbol;
    return CharClass::Other;
}

/// The class of the character that starts at `pos`.
CharClass ClassAt(std::string_view text, std::size_t pos)
{
    return ClassOf(DecodeUtf8At(text, pos).cp);
}

/// The class of the character that ends at `pos` (greater than 0).
CharClass ClassBefore(std::string_view text, std::size_t pos)
{
    std::size_t start = pos - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return ClassAt(text, start);
}

/// How many ways a character of class `c` may be read (two for a symbol), and the `i`th of them.
int ReadingCount(CharClass c)
{
    return c == CharClass::Symbol ? 2 : 1;
}

CharClass Reading(CharClass c, int i)
{
    if (c != CharClass::Symbol)
        return c;
    return i == 0 ? CharClass::Punctuation : CharClass::Other;
}

/// Whether a run of `delimiter` (* or _) between characters of these classes can open or close
/// emphasis (the flanking rules), under any reading of a symbol.
bool RunMayDelimit(char delimiter, CharClass before, CharClass after)
{
    for (int i = 0; i < ReadingCount(before); ++i) {
        for (int j = 0; j < ReadingCount(after); ++j) {
            const CharClass b = Reading(before, i);
            const CharClass a = Reading(after, j);
            const bool punctBefore = b == CharClass::Punctuation;
            const bool punctAfter = a == CharClass::Punctuation;
            const bool left = a != CharClass::Space && (!punctAfter || b == CharClass::Space || punctBefore);
            const bool right = b != CharClass::Space && (!punctBefore || a == CharClass::Space || punctAfter);
            const bool opens = delimiter == '*' ? left : left && (!right || punctBefore);
            const bool closes = delimiter == '*' ? right : right && (!left || punctAfter);
            if (opens || closes)
                return true;
        }
    }
    return false;
}

/// Whether an entity or numeric character reference (&name; &#123; &#x1F;) starts at `pos`.
bool ReferenceAt(std::string_view text, std::size_t pos)
{
    std::size_t i = pos + 1;
    std::size_t most = 0;
    const auto isHex = [](char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    bool (*accepts)(char) = nullptr;
    if (i < text.size() && text[i] == '#') {
        ++i;
        if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
            ++i;
            most = 6;
            accepts = +isHex;
        } else {
            most = 7;
            accepts = IsAsciiDigit;
        }
    } else if (i < text.size() && IsAsciiLetter(text[i])) {
        most = 64;
        accepts = [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); };
    } else {
        return false;
    }
    const std::size_t first = i;
    while (i < text.size() && i - first < most && accepts(text[i]))
        ++i;
    return i > first && i < text.size() && text[i] == ';';
}

/// Whether the line is a thematic break: three or more of one of - * _ and blanks only;
/// `dashesBefore` more dashes stand before it on its line (a list item's marker).
bool IsThematicBreak(std::string_view line, std::size_t dashesBefore)
{
    const char marker = line[0];
    if (marker != '-' && marker != '*' && marker != '_')
        return false;
    std::size_t count = marker == '-' ? dashesBefore : 0;
    for (const char c : line) {
        if (c == marker)
            ++count;
        else if (!IsBlank(c))
            return false;
    }
    return count >= 3;
}

/// Where a line that starts with `core` (no blank before it) would start a block other than a
/// paragraph's text, the position of the character to escape; kNone where it would not. A block
/// that cannot interrupt a paragraph counts only on the paragraph's first line. `dashesBefore`
/// is 1 on the first line of a list item, after its "- ".
std::size_t BlockMarkerAt(std::string_view core, bool firstLine, std::size_t dashesBefore)
{
    if (core.empty())
        return kNone;
    const char c = core[0];
    const auto blankOrEnd = [&core](std::size_t i) { return i == core.size() || IsBlank(core[i]); };
    if (c == '#') {
        const std::size_t hashes = std::min(core.find_first_not_of('#'), core.size());
        return hashes <= 6 && blankOrEnd(hashes) ? 0 : kNone;
    }
    if (c == '>' || IsThematicBreak(core, dashesBefore))
        return 0;
    if ((c == '-' || c == '+' || c == '*') && (core.size() == 1 ? firstLine : IsBlank(core[1])))
        return 0; // a bullet list item; an empty one cannot interrupt a paragraph
    if ((c == '=' || c == '-') && !firstLine && core.find_first_not_of(c) == kNone)
        return 0; // a setext heading's underline
    if ((c == '`' || c == '~') && core.size() >= 3 && core[1] == c && core[2] == c)
        return 0; // a code fence
    if (IsAsciiDigit(c)) {
        std::size_t digits = 0;
        while (digits < core.size() && IsAsciiDigit(core[digits]))
            ++digits;
        if (digits > 9 || digits == core.size() || (core[digits] != '.' && core[digits] != ')'))
            return kNone;
        if (!blankOrEnd(digits + 1))
            return kNone;
        // Only a non-empty list starting at 1 interrupts a paragraph.
        const bool startsAtOne = core.find_first_not_of('0') == digits - 1 && core[digits - 1] == '1';
        const bool empty = digits + 1 == core.size();
        return firstLine || (startsAtOne && !empty) ? digits : kNone;
    }
    return kNone;
}

/// What holds across the lines of one paragraph.
struct Paragraph {
    bool escapeBackticks = false;    // some run of backticks could start a code span or a fence
    bool definitionPossible = false; // its first line starts with [ and "]:" follows
    bool bracketOpen = false;        // an unescaped [ came before
};

Paragraph ParagraphOf(std::span<const std::string_view> lines)
{
    // A run of backticks opens a code span only with a later run of its length; a run alone of
    // its length is text. Escaped backticks still close a span (escapes do not work inside one),
    // so once one run is escaped, all are.
    Paragraph paragraph;
    std::map<std::size_t, int> runs; // how many runs of each length
    bool colonAfterBracket = false;
    for (const std::string_view line : lines) {
        paragraph.escapeBackticks = paragraph.escapeBackticks || line.starts_with("```");
        for (std::size_t pos = line.find('`'); pos != kNone; pos = line.find('`', pos)) {
            const std::size_t end = std::min(line.find_first_not_of('`', pos), line.size());
            paragraph.escapeBackticks = paragraph.escapeBackticks || ++runs[end - pos] > 1;
            pos = end;
        }
        colonAfterBracket = colonAfterBracket || line.find("]:") != kNone;
    }
    paragraph.definitionPossible = !lines.empty() && lines[0].starts_with('[') && colonAfterBracket;
    return paragraph;
}

/// Whether `c` may be markup inside a line, wherever it stands; block markers aside. A table, as
/// it is asked for every character of every line.
bool IsMarkupCharacter(char c)
{
    static constexpr auto kMarkup = [] {
        std::array<bool, 256> table{};
        for (const char m : std::string_view("*_`\\<&[]"))
            table[static_cast<unsigned char>(m)] = true;
        return table;
    }();
    return kMarkup[static_cast<unsigned char>(c)];
}

/// The first markup character (IsMarkupCharacter) of `text` from `pos` on, or its size. Sixteen
/// bytes at a time where the processor compares them at once, since it runs over every line.
std::size_t MarkupCharacterAt(std::string_view text, std::size_t pos)
{
#if defined(__SSE2__)
    static constexpr std::string_view kMarkup = "*_`\\<&[]";
    while (pos + 16 <= text.size()) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
        __m128i found = _mm_setzero_si128();
        for (const char m : kMarkup)
            found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(m)));
        if (const int mask = _mm_movemask_epi8(found); mask != 0)
            return pos + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        pos += 16;
    }
#endif
    while (pos < text.size() && !IsMarkupCharacter(text[pos]))
        ++pos;
    return pos;
}

/// Appends the blanks at a line's start or end as character references.
void AppendBlanks(std::string& out, std::string_view blanks)
{
    for (const char c : blanks)
        out += c == ' ' ? "&#32;" : "&#9;";
}

/// Appends one line of a paragraph with what would be markup escaped. `hardBreakFollows` says a
/// backslash comes right after the line.
void AppendMarkdownLine(std::string& out, std::string_view line, bool firstLine, bool hardBreakFollows,
                        std::size_t dashesBefore, Paragraph& paragraph)
{
    const std::size_t begin = std::min(line.find_first_not_of(" \t"), line.size());
    const std::size_t last = line.find_last_not_of(" \t");
    const std::size_t end = last == kNone ? begin : last + 1;
    const std::string_view core = line.substr(begin, end - begin);
    AppendBlanks(out, line.substr(0, begin));
    // A reference written for a blank ends in ';' and one before the line's end starts with '&'.
    const CharClass edgeBefore = begin > 0 ? CharClass::Punctuation : CharClass::Space;
    const CharClass edgeAfter = end < line.size() || hardBreakFollows ? CharClass::Punctuation : CharClass::Space;
    const std::size_t blockMarker = begin == 0 ? BlockMarkerAt(core, firstLine, dashesBefore) : kNone;
    const auto escapeRun = [&](std::size_t pos, std::size_t runEnd, bool all) {
        for (std::size_t i = pos; i < runEnd; ++i) {
            if (all || i == blockMarker)
                out += '\\';
            out += core[i];
        }
    };
    for (std::size_t pos = 0; pos < core.size();) {
        const char c = core[pos];
        const bool atEnd = pos + 1 == core.size();
        const char next = atEnd ? '\0' : core[pos + 1];
        if (!IsMarkupCharacter(c) && pos != blockMarker) { // a run that is never markup, in one append
            const std::size_t runLimit = blockMarker > pos ? std::min(blockMarker, core.size()) : core.size();
            const std::size_t runEnd = MarkupCharacterAt(core.substr(0, runLimit), pos + 1);
            out.append(core, pos, runEnd - pos);
            pos = runEnd;
            continue;
        }
        if (c == '*' || c == '_' || c == '`') {
            const std::size_t runEnd = std::min(core.find_first_not_of(c, pos), core.size());
            bool all = paragraph.escapeBackticks;
            if (c != '`') {
                const CharClass before = pos == 0 ? edgeBefore : ClassBefore(core, pos);
                const CharClass after = runEnd == core.size() ? edgeAfter : ClassAt(core, runEnd);
                all = RunMayDelimit(c, before, after);
            }
            escapeRun(pos, runEnd, all);
            pos = runEnd;
            continue;
        }
        bool escape = pos == blockMarker;
        switch (c) {
        case '\\':
            escape = atEnd || IsAsciiPunctuation(static_cast<unsigned char>(next));
            break;
        case '<':
            escape = IsAsciiLetter(next) || next == '/' || next == '!' || next == '?';
            break;
        case '&':
            escape = ReferenceAt(core, pos);
            break;
        case '[':
            escape = pos == 0 && firstLine && begin == 0 && paragraph.definitionPossible;
            paragraph.bracketOpen = paragraph.bracketOpen || !escape;
            break;
        case ']':
            escape = next == '(' && paragraph.bracketOpen;
            break;
        default:
            break;
        }
        if (escape)
            out += '\\';
        out += c;
        ++pos;
    }
    AppendBlanks(out, line.substr(end));
}

/// The lines of a title or text: split at CR LF, lone CR and lone LF. Each kind of break is
/// looked for with its own search, which skips whole stretches of the text at once.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t nextCr = text.find('\r');
    std::size_t nextLf = text.find('\n');
    while (nextCr != kNone || nextLf != kNone) {
        const std::size_t pos = std::min(nextCr, nextLf);
        lines.push_back(text.substr(start, pos - start));
        start = pos + (text[pos] == '\r' && nextLf == pos + 1 ? 2 : 1);
        if (nextCr < start)
            nextCr = text.find('\r', start);
        if (nextLf < start)
            nextLf = text.find('\n', start);
    }
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

void AppendMarkdownBlock(std::string& out, std::string_view text, std::size_t indent, std::string_view firstPrefix)
{
    const std::vector<std::string_view> lines = SplitLines(text);
    Paragraph paragraph;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool firstLine = i == 0 || lines[i - 1].empty();
        if (firstLine) {
            std::size_t lineEnd = i;
            while (lineEnd < lines.size() && !lines[lineEnd].empty())
                ++lineEnd;
            paragraph = ParagraphOf(
                {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(lineEnd)});
        }
        if (i == 0)
            out += firstPrefix;
        else if (!lines[i].empty())
            out.append(indent, ' ');
        const bool hardBreak = i + 1 < lines.size() && !lines[i].empty() && !lines[i + 1].empty();
        // The list item's marker ends the first prefix of a title ("- "); it and the line are
        // one line to CommonMark ("- --" is a thematic break).
        const std::size_t dashesBefore = i == 0 && firstPrefix.ends_with("- ") ? 1 : 0;
        AppendMarkdownLine(out, lines[i], firstLine, hardBreak, dashesBefore, paragraph);
        if (hardBreak)
            out += '\\';
        out += '\n';
    }
}

} // namespace orlith
