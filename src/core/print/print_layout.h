// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/output/outline_numbering.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

class COutlineListBoxItem;
class VisibleList;

/// The metrics of the printer font that the layout needs, in printer device units.
struct PrintFontMetrics {
    int nHeight = 0;
    int nExternalLeading = 0;
    int nMaxCharWidth = 0;
};

/// Measures text in the printer font on the printer itself, so that preview and printout break
/// lines and pages alike. Widths must not shrink as a prefix grows.
class IPrintMeasurer {
public:
    virtual ~IPrintMeasurer() = default;
    virtual PrintFontMetrics Metrics() const = 0;
    /// The width of `text` (UTF-8) in device units.
    virtual int TextWidth(std::string_view text) const = 0;
    /// Measures `paragraph` (UTF-8) as a whole: `positions` gets an entry for each byte and
    /// one for the end, where the character holding that byte starts, in device units from the
    /// paragraph's start (fractions allowed). The width of a part that starts and ends beside white
    /// space is then its end's position less its start's, rounded half up, as TextWidth of the part
    /// alone would measure it. Returns false when it cannot tell: the layout then measures
    /// prefixes with TextWidth.
    virtual bool CharacterPositions(std::string_view /*paragraph*/, std::vector<double>& /*positions*/) const
    {
        return false;
    }
};

/// A rectangle in printer device units.
struct PrintRect {
    int nLeft = 0;
    int nTop = 0;
    int nRight = 0;
    int nBottom = 0;
    int Width() const { return nRight - nLeft; }
    int Height() const { return nBottom - nTop; }
};

/// What the print options dialog chose.
struct PrintContent {
    bool bPrintOutline = false;
    bool bPrintText = true;
    bool bSelectedOnly = true;
};

/// The stored settings a layout reads once per job.
struct PrintPageSettings {
    bool bNumberOutline = false;
    bool bHeadings = true;
    bool bPageNumbers = true;
};

struct CPrintLine {
    int nOffset = 0;
    std::string strText;
};

/// The printable area after the margins, and where the page's drawing starts.
struct MarginResult {
    PrintRect rectDraw;
    int nTopOffset = 0;
    int nLeftOffset = 0;
};

/// The four margins, in inches.
struct MarginsInches {
    float fLeft = 0.5f;
    float fTop = 0.5f;
    float fRight = 0.5f;
    float fBottom = 0.5f;
};

/// Shrinks the page by the margins, each measured from the paper's edge (the drawing origin is
/// the paper's top-left corner), but never into the border the printer cannot print on: the part
/// of `paper` outside `printable`. Keeps the whole printable area when fewer than ten characters
/// across or ten lines down would be left. The offsets are the top-left corner of the result.
MarginResult ApplyMargins(const PrintRect& paper, const PrintRect& printable, int nDpiX, int nDpiY,
                          const MarginsInches& margins, const PrintFontMetrics& metrics);

/// The heading of every page: the file name after the last path separator, trimmed, or
/// "Untitled" for a document that has none.
std::string PrintHeading(std::string_view fullPath);

/// The whole printout as a list of lines, laid out once per job; each page draws a slice.
class CPrintLayout {
public:
    /// Lays out the rows of `list` (and the hidden branches of the items laid out) for a page whose
    /// printable area is `rectDraw`. Returns false when memory ran out: the layout is then empty.
    bool Build(const VisibleList& list, const IPrintMeasurer& measurer, const PrintRect& rectDraw,
               const PrintContent& content, const PrintPageSettings& settings);
    void Clear();

    bool GetLine(int index, CPrintLine& line) const;
    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    const std::vector<CPrintLine>& Lines() const { return m_lines; }

    /// -1 before the first layout; at least 1 after one.
    int LinesPerPage() const { return m_nLinesPerPage; }
    int TextWidth() const { return m_nTextWidth; }
    /// Whether pages carry the heading and the page number. Both are dropped when the page is too
    /// short to hold them and a line.
    bool HasHeading() const { return m_bHeadings; }
    bool HasPageNumber() const { return m_bPageNumbers; }
    /// Lines ÷ lines per page rounded up, at least 1 (an empty layout still prints one page).
    int PageCount() const;
    /// The first line index of 1-based `page` and the number of lines on it.
    int FirstLineOfPage(int page) const;
    int LineCountOfPage(int page) const;
    /// The rows, in line heights from the top offset, of the page's first line and of its number.
    int FirstLineRow() const { return m_bHeadings ? 2 : 0; }
    int PageNumberRow() const { return m_nLinesPerPage + (m_bHeadings ? 3 : 1); }

    // The steps of the layout, public for their tests. They use the measurer, text width and flags
    // of the current Build (or of Prepare).
    void Prepare(const IPrintMeasurer& measurer, const PrintRect& rectDraw, const PrintContent& content,
                 const PrintPageSettings& settings);
    void AddItem(const COutlineListBoxItem& item);
    void AddParagraphs(std::string_view text, int indentation);
    static std::string ExpandTabs(std::string_view paragraph);
    void AddWrapped(std::string_view paragraph, int indentation);
    void AddBlankLine();

private:
    void AddOneItem(const COutlineListBoxItem& item);
    void DropTrailingEmptyLine();
    std::size_t SearchedFit(std::string_view rest, int available) const;
    std::size_t PositionedFit(std::string_view rest, std::size_t start, int available) const;
    std::size_t MeasuredFit(std::string_view rest, std::size_t fit, int available) const;

    std::vector<CPrintLine> m_lines;
    int m_nLinesPerPage = -1;
    int m_nTextWidth = 0;
    int m_nCharWidth = 0;
    int m_nMaxIndentation = 0;
    bool m_bHeadings = false;
    bool m_bPageNumbers = false;
    bool m_bNumberOutline = false;
    PrintContent m_content;
    const IPrintMeasurer* m_pMeasurer = nullptr;
    COutlineNumbering m_numbering;
    // The character positions of the paragraph being wrapped, kept between paragraphs so that
    // its memory is taken once.
    std::vector<double> m_positions;
};

} // namespace orlith
