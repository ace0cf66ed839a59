// SPDX-License-Identifier: GPL-3.0-or-later
// The outline pane painted at a device pixel ratio of 2 (and 1.5) keeps the row geometry of ratio 1
// in proportion, draws its glyphs pixel for pixel at that ratio, and frames the caret row so that
// the frame shows on every palette, a middle-grey highlight included.
#include "gui/outline/outline_list_box.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "core/settings/memory_settings_store.h"
#include "support/outline_notation.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace orlith {
namespace {

constexpr int kW = 18; // glyph width and height, and the row height with the test font
constexpr int E = static_cast<int>(ItemState::Expanded);

struct Colours {
    const char* name;
    QColor base, text, highlight, highlightedText;
};

const Colours kLight{"Light", QColor(255, 255, 255), QColor(0, 0, 0), QColor(0, 96, 192), QColor(255, 255, 255)};
// A dark palette whose highlight is a middle grey, on which an inverted frame is the same grey.
const Colours kDark{"Dark", QColor(35, 38, 41), QColor(252, 252, 252), QColor(128, 128, 128), QColor(0, 0, 0)};

void PrintTo(const Colours& colours, std::ostream* out)
{
    *out << colours.name;
}

int Luminance(QRgb colour)
{
    return (299 * qRed(colour) + 587 * qGreen(colour) + 114 * qBlue(colour)) / 1000;
}

class OutlineListBoxScaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pBox = std::make_unique<COutlineListBox>();
        SetColours(kLight);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        m_pBox->ApplyOutlineFont(font);
        m_pBox->SetSettingsStore(&m_store);
        m_pBox->SetVisibleList(&m_list);
        m_pBox->resize(400, 200);
        m_pBox->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pBox.get()));
        ASSERT_EQ(m_pBox->GetRowHeight(RowHeight::Cached), kW);
        // The expanded A, its children B and C; C is selected and the caret.
        AppendToList(m_list, "A0e B1l C1l");
        m_list.SelectOnly(2);
        m_pBox->RowsChanged();
        // The focus frame only where a test asks for it.
        m_pBox->clearFocus();
    }

    void SetColours(const Colours& colours)
    {
        QPalette palette = m_pBox->palette();
        palette.setColor(QPalette::Base, colours.base);
        palette.setColor(QPalette::Text, colours.text);
        palette.setColor(QPalette::Highlight, colours.highlight);
        palette.setColor(QPalette::HighlightedText, colours.highlightedText);
        m_pBox->setPalette(palette);
    }

    void Focus()
    {
        m_pBox->activateWindow();
        m_pBox->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_pBox->hasFocus(); }));
    }

    // The rows as painted into a pixmap of the given device pixel ratio.
    QImage Render(qreal ratio) const
    {
        QWidget* viewport = m_pBox->viewport();
        QPixmap pixmap(viewport->size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        viewport->render(&pixmap);
        return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    }

    MemorySettingsStore m_store;
    VisibleList m_list;
    std::unique_ptr<COutlineListBox> m_pBox;
};

TEST_F(OutlineListBoxScaleTest, RowHeightAndIndentScaleWithThePixelRatio)
{
    const QRgb highlight = kLight.highlight.rgb();
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = Render(ratio);
        const auto px = [ratio](int logical) { return static_cast<int>(logical * ratio); };
        // C's highlight runs from its title at (1 + 2) x 18 over the third row, 36 to 53.
        EXPECT_EQ(image.pixel(px(54), px(2 * kW)), highlight);
        EXPECT_EQ(image.pixel(image.width() - 1, px(3 * kW) - 1), highlight);
        EXPECT_NE(image.pixel(px(54) - 1, px(2 * kW) + px(kW / 2)), highlight);
        EXPECT_NE(image.pixel(px(200), px(2 * kW) - 1), highlight);
        EXPECT_NE(image.pixel(px(200), px(3 * kW)), highlight);
    }
}

