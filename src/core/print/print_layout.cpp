// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/print_layout.h"

#include "core/outline/hidden_branch.h"
#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "core/program_texts.h"
#include "core/util/end_request.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

namespace orlith {
namespace {

// The white space of the C locale; bytes above 127 never count.
bool IsBreakSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The largest byte count at most `count` that ends on a character boundary of the UTF-8 text.
std::size_t BoundaryAtOrBefore(std::string_view text, std::size_t count)
{
    // In a text that is one three-byte character, a count of 2 steps back to 0. A count at the end
    // of the text is a boundary already.
    while (count > 0 && count < text.size() && IsContinuationByte(text[count]))
        --count;
    return count;
}

// The end of the character that starts at `count`; the final clamp covers a start at the end of
// the text.
std::size_t BoundaryAfter(std::string_view text, std::size_t count)
{
    ++count;
    while (count < text.size() && IsContinuationByte(text[count]))
        ++count;
    return std::min(count, text.size());
}

// Rounds toward zero: 0.75 inch at 150 dpi is 112.5 and becomes 112.
int Truncated(double value)
{
    return static_cast<int>(std::trunc(value));
}

// A width from two character positions, rounded half up as the printer rounds a width.
int RoundedWidth(double width)
{
    return static_cast<int>(std::floor(width + 0.5));
}

} // namespace

MarginResult ApplyMargins(const PrintRect& paper, const PrintRect& printable, int nDpiX, int nDpiY,
                          const MarginsInches& margins, const PrintFontMetrics& metrics)
{
    PrintRect shrunk;
    shrunk.nLeft = std::max(printable.nLeft, paper.nLeft + Truncated(nDpiX * static_cast<double>(margins.fLeft)));
    shrunk.nRight = std::min(printable.nRight, paper.nRight - Truncated(nDpiX * static_cast<double>(margins.fRight)));
    shrunk.nTop = std::max(printable.nTop, paper.nTop + Truncated(nDpiY * static_cast<double>(margins.fTop)));
    shrunk.nBottom = std::min(printable.nBottom,
                              paper.nBottom - Truncated(nDpiY * static_cast<double>(margins.fBottom)));
    const std::int64_t minWidth = 10 * static_cast<std::int64_t>(metrics.nMaxCharWidth);
    const std::int64_t minHeight = 10 * (static_cast<std::int64_t>(metrics.nHeight) + metrics.nExternalLeading);
    const PrintRect& used = shrunk.Width() >= minWidth && shrunk.Height() >= minHeight ? shrunk : printable;
    return {used, used.nTop, used.nLeft};
}

std::string PrintHeading(std::string_view fullPath)
{
    const std::size_t slash = fullPath.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? fullPath : fullPath.substr(slash + 1);
    while (!name.empty() && IsBreakSpace(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && IsBreakSpace(name.back()))
        name.remove_suffix(1);
    return name.empty() ? Tr(texts::kUntitled) : std::string(name);
}

void CPrintLayout::Prepare(const IPrintMeasurer& measurer, const PrintRect& rectDraw, const PrintContent& content,
                           const PrintPageSettings& settings)
{
    m_pMeasurer = &measurer;
    m_content = content;
    m_bNumberOutline = settings.bNumberOutline;
    m_numbering.Reset();
    const PrintFontMetrics metrics = measurer.Metrics();
    // At least 1, because the page height is divided by it.
    const int lineHeight = std::max(1, metrics.nHeight + metrics.nExternalLeading);
    m_nCharWidth = std::max(0, metrics.nMaxCharWidth);
    const int rows = std::max(0, rectDraw.Height()) / lineHeight;
    m_bHeadings = settings.bHeadings;
    m_bPageNumbers = settings.bPageNumbers;
    // The heading and the page number take two rows each, so 50 rows with both leave 46 for lines.
    m_nLinesPerPage = rows - (m_bHeadings ? 2 : 0) - (m_bPageNumbers ? 2 : 0);
    if (m_nLinesPerPage <= 0) {
        // Too short for the heading, the page number and a line: the lines take the whole page,
        // and a page that holds no whole line still carries one.
        m_bHeadings = false;
        m_bPageNumbers = false;
        m_nLinesPerPage = std::max(rows, 1);
    }
    m_nTextWidth = rectDraw.Width();
    // However deep the item, a quarter of the width stays for its text: at width 4000 the
    // indentation stops at 3000.
    m_nMaxIndentation = m_nTextWidth * 3 / 4;
}

bool CPrintLayout::Build(const VisibleList& list, const IPrintMeasurer& measurer, const PrintRect& rectDraw,
                         const PrintContent& content, const PrintPageSettings& settings)
{
    Prepare(measurer, rectDraw, content, settings);
    try {
        const int count = list.GetCount();
        // A printout the program is ended during stops here; its job is then abandoned.
        for (int row = 0; row < count && !IsEndRequested(); ++row) {
            const COutlineListBoxItem* item = list.ItemAt(row);
            if (item == nullptr || (m_content.bSelectedOnly && !list.IsSelected(row)))
                continue;
            AddItem(*item);
            if (!m_content.bSelectedOnly)
                continue;
            // The rows below a selected item that are deeper than it print with it, once.
            while (row + 1 < count) {
                const COutlineListBoxItem* next = list.ItemAt(row + 1);
                if (next == nullptr || next->Level() <= item->Level())
                    break;
                AddItem(*next);
                ++row;
            }
        }
        DropTrailingEmptyLine();
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    return true;
}

void CPrintLayout::Clear()
{
    // Swapping with an empty vector gives the storage back, which clear() would not have to do.
    std::vector<CPrintLine>().swap(m_lines);
}

bool CPrintLayout::GetLine(int index, CPrintLine& line) const
{
    if (index < 0 || index >= GetLineCount())
        return false;
    line = m_lines[static_cast<std::size_t>(index)];
    return true;
}

int CPrintLayout::PageCount() const
{
    if (m_nLinesPerPage <= 0)
        return 1;
    const int lines = GetLineCount();
    // Rounds up: 101 lines at 50 a page make 3 pages. An empty layout still counts as one page.
    return std::max(1, lines / m_nLinesPerPage + (lines % m_nLinesPerPage != 0 ? 1 : 0));
}

int CPrintLayout::FirstLineOfPage(int page) const
{
    // Pages count from 1, so page 3 at 50 lines starts at index 100. The product is taken in 64
    // bits and capped at the line count, which keeps a page far past the end within int.
    return static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(page - 1) * std::max(1, m_nLinesPerPage), GetLineCount()));
}

int CPrintLayout::LineCountOfPage(int page) const
{
    if (page < 1)
        return 0;
    const int first = FirstLineOfPage(page);
    // The last page gets the remainder: of 101 lines at 50 a page, page 3 has 1 and page 4 has 0.
    return std::max(0, std::min(std::max(1, m_nLinesPerPage), GetLineCount() - first));
}

void CPrintLayout::AddItem(const COutlineListBoxItem& item)
{
    AddOneItem(item);
    ForEachHiddenItem(item, [this](const COutlineListBoxItem& hidden, std::size_t) { AddOneItem(hidden); });
}

void CPrintLayout::AddOneItem(const COutlineListBoxItem& item)
{
    int indentation = 0;
    if (m_content.bPrintOutline) {
        const std::int64_t wanted = static_cast<std::int64_t>(std::max(0, item.Level())) * m_nCharWidth * 3 / 2;
        indentation = static_cast<int>(std::min<std::int64_t>(wanted, m_nMaxIndentation));
        if (m_bNumberOutline) {
            m_numbering.Advance(item.Level());
            AddParagraphs(m_numbering.Format(item.Level()) + " " + item.Title(), indentation);
        } else {
            AddParagraphs(item.Title(), indentation);
        }
    }
    if (m_content.bPrintText && !item.Text().empty()) {
        AddBlankLine();
        AddParagraphs(item.Text(), indentation);
        AddBlankLine();
    }
}

void CPrintLayout::AddParagraphs(std::string_view text, int indentation)
{
    // Only CR LF separates paragraphs. "a", CR LF, CR LF, "b" gives a blank line between the two,
    // while a CR LF at the very end adds nothing, and an empty title adds no line at all.
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        // Tabs are replaced before measuring, so the width tested is that of the text stored in
        // the line.
        const std::string paragraph = ExpandTabs(end == std::string_view::npos ? text : text.substr(0, end));
        if (paragraph.empty())
            AddBlankLine();
        else
            AddWrapped(paragraph, indentation);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 2);
    }
}

