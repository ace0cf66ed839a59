// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/outline_list_box.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "core/settings/memory_settings_store.h"
#include "support/outline_notation.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orlith {
namespace {

// Drives the outline list box as a user would and checks what it paints, selects and scrolls. The
// fixture shows a real widget over a list and a settings store that it owns itself; rows are
// appended with Fill, the viewport is grabbed into an image, and single pixels are compared with
// positions worked out from the row's level. The mouse and keyboard tests send events to the
// widget and then read selection, caret, anchor and top row back from the list. The expected
// numbers rest on rows of 18 pixels and a viewport of 400 by five rows, which SetUp asserts before
// a test body runs.
constexpr int C = static_cast<int>(ItemState::Collapsed);
constexpr int E = static_cast<int>(ItemState::Expanded);
constexpr int L = static_cast<int>(ItemState::Leaf);
constexpr int kW = 18; // glyph width and height, and the row height with the test font

// The palette in force unless a test calls SetColours itself. ExpectBox compares with kText and
// kWindow directly, so it fits only tests that keep these two.
const QColor kWindow(255, 255, 255);
const QColor kText(0, 0, 0);
const QColor kHighlight(0, 96, 192);
const QColor kHighlightText(255, 255, 255);

class OutlineListBoxTest : public ::testing::Test {
protected:
    // Font, store and list are set before the widget is shown, and the viewport is sized only once
    // the window is exposed. The row height is asserted last because the coordinates in the tests
    // are multiples of kW; another font height would make them meaningless.
    void SetUp() override
    {
        m_pBox = std::make_unique<COutlineListBox>();
        SetColours(kWindow, kText);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        m_pBox->ApplyOutlineFont(font);
        m_pBox->SetSettingsStore(&m_store);
        m_pBox->SetVisibleList(&m_list);
        m_pBox->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pBox.get()));
        SetViewportRows(5);
        ASSERT_EQ(m_pBox->GetRowHeight(RowHeight::Cached), kW);
        // The focus rectangle only where a test asks for it.
        m_pBox->clearFocus();
    }

    void SetColours(const QColor& window, const QColor& text)
    {
        QPalette palette = m_pBox->palette();
        palette.setColor(QPalette::Base, window);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Highlight, kHighlight);
        palette.setColor(QPalette::HighlightedText, kHighlightText);
        m_pBox->setPalette(palette);
    }

    // Makes the viewport exactly `rows` rows of 18 pixels high and 400 wide.
    void SetViewportRows(double rows)
    {
        // Half rows are allowed: 5.5 rows give 99 pixels, five whole rows and nine pixels of a
        // sixth.
        const int height = static_cast<int>(rows * kW);
        // The room for both scroll bars is added to the size wanted for the viewport. This comes
        // out right only while both bars take up their space and the widget has no frame of its
        // own, which the assertions below confirm.
        m_pBox->resize(400 + m_pBox->verticalScrollBar()->sizeHint().width(),
                       height + m_pBox->horizontalScrollBar()->sizeHint().height());
        // Lets pending layout and resize events run, so that the viewport has its final size when
        // it is measured.
        QApplication::processEvents();
        ASSERT_EQ(m_pBox->viewport()->height(), height);
        ASSERT_EQ(m_pBox->viewport()->width(), 400);
    }

    // Appends the rows of `outline` (see support/outline_notation.h).
    void Fill(const std::string& outline)
    {
        // Rows are added behind those already in the list, not put in their place. The list is
        // filled directly, so the box has to be told through RowsChanged.
        AppendToList(m_list, outline);
        m_pBox->RowsChanged();
    }

    void FillLeaves(int count) { Fill(NumberedLeaves(count)); }

    // One fixed format makes the pixels opaque, comparable with QColor::rgb(), and lets whole
    // images be compared with those from ExpectedGlyph.
    QImage Grab() const { return m_pBox->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The style's text margin, which the title keeps from the start of its highlight.
    int Margin() const { return m_pBox->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_pBox.get()) + 1; }

    // The glyph as it must appear: the resource image with its blue replaced by `window`.
    static QImage ExpectedGlyph(const char* name, const QColor& window)
    {
        QImage image =
            QImage(QStringLiteral(":/glyphs/") + QString::fromLatin1(name)).convertToFormat(QImage::Format_RGB32);
        // Only exact blue (0, 0, 255) is replaced; a pixel of any other shade stays as it is in
        // the resource.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(0, 0, 255))
                    image.setPixel(x, y, window.rgb());
        return image;
    }

    std::set<int> Selection() const
    {
        std::set<int> rows;
        for (int row = 0; row < m_list.GetCount(); ++row)
            if (m_list.IsSelected(row))
                rows.insert(row);
        return rows;
    }

    // Sets each row's state outright, so rows missing from the set are deselected. Caret and
    // anchor are not set here.
    void Select(const std::set<int>& rows)
    {
        for (int row = 0; row < m_list.GetCount(); ++row)
            m_list.SetSelected(row, rows.count(row) != 0);
    }

    // The index counts rows from the top of the viewport, not list rows: with top row 3, index 1
    // means list row 4. The point lies at half the row's height, so index 3 gives y = 3 x 18 + 9 =
    // 63.
    QPoint RowPoint(int visibleIndex, int x = 100) const { return QPoint(x, visibleIndex * kW + kW / 2); }

    // The event goes straight to the viewport and is handled before the call returns. `button` is
    // the one that caused the event and `buttons` those held afterwards: a press has the left
    // button in both, a drag move only in `buttons`, a release only in `button`.
    void SendMouse(QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* viewport = m_pBox->viewport();
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, modifiers);
        QApplication::sendEvent(viewport, &event);
    }
    void Press(const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        SendMouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void DragTo(const QPoint& pos) { SendMouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton); }
    void Release(const QPoint& pos) { SendMouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton); }
    void Click(const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Press(pos, modifiers);
        Release(pos);
    }

    // The box is given pointers to the store and the list, so it is declared after them: members
    // are destroyed in reverse order, and the box goes first.
    MemorySettingsStore m_store;
    VisibleList m_list;
    std::unique_ptr<COutlineListBox> m_pBox;
};

