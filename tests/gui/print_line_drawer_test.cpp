// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/print_line_drawer.h"

#include "core/settings/memory_settings_store.h"
#include "gui/print/print_job.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orlith {
namespace {

// Ligatures, kerned pairs, letters of two bytes, marks, a character only another font has (a
// line of two fonts), white space runs; and lines drawn by drawText: right to left, no character.
const struct {
    // The text is UTF-8 with its bytes written out in hex. The literal of the first row is split
    // after \x9F because a hex escape takes in every hex digit that follows, and the next letter
    // is an e.
    const char* line;
    // What Draw must return for the line on a PDF printer: true when it was drawn from glyphs,
    // false when drawText had to do it.
    bool fromGlyphs;
} kLines[] = {
    {"staff office affine caf\xC3\xA9 na\xC3\xAFve Stra\xC3\x9F"
     "e AVATAR To Ty We",
     true},
    {"1.1.2. Wave  ToYo   LAVA e\xCC\x81 (quoted) words.", true},
    {"x \xE2\x88\xAE y \xE2\x82\xAC z", true},
    {"", true},
    {" leading and trailing ", true},
    {"mixed \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D text", false},
    {"bad \xC3 byte", false},
};

// Pdf makes a new drawer for its printer and font and leaves it in m_drawer, where the callback
// that draws each line can reach it. A test prints the same lines twice with different callbacks
// and compares the files byte for byte.
class PrintLineDrawerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The PDF of `kLines` in `family` (the printer font when empty), each line drawn by `draw`,
    // without its date of making.
    QByteArray Pdf(const QString& name, const QString& family,
                   const std::function<void(QPainter&, QPointF, const std::string&)>& draw)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(name));
        QFont font = PrinterFont(m_store, printer);
        if (!family.isEmpty())
            font.setFamily(family);
        // Must come before the first call of `draw`, which may use m_drawer; it replaces the
        // drawer of an earlier call, made for another printer and font.
        m_drawer.emplace(font, printer);
        QPainter painter;
        EXPECT_TRUE(painter.begin(&printer));
        painter.setFont(font);
        // Measured for the printer and not the screen, so that ascent and height are in the units
        // the painter draws in.
        const QFontMetrics metrics(font, &printer);
        int row = 0;
        // Both copies go through the same drawer, so the second meets lines it has drawn before.
        // The row count runs on: with seven lines, the second copy starts at row 7, below the
        // first.
        for (int copy = 0; copy < 2; ++copy)
            for (const auto& line : kLines)
                draw(painter, QPointF(100, 100 + metrics.ascent() + metrics.height() * row++), line.line);
        EXPECT_TRUE(painter.end());
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Latin-1 turns each byte into one character and back, so the binary streams in the PDF
        // survive the trip through QString.
        return QString::fromLatin1(file.readAll())
            .remove(QRegularExpression(QStringLiteral("/CreationDate \\([^)]*\\)")))
            .toLatin1();
    }

    QTemporaryDir m_dir;
    MemorySettingsStore m_store;
    std::optional<PrintLineDrawer> m_drawer;
};

TEST_F(PrintLineDrawerTest, LinesDrawnFromTheGlyphsOfTheirWordsMakeThePdfDrawTextMakes)
{
    for (const QString& family : {QString(), QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif")}) {
        SCOPED_TRACE(family.toStdString());
        std::vector<bool> fromGlyphs;
        std::vector<bool> expected;
        for (int copy = 0; copy < 2; ++copy)
            for (const auto& line : kLines)
                expected.push_back(line.fromGlyphs);
        const QByteArray drawn = Pdf(QStringLiteral("text.pdf"), family,
                                     [](QPainter& painter, QPointF at, const std::string& line) {
                                         painter.drawText(at, QString::fromStdString(line));
                                     });
        const QByteArray fromWords = Pdf(QStringLiteral("words.pdf"), family,
                                         [&](QPainter& painter, QPointF at, const std::string& line) {
                                             fromGlyphs.push_back(m_drawer->Draw(painter, at, line));
                                         });
        // Two empty files would compare equal too, so the size shows that something was printed.
        EXPECT_GT(drawn.size(), 1000);
        EXPECT_EQ(drawn, fromWords);
        // Equal files alone would also pass if every line had gone to drawText; the returned flags
        // show which way each was drawn.
        EXPECT_EQ(fromGlyphs, expected);
    }
}

// The preview keeps its pages as pictures, which would keep glyph runs as their outlines.
TEST_F(PrintLineDrawerTest, LinesOnAnotherDeviceThanAPdfAreDrawnWithDrawText)
{
    QPrinter printer(QPrinter::HighResolution);
    const QFont font = PrinterFont(m_store, printer);
    PrintLineDrawer drawer(font, printer);
    QPicture picture;
    QPainter painter(&picture);
    painter.setFont(font);
    // The first line is drawn from glyphs on a PDF printer, so false here comes from the device
    // and not from the text.
    EXPECT_FALSE(drawer.Draw(painter, QPointF(100, 100), kLines[0].line));
    EXPECT_FALSE(picture.isNull());
}

} // namespace
} // namespace orlith
