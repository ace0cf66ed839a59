// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/print_layout.h"

#include "core/outline/visible_list.h"
#include "core/text/utf8.h"
#include "core/util/end_request.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace orlith {
namespace {

// Every character (not byte) is 10 units wide; a line is 12 units high.
class FixedWidthMeasurer : public IPrintMeasurer {
public:
    // Height, gap between lines and character width: a line takes 10 + 2 = 12 units.
    PrintFontMetrics Metrics() const override { return {10, 2, 10}; }
    int TextWidth(std::string_view text) const override
    {
        int characters = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of "é"
        // measure 10 units, not 20.
        for (char c : text)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return characters * 10;
    }
};

using Lines = std::vector<std::pair<int, std::string>>;

// Pairs each line's indentation with its text, for tests where the horizontal position matters.
Lines LinesOf(const CPrintLayout& layout)
{
    Lines lines;
    for (const CPrintLine& line : layout.Lines())
        lines.emplace_back(line.nOffset, line.strText);
    return lines;
}

std::vector<std::string> TextsOf(const CPrintLayout& layout)
{
    std::vector<std::string> texts;
    for (const CPrintLine& line : layout.Lines())
        texts.push_back(line.strText);
    return texts;
}

// GoogleTest makes a new fixture for each test, so list and layout start empty there. Within one
// test they are shared by the cases of a table, which therefore clear or rebuild the layout.
class CPrintLayoutTest : public ::testing::Test {
protected:
    // A page of `width` units across and 100 lines down.
    void Prepare(int width, PrintContent content = {})
    {
        // Sets up the page without laying out any items, so that a test can call AddWrapped or
        // AddParagraphs directly.
        m_layout.Prepare(m_measurer, {0, 0, width, 1200}, content, {});
    }
    // Lays out a whole outline. The texts go to the visible rows in order, and rows beyond the end
    // of the vector keep none. The content flags are outline, text and selected items only.
    void Build(std::string_view outline, const std::vector<std::string>& rowTexts, PrintContent content,
               PrintPageSettings settings = {}, int width = 100)
    {
        FillList(m_list, outline);
        for (std::size_t i = 0; i < rowTexts.size(); ++i)
            m_list.ItemAt(static_cast<int>(i))->SetText(rowTexts[i]);
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(m_layout.Build(m_list, m_measurer, {0, 0, width, 1200}, content, settings));
    }