bool IsColour(const QImage& image, int x, int y, const QColor& colour)
{
    return image.pixel(x, y) == colour.rgb();
}

// Every pixel of the 11 x 11 box around (cx, mid): the frame and the strokes in the text
// colour, the rest in the window colour.
void ExpectBox(const QImage& image, int cx, int mid, bool plus)
{
    // The frame lies 5 pixels from the centre and the strokes reach 3, so a ring of window colour
    // at distance 4 separates them. Around (9, 9) the frame covers 4 to 14 and the minus 6 to 12.
    for (int y = mid - 5; y <= mid + 5; ++y) {
        for (int x = cx - 5; x <= cx + 5; ++x) {
            const bool frame = x == cx - 5 || x == cx + 5 || y == mid - 5 || y == mid + 5;
            const bool minus = y == mid && x >= cx - 3 && x <= cx + 3;
            const bool bar = plus && x == cx && y >= mid - 3 && y <= mid + 3;
            const QColor expected = frame || minus || bar ? kText : kWindow;
            EXPECT_TRUE(IsColour(image, x, y, expected)) << "box pixel " << x << "," << y;
        }
    }
}

// Both ends, yFrom and yTo, are included.
void ExpectColumn(const QImage& image, int x, int yFrom, int yTo, const QColor& colour)
{
    for (int y = yFrom; y <= yTo; ++y)
        EXPECT_TRUE(IsColour(image, x, y, colour)) << "pixel " << x << "," << y;
}

void ExpectBlock(const QImage& image, const QImage& expected, int left, int top)
{
    EXPECT_EQ(image.copy(left, top, expected.width(), expected.height()), expected)
        << "block at " << left << "," << top;
}

// Where two images differ: the leftmost column, or -1.
int FirstDifferentColumn(const QImage& a, const QImage& b, int top, int bottom)
{
    // Columns are the outer loop, so the first difference met is the leftmost one whatever its
    // height. `bottom` is included, and both images must have the same size.
    for (int x = 0; x < a.width(); ++x)
        for (int y = top; y <= bottom; ++y)
            if (a.pixel(x, y) != b.pixel(x, y))
                return x;
    return -1;
}