std::string CPrintLayout::ExpandTabs(std::string_view paragraph)
{
    std::string expanded;
    expanded.reserve(paragraph.size());
    for (char c : paragraph) {
        if (c == '\t')
            expanded += "  ";
        else
            expanded += c;
    }
    return expanded;
}

void CPrintLayout::AddWrapped(std::string_view paragraph, int indentation)
{
    const int available = m_nTextWidth - indentation;
    // Measured once as a whole where the measurer can, so a line costs no measurement of its own.
    const bool positioned = available >= 0 && m_pMeasurer->CharacterPositions(paragraph, m_positions) &&
                            m_positions.size() == paragraph.size() + 1;
    std::size_t start = 0;
    // After a word cut with a hyphen the rest starts inside the word, where its place in the
    // paragraph need not measure as the rest alone does (a ligature or a kerned pair across the
    // cut): such a line is found by measuring its prefixes.
    bool insideWord = false;
    while (!paragraph.empty()) {
        std::size_t fit = positioned && !insideWord ? PositionedFit(paragraph, start, available)
                                                    : SearchedFit(paragraph, available);
        if (fit == paragraph.size()) {
            m_lines.push_back({indentation, std::string(paragraph)});
            return;
        }
        fit = BoundaryAtOrBefore(paragraph, fit);
        // The last white space whose preceding text fits.
        std::size_t soft = 0;
        for (std::size_t j = std::min(fit, paragraph.size() - 1); j >= 1 && available >= 0; --j) {
            if (IsBreakSpace(paragraph[j])) {
                soft = j;
                break;
            }
        }
        if (soft > 0) {
            m_lines.push_back({indentation, std::string(paragraph.substr(0, soft))});
            paragraph.remove_prefix(soft + 1);
            start += soft + 1;
            insideWord = false;
            continue;
        }
        if (positioned && !insideWord) {
            fit = MeasuredFit(paragraph, fit, available);
            if (fit == paragraph.size()) {
                m_lines.push_back({indentation, std::string(paragraph)});
                return;
            }
        }
        // A word wider than the line: all but the last character that fits, and a hyphen. At
        // least one character goes, however narrow the line.
        std::size_t cut = fit > 0 ? BoundaryAtOrBefore(paragraph, fit - 1) : 0;
        if (cut == 0)
            cut = BoundaryAfter(paragraph, 0);
        std::string line(paragraph.substr(0, cut));
        if (cut < paragraph.size())
            line += '-';
        m_lines.push_back({indentation, std::move(line)});
        paragraph.remove_prefix(cut);
        start += cut;
        insideWord = true;
    }
}

