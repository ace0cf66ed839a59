// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QtGui/private/qfixed_p.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QFontEngine;
struct QGlyphLayout;
class QPainter;
class QPrinter;

namespace orlith {

/// Draws the lines of a printout from the glyphs of their words, each word shaped once per job
/// and the glyphs laid end to end as QPainter::drawText lays out the line's (which measures the
/// same, see PrinterMeasurer). A line with a word that could shape otherwise in the line (right
/// to left, no characters), and every line on a painter laid out right to left or on another
/// device than a PDF (the preview), is drawn with drawText.
class PrintLineDrawer {
public:
    PrintLineDrawer(const QFont& font, const QPrinter& printer);
    /// Draws `line` (UTF-8) with the left end of its baseline at `origin`, in the painter's font.
    /// Returns whether it was drawn from the words' glyphs rather than with drawText.
    bool Draw(QPainter& painter, QPointF origin, std::string_view line);

private:
    struct Glyph {
        std::size_t nFont = 0;
        std::uint32_t nIndex = 0;
        QFixed x;
        QFixed y;
    };
    struct Word {
        std::vector<Glyph> glyphs;
        QFixed width;
        bool bDrawable = false;
    };
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>()(word); }
    };
    static constexpr std::size_t kMaxWords = 1 << 16;

    const Word& Shaped(std::string_view word);
    Word Shape(std::string_view word);
    bool AddGlyphs(Word& word, QFontEngine* font, const QGlyphLayout& glyphs);
    std::size_t FontOf(QFontEngine* engine);

    QFont m_font;
    // The fonts glyphs were shaped in, by the number a Glyph holds.
    std::vector<QFontEngine*> m_engines;
    std::vector<QRawFont> m_rawFonts;
    std::unordered_map<std::string, Word, WordHash, std::equal_to<>> m_words;
    std::vector<Glyph> m_line;
};

} // namespace orlith
