// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/print_line_drawer.h"

#include "core/text/utf8.h"
#include "gui/print/printer_measurer.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qrawfont_p.h>
#include <QtGui/private/qtextengine_p.h>

#include <algorithm>

namespace orlith {

PrintLineDrawer::PrintLineDrawer(const QFont& font, const QPrinter& printer) : m_font(font, &printer)
{
}

bool PrintLineDrawer::Draw(QPainter& painter, QPointF origin, std::string_view line)
{
    // Laid out right to left, drawText would place a line's runs otherwise; and only the PDF
    // engine keeps glyph runs as the text drawText hands it (the preview's pictures would keep
    // their outlines).
    const QPaintEngine* engine = painter.paintEngine();
    if (painter.layoutDirection() == Qt::RightToLeft || engine == nullptr || engine->type() != QPaintEngine::Pdf) {
        painter.drawText(origin, QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        return false;
    }
    m_line.clear();
    QFixed pen = 0;
    for (std::size_t byte = 0; byte < line.size();) {
        const std::size_t end = PrintWordEnd(line, byte);
        const Word& word = Shaped(line.substr(byte, end - byte));
        if (!word.bDrawable) {
            painter.drawText(origin, QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
            return false;
        }
        for (const Glyph& glyph : word.glyphs)
            m_line.push_back({glyph.nFont, glyph.nIndex, pen + glyph.x, glyph.y});
        pen += word.width;
        byte = end;
    }
    // One run for each stretch of glyphs of one font, as drawText hands the printer a line.
    for (std::size_t first = 0; first < m_line.size();) {
        std::size_t end = first + 1;
        while (end < m_line.size() && m_line[end].nFont == m_line[first].nFont)
            ++end;
        QList<quint32> indexes;
        QList<QPointF> positions;
        indexes.reserve(static_cast<qsizetype>(end - first));
        positions.reserve(static_cast<qsizetype>(end - first));
        for (std::size_t i = first; i < end; ++i) {
            indexes.push_back(m_line[i].nIndex);
            positions.push_back(QPointF(m_line[i].x.toReal(), m_line[i].y.toReal()));
        }
        QGlyphRun run;
        run.setRawFont(m_rawFonts[m_line[first].nFont]);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun(origin, run);
        first = end;
    }
    return true;
}

const PrintLineDrawer::Word& PrintLineDrawer::Shaped(std::string_view word)
{
    const auto known = m_words.find(word);
    if (known != m_words.end())
        return known->second;
    // Printouts repeat their words; a text of many different ones keeps the memory bounded.
    if (m_words.size() >= kMaxWords)
        m_words.clear();
    return m_words.emplace(std::string(word), Shape(word)).first->second;
}

PrintLineDrawer::Word PrintLineDrawer::Shape(std::string_view word)
{
    Word shaped;
    if (!IsWellFormedUtf8(word))
        return shaped;
    const QString string = QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
    const bool drawable = ShapeAlone(string, m_font,
                                     [&](QFontEngine* font, const QGlyphLayout& glyphs, const unsigned short*, int,
                                         int) { return AddGlyphs(shaped, font, glyphs); });
    if (!drawable)
        return {};
    shaped.bDrawable = true;
    return shaped;
}

bool PrintLineDrawer::AddGlyphs(Word& word, QFontEngine* font, const QGlyphLayout& glyphs)
{
    for (int g = 0; g < glyphs.numGlyphs; ++g) {
        // A glyph not printed would move the glyphs after it otherwise in a line of several
        // fonts than drawText moves them.
        if (glyphs.attributes[g].dontPrint)
            return false;
        QFontEngine* glyphFont = font;
        std::uint32_t index = glyphs.glyphs[g];
        if (font->type() == QFontEngine::Multi) {
            auto* multi = static_cast<QFontEngineMulti*>(font);
            const int which = static_cast<int>(index >> 24);
            multi->ensureEngineAt(which);
            glyphFont = multi->engine(which);
            index &= 0xffffff;
        }
        word.glyphs.push_back({FontOf(glyphFont), index, word.width + glyphs.offsets[g].x, glyphs.offsets[g].y});
        word.width += glyphs.advances[g];
    }
    return true;
}

std::size_t PrintLineDrawer::FontOf(QFontEngine* engine)
{
    const auto known = std::find(m_engines.begin(), m_engines.end(), engine);
    if (known != m_engines.end())
        return static_cast<std::size_t>(known - m_engines.begin());
    QRawFont raw;
    QRawFontPrivate::get(raw)->setFontEngine(engine);
    m_engines.push_back(engine);
    m_rawFonts.push_back(raw);
    return m_engines.size() - 1;
}

} // namespace orlith