// The title's left edge: where drawing the row with and without its title differs.
int TitleStart(VisibleList& list, int row, int visibleIndex, const std::function<QImage()>& grab)
{
    COutlineListBoxItem* item = list.ItemAt(row);
    const std::string title = item->Title();
    const QImage with = grab();
    // Glyph, box and lines are the same in both pictures and cancel out, which leaves the title's
    // own pixels. The title is changed behind the box's back, which suffices because a grab paints
    // anew; it is put back afterwards so that the caller can go on using the row.
    item->SetTitle("");
    const QImage without = grab();
    item->SetTitle(title);
    return FirstDifferentColumn(with, without, visibleIndex * kW, visibleIndex * kW + kW - 1);
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(OutlineListBoxTest, CollapsedTopLevelRowHasPlusBoxBookAndTitleAt36)
{
    Fill("Collapsed0c");
    const QImage image = Grab();
    const int mid = kW / 2;
    ExpectBox(image, 9, mid, true);
    // Nothing else left of the glyph: no nesting lines for a top-level row.
    for (int y = 0; y < kW; ++y) {
        for (int x = 0; x < 18; ++x) {
            // Skips the 11 x 11 pixels that ExpectBox has already checked.
            if (std::abs(x - 9) > 5 || std::abs(y - mid) > 5) {
                EXPECT_TRUE(IsColour(image, x, y, kWindow)) << x << "," << y;
            }
        }
    }
    ExpectBlock(image, ExpectedGlyph("closed_book.png", kWindow), 18, 0);
    const int titleStart = TitleStart(m_list, 0, 0, [this] { return Grab(); });
    // A title's area starts at (level + 2) x 18, here 36, and the text a margin further on. The
    // two pixels of play allow for the blank space a letter may have on its left.
    EXPECT_GE(titleStart, 36 + Margin());
    EXPECT_LE(titleStart, 38 + Margin());
}

TEST_F(OutlineListBoxTest, LeafAtLevelTwoBelowAParentWithALaterSibling)
{
    // Level n has its lines and box centred on x = n x 18 + 9, so level 1 is at 27 and level 2 at
    // 45. The leaf's glyph follows at 3 x 18 = 54 and its title area at 72. Uncle comes after
    // Parent on level 1, which is why the line at 27 passes through the leaf's row.
    Fill("Top0e Parent1e Leaf2l Uncle1l");
    const QImage image = Grab();
    const int top = 2 * kW;
    const int mid = top + kW / 2;
    ExpectColumn(image, 27, top, top + kW - 1, kText); // the parent's sibling line, whole row
    ExpectColumn(image, 45, top, mid, kText);          // connector, top to mid
    // The leaf has no later sibling, so its own line stops at the middle of the row.
    ExpectColumn(image, 45, mid + 1, top + kW - 1, kWindow);
    // The horizontal arm ends at 53, the last column before the glyph.
    for (int x = 45; x <= 53; ++x)
        EXPECT_TRUE(IsColour(image, x, mid, kText)) << x;
    // No box for a leaf: the box area holds only the connector.
    for (int y = mid - 5; y <= mid + 5; ++y) {
        for (int x = 40; x <= 50; ++x) {
            if (!(x == 45 && y <= mid) && !(y == mid && x >= 45)) {
                EXPECT_TRUE(IsColour(image, x, y, kWindow)) << x << "," << y;
            }
        }
    }
    ExpectBlock(image, ExpectedGlyph("page.png", kWindow), 54, top);
    const int titleStart = TitleStart(m_list, 2, 2, [this] { return Grab(); });
    EXPECT_GE(titleStart, 72 + Margin());
    EXPECT_LE(titleStart, 74 + Margin());
}

TEST_F(OutlineListBoxTest, AChildWithALaterSiblingGetsATeeAndTheLastChildAnElbow)
{
    // Both children have their line at x = 27 and their glyph at 36. First fills row 1, y 18 to
    // 35, and Last fills row 2, where the line ends at the middle, y = 45.
    Fill("Top0e First1l Last1l");
    const QImage image = Grab();
    ExpectColumn(image, 27, kW, 2 * kW - 1, kText);          // tee: the whole row
    ExpectColumn(image, 27, 2 * kW, 2 * kW + kW / 2, kText); // elbow: down to mid
    ExpectColumn(image, 27, 2 * kW + kW / 2 + 1, 3 * kW - 1, kWindow);
    for (int x = 27; x <= 35; ++x) {
        EXPECT_TRUE(IsColour(image, x, kW + kW / 2, kText)) << x;
        EXPECT_TRUE(IsColour(image, x, 2 * kW + kW / 2, kText)) << x;
    }
    ExpectBox(image, 9, kW / 2, false); // the expanded top row shows a minus
}

TEST_F(OutlineListBoxTest, AnExpandedLastChildShowsOnlyTheUpperConnectorAndItsChildrenMoveRight)
{
    Fill("Top0e First1l Last1e Child2l");
    const QImage image = Grab();
    const int top = 2 * kW;
    const int mid = top + kW / 2;
    // The box reaches 5 pixels up from the middle at y = 45, so the connector shows from 36 to 39
    // and the box's frame starts at 40.
    ExpectColumn(image, 27, top, mid - 6, kText); // the connector above the box
    ExpectBox(image, 27, mid, false);
    // Last is the last of its level, so nothing continues below its box even though it is
    // expanded.
    ExpectColumn(image, 27, mid + 6, top + kW - 1, kWindow);
    // The child: nothing in the grandparent's column, its own connector one column right.
    ExpectColumn(image, 27, 3 * kW, 4 * kW - 1, kWindow);
    // Child hangs from column 45, under its parent's glyph, and as an only child it gets an elbow
    // too.
    ExpectColumn(image, 45, 3 * kW, 3 * kW + kW / 2, kText);
    ExpectColumn(image, 45, 3 * kW + kW / 2 + 1, 4 * kW - 1, kWindow);
    ExpectBlock(image, ExpectedGlyph("open_book.png", kWindow), 36, top);
}

TEST_F(OutlineListBoxTest, SelectedRowIsHighlightedFromTheTitleOnly)
{
    Fill("''0c B0l");
    m_list.SetSelected(0, true);
    m_list.SetCaretRow(1);
    const QImage image = Grab();
    for (int y = 0; y < kW; ++y) {
        // The highlight starts at exactly 2 x 18 = 36, before the text margin, and runs to the
        // viewport's last column, 399. Column 35 still belongs to the glyph.
        EXPECT_TRUE(IsColour(image, 36, y, kHighlight)) << y;
        EXPECT_TRUE(IsColour(image, 399, y, kHighlight)) << y;
        EXPECT_FALSE(IsColour(image, 35, y, kHighlight)) << y;
    }
    // Box and glyph must stand on the window colour although the row is selected.
    ExpectBox(image, 9, kW / 2, true);
    ExpectBlock(image, ExpectedGlyph("closed_book.png", kWindow), 18, 0);
    EXPECT_TRUE(IsColour(image, 399, kW, kWindow)); // the unselected row
}

TEST_F(OutlineListBoxTest, FocusRectangleFramesTheCaretRowFromTheTitleWhileFocused)
{
    Fill("A0l B0l");
    m_list.SetCaretRow(1);
    m_pBox->clearFocus();
    const QImage unfocused = Grab();
    // A widget has the focus only in an active window, and activation may arrive later, so the
    // test waits for it before the second grab.
    m_pBox->activateWindow();
    m_pBox->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pBox->hasFocus(); }));
    const QImage focused = Grab();

    // Only the frame's pixels change: the edges of (36, 18)-(399, 35), dotted.
    int changedOnTop = 0;
    for (int y = 0; y < 3 * kW && y < focused.height(); ++y) {
        for (int x = 0; x < 400; ++x) {
            if (focused.pixel(x, y) == unfocused.pixel(x, y))
                continue;
            // Row 1 covers y 18 to 35. The first bracket limits x and picks out the four edges;
            // the limits on y then cut the two vertical edges to this row.
            const bool onFrame = (x >= 36 && x <= 399) && (y == kW || y == 2 * kW - 1 || x == 36 || x == 399) &&
                                 y >= kW && y <= 2 * kW - 1;
            EXPECT_TRUE(onFrame) << "changed pixel " << x << "," << y;
            if (y == kW)
                ++changedOnTop;
        }
    }
    // Half of the 364 pixels is 182. The wide limits leave room for the style's dot pattern but
    // rule out a solid line and a missing one.
    EXPECT_GT(changedOnTop, 100); // dotted: about every other pixel of the 364
    EXPECT_LT(changedOnTop, 260);
}

