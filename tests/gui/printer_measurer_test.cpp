// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/printer_measurer.h"

#include "core/settings/memory_settings_store.h"
#include "gui/print/print_job.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orlith {
namespace {

// Ligatures (ff, ffi), kerned pairs (AV, To, We), letters of two bytes, a character outside the
// basic plane and a combining mark.
const char* const kParagraphs[] = {
    "staff office affine caf\xC3\xA9 na\xC3\xAFve Stra\u00DFe AVATAR To Ty We fiffle",
    "Wave ToYo LAVA mixed text, and (quoted) words.",
    "emoji \xF0\x9F\x98\x80 here, e\xCC\x81 with a mark, V. A. T. Y.",
};

// Measured part by part: right-to-left text (a part alone can take another direction), bytes that
// are no character, a lone surrogate, the separator that ends a string for QFontMetrics.
const char* const kMeasuredAlone[] = {
    "mixed \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D text",
    "bad \xC3 byte",
    "lone \xED\xA0\x80 half",
    "cut \xC2\x9C here",
};

// Gives the tests a PDF printer and two fonts made for it, the program's printer font and a serif
// font. Measurements depend on both printer and font, so each test builds its measurer from a font
// of m_fonts and m_printer.
class PrinterMeasurerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_dir.filePath(QStringLiteral("out.pdf")));
        QFont serif(QStringLiteral("DejaVu Serif"));
        // A sixth of an inch, which is 12 points, in the printer's pixels: 200 at 1200 dpi.
        serif.setPixelSize(m_printer.logicalDpiY() / 6);
        m_fonts = {PrinterFont(m_store, m_printer), serif};
    }

    // Every text of `kParagraphs` and a paragraph of them all, repeated.
    static std::vector<std::string> Paragraphs()
    {
        std::vector<std::string> paragraphs(std::begin(kParagraphs), std::end(kParagraphs));
        std::string all;
        // Four rounds of three texts, each followed by a blank, give one paragraph of twelve texts
        // that also ends in a blank.
        for (int i = 0; i < 4; ++i)
            for (const char* paragraph : kParagraphs)
                all += std::string(paragraph) + ' ';
        paragraphs.push_back(all);
        return paragraphs;
    }

    QTemporaryDir m_dir;
    QPrinter m_printer{QPrinter::HighResolution};
    MemorySettingsStore m_store;
    std::vector<QFont> m_fonts;
};

TEST_F(PrinterMeasurerTest, APartBetweenBlanksMeasuresInItsParagraphAsItDoesAlone)
{
    for (const QFont& font : m_fonts) {
        const PrinterMeasurer measurer(font, m_printer);
        for (const std::string& paragraph : Paragraphs()) {
            SCOPED_TRACE(font.family().toStdString() + ": " + paragraph);
            std::vector<double> positions;
            ASSERT_TRUE(measurer.CharacterPositions(paragraph, positions));
            // Positions are indexed by byte and not by character, with one more for the end of the
            // text. A letter of two bytes thus takes two entries, and the offsets found below can
            // be used as indexes directly.
            ASSERT_EQ(positions.size(), paragraph.size() + 1);
            // The places where a part can end: the start, each blank and the end of the text.
            // "Wave ToYo LAVA" gives 0, 4, 9 and 14.
            std::vector<std::size_t> ends{0};
            for (std::size_t i = 0; i < paragraph.size(); ++i)
                if (paragraph[i] == ' ')
                    ends.push_back(i);
            ends.push_back(paragraph.size());
            for (std::size_t from = 0; from < ends.size(); ++from) {
                // A part starts after its blank, except at the start of the paragraph, where there
                // is none: in "Wave ToYo LAVA" the end at 4 gives start 5, and with the end at 9
                // the part is "ToYo". After a final blank the part is empty and must measure 0.
                const std::size_t start = ends[from] == 0 ? 0 : ends[from] + 1;
                // Each start is paired with every later end, so runs of several words are compared
                // as well as single words.
                for (std::size_t to = from + 1; to < ends.size(); ++to) {
                    if (ends[to] < start)
                        continue;
                    const std::string part = paragraph.substr(start, ends[to] - start);
                    SCOPED_TRACE(part);
                    // The positions keep their fractions and only the difference is rounded, half
                    // upwards: 199.5 becomes 200. Rounding each position first could be one unit
                    // off from TextWidth.
                    EXPECT_EQ(static_cast<int>(std::floor(positions[ends[to]] - positions[start] + 0.5)),
                              measurer.TextWidth(part));
                }
            }
        }
    }
}

TEST_F(PrinterMeasurerTest, TextWhosePartsCouldMeasureOtherwiseAloneIsNotMeasuredAsAWhole)
{
    const PrinterMeasurer measurer(m_fonts.front(), m_printer);
    for (const char* paragraph : kMeasuredAlone) {
        SCOPED_TRACE(paragraph);
        std::vector<double> positions;
        // False tells the caller to measure the parts one by one; what `positions` then holds is
        // not checked.
        EXPECT_FALSE(measurer.CharacterPositions(paragraph, positions));
    }
}

TEST_F(PrinterMeasurerTest, ParagraphsWrapAsTheyDoWhenEachPrefixIsMeasuredAlone)
{
    // The printer's widths with no measurement of a whole paragraph.
    class PrefixOnly final : public IPrintMeasurer {
    public:
        explicit PrefixOnly(const IPrintMeasurer& measurer) : m_measurer(measurer) {}
        // Only the metrics and the text width are passed on. Passing on CharacterPositions too
        // would make both layouts measure the same way, and the comparison would prove nothing.
        PrintFontMetrics Metrics() const override { return m_measurer.Metrics(); }
        int TextWidth(std::string_view text) const override { return m_measurer.TextWidth(text); }

    private:
        // Not owned: the wrapped measurer must outlive this object, so it is declared first in the
        // loop below.
        const IPrintMeasurer& m_measurer;
    };
    for (const QFont& font : m_fonts) {
        const PrinterMeasurer measurer(font, m_printer);
        const PrefixOnly prefixOnly(measurer);
        const int em = measurer.Metrics().nHeight;
        // From one em, where words are wider than the line and have to be broken, to 40 em. The
        // step is an integer division, so the loop needs an em of at least 3 to advance; an em of
        // 200 gives steps of 66.
        for (int width = em; width <= 40 * em; width += em / 3) {
            SCOPED_TRACE(font.family().toStdString() + " " + std::to_string(width));
            // New layouts for each width, since the lines of all paragraphs collect in them until
            // the comparison.
            CPrintLayout once;
            CPrintLayout prefixes;
            once.Prepare(measurer, {0, 0, width, 100 * em}, {}, {});
            prefixes.Prepare(prefixOnly, {0, 0, width, 100 * em}, {}, {});
            for (const std::string& paragraph : Paragraphs()) {
                once.AddWrapped(paragraph, 0);
                prefixes.AddWrapped(paragraph, 0);
            }
            std::vector<std::string> onceLines;
            std::vector<std::string> prefixLines;
            for (const CPrintLine& line : once.Lines())
                onceLines.push_back(line.strText);
            for (const CPrintLine& line : prefixes.Lines())
                prefixLines.push_back(line.strText);
            EXPECT_EQ(onceLines, prefixLines);
        }
    }
}

} // namespace
} // namespace orlith