std::size_t CPrintLayout::SearchedFit(std::string_view rest, int available) const
{
    if (available < 0)
        return 0;
    const auto fits = [&](std::size_t count) { return m_pMeasurer->TextWidth(rest.substr(0, count)) <= available; };
    // The longest prefix that fits, found by doubling and then halving, so a line costs
    // measurements of prefixes at most twice its length, never of the whole paragraph. Only
    // whole characters are measured: a prefix cut inside a UTF-8 sequence would measure as
    // another character.
    const auto boundaryAtOrAfter = [&](std::size_t count) {
        while (count < rest.size() && IsContinuationByte(rest[count]))
            ++count;
        return count;
    };
    std::size_t fit = 0;
    std::size_t over = rest.size() + 1;
    std::size_t probe = boundaryAtOrAfter(1);
    for (;;) {
        if (!fits(probe)) {
            over = probe;
            break;
        }
        fit = probe;
        if (probe == rest.size())
            break;
        probe = boundaryAtOrAfter(std::min(probe * 2, rest.size()));
    }
    while (over <= rest.size() && BoundaryAfter(rest, fit) < over) {
        std::size_t middle = BoundaryAtOrBefore(rest, fit + (over - fit) / 2);
        if (middle <= fit)
            middle = BoundaryAfter(rest, fit);
        if (fits(middle))
            fit = middle;
        else
            over = middle;
    }
    return fit;
}

std::size_t CPrintLayout::PositionedFit(std::string_view rest, std::size_t start, int available) const
{
    // Whole characters only: a prefix never ends inside a UTF-8 sequence.
    const double origin = m_positions[start];
    std::size_t fit = 0;
    while (fit < rest.size()) {
        const std::size_t next = BoundaryAfter(rest, fit);
        if (RoundedWidth(m_positions[start + next] - origin) > available)
            break;
        fit = next;
    }
    return fit;
}

std::size_t CPrintLayout::MeasuredFit(std::string_view rest, std::size_t fit, int available) const
{
    // Inside a word a part measured alone can differ from its place in the whole paragraph (a
    // kerned pair or a ligature across its end), so a cut word is measured as it is printed,
    // from the paragraph's answer on.
    const auto fits = [&](std::size_t count) { return m_pMeasurer->TextWidth(rest.substr(0, count)) <= available; };
    while (fit > 0 && !fits(fit))
        fit = BoundaryAtOrBefore(rest, fit - 1);
    while (fit < rest.size()) {
        const std::size_t next = BoundaryAfter(rest, fit);
        if (!fits(next))
            break;
        fit = next;
    }
    return fit;
}

void CPrintLayout::AddBlankLine()
{
    m_lines.push_back({0, std::string()});
}

void CPrintLayout::DropTrailingEmptyLine()
{
    // The blank line after the last text could otherwise open a page of its own: 50 full lines and
    // one blank at 50 a page would make two pages.
    if (!m_lines.empty() && m_lines.back().strText.empty())
        m_lines.pop_back();
}

} // namespace orlith