TEST_F(OutlineListBoxTest, TallFontMakesTallRowsWithGlyphAtTheTop)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(30);
    m_pBox->ApplyOutlineFont(font);
    const int height = QFontMetrics(font).height();
    ASSERT_GT(height, kW);
    // Once the font is taller than the 18 pixel glyph, the font's height alone sets the row
    // height.
    EXPECT_EQ(m_pBox->GetRowHeight(RowHeight::Cached), height);
    Fill("A0c B0l");
    const QImage image = Grab();
    ExpectBlock(image, ExpectedGlyph("page.png", kWindow), 18, height);
    // The glyph is not stretched or centred: under its 18 pixels the rest of its column stays
    // empty down to the end of row 1.
    for (int y = height + kW; y < 2 * height; ++y)
        for (int x = 18; x < 36; ++x)
            EXPECT_TRUE(IsColour(image, x, y, kWindow)) << x << "," << y;
    ExpectBox(image, 9, height / 2, true); // the box stays centred on the row
}

// Two stored settings and what the first row must then look like. The settings work independently
// of each other: `graphics` governs the glyph and with it the title's position, `lines` the
// expander box and the nesting lines.
struct SettingsCase {
    int graphics;
    int lines;
    bool glyphAt18;
    bool boxAndLines;
    // Start of the title area without the text margin; when no glyph is drawn, the title moves 18
    // pixels left into its place.
    int titleX;
};

