// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/opml_reader.h"

#include "core/output/outline_formats.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace orlith {
namespace {

// Checks the way from OPML bytes to outline rows and back. ReadOpml gives either the rows or an
// error that names what is wrong, in most cases with its line and column. ReadOpmlOutline also
// keeps the open lines listed in the head, and TakeRowsAsLeft then hands over the rows with their
// branches opened and closed accordingly. The rest covers declared encodings, line breaks, nesting
// limits and malformed or hostile documents, which must end in an error and not in partial rows.
TEST(OpmlReaderTest, TakesTitlesNotesAndNestingAndIgnoresTheRest)
{
    // Only outline elements directly under body or under another outline count. The one in the
    // head is ignored, and so is the one inside <other>, which leaves Garden a leaf. An outline
    // without a text attribute still makes a row, with an empty title.
    const std::string opml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<opml version=\"2.0\"><head><title>T</title><outline text=\"not me\"/></head>\n"
                             "<body>\n"
                             "  <outline text=\"Plans\" _note=\"line 1&#10;line 2\" type=\"x\" created=\"y\">\n"
                             "    <outline text=\"Garden\"><other><outline text=\"skipped\"/></other></outline>\n"
                             "    <outline _note=\"no title\"/>\n"
                             "  </outline>\n"
                             "  <outline text=\"Next &amp; last\"/>\n"
                             "</body></opml>\n";
    const auto rows = ReadOpml(opml);
    // On failure the message shows the reader's own error; the assertion also has to come before
    // the rows are used.
    ASSERT_TRUE(rows) << rows.Error().Describe();
    ASSERT_EQ(rows->size(), 4u);
    const struct {
        const char* title;
        const char* text;
        int level;
        ItemState state;
    } expected[] = {
        {"Plans", "line 1\r\nline 2", 0, ItemState::Expanded},
        {"Garden", "", 1, ItemState::Leaf},
        {"", "no title", 1, ItemState::Leaf},
        {"Next & last", "", 0, ItemState::Leaf},
    };
    for (std::size_t i = 0; i < rows->size(); ++i) {
        EXPECT_EQ((*rows)[i]->Title(), expected[i].title) << i;
        EXPECT_EQ((*rows)[i]->Text(), expected[i].text) << i;
        EXPECT_EQ((*rows)[i]->Level(), expected[i].level) << i;
        EXPECT_EQ((*rows)[i]->State(), expected[i].state) << i;
    }
}

TEST(OpmlReaderTest, NotesTakeTheDocumentsLineEndsAndTitlesStayOnOneLine)
{
    // Outliners write line breaks as character references, LF alone most often.
    const std::string opml = "<opml><body>"
                             "<outline text=\"tab&#9;and&#10;break&#13;&#10;x\" "
                             "_note=\"line1&#10;line2&#10;&#10;para2&#13;cr&#13;&#10;crlf\"/>"
                             "<outline text=\"literal\n  break\" _note=\"literal\nbreak\"/>"
                             "</body></opml>";
    const auto rows = ReadOpml(opml);
    ASSERT_TRUE(rows) << rows.Error().Describe();
    ASSERT_EQ(rows->size(), 2u);
    // In a title the tab and each line break become one space, and the CR LF before x counts as a
    // single break.
    EXPECT_EQ((*rows)[0]->Title(), "tab and break x");
    // In a note, LF, CR and CR LF each become one CR LF. The two LFs in a row stay two breaks,
    // which keeps the blank line.
    EXPECT_EQ((*rows)[0]->Text(), "line1\r\nline2\r\n\r\npara2\r\ncr\r\ncrlf");
    // XML itself reads a line break written as such in an attribute as a space.
    EXPECT_EQ((*rows)[1]->Title(), "literal   break");
    // The break is already a space when the note is converted, so no CR LF appears here.
    EXPECT_EQ((*rows)[1]->Text(), "literal break");
}

TEST(OpmlReaderTest, AnOpmlFileWithoutABodyIsRefusedAsHoldingNoOutline)
{
    // The last of these has a body, but inside the head, where it does not count as the body of
    // the document.
    for (const char* opml : {"<opml/>", "<opml version=\"2.0\"><head><title>x</title></head></opml>",
                             "<opml><head><body><outline text=\"in head\"/></body></head></opml>"}) {
        const auto rows = ReadOpml(opml);
        ASSERT_FALSE(rows) << opml;
        EXPECT_EQ(rows.Error().Describe(), "there is no <body> element in <opml>") << opml;
    }
    // A body without outlines is a valid, empty outline and not an error.
    const auto empty = ReadOpml("<opml><head/><body/></opml>");
    ASSERT_TRUE(empty) << empty.Error().Describe();
    EXPECT_TRUE(empty->empty());
}

TEST(OpmlReaderTest, WindowsAndLatinEncodingsAreReadAsTheyDeclare)
{
    // Encoding names are matched whatever their case, and short names such as cp1252 and latin9
    // are known too. Byte A4 shows that the declared name decides: it is the euro sign in
    // ISO-8859-15 but the currency sign in ISO-8859-1.
    const struct {
        const char* encoding;
        std::string bytes;
        std::string title;
    } cases[] = {
        {"windows-1252", "\x80 \x93q\x94 \xE9 \x9C", "\u20AC \u201Cq\u201D \u00E9 \u0153"},
        {"Windows-1252", "\x81\xA4", "\u0081\u00A4"}, // an undefined byte as its C1 control
        {"cp1252", "\x85", "\u2026"},
        {"ISO-8859-15", "\xA4 \xBD \xBE \xE9", "\u20AC \u0153 \u0178 \u00E9"},
        {"latin9", "\xA6\xA8", "\u0160\u0161"},
        {"ISO-8859-1", "\xA4 \xE9", "\u00A4 \u00E9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const std::string opml = std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding +
                                 "\"?>\n<opml><body><outline text=\"" + c.bytes + "\"/></body></opml>";
        const auto rows = ReadOpml(opml);
        ASSERT_TRUE(rows) << rows.Error().Describe();
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ((*rows)[0]->Title(), c.title);
    }
    const auto unknown = ReadOpml("<?xml version=\"1.0\" encoding=\"koi8-r\"?><opml><body/></opml>");
    ASSERT_FALSE(unknown);
    // Column 31 is the first letter of the encoding name, just after the opening quote.
    EXPECT_EQ(unknown.Error().Describe(), "line 1, column 31: unknown encoding");
}

TEST(OpmlReaderTest, RefusesBadAndHostileInputWithThePlace)
{
    // Each entity repeats the one before it ten times, so lol9 would expand to a billion copies of
    // "lol", some 3 GB of text from a tiny document.
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    laughs += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n";
    for (int i = 2; i <= 9; ++i) {
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&lol" + std::to_string(i - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<opml><body><outline text=\"&lol9;\"/></body></opml>\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* described;
    } cases[] = {
        {"billion laughs", laughs, "line 2, column 16: a document type declaration is not accepted in OPML"},
        {"invalid UTF-8", "<opml><body>\n<outline text=\"a\xFF\"/></body></opml>",
         "line 2, column 17: not well-formed (invalid token)"},
        {"unclosed", "<opml><body><outline text=\"a\">", "line 1, column 31: no element found"},
        {"empty", "", "line 1, column 1: no element found"},
        {"another root", "<rss><body/></rss>",
         "line 1, column 1: not an OPML file: the root element is <rss>, not <opml>"},
        {"another root, empty", "<?xml version=\"1.0\"?>\n<rss/>",
         "line 2, column 1: not an OPML file: the root element is <rss>, not <opml>"},
        {"external entity", "<!DOCTYPE opml SYSTEM \"/etc/passwd\"><opml/>",
         "line 1, column 36: a document type declaration is not accepted in OPML"},
        {"undefined entity", "<opml><body><outline text=\"&x;\"/></body></opml>",
         "line 1, column 13: undefined entity"},
    };
    for (const auto& c : cases) {
        const auto rows = ReadOpml(c.bytes);
        ASSERT_FALSE(rows) << c.name;
        EXPECT_EQ(rows.Error().Describe(), c.described) << c.name;
    }
}

TEST(OpmlReaderTest, NestingIsAllowedToTheLimitAndRefusedBeyondIt)
{
    // Each outline is opened inside the one before and closed only after all are open, so depth is
    // both the number of rows and the nesting.
    const auto nested = [](int depth) {
        std::string opml = "<opml><body>";
        for (int i = 0; i < depth; ++i)
            opml += "<outline text=\"x\">";
        for (int i = 0; i < depth; ++i)
            opml += "</outline>";
        return opml + "</body></opml>";
    };
    const auto deepest = ReadOpml(nested(kMaxOpmlNesting));
    ASSERT_TRUE(deepest) << deepest.Error().Describe();
    EXPECT_EQ(deepest->size(), static_cast<std::size_t>(kMaxOpmlNesting));
    // The outermost outline is at level 0, so the deepest allowed one is at the limit less one.
    EXPECT_EQ(deepest->back()->Level(), kMaxOpmlNesting - 1);
    // A million levels must end in an error; a reader that went one call deeper for each level
    // without a limit could run out of stack.
    const auto deeper = ReadOpml(nested(1000000));
    ASSERT_FALSE(deeper);
    EXPECT_EQ(deeper.Error().detail, "outline elements are nested more than 65535 deep");
    std::string wrapped = "<opml>";
    for (int i = 0; i < 1000000; ++i)
        wrapped += "<x>";
    // Elements that are not outlines have a limit of their own, 8 above the one for outlines. The
    // tags are left unclosed, so getting this message shows that the reader stops at the limit and
    // not at the end of the input.
    EXPECT_EQ(ReadOpml(wrapped).Error().detail, "elements are nested more than 65543 deep");
}

std::string ReadTestData(const std::string& name)
{
    // Binary mode keeps the line ends as stored. A missing file is not reported here but gives an
    // empty string.
    std::ifstream in(std::string(ORLITH_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OpmlReaderTest, TheBranchesTheHeadSaysAreOpenOpenAndTheOthersClose)
{
    const struct {
        const char* file;
        // nullopt means the head has no expansionState, which differs from a state that lists no
        // lines.
        std::optional<std::vector<std::size_t>> lines;
        const char* asLeft;
    } cases[] = {
        // As an outliner of the OPML 2.0 kind writes it, with the other head elements around it.
        {"opml/fargo-states.opml", std::vector<std::size_t>{1, 3},
         "Errands0c[Bakery1l] Projects0e Garden1c[Roses2l] Kitchen1e Tiles2l Notes0l"},
        // Without an expansionState the rows stay as read, every branch open.
        {"opml/no-states.opml", std::nullopt, "Plans0e Budget1l"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto outline = ReadOpmlOutline(ReadTestData(c.file));
        ASSERT_TRUE(outline) << outline.Error().Describe();
        EXPECT_EQ(outline->openLines, c.lines);
        EXPECT_EQ(FormatRows(outline->TakeRowsAsLeft()), c.asLeft);
    }
}

TEST(OpmlReaderTest, AnOutlineWrittenAsOpmlReadsBackWithTheSameBranchesOpen)
{
    // The second outline has branches but none open. Its export must still say so, since without a
    // state all branches would come back open.
    for (const char* outline : {"A0e B1c[C2l] D1e E2l F0c[G1l]", "A0c[B1c[C2l]] D0l", "A0l B0l", "A0e B1e C2e D3l"}) {
        SCOPED_TRACE(outline);
        const std::string opml = OutlineToOpml(ParseOutline(outline), "t");
        auto read = ReadOpmlOutline(opml);
        ASSERT_TRUE(read) << read.Error().Describe();
        EXPECT_EQ(FormatRows(read->TakeRowsAsLeft()), outline) << opml;
    }
    // An outline with no branches has nothing to open or close, so no state is written.
    EXPECT_EQ(OutlineToOpml(ParseOutline("A0l"), "t").find("expansionState"), std::string::npos);
}

TEST(OpmlReaderTest, AnExpansionStateIsReadAsTheNumbersItHolds)
{
    // Whatever is not a digit only separates or is skipped: "a,2,,x5" gives 2 and 5. A number too
    // large to hold is dropped, not cut down to the largest value, and the numbers after it still
    // count.
    const struct {
        const char* text;
        std::vector<std::size_t> lines;
    } cases[] = {
        {"0,2,5", {0, 2, 5}},  {"1, 3", {1, 3}},
        {" 4 ,\n 7 ", {4, 7}}, {"", {}},
        {"a,2,,x5", {2, 5}},   {"99999999999999999999999,1", {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseExpansionState(c.text), c.lines) << c.text;
    // The written form has commas without spaces, the same as the first text read above.
    EXPECT_EQ(ExpansionStateText({0, 2, 5}), "0,2,5");
}

} // namespace
} // namespace orlith
