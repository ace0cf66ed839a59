// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/markdown_reader.h"

#include "core/output/imported_outline.h"
#include "core/text/code_page.h"
#include "core/text/utf8.h"

#include <optional>
#include <string>

namespace orlith {

namespace {

// The lines are views into `text`, which must outlive them. LF, CR and CR LF each end a line:
// "a\r\nb\n" gives "a" and "b", and an empty text gives no lines.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Runs one step past the last character so that a final line without a line break is also
    // pushed.
    for (std::size_t pos = 0; pos <= text.size(); ++pos) {
        if (pos < text.size() && text[pos] != '\n' && text[pos] != '\r')
            continue;
        lines.push_back(text.substr(start, pos - start));
        if (pos + 1 < text.size() && text[pos] == '\r' && text[pos + 1] == '\n')
            ++pos;
        start = pos + 1;
    }
    if (!lines.empty() && lines.back().empty())
        lines.pop_back(); // the end of the last line is no line of its own
    return lines;
}

// Columns of leading white space, a tab reaching the next multiple of four.
std::size_t IndentOf(std::string_view line, std::size_t* bytes = nullptr)
{
    // Columns and bytes differ once a tab occurs: two blanks and a tab are three bytes but reach
    // column 4. Callers compare columns and cut by bytes.
    std::size_t columns = 0;
    std::size_t i = 0;
    for (; i < line.size() && (line[i] == ' ' || line[i] == '\t'); ++i)
        columns = line[i] == '\t' ? (columns / 4 + 1) * 4 : columns + 1;
    if (bytes)
        *bytes = i;
    return columns;
}

bool IsBlank(std::string_view line)
{
    std::size_t bytes = 0;
    IndentOf(line, &bytes);
    return bytes == line.size();
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool IsAsciiPunctuation(char c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

// "&#32;", "&#x1F600;", "&amp;" and the few other names an exporter writes; the length taken.
std::optional<std::pair<std::string, std::size_t>> CharacterReference(std::string_view text)
{
    // The second value of the result is the length of the whole reference, from the ampersand
    // through the semicolon, so that the caller can step over it.
    static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\xC2\xA0"}};
    for (const auto& [name, value] : kNamed) {
        if (text.starts_with(name))
            return std::pair{std::string(value), name.size()};
    }
    if (!text.starts_with("&#"))
        return std::nullopt;
    const bool hex = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
    std::size_t pos = hex ? 3 : 2;
    char32_t cp = 0;
    const std::size_t first = pos;
    // At most seven digits are read, which keeps the value within 32 bits even in hexadecimal.
    // With an eighth digit the semicolon check below fails and the text stays as written.
    for (; pos < text.size() && pos - first < 7; ++pos) {
        const char c = text[pos];
        const int digit = c >= '0' && c <= '9'                            ? c - '0'
                          : hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                          : -1;
        if (digit < 0)
            break;
        cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    if (pos == first || pos >= text.size() || text[pos] != ';')
        return std::nullopt;
    // NUL, surrogates and values past the end of Unicode are no characters that could be written,
    // so they become the replacement character.
    if (cp == 0 || cp > 0x10FFFF || IsSurrogate(cp))
        cp = kReplacementCharacter;
    std::string out;
    AppendUtf8(out, cp);
    return std::pair{std::move(out), pos + 1};
}

// The characters a line of Markdown stands for: backslash escapes and character references
// undone outside code spans, a hard break's backslash or two blanks at the end dropped.
std::string Unescaped(std::string_view line)
{
    if (line.ends_with("\\"))
        line.remove_suffix(1);
    else if (line.ends_with("  "))
        line = Trimmed(line);
    std::string out;
    out.reserve(line.size());
    // Each backtick switches the state and is itself kept in the output. The state starts anew
    // with every line.
    bool inCode = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '`') {
            inCode = !inCode;
        } else if (!inCode && c == '\\' && i + 1 < line.size() && IsAsciiPunctuation(line[i + 1])) {
            // The escaped character is copied without being looked at again, so an escaped
            // backtick opens no code span and an escaped ampersand starts no reference.
            out += line[++i];
            continue;
        } else if (!inCode && c == '&') {
            if (const auto reference = CharacterReference(line.substr(i))) {
                out += reference->first;
                // One less than the length, as the loop adds the last step. The replacement is not
                // read again: "&amp;lt;" gives "&lt;", not "<".
                i += reference->second - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

struct Heading {
    int rank = 0; // 1 for "#"
    std::string_view title;
};

// Four or more columns of indentation, more than six hashes, or a hash run followed directly by
// text make no heading, so "#tag" is ordinary text. Hashes alone give a heading with an empty
// title.
std::optional<Heading> AtxHeading(std::string_view line)
{
    std::size_t bytes = 0;
    if (IndentOf(line, &bytes) > 3)
        return std::nullopt;
    line.remove_prefix(bytes);
    std::size_t hashes = 0;
    while (hashes < line.size() && line[hashes] == '#')
        ++hashes;
    if (hashes == 0 || hashes > 6 || (hashes < line.size() && line[hashes] != ' ' && line[hashes] != '\t'))
        return std::nullopt;
    std::string_view title = Trimmed(line.substr(hashes));
    // A closing run of hashes, after a blank, is no part of the title.
    std::size_t end = title.size();
    // Finds where the closing hashes would begin. "## Title ##" gives "Title", while "# C#" keeps
    // "C#" because no blank stands before its last hash.
    while (end > 0 && title[end - 1] == '#')
        --end;
    if (end == 0)
        title = {};
    else if (end < title.size() && (title[end - 1] == ' ' || title[end - 1] == '\t'))
        title = Trimmed(title.substr(0, end));
    return Heading{static_cast<int>(hashes), title};
}

// The rank a Setext underline gives the line above it: 1 for "===", 2 for "---", 0 for none.
int SetextRank(std::string_view line)
{
    std::size_t bytes = 0;
    if (IndentOf(line, &bytes) > 3)
        return 0;
    const std::string_view rest = Trimmed(line.substr(bytes));
    if (rest.empty() || (rest.front() != '=' && rest.front() != '-'))
        return 0;
    // The run must be unbroken: "- - -" is no underline, but a single "-" or "=" is one.
    for (const char c : rest) {
        if (c != rest.front())
            return 0;
    }
    return rest.front() == '=' ? 1 : 2;
}

struct ListItem {
    std::size_t indent = 0;        // the marker's column
    std::size_t contentColumn = 0; // where its text starts
    std::string_view title;
};

std::optional<ListItem> ListMarker(std::string_view line)
{
    std::size_t bytes = 0;
    const std::size_t indent = IndentOf(line, &bytes);
    std::string_view rest = line.substr(bytes);
    std::size_t marker = 0;
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '*' || rest[0] == '+')) {
        marker = 1;
    } else {
        // A number has at most nine digits and must be followed by a full stop or a closing
        // parenthesis; its value is not used.
        while (marker < rest.size() && marker < 9 && rest[marker] >= '0' && rest[marker] <= '9')
            ++marker;
        if (marker == 0 || marker >= rest.size() || (rest[marker] != '.' && rest[marker] != ')'))
            return std::nullopt;
        ++marker;
    }
    // A marker needs a blank after it unless it ends the line, so "-5" and "*emphasis*" are not
    // items.
    if (marker < rest.size() && rest[marker] != ' ' && rest[marker] != '\t')
        return std::nullopt;
    const std::string_view title = Trimmed(rest.substr(marker));
    // "---" and "***" alone are thematic breaks, not items.
    if (title.empty() && marker == 1 && SetextRank(line) == 0 && rest.size() > 1)
        return std::nullopt;
    // The content column is the marker's end plus one blank, however many follow: "- a" gives 2,
    // and "12. a" gives 4.
    return ListItem{indent, indent + marker + 1, title};
}

// Returns the whole run of fence characters, not just three, because the closing fence must be at
// least as long: a block opened by "````" is not closed by "```" inside it. What follows the run
// is not part of the result.
std::optional<std::string_view> FenceOpening(std::string_view line)
{
    std::size_t bytes = 0;
    if (IndentOf(line, &bytes) > 3)
        return std::nullopt;
    const std::string_view rest = line.substr(bytes);
    for (const std::string_view fence : {std::string_view("```"), std::string_view("~~~")}) {
        if (rest.starts_with(fence)) {
            std::size_t length = fence.size();
            while (length < rest.size() && rest[length] == fence[0])
                ++length;
            return rest.substr(0, length);
        }
    }
    return std::nullopt;
}

// Returns the index of the first line after the front matter, or 0 when there is none, so Read()
// can start there directly.
std::size_t FrontMatterEnd(const std::vector<std::string_view>& lines)
{
    if (lines.empty() || (Trimmed(lines[0]) != "---" && Trimmed(lines[0]) != "+++"))
        return 0;
    const std::string_view close = Trimmed(lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = Trimmed(lines[i]);
        if (line == close || (close == "---" && line == "..."))
            return i + 1;
    }
    return 0; // never closed: an ordinary first line
}

// Turns the lines into rows in one pass. m_headings and m_openLists hold the open branches that
// decide a new row's level, and m_current is the row that takes the text lines after it. The lines
// are held by reference and must outlive the object.
class MarkdownOutline {
public:
    explicit MarkdownOutline(const std::vector<std::string_view>& lines) : m_lines(lines) {}

    ItemArray Read()
    {
        // ReadLine returns the last line it used, so the loop's own step moves on to the next one.
        for (std::size_t i = FrontMatterEnd(m_lines); i < m_lines.size(); ++i)
            i = ReadLine(i);
        return m_outline.TakeRows();
    }

private:
    // Reads the line at `i` and returns the last line it took.
    std::size_t ReadLine(std::size_t i)
    {
        const std::string_view line = m_lines[i];
        // An open fence comes before every other rule, so that "# x" or "- x" inside a code block
        // stays text. The fence lines are kept in the text too, and a fence never closed runs to
        // the end of the document.
        if (m_fence) {
            AppendToCurrent(line, false);
            // The closing line may hold nothing but the fence character, at least as many as
            // opened the block.
            if (Trimmed(line).starts_with(*m_fence) &&
                Trimmed(line).find_first_not_of(m_fence->front()) == std::string_view::npos)
                m_fence.reset();
            return i;
        }
        if (const auto fence = FenceOpening(line)) {
            m_fence = *fence;
            AppendToCurrent(line, false);
            return i;
        }
        if (IsBlank(line)) {
            // The empty line is added to the current text at once, as it may lie between two
            // paragraphs. If no text follows, TakeRows() removes it again.
            m_bAfterBlank = true;
            if (m_current)
                m_outline.AppendTextLine(*m_current, {});
            return i;
        }
        if (const auto heading = AtxHeading(line)) {
            AddHeading(heading->rank, heading->title);
            return i;
        }
        // Looks one line ahead, since only the underline shows that this line is a title. A list
        // item followed by "---" stays an item.
        if (i + 1 < m_lines.size() && SetextRank(m_lines[i + 1]) != 0 && !ListMarker(line) && StartsParagraph(line)) {
            AddHeading(SetextRank(m_lines[i + 1]), Trimmed(line));
            // The underline is used up together with its title, so it doesn't end up as text.
            return i + 1;
        }
        // A marker more than three columns past the open item's content is text, not a deeper
        // item. After "- a", whose content starts at column 2, a marker nests up to column 5; with
        // no open list the limit is column 3.
        if (const auto item = ListMarker(line); item && IndentOf(line) <= ListContinuationColumn() + 3) {
            AddListItem(*item);
            return i;
        }
        AddTextLine(line);
        return i;
    }

    // A Setext underline makes a heading of a paragraph's first line only.
    bool StartsParagraph(std::string_view line) const
    {
        // A line indented under an open list item belongs to that item, so it cannot become a
        // heading.
        return (m_bAfterBlank || !m_current) && (m_openLists.empty() || IndentOf(line) < ListContinuationColumn());
    }

    std::size_t ListContinuationColumn() const { return m_openLists.empty() ? 0 : m_openLists.back().contentColumn; }

    void AddHeading(int rank, std::string_view title)
    {
        // Closes the headings of the same or a lower standing, which leaves the new heading's
        // parent last.
        while (!m_headings.empty() && m_headings.back().rank >= rank)
            m_headings.pop_back();
        // The level comes from the parent's row, not from the rank, so skipped ranks leave no gap:
        // "#", "###" and "##" in turn give the levels 0, 1 and 1.
        const int level = m_headings.empty() ? 0 : m_outline.LevelOf(m_headings.back().row) + 1;
        const std::size_t row = m_outline.Add(level, Unescaped(title));
        m_headings.push_back({rank, row});
        // A heading ends all lists, so that the next item is placed under the heading.
        m_openLists.clear();
        Enter(row);
    }

    void AddListItem(const ListItem& item)
    {
        // Items at the same or a greater indentation are closed. For "- a", "  - b" and "- c", the
        // third closes both others and becomes a sibling of the first.
        while (!m_openLists.empty() && m_openLists.back().indent >= item.indent)
            m_openLists.pop_back();
        // Outermost items go one level below the last heading, or to the top when there is none.
        const int base = m_headings.empty() ? 0 : m_outline.LevelOf(m_headings.back().row) + 1;
        const int level = m_openLists.empty() ? base : m_outline.LevelOf(m_openLists.back().row) + 1;
        const std::size_t row = m_outline.Add(level, Unescaped(item.title));
        m_openLists.push_back({item.indent, item.contentColumn, row});
        Enter(row);
    }

    void AddTextLine(std::string_view line)
    {
        // Text that is not indented under the open list item, after an empty line, ends the lists
        // and belongs to the heading above them.
        if (!m_openLists.empty() && m_bAfterBlank && IndentOf(line) < ListContinuationColumn()) {
            m_openLists.clear();
            // Without a heading there is no row to return to, so the line starts a new top item
            // below.
            m_current = m_headings.empty() ? std::nullopt : std::optional(m_headings.back().row);
        }
        if (!m_current) {
            // Text with no row to belong to becomes the title of a top item, and the lines after
            // it become that item's text.
            Enter(m_outline.Add(0, Unescaped(Trimmed(line))));
            return;
        }
        AppendToCurrent(line, true);
        m_bAfterBlank = false;
    }

    void AppendToCurrent(std::string_view line, bool bUnescape)
    {
        // Reached only by fence lines, as AddTextLine makes sure of a row first. The block gets an
        // untitled top item rather than having its opening fence as title.
        if (!m_current)
            Enter(m_outline.Add(0, {}));
        // A list item's text loses the indentation that put it under the item.
        if (!m_openLists.empty() && *m_current == m_openLists.back().row) {
            // Removes no more blanks than the content column, so that deeper indentation survives:
            // under "- a", a line with four blanks keeps two.
            std::size_t bytes = 0;
            const std::size_t column = m_openLists.back().contentColumn;
            while (bytes < line.size() && bytes < column && (line[bytes] == ' ' || line[bytes] == '\t'))
                ++bytes;
            line.remove_prefix(bytes);
        }
        m_outline.AppendTextLine(*m_current, bUnescape ? Unescaped(line) : std::string(line));
    }

    void Enter(std::size_t row)
    {
        m_current = row;
        // A new row starts without a preceding empty line, so an unindented line straight after a
        // list item still continues that item.
        m_bAfterBlank = false;
    }

    struct OpenHeading {
        int rank;
        std::size_t row;
    };
    struct OpenList {
        std::size_t indent;
        std::size_t contentColumn;
        std::size_t row;
    };

    const std::vector<std::string_view>& m_lines;
    ImportedOutline m_outline;
    std::vector<OpenHeading> m_headings;
    std::vector<OpenList> m_openLists;
    std::optional<std::size_t> m_current; // the row whose text the next lines are
    // A view into m_lines; set while a fenced block is open.
    std::optional<std::string_view> m_fence;
    bool m_bAfterBlank = false;
};

} // namespace

ItemArray ReadMarkdown(std::string_view bytes)
{
    // The byte-order mark has to go first, or a "#" or "---" on the first line would not be at its
    // start.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // Declared outside the branch because `bytes`, and with it every line, may point into it until
    // the rows are read.
    std::string decoded;
    // A single malformed sequence makes the whole document be read as Windows-1252; the two
    // encodings are not mixed.
    if (!IsWellFormedUtf8(bytes)) {
        decoded = DecodeWindows1252(bytes);
        bytes = decoded;
    }
    const std::vector<std::string_view> lines = Lines(bytes);
    return MarkdownOutline(lines).Read();
}

} // namespace orlith