    FixedWidthMeasurer m_measurer;
    VisibleList m_list;
    CPrintLayout m_layout;
};

// At 100 units a line holds ten characters. The 25 letters have no blank to break at, so a cut
// line takes nine and a hyphen: 9 + 9 + 7.
TEST_F(CPrintLayoutTest, AddWrappedBreaksAtWhiteSpaceOrCutsWithAHyphen)
{
    const struct {
        const char* paragraph;
        // Can be smaller than a character or even negative; wrapping must still end, with one
        // character taken per line.
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"abcdefghij", 100, {"abcdefghij"}},
        {"hello world", 100, {"hello", "world"}},
        {"abcdefghijklmnopqrstuvwxy", 100, {"abcdefghi-", "jklmnopqr-", "stuvwxy"}},
        // Two blanks at the break: one is dropped, the other ends the line or starts the next.
        {"aaaa  bbbbbbbb", 100, {"aaaa ", "bbbbbbbb"}},
        {"aaaaaaaaaa  b", 100, {"aaaaaaaaaa", " b"}},
        // Narrower than one character: every step still takes one.
        {"abc", 5, {"a-", "b-", "c"}},
        {"abc", -20, {"a-", "b-", "c"}},
        // Characters, not bytes: a cut never splits a UTF-8 sequence.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         40,
         {"\xC3\xA9\xC3\xA9\xC3\xA9-", "\xC3\xA9\xC3\xA9\xC3\xA9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paragraph);
        // One layout serves the whole table, so lines of the case before must not be counted with
        // the next.
        m_layout.Clear();
        Prepare(c.width);
        m_layout.AddWrapped(c.paragraph, 0);
        std::vector<std::string> texts;
        for (const CPrintLine& line : m_layout.Lines())
            texts.push_back(line.strText);
        EXPECT_EQ(texts, c.lines);
    }
}

// Counts the bytes it is asked to measure.
class CountingMeasurer : public FixedWidthMeasurer {
public:
    int TextWidth(std::string_view text) const override
    {
        // Adds up bytes rather than calls, since the cost of measuring grows with the length of
        // the text.
        m_nMeasured += static_cast<long long>(text.size());
        return FixedWidthMeasurer::TextWidth(text);
    }
    // Mutable because the interface measures through a const method.
    mutable long long m_nMeasured = 0;
};

TEST(CPrintLayoutWrapTest, WrappingALongParagraphMeasuresOnlyAroundEachLine)
{
    std::string paragraph;
    while (paragraph.size() < 200'000)
        paragraph += "word ";
    // Declared before the layout, so it is destroyed after it. AddWrapped takes no measurer of its
    // own and relies on the one given to Prepare.
    const CountingMeasurer measurer;
    CPrintLayout layout;
    layout.Prepare(measurer, {0, 0, 800, 1200}, {}, {});
    layout.AddWrapped(paragraph, 0);
    // A line of 800 units holds 80 characters, which is 16 times "word " with the last blank
    // falling at the break. That makes 2500 lines.
    EXPECT_EQ(layout.GetLineCount(), 200'000 / 80);
    // Measuring growing prefixes of the whole paragraph would take billions of bytes.
    EXPECT_LT(measurer.m_nMeasured, 100LL * static_cast<long long>(paragraph.size()));
}

// Widths as a printer's font gives them: a byte that starts no whole character measures as the
// replacement character, wider than a letter. With `nPositionStep` the paragraph is measured once
// as well, each character that far on from the one before (what a kerned pair or a ligature makes
// of a part inside the paragraph, where it can differ from the part alone).
class PrinterLikeMeasurer : public IPrintMeasurer {
public:
    explicit PrinterLikeMeasurer(int positionStep) : m_nPositionStep(positionStep) {}
    PrintFontMetrics Metrics() const override { return {10, 2, 10}; }
    int TextWidth(std::string_view text) const override
    {
        // Counts calls, so that a test can tell whether any part was measured alone.
        ++m_nMeasured;
        int width = 0;
        for (std::size_t i = 0; i < text.size();) {
            const DecodedCodePoint decoded = DecodeUtf8At(text, i);
            // Three times a letter's width, so a part that ends inside a character measures
            // visibly too wide: "a caf" and half an "é" give 50 + 30 = 80 units, where the whole
            // word ends at 60.
            width += decoded.malformed ? 30 : 10;
            i += decoded.length;
        }
        return width;
    }
    bool CharacterPositions(std::string_view paragraph, std::vector<double>& positions) const override
    {
        // False tells the layout that no positions are available, and it has to measure parts with
        // TextWidth instead.
        if (m_nPositionStep == 0)
            return false;
        // One entry for each byte and one for the end of the paragraph, so the width of any part
        // is the difference of two entries.
        positions.assign(paragraph.size() + 1, 0.0);
        double pen = 0;
        for (std::size_t i = 0; i < paragraph.size(); ++i) {
            // The pen moves at the first byte of a character, except at the very start;
            // continuation bytes repeat the position of their character. With a step of 10, "éb"
            // gives 0, 0, 10 and, for the end, 20.
            if ((static_cast<unsigned char>(paragraph[i]) & 0xC0) != 0x80 && i > 0)
                pen += m_nPositionStep;
            positions[i] = pen;
        }
        positions.back() = pen + m_nPositionStep;
        return true;
    }
    int m_nPositionStep;
    mutable int m_nMeasured = 0;
};

// "a café" fits a line of 60 units: a search that measured "a caf" and the first byte of "é"
// (a replacement character) took the word to the next line.
TEST(CPrintLayoutWrapTest, ALineEndingInAMultiByteCharacterIsMeasuredByWholeCharacters)
{
    const struct {
        const char* paragraph;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"a caf\xC3\xA9 b", 60, {"a caf\xC3\xA9", "b"}},
        {"na\xC3\xAFve na\xC3\xAFve", 50, {"na\xC3\xAFve", "na\xC3\xAFve"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 x", 50, {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "x"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         40,
         {"\xC3\xA9\xC3\xA9\xC3\xA9-", "\xC3\xA9\xC3\xA9\xC3\xA9"}},
    };
    // Step 0 turns the positions off and step 10 equals the width of a letter, so both ways of
    // measuring have to produce the same lines.
    for (const int positionStep : {0, 10}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.paragraph << " positions " << positionStep);
            const PrinterLikeMeasurer measurer(positionStep);
            CPrintLayout layout;
            layout.Prepare(measurer, {0, 0, c.width, 1200}, {}, {});
            layout.AddWrapped(c.paragraph, 0);
            EXPECT_EQ(TextsOf(layout), c.lines);
        }
    }
}

// Measured once as a whole, a paragraph wraps at white space without measuring any line alone,
// into the lines the measurement of each prefix makes; only a word cut with a hyphen is
// measured as it is printed, which is what decides where it is cut.
TEST(CPrintLayoutWrapTest, AParagraphMeasuredOnceWrapsAsItsPrefixesMeasureAndMeasuresOnlyCutWords)
{
    std::string longParagraph;
    while (longParagraph.size() < 200'000)
        longParagraph += "word ";
    const struct {
        std::string paragraph;
        int width;
        // With 9, ten letters and a hyphen would seem to fit in 99 units inside the paragraph.
        // Alone, each takes 10, so only nine letters and the hyphen fit in 100.
        int positionStep;
        std::vector<std::string> lines;
        // True where a word has to be cut; breaks at white space need no call of TextWidth.
        bool measuresAlone;
    } cases[] = {
        {"hello world", 100, 10, {"hello", "world"}, false},
        {"aaaa  bbbbbbbb", 100, 10, {"aaaa ", "bbbbbbbb"}, false},
        {"aaaaaaaaaa  b", 100, 10, {"aaaaaaaaaa", " b"}, false},
        {"abcdefghijklmnopqrstuvwxy", 100, 10, {"abcdefghi-", "jklmnopqr-", "stuvwxy"}, true},
        // Narrower inside the paragraph than alone: the cut is where the part alone fits.
        {"abcdefghijklmnop", 100, 9, {"abcdefghi-", "jklmnop"}, true},
        {"abc", 5, 10, {"a-", "b-", "c"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paragraph);
        const PrinterLikeMeasurer measurer(c.positionStep);
        CPrintLayout layout;
        layout.Prepare(measurer, {0, 0, c.width, 1200}, {}, {});
        layout.AddWrapped(c.paragraph, 0);
        EXPECT_EQ(TextsOf(layout), c.lines);
        EXPECT_EQ(measurer.m_nMeasured > 0, c.measuresAlone);
    }
    // A new measurer, so its count starts at zero for the long paragraph.
    const PrinterLikeMeasurer measurer(10);
    CPrintLayout layout;
    layout.Prepare(measurer, {0, 0, 800, 1200}, {}, {});
    layout.AddWrapped(longParagraph, 0);
    EXPECT_EQ(layout.GetLineCount(), 200'000 / 80);
    // Sixteen words with their blanks are 80 characters; the blank at the break is dropped, which
    // leaves 79.
    EXPECT_EQ(layout.Lines().front().strText, longParagraph.substr(0, 79));
    EXPECT_EQ(measurer.m_nMeasured, 0);
}

// Nine characters would fit the full 100 units. An indentation of 30 leaves room for seven, so the
// text breaks, and both lines keep the offset.
TEST_F(CPrintLayoutTest, AddWrappedNarrowsTheLineByTheIndentation)
{
    Prepare(100);
    m_layout.AddWrapped("abcd efgh", 30);
    EXPECT_EQ(LinesOf(m_layout), (Lines{{30, "abcd"}, {30, "efgh"}}));
}

// A tab becomes two blanks. CRLF separates paragraphs: an empty one between two breaks gives an
// empty line, but a break at the very end adds none. A lone line feed does not split and stays in
// the text.
TEST_F(CPrintLayoutTest, AddParagraphsSplitsAtLineBreaksAndExpandsTabs)
{
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\tb", {"a  b"}}, {"x\r\n\r\ny", {"x", "", "y"}}, {"x\r\n", {"x"}}, {"x\ny", {"x\ny"}}, {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        m_layout.Clear();
        Prepare(100);
        m_layout.AddParagraphs(c.text, 0);
        std::vector<std::string> texts;
        for (const CPrintLine& line : m_layout.Lines())
            texts.push_back(line.strText);
        EXPECT_EQ(texts, c.lines);
    }
}

// Each text brings an empty line before and after it, which is why two stand between "one" and
// "two". B has no text and adds nothing. Without the outline, level 2 gives A's text no
// indentation.
TEST_F(CPrintLayoutTest, TextOnlyFramesEachTextWithBlankLinesAndDropsTheLastOne)
{
    Build("A2l B0l C0l", {"one", "", "two"}, {false, true, false});
    EXPECT_EQ(LinesOf(m_layout), (Lines{{0, ""}, {0, "one"}, {0, ""}, {0, ""}, {0, "two"}}));
}

// Told to end (a termination signal) while it lays out, a printout stops at the next row: its
// job is then abandoned, and the end need not wait for the rest of the outline.
TEST_F(CPrintLayoutTest, TheLayoutStopsAtTheNextRowOnceTheProgramIsToldToEnd)
{
    // The end request outlives this test's objects, so it is withdrawn in a destructor, which runs
    // even when an ASSERT returns early. Otherwise later layouts in the same process would stop
    // short too.
    struct Forgotten {
        ~Forgotten() { ClearEndRequest(); }
    } const forgotten;
    // Laid out with the ordinary measurer before any request is made, to have the full line count
    // for comparison.
    Build("A0l B0l C0l", {"one", "two", "three"}, {false, true, false});
    const int whole = m_layout.GetLineCount();
    class EndingMeasurer final : public FixedWidthMeasurer {
    public:
        int TextWidth(std::string_view text) const override
        {
            // The first measurement, made for row A, raises the request. That row is still
            // finished, and B and C are not begun.
            RequestEnd();
            return FixedWidthMeasurer::TextWidth(text);
        }
    } ending;
    CPrintLayout stopped;
    // Build reports success even when it stops early, so its result does not tell a caller that
    // rows are left out.
    ASSERT_TRUE(stopped.Build(m_list, ending, {0, 0, 100, 1200}, {false, true, false}, {}));
    EXPECT_EQ(LinesOf(stopped), (Lines{{0, ""}, {0, "one"}}));
    EXPECT_LT(stopped.GetLineCount(), whole);
}

// Each level is indented by 15 units. The width of 400 keeps the longest line whole: "1.1.1. C"
// takes 80 units and starts at 30, which would not fit in 100.
TEST_F(CPrintLayoutTest, OutlineWithNumberingPutsTheNumberBeforeTheTitle)
{
    Build("A0e B1e C2l D0e E1l", {}, {true, false, false}, {true, true, true}, 400);
    EXPECT_EQ(LinesOf(m_layout), (Lines{{0, "1. A"}, {15, "1.1. B"}, {30, "1.1.1. C"}, {0, "2. D"}, {15, "2.1. E"}}));
}

// Level 5 reaches the limit exactly with 5 * 15 = 75. Levels 6 and 9 would start at 90 and 135,
// the latter beyond the page, and are held at 75 so that 25 units remain for text.
TEST_F(CPrintLayoutTest, IndentationStopsAtThreeQuartersOfTheTextWidth)
{
    Build("A0e B5e C6e D9l", {}, {true, false, false}, {}, 100);
    EXPECT_EQ(LinesOf(m_layout), (Lines{{0, "A"}, {75, "B"}, {75, "C"}, {75, "D"}}));
}

// The body starts under its title at 15 units, while the empty line before it stays at 0. A has no
// text, so no empty lines follow its title.
TEST_F(CPrintLayoutTest, OutlineAndTextShareTheIndentationExceptBlankLines)
{
    Build("A0e B1l", {"", "body"}, {true, true, false});
    EXPECT_EQ(LinesOf(m_layout), (Lines{{0, "A"}, {15, "B"}, {0, ""}, {15, "body"}}));
}

// The visible rows are A, D, E, F and G, so the indexes 0 to 2 select A, D and E. B and C are
// hidden below A and print with it, and F and G are left out.
TEST_F(CPrintLayoutTest, SelectedItemsPrintWithTheirHiddenAndDeeperRowsOnce)
{
    FillList(m_list, "A0c[B1l C2l] D0e E1l F0l G0l");
    m_list.SetSelected(0, true);
    m_list.SetSelected(1, true);
    m_list.SetSelected(2, true); // E, already printed below D
    ASSERT_TRUE(m_layout.Build(m_list, m_measurer, {0, 0, 100, 1200}, {true, false, true}, {}));
    EXPECT_EQ(LinesOf(m_layout), (Lines{{0, "A"}, {15, "B"}, {30, "C"}, {0, "D"}, {15, "E"}}));
}

// A height of 120 gives ten rows of 12 units. The heading and the page number take two rows each,
// which leaves six for lines; a remainder such as the 5 units of 125 is not used.
TEST_F(CPrintLayoutTest, LinesPerPageLeaveRowsForTheHeadingAndThePageNumber)
{
    const struct {
        int height;
        bool headings;
        bool pageNumbers;
        int linesPerPage;
        bool hasHeading;
        bool hasPageNumber;
        // Rows count from 0. The number stands one empty row below the last line: 2 heading rows +
        // 6 lines + 1 = 9. The value follows the same sum when no page number is printed.
        int pageNumberRow;
    } cases[] = {
        {120, true, true, 6, true, true, 9},
        {125, false, true, 8, false, true, 9},
        {120, true, false, 8, true, false, 11},
        {120, false, false, 10, false, false, 11},
        // Too short for heading, number and a line: they go, the lines take the page.
        {48, true, true, 4, false, false, 5},
        {36, true, true, 3, false, false, 4},
        {5, true, true, 1, false, false, 2},
        {-40, false, false, 1, false, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        m_layout.Prepare(m_measurer, {0, 0, 100, c.height}, {}, {false, c.headings, c.pageNumbers});
        EXPECT_EQ(m_layout.LinesPerPage(), c.linesPerPage);
        EXPECT_EQ(m_layout.HasHeading(), c.hasHeading);
        EXPECT_EQ(m_layout.HasPageNumber(), c.hasPageNumber);
        EXPECT_EQ(m_layout.PageNumberRow(), c.pageNumberRow);
        EXPECT_EQ(m_layout.FirstLineRow(), c.hasHeading ? 2 : 0);
    }
}

TEST_F(CPrintLayoutTest, PagesSliceTheLinesAndAnEmptyLayoutIsOnePage)
{
    FillList(m_list, "A0l B0l");
    ASSERT_TRUE(m_layout.Build(m_list, m_measurer, {0, 0, 100, 120}, {false, true, false}, {}));
    // Neither row has a text, so a printout of texts has no lines, yet it still counts as one
    // page.
    EXPECT_EQ(m_layout.GetLineCount(), 0);
    EXPECT_EQ(m_layout.PageCount(), 1);
    EXPECT_EQ(m_layout.LineCountOfPage(1), 0);

    // Filling the list again replaces its rows. Thirteen titles at six to a page make pages of 6,
    // 6 and 1.
    FillList(m_list, NumberedLeaves(13));
    ASSERT_TRUE(m_layout.Build(m_list, m_measurer, {0, 0, 100, 120}, {true, false, false}, {}));
    EXPECT_EQ(m_layout.LinesPerPage(), 6);
    EXPECT_EQ(m_layout.PageCount(), 3);
    EXPECT_EQ(m_layout.FirstLineOfPage(3), 12);
    EXPECT_EQ(m_layout.LineCountOfPage(2), 6);
    EXPECT_EQ(m_layout.LineCountOfPage(3), 1);
    CPrintLine line;
    ASSERT_TRUE(m_layout.GetLine(12, line));
    EXPECT_EQ(line.strText, "Row 12");
    // Indexes outside the lines, on either side, are answered with false.
    EXPECT_FALSE(m_layout.GetLine(13, line));
    EXPECT_FALSE(m_layout.GetLine(-1, line));
    m_layout.Clear();
    EXPECT_EQ(m_layout.GetLineCount(), 0);
}

// Margins are given as left, top, right and bottom, and at 600 units per inch 0.5 becomes 300. If
// what remains is too small in one direction, the margins of both are dropped and the full page is
// used.
TEST(ApplyMarginsTest, MarginsShrinkTheAreaUnlessTenCharactersOrLinesWouldNotFit)
{
    // A line needs 50 + 10 units and a character 60, so the smallest area allowed is 600 by 600.
    const PrintFontMetrics metrics{50, 10, 60};
    const PrintRect page{0, 0, 4800, 6400};
    const struct {
        MarginsInches margins;
        PrintRect rect;
        // The offsets repeat the top and left of the resulting area, and go back to 0 when the
        // margins are dropped.
        int top;
        int left;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f, 0.5f}, {300, 300, 4500, 6100}, 300, 300},
        {{1.0f, 0.25f, 0.0f, 2.0f}, {600, 150, 4800, 5200}, 150, 600},
        {{100.0f, 100.0f, 100.0f, 100.0f}, page, 0, 0},
        // Ten characters need 600 units across, ten lines 600 down.
        {{3.5f, 0.0f, 3.5f, 0.0f}, {2100, 0, 2700, 6400}, 0, 2100},
        {{3.5f, 0.0f, 3.51f, 0.0f}, page, 0, 0},
        {{0.0f, 5.0f, 0.0f, 4.5f}, {0, 3000, 4800, 3700}, 3000, 0},
        {{0.0f, 5.0f, 0.0f, 4.7f}, page, 0, 0},
    };
    // Margins of 3.5 inches on both sides leave 2700 - 2100 = 600 units, which is just enough;
    // 3.51 on the right takes six more and fails. Downwards, 5.0 and 4.5 leave 700, but 5.0 and
    // 4.7 leave 580.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const MarginResult result = ApplyMargins(page, page, 600, 600, cases[i].margins, metrics);
        EXPECT_EQ(result.rectDraw.nLeft, cases[i].rect.nLeft);
        EXPECT_EQ(result.rectDraw.nTop, cases[i].rect.nTop);
        EXPECT_EQ(result.rectDraw.nRight, cases[i].rect.nRight);
        EXPECT_EQ(result.rectDraw.nBottom, cases[i].rect.nBottom);
        EXPECT_EQ(result.nTopOffset, cases[i].top);
        EXPECT_EQ(result.nLeftOffset, cases[i].left);
    }
}

// Each side takes whichever lies further in, the margin or the border. A left margin of 0.1 inch
// is 60 units and gives way to the border at 100, while a top margin of 0.5 stays at 300. Margins
// that leave too little room fall back to the printable area, not the paper.
TEST(ApplyMarginsTest, MarginsCountFromThePapersEdgeButNeverReachIntoTheUnprintableBorder)
{
    const PrintFontMetrics metrics{50, 10, 60};
    const PrintRect paper{0, 0, 4800, 6400};
    const PrintRect printable{100, 150, 4700, 6250}; // a border of 1/6 inch and 1/4 inch
    const struct {
        MarginsInches margins;
        PrintRect rect;
    } cases[] = {
        {{1.0f, 1.0f, 1.0f, 1.0f}, {600, 600, 4200, 5800}},
        {{0.0f, 0.0f, 0.0f, 0.0f}, printable},
        {{0.1f, 0.5f, 0.5f, 0.2f}, {100, 300, 4500, 6250}},
        {{100.0f, 100.0f, 100.0f, 100.0f}, printable},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const MarginResult result = ApplyMargins(paper, printable, 600, 600, cases[i].margins, metrics);
        EXPECT_EQ(result.rectDraw.nLeft, cases[i].rect.nLeft);
        EXPECT_EQ(result.rectDraw.nTop, cases[i].rect.nTop);
        EXPECT_EQ(result.rectDraw.nRight, cases[i].rect.nRight);
        EXPECT_EQ(result.rectDraw.nBottom, cases[i].rect.nBottom);
        EXPECT_EQ(result.nTopOffset, cases[i].rect.nTop);
        EXPECT_EQ(result.nLeftOffset, cases[i].rect.nLeft);
    }
}

// Both kinds of slash separate folders, whatever the platform. Blanks around the name are removed
// before it is tested for being empty, so a name made of blanks also becomes "Untitled".
TEST(PrintHeadingTest, TheHeadingIsTheTrimmedFileNameOrUntitled)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ann/notes.orl", "notes.orl"},
        {"C:\\docs\\plan.orl", "plan.orl"},
        {"/home/ann/ spaced.orl ", "spaced.orl"},
        {"", "Untitled"},
        {"/home/ann/  ", "Untitled"},
        {"plain.orl", "plain.orl"},
    };
    for (const auto& [path, heading] : cases)
        EXPECT_EQ(PrintHeading(path), heading) << path;
}

} // namespace
} // namespace orlith
