// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/printer_measurer.h"

#include "core/text/utf8.h"

#include <QPrinter>
#include <QtGui/private/qtextengine_p.h>

namespace orlith {
namespace {

// The pen position before each UTF-16 unit of `string` (and after the last) in its shaping
// alone: the glyphs of each script item summed as QFontMetrics::horizontalAdvance sums them, a
// cluster of several units (a ligature, a combining mark) wholly at its first unit's position.
// Empty for a string ShapeAlone declines.
std::vector<QFixed> PenPositions(const QString& string, const QFont& font)
{
    std::vector<QFixed> pen(static_cast<std::size_t>(string.size()) + 1);
    QFixed itemStart = 0;
    std::vector<QFixed> glyphStart;
    const bool shaped = ShapeAlone(
        string, font,
        [&](QFontEngine*, const QGlyphLayout& glyphs, const unsigned short* clusters, int position, int length) {
            glyphStart.assign(static_cast<std::size_t>(glyphs.numGlyphs) + 1, QFixed());
            for (int g = 0; g < glyphs.numGlyphs; ++g)
                glyphStart[static_cast<std::size_t>(g) + 1] = glyphStart[static_cast<std::size_t>(g)] +
                                                              glyphs.advances[g] * !glyphs.attributes[g].dontPrint;
            for (int c = 0; c < length; ++c) {
                if (clusters[c] > glyphs.numGlyphs || (c > 0 && clusters[c] < clusters[c - 1]))
                    return false;
                pen[static_cast<std::size_t>(position) + static_cast<std::size_t>(c)] = itemStart +
                                                                                        glyphStart[clusters[c]];
            }
            itemStart += glyphStart.back();
            return true;
        });
    if (!shaped)
        return {};
    pen.back() = itemStart;
    return pen;
}

// The white space lines break at, as the layout takes it.
bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool ShapeAlone(const QString& text, const QFont& font, const ShapedItem& item)
{
    // QFontMetrics measures only up to this separator of a string's variants.
    if (text.contains(QChar(0x9C)))
        return false;
    QStackTextEngine engine(text, font);
    engine.itemize();
    for (int i = 0; i < engine.layoutData->items.size(); ++i) {
        const QScriptItem& script = engine.layoutData->items[i];
        // Right-to-left text makes a part's direction depend on where it starts: a part alone
        // can be ordered, and so shaped, otherwise than in its paragraph.
        if (script.analysis.flags == QScriptAnalysis::Tab || script.analysis.flags == QScriptAnalysis::Object ||
            script.analysis.bidiLevel != 0)
            return false;
        if (script.num_glyphs == 0)
            engine.shape(i);
        if (!item(engine.fontEngine(script), engine.shapedGlyphs(&script), engine.logClusters(&script), script.position,
                  engine.length(i)))
            return false;
    }
    return true;
}

std::size_t PrintWordEnd(std::string_view text, std::size_t start)
{
    std::size_t end = start + 1;
    if (!IsWhiteSpace(text[start])) {
        while (end < text.size() && !IsWhiteSpace(text[end]))
            ++end;
    }
    return end;
}

PrinterMeasurer::PrinterMeasurer(const QFont& font, QPrinter& printer)
    : m_metrics(font, &printer), m_font(font, &printer)
{
}

PrintFontMetrics PrinterMeasurer::Metrics() const
{
    return {m_metrics.height(), m_metrics.leading(), m_metrics.maxWidth()};
}

int PrinterMeasurer::TextWidth(std::string_view text) const
{
    return m_metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool PrinterMeasurer::CharacterPositions(std::string_view paragraph, std::vector<double>& positions) const
{
    // Only where each character is one UTF-8 sequence and one or two UTF-16 units, as the
    // conversion for TextWidth makes it.
    if (!IsWellFormedUtf8(paragraph))
        return false;
    positions.assign(paragraph.size() + 1, 0.0);
    QFixed pen = 0;
    for (std::size_t byte = 0; byte < paragraph.size();) {
        const std::size_t end = PrintWordEnd(paragraph, byte);
        const std::string_view word = paragraph.substr(byte, end - byte);
        const std::vector<QFixed>* shaped = WordPositions(word);
        if (shaped == nullptr)
            return false;
        std::size_t unit = 0;
        for (std::size_t k = 0; k < word.size();) {
            const DecodedCodePoint decoded = DecodeUtf8At(word, k);
            for (std::size_t j = 0; j < decoded.length; ++j)
                positions[byte + k + j] = (pen + (*shaped)[unit]).toReal();
            k += decoded.length;
            unit += decoded.cp > 0xFFFF ? 2 : 1;
        }
        pen += shaped->back();
        byte = end;
    }
    positions.back() = pen.toReal();
    return true;
}

const std::vector<QFixed>* PrinterMeasurer::WordPositions(std::string_view word) const
{
    const auto known = m_words.find(word);
    if (known != m_words.end())
        return known->second.empty() ? nullptr : &known->second;
    // Printouts repeat their words; a text of many different ones keeps the memory bounded.
    if (m_words.size() >= kMaxWords)
        m_words.clear();
    std::vector<QFixed> pen = PenPositions(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())), m_font);
    const auto added = m_words.emplace(std::string(word), std::move(pen)).first;
    return added->second.empty() ? nullptr : &added->second;
}

} // namespace orlith
