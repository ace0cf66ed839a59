// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/print_layout.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QtGui/private/qfixed_p.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QFontEngine;
class QPrinter;
struct QGlyphLayout;

namespace orlith {

/// One script item of a shaped text: its font, its glyphs, and for each of its `length` UTF-16
/// units from `position` on, the glyph its cluster starts with. Returns false to stop.
using ShapedItem = std::function<bool(QFontEngine* font, const QGlyphLayout& glyphs, const unsigned short* clusters,
                                      int position, int length)>;

/// Shapes `text` alone, as QFontMetrics::horizontalAdvance and QPainter::drawText shape a string,
/// and hands each script item to `item` in order. Returns false, at once, for text whose parts
/// could shape otherwise alone than within it (right to left), with a tab or an object, or with
/// the separator QFontMetrics stops measuring at; and when `item` does.
bool ShapeAlone(const QString& text, const QFont& font, const ShapedItem& item);

/// The end of the word that starts at `start` of `text`, or of the one white space character
/// there: the parts a printed line is measured and drawn in.
std::size_t PrintWordEnd(std::string_view text, std::size_t start);

/// Widths in the printer font on the printer's own resolution. A paragraph's character positions
/// are those of its words and white space characters each shaped alone, as
/// QFontMetrics::horizontalAdvance shapes a string, and laid end to end: a part between two blanks
/// measures there as it does alone wherever the font joins or kerns no glyphs across white space.
/// Each word is shaped once per job.
class PrinterMeasurer final : public IPrintMeasurer {
public:
    PrinterMeasurer(const QFont& font, QPrinter& printer);
    PrintFontMetrics Metrics() const override;
    int TextWidth(std::string_view text) const override;
    bool CharacterPositions(std::string_view paragraph, std::vector<double>& positions) const override;

private:
    // The pen position before each UTF-16 unit of `word` and after it, or null when the word is
    // not to be measured as part of a whole.
    const std::vector<QFixed>* WordPositions(std::string_view word) const;

    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>()(word); }
    };
    static constexpr std::size_t kMaxWords = 1 << 16;

    QFontMetrics m_metrics;
    // The font as the metrics hold it, at the printer's resolution.
    QFont m_font;
    mutable std::unordered_map<std::string, std::vector<QFixed>, WordHash, std::equal_to<>> m_words;
};

} // namespace orlith