// The first and last columns of `image` between `left` and `right` (device pixels, right
// excluded) that hold anything but `background` in the rows from `top` to `bottom`; -1 for none.
std::pair<int, int> InkColumns(const QImage& image, int left, int right, int top, int bottom, QRgb background)
{
    int first = -1;
    int last = -1;
    for (int x = left; x < std::min(right, image.width()); ++x)
        for (int y = top; y < bottom; ++y)
            if (image.pixel(x, y) != background) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// No book or page touches its title: between the last column of the glyph's picture and the first
// of the title lies the style's text margin, as in the item views, at every pixel ratio.
TEST_F(OutlineListBoxScaleTest, EveryGlyphKeepsTheStylesTextMarginFromItsTitle)
{
    AppendToList(m_list, "Dim0c");
    m_pBox->RowsChanged();
    const int margin = m_pBox->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_pBox.get()) + 1;
    const struct {
        const char* pszGlyph;
        int nRow;
        int nLevel;
    } kRows[] = {{"open book", 0, 0}, {"page", 1, 1}, {"closed book", 3, 0}};
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = Render(ratio);
        const auto px = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
        for (const auto& row : kRows) {
            SCOPED_TRACE(std::string(row.pszGlyph) + " at " + std::to_string(ratio));
            const int textX = (row.nLevel + 2) * kW;
            const int top = px(row.nRow * kW);
            const int bottom = px((row.nRow + 1) * kW);
            const QRgb base = kLight.base.rgb();
            const int glyphRight = InkColumns(image, px(textX - kW), px(textX), top, bottom, base).second;
            const int titleLeft = InkColumns(image, px(textX), image.width(), top, bottom, base).first;
            ASSERT_GE(glyphRight, 0);
            ASSERT_GT(titleLeft, glyphRight);
            EXPECT_GE(titleLeft - glyphRight - 1, px(margin));
        }
    }
}

TEST_F(OutlineListBoxScaleTest, GlyphsAreMadeAtThePixelRatioTheyArePaintedAt)
{
    for (const qreal ratio : {1.5, 2.0, 3.0}) {
        const QPixmap& glyph = m_pBox->GetGlyph(E, ratio);
        EXPECT_EQ(glyph.devicePixelRatio(), ratio);
        EXPECT_EQ(glyph.size(), QSize(qRound(kW * ratio), qRound(kW * ratio))) << ratio;
    }
    // A's open book, at (18, 0), is the doubled image itself, pixel for pixel.
    const QImage image = Render(2.0);
    const QImage book = m_pBox->GetGlyph(E, 2.0).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(book.size(), QSize(2 * kW, 2 * kW));
    for (int y = 0; y < book.height(); ++y)
        for (int x = 0; x < book.width(); ++x)
            ASSERT_EQ(image.pixel(2 * kW + x, y), book.pixel(x, y)) << x << "," << y;
}

class OutlineListBoxFocusFrameTest : public OutlineListBoxScaleTest, public ::testing::WithParamInterface<Colours> {};

TEST_P(OutlineListBoxFocusFrameTest, FocusFrameContrastsWithTheRowOnAnyPalette)
{
    const Colours& colours = GetParam();
    SetColours(colours);
    Focus();
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        m_list.SetSelected(2, selected);
        m_pBox->viewport()->update();
        const QImage image = Render(2.0);
        const QRgb ground = (selected ? colours.highlight : colours.base).rgb();
        // The frame's top edge along C's row, from its title to the right: dots a widget pixel
        // apart, each two device pixels square, that stand out from the row's colour.
        const int right = m_pBox->viewport()->width() - 1;
        int dots = 0;
        for (int x = 54; x <= right; ++x) {
            const QRgb pixel = image.pixel(2 * x, 2 * 2 * kW);
            if (pixel == ground)
                continue;
            ++dots;
            EXPECT_GE(std::abs(Luminance(pixel) - Luminance(ground)), 100) << "dot at " << x;
            EXPECT_EQ(image.pixel(2 * x + 1, 2 * 2 * kW + 1), pixel) << "dot at " << x;
        }
        EXPECT_NEAR(dots, (right - 54) / 2, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, OutlineListBoxFocusFrameTest, ::testing::Values(kLight, kDark),
                         [](const ::testing::TestParamInfo<Colours>& param) { return std::string(param.param.name); });

} // namespace
} // namespace orlith