TEST_F(OutlineListBoxTest, DrawingSettingsAreReadAtEveryPaint)
{
    Fill("Hop0c Child1l Child1l");
    const SettingsCase cases[] = {
        {1, 1, true, true, 36},
        {1, 0, true, false, 36},
        {0, 1, false, true, 18},
        {0, 0, false, false, 18},
    };
    for (const SettingsCase& c : cases) {
        // Written straight into the store: the list is told nothing.
        m_store.WriteProfileInt("Settings", "DrawOutlineGraphics", c.graphics);
        m_store.WriteProfileInt("Settings", "DrawNestingLines", c.lines);
        const QImage image = Grab();
        const std::string name = "graphics " + std::to_string(c.graphics) + " lines " + std::to_string(c.lines);
        // x = 4 is the left edge of the box around 9, taken at mid-height.
        EXPECT_EQ(IsColour(image, 4, kW / 2, kText), c.boxAndLines) << name;  // box frame
        // Two pixels into the second row on the level 1 line at 27, well above its horizontal arm,
        // so that only the vertical line can colour it.
        EXPECT_EQ(IsColour(image, 27, kW + 2, kText), c.boxAndLines) << name; // child's line
        EXPECT_EQ(image.copy(18, 0, 18, 18) == ExpectedGlyph("closed_book.png", kWindow), c.glyphAt18) << name;
        const int titleStart = TitleStart(m_list, 0, 0, [this] { return Grab(); });
        EXPECT_GE(titleStart, c.titleX + Margin()) << name;
        EXPECT_LE(titleStart, c.titleX + Margin() + 2) << name;
        if (!c.glyphAt18) {
            // Not even part of a glyph: nothing of the book's red anywhere in the row.
            for (int y = 0; y < kW; ++y)
                for (int x = 0; x < 400; ++x)
                    ASSERT_FALSE(IsColour(image, x, y, QColor(196, 32, 36))) << name << " " << x << "," << y;
        }
    }
}

TEST_F(OutlineListBoxTest, GlyphBackgroundsFollowAPaletteChange)
{
    Fill("A0c B0e C1l");
    const QColor dark(30, 30, 40);
    // The palette changes after the widget has been shown in the light colours, so the glyphs have
    // to be made for the new background.
    SetColours(dark, QColor(220, 220, 220));
    const QImage image = Grab();
    ExpectBlock(image, ExpectedGlyph("closed_book.png", dark), 18, 0);
    ExpectBlock(image, ExpectedGlyph("open_book.png", dark), 18, kW);
    ExpectBlock(image, ExpectedGlyph("page.png", dark), 36, 2 * kW);
    // Pure blue is what the glyph images hold in place of a background; one such pixel left in the
    // picture would mean that the replacement had missed it.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixel(x, y), qRgb(0, 0, 255)) << x << "," << y;
}

TEST_F(OutlineListBoxTest, DoubledGlyphsAreTwiceTheSizeAndKeyedToo)
{
    for (int state : {C, E, L}) {
        const QImage normal = m_pBox->GetGlyph(state, 1.0).toImage();
        const QImage doubled = m_pBox->GetGlyph(state, 2.0).toImage();
        EXPECT_EQ(normal.size(), QSize(18, 18));
        EXPECT_EQ(doubled.size(), QSize(36, 36));
        // The pixmap has 36 x 36 pixels but a device pixel ratio of 2, so it takes up the same 18
        // x 18 in the layout as the normal one.
        EXPECT_EQ(m_pBox->GetGlyph(state, 2.0).deviceIndependentSize(), QSizeF(18, 18));
        EXPECT_EQ(doubled.pixel(0, 0), kWindow.rgb());
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x)
                ASSERT_NE(doubled.pixel(x, y), qRgb(0, 0, 255));
    }
}

TEST_F(OutlineListBoxTest, HorizontalExtentComesFromTheRowsOnScreenOnly)
{
    const std::string wide(60, 'W');
    std::string outline = wide + "0l " + wide + "0l";
    // The narrow rows follow the two wide ones, so that a screenful further down has no wide row
    // in it.
    for (int i = 0; i < 20; ++i)
        outline += " x0l";
    Fill(outline);
    // The extent is a result of painting, so a grab has to come before it is read, here and again
    // after the scroll.
    Grab();
    const QFontMetrics metrics(m_pBox->font());
    const int wideRight = 36 + Margin() + metrics.horizontalAdvance(QString::fromStdString(wide));
    EXPECT_EQ(m_pBox->GetHorizontalExtent(), wideRight);
    EXPECT_EQ(m_list.PaintedTitleRight(*m_list.ItemAt(0)), wideRight);
    // The bar's range is the part that does not fit into the 400 pixel viewport.
    EXPECT_EQ(m_pBox->horizontalScrollBar()->maximum(), wideRight - 400);
    EXPECT_TRUE(m_pBox->horizontalScrollBar()->isEnabled());

    // Rows 10 to 14 are on screen now, each titled "x". The extent has to shrink again, and since
    // it fits into 400 pixels the bar has nothing left to scroll.
    m_pBox->verticalScrollBar()->setValue(10);
    Grab();
    EXPECT_EQ(m_pBox->GetHorizontalExtent(), 36 + Margin() + metrics.horizontalAdvance(QStringLiteral("x")));
    EXPECT_EQ(m_pBox->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(m_pBox->horizontalScrollBar()->isEnabled());
}

TEST_F(OutlineListBoxTest, PaintingCachesTheTitleEndsWithoutChangingTheOutline)
{
    FillLeaves(3);
    // Taken after the rows are in, so that only the painting lies between the two readings.
    const std::uint64_t before = m_list.Revision();
    Grab();
    EXPECT_EQ(m_list.PaintedTitleRight(*m_list.ItemAt(2)),
              36 + Margin() + QFontMetrics(m_pBox->font()).horizontalAdvance(QStringLiteral("Row 2")));
    // The right edge of a title is stored with the list, yet storing it must not count as a change
    // to the outline.
    EXPECT_EQ(m_list.Revision(), before);
}

TEST_F(OutlineListBoxTest, ScrolledHorizontallyEverythingMovesTogether)
{
    // Eighty wide letters make the row overflow the viewport, and the rows below bring in lines,
    // box, glyphs and a highlight that all have to move.
    Fill(std::string(80, 'W') + "0e Parent1e Leaf2l Uncle1c");
    m_list.SetSelected(2, true);
    const QImage unscrolled = Grab();
    ASSERT_GT(m_pBox->horizontalScrollBar()->maximum(), 20);
    m_pBox->horizontalScrollBar()->setValue(7);
    const QImage scrolled = Grab();
    // Column x of the scrolled picture must equal column x + 7 of the other. The last 7 columns
    // are left out because they were off screen before. As 7 is no multiple of the 18 pixel
    // column, a part that stayed behind would not match by chance.
    EXPECT_EQ(scrolled.copy(0, 0, 400 - 7, 4 * kW), unscrolled.copy(7, 0, 400 - 7, 4 * kW));
}

TEST_F(OutlineListBoxTest, RowsAFileMayHoldDrawWithoutHarm)
{
    // Any level and any state can come from a file: a very deep row costs only the columns on
    // screen, and an unknown state is drawn as a leaf.
    Fill("Top0e Deep5000000l Deepest" + std::to_string(INT_MAX) + "l Odd0#7");
    const QImage image = Grab();
    const QFontMetrics metrics(m_pBox->font());
    // The position is still exact at this depth: 5,000,002 x 18 = 90,000,036 fits into an int.
    EXPECT_EQ(m_list.PaintedTitleRight(*m_list.ItemAt(1)),
              (5'000'000 + 2) * kW + Margin() + metrics.horizontalAdvance(QStringLiteral("Deep")));
    // Only the order is checked here, because (INT_MAX + 2) x 18 does not fit into an int. A value
    // that wrapped round could come out smaller than that of the row above.
    EXPECT_GT(m_list.PaintedTitleRight(*m_list.ItemAt(2)), m_list.PaintedTitleRight(*m_list.ItemAt(1)));
    ExpectBlock(image, ExpectedGlyph("page.png", kWindow), 18, 3 * kW);
    // This is the height at which a box would have its top edge, 5 pixels above the middle.
    for (int x = 0; x < 18; ++x)
        EXPECT_TRUE(IsColour(image, x, 3 * kW + kW / 2 - 5, kWindow)) << x; // no box
}

TEST_F(OutlineListBoxTest, ExpanderRectAndVisibleRange)
{
    // Neither item is in the list: the rectangle follows from the item's level and the row
    // rectangle alone. For level 3 in a row starting at (-10, 36) the centre is x = -10 + 3 x 18 +
    // 9 = 53 and y = 36 + 9 = 45, which gives 48 to 58 and 40 to 50, both corners included.
    COutlineListBoxItem top("t", 0);
    COutlineListBoxItem deep("d", 3);
    EXPECT_EQ(m_pBox->GetExpanderRect(top, QRect(0, 0, 400, 18)), QRect(QPoint(4, 4), QPoint(14, 14)));
    EXPECT_EQ(m_pBox->GetExpanderRect(deep, QRect(-10, 36, 400, 18)), QRect(QPoint(48, 40), QPoint(58, 50)));

    FillLeaves(20);
    SetViewportRows(5.5);
    // A row that shows only in part counts as visible here, whereas GetFullyVisibleRows leaves it
    // out.
    EXPECT_EQ(m_pBox->GetVisibleRowCount(), 6);
    int first = -1;
    int last = -1;
    m_pBox->GetVisibleRange(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 5);
    m_pBox->verticalScrollBar()->setValue(m_pBox->verticalScrollBar()->maximum());
    m_pBox->GetVisibleRange(first, last);
    // At the end the top row is 20 - 5 = 15. Six rows from there would reach row 20, so the range
    // stops at the last one, 19.
    EXPECT_EQ(first, 15);
    EXPECT_EQ(last, 19);
}

// ---------------------------------------------------------------------------------------------
// Scrolling and the list's view state

TEST_F(OutlineListBoxTest, ViewportAndTopRowStayInStepWithTheList)
{
    FillLeaves(20);
    EXPECT_EQ(m_list.GetFullyVisibleRows(), 5);
    EXPECT_EQ(m_pBox->verticalScrollBar()->maximum(), 15);
    m_pBox->verticalScrollBar()->setValue(7);
    EXPECT_EQ(m_list.GetTopRow(), 7);

    // The list's own rule: selecting the partly visible bottom row scrolls by one row.
    SetViewportRows(5.5);
    EXPECT_EQ(m_list.GetFullyVisibleRows(), 5);
    // With top row 7, rows 7 to 11 are whole and row 12 is the partly visible one; making it whole
    // takes the top row to 8.
    m_list.SelectOnly(12);
    EXPECT_EQ(m_list.GetTopRow(), 8);
    Grab();
    // The list moved on its own here, so the bar is compared only after a paint.
    EXPECT_EQ(m_pBox->verticalScrollBar()->value(), 8);
}

TEST_F(OutlineListBoxTest, WheelScrollsTheRows)
{
    FillLeaves(20);
    const QPoint pos = RowPoint(1);
    // A delta of -120 is one notch of an ordinary wheel towards the user, which moves down by the
    // system's number of lines, counted as rows.
    QWheelEvent wheel(pos, m_pBox->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_pBox->viewport(), &wheel);
    EXPECT_EQ(m_list.GetTopRow(), QApplication::wheelScrollLines());
    EXPECT_EQ(Selection(), std::set<int>{});
}

TEST_F(OutlineListBoxTest, EmptyListAndNoListDrawNothingAndIgnoreInput)
{
    Grab();
    // The spy covers both situations in turn, a list without rows and no list at all, and must
    // stay silent throughout.
    QSignalSpy changed(m_pBox.get(), &COutlineListBox::SelectionChanged);
    Click(RowPoint(0));
    QTest::keyClick(m_pBox.get(), Qt::Key_Down);
    m_pBox->SetVisibleList(nullptr);
    Grab();
    Click(RowPoint(0));
    QTest::keyClick(m_pBox.get(), Qt::Key_End);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(m_pBox->verticalScrollBar()->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// Mouse

// The rules themselves are ListSelection's, with their table tests in the core; this proves
// that presses, moves and keys reach them with the row under the pointer, the modifiers and the
// page size, and that their outcome is shown and announced.
TEST_F(OutlineListBoxTest, PressesAndKeysReachTheListSelection)
{
    FillLeaves(20); // five whole rows on screen: a page step is four rows
    QSignalSpy changed(m_pBox.get(), &COutlineListBox::SelectionChanged);
    Click(RowPoint(1));
    EXPECT_EQ(Selection(), std::set<int>{1});
    EXPECT_EQ(m_list.GetAnchorRow(), 1);
    Click(RowPoint(1)); // nothing changes, nothing is announced
    Click(RowPoint(3), Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(changed.count(), 2);

    QTest::keyClick(m_pBox.get(), Qt::Key_PageDown, Qt::ShiftModifier);
    // The caret goes from 3 to 7 and the anchor stays at 1. Row 7 has to be wholly visible, so the
    // top row becomes 7 - 5 + 1 = 3.
    EXPECT_EQ(Selection(), (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(m_list.GetCaretRow(), 7);
    EXPECT_EQ(m_list.GetTopRow(), 3);
    QTest::keyClick(m_pBox.get(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(m_list.GetCaretRow(), 6);
    // Only the page step added to the count; moving the caret with Ctrl leaves the selection alone
    // and is not announced.
    EXPECT_EQ(changed.count(), 3);
    QTest::keyClick(m_pBox.get(), Qt::Key_Space, Qt::ControlModifier);
    // Ctrl+Space takes the caret row, 6, out of the selection, keeps the others and moves the
    // anchor there.
    EXPECT_EQ(Selection(), (std::set<int>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(m_list.GetAnchorRow(), 6);
    EXPECT_EQ(changed.count(), 4);

    Press(RowPoint(3)); // row 6, the top row being 3
    DragTo(RowPoint(1));
    EXPECT_EQ(Selection(), (std::set<int>{4, 5, 6}));
    EXPECT_EQ(m_list.GetCaretRow(), 4);
    Release(RowPoint(1));
    // After the release a move with no button held must not go on extending the selection.
    SendMouse(QEvent::MouseMove, RowPoint(4), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Selection(), (std::set<int>{4, 5, 6}));
    // The press, which leaves only row 6 selected, and the drag to row 4 each add one to the
    // previous 4.
    EXPECT_EQ(changed.count(), 6);
}

TEST_F(OutlineListBoxTest, ClickBelowTheLastRowChangesNothing)
{
    FillLeaves(2);
    Click(RowPoint(0));
    // Created after the first click, so that it hears only the click on the empty area.
    QSignalSpy changed(m_pBox.get(), &COutlineListBox::SelectionChanged);
    Click(RowPoint(3));
    EXPECT_EQ(Selection(), std::set<int>{0});
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(OutlineListBoxTest, DraggingBelowTheListScrollsAndExtendsARowAtATime)
{
    FillLeaves(20);
    Press(RowPoint(3));
    // y = 100 is 10 pixels under the 90 pixel viewport.
    const QPoint below(100, 5 * kW + 10);
    DragTo(below);
    EXPECT_EQ(m_list.GetCaretRow(), 5);
    EXPECT_EQ(m_list.GetTopRow(), 1);
    // The same position again: each move event outside the viewport scrolls one more row, even
    // though the pointer has stayed where it was.
    DragTo(below);
    EXPECT_EQ(m_list.GetCaretRow(), 6);
    EXPECT_EQ(m_list.GetTopRow(), 2);
    EXPECT_EQ(Selection(), (std::set<int>{3, 4, 5, 6}));
    const QPoint above(100, -5);
    // Two moves take the top row from 2 to 1 and then to 0. The anchor is still row 3, so the
    // selection turns round and now runs upwards from there.
    DragTo(above);
    DragTo(above);
    EXPECT_EQ(m_list.GetTopRow(), 0);
    EXPECT_EQ(m_list.GetCaretRow(), 0);
    EXPECT_EQ(Selection(), (std::set<int>{0, 1, 2, 3}));
    Release(above);
}

TEST_F(OutlineListBoxTest, DoubleClickSelectsTheRowAndTellsTheView)
{
    FillLeaves(5);
    QSignalSpy doubleClicked(m_pBox.get(), &COutlineListBox::DoubleClicked);
    QTest::mouseDClick(m_pBox->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(2));
    EXPECT_EQ(doubleClicked.count(), 1);
    EXPECT_EQ(Selection(), std::set<int>{2});
}

// ---------------------------------------------------------------------------------------------
// Keyboard

TEST_F(OutlineListBoxTest, KeysKeepTheCaretFullyInView)
{
    FillLeaves(20);
    SetViewportRows(5.5); // the sixth row shows only in part
    m_list.SetCaretRow(0);
    QTest::keyClick(m_pBox.get(), Qt::Key_End);
    // The last row, 19, must be whole, and only five rows are: 19 - 5 + 1 = 15.
    EXPECT_EQ(m_list.GetTopRow(), 15);
    EXPECT_EQ(m_pBox->verticalScrollBar()->value(), 15);
    QTest::keyClick(m_pBox.get(), Qt::Key_Home);
    EXPECT_EQ(m_list.GetTopRow(), 0);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(m_pBox.get(), Qt::Key_Down);
    // Row 5 is partly visible: a key makes it whole.
    EXPECT_EQ(m_list.GetCaretRow(), 5);
    EXPECT_EQ(m_list.GetTopRow(), 1);
    // Four steps take the caret from 5 to 1, which is the top row and whole, so nothing scrolls.
    // Only the fifth step leaves the viewport and brings row 0 in.
    QTest::keyClick(m_pBox.get(), Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(m_pBox.get(), Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(m_pBox.get(), Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(m_pBox.get(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(m_list.GetCaretRow(), 1);
    EXPECT_EQ(m_list.GetTopRow(), 1);
    QTest::keyClick(m_pBox.get(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(m_list.GetTopRow(), 0);
}

TEST_F(OutlineListBoxTest, AClickOnThePartlyVisibleRowDoesNotScroll)
{
    FillLeaves(20);
    SetViewportRows(5.5);
    Click(RowPoint(5));
    EXPECT_EQ(Selection(), std::set<int>{5});
    // A key would have made row 5 whole with top row 1. A click selects it without moving the rows
    // under the pointer.
    EXPECT_EQ(m_list.GetTopRow(), 0);
}

} // namespace
} // namespace orlith
