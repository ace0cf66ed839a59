// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/pane_text.h"

#include "core/text/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orlith {
namespace {

struct ConversionCase {
    const char* name;
    // The text as an item stores it: UTF-8 bytes, possibly malformed, with breaks as CR LF, lone
    // CR or lone LF.
    std::string item;
    // The same text as the pane holds it: UTF-16 units, with a single LF for every break.
    std::u16string pane;
    std::string canonicalItem; // what a pane text becomes when nothing of the item is known
};

const std::vector<ConversionCase>& ConversionCases()
{
    // One case a line; split literals end a hexadecimal escape.
    // clang-format off
    static const std::vector<ConversionCase> cases = {
        {"empty", "", u"", ""},
        {"ascii", "plain words", u"plain words", "plain words"},
        {"cr_lf", "a\r\nb", u"a\nb", "a\r\nb"},
        {"lone_cr", "a\rb", u"a\nb", "a\r\nb"},
        {"lone_lf", "a\nb", u"a\nb", "a\r\nb"},
        {"lf_then_cr_are_two_breaks", "\n\r", u"\n\n", "\r\n\r\n"},
        {"cr_cr_lf_lf", "\r\r\n\n", u"\n\n\n", "\r\n\r\n\r\n"},
        {"trailing_cr_lf", "end\r\n", u"end\n", "end\r\n"},
        {"latin", "caf\xC3\xA9", u"caf\u00E9", "caf\xC3\xA9"},
        {"euro", "\xE2\x82\xAC 5", u"\u20AC 5", "\xE2\x82\xAC 5"},
        {"astral", "x\xF0\x9F\x98\x80y", u"x\U0001F600y", "x\xF0\x9F\x98\x80y"},
        {"no_break_space_kept", "a\xC2\xA0" "b", u"a\u00A0b", "a\xC2\xA0" "b"},
        {"line_separator_is_a_character", "a\xE2\x80\xA8" "b", u"a\u2028b", "a\xE2\x80\xA8" "b"},
        {"paragraph_separator_is_a_break", "a\xE2\x80\xA9" "b", u"a\nb", "a\r\nb"},
        {"frame_markers_are_breaks", "a\xEF\xB7\x90" "b\xEF\xB7\x91", u"a\nb\n", "a\r\nb\r\n"},
        {"zero_byte_kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"malformed_byte", "a\xFF" "b", u"a\uFFFDb", "a\xEF\xBF\xBD" "b"},
        {"truncated_sequence", "\xE2\x82", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong_encoding", "\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        // A lone surrogate's 3-byte form is the code unit itself in the pane.
        {"lone_high_surrogate", "a\xED\xA0\x80" "b", std::u16string{u'a', char16_t(0xD800), u'b'}, "a\xED\xA0\x80" "b"},
        {"lone_low_surrogate", "\xED\xBF\xBF", std::u16string{char16_t(0xDFFF)}, "\xED\xBF\xBF"},
    };
    // clang-format on
    return cases;
}

TEST(PaneTextTest, ConvertsItemTextToPaneAndBack)
{
    for (const ConversionCase& c : ConversionCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PaneTextFromItem(c.item), c.pane);
        // Lengths are in UTF-16 units, not characters: "astral" has three characters but a length
        // of 4.
        EXPECT_EQ(PaneLength(c.item), c.pane.size());
        // The pane text alone cannot tell a lone CR from CR LF, nor which bad byte stood behind a
        // U+FFFD, so every break becomes CR LF and a replaced byte becomes the three bytes of
        // U+FFFD.
        EXPECT_EQ(ItemTextFromPane(c.pane), c.canonicalItem);
        // Read back unchanged against the loaded text: the very bytes of the item.
        EXPECT_EQ(ItemTextFromPane(c.pane, c.item), c.item);
    }
}

TEST(PaneTextTest, PaneLengthsAgreeWithUtf16EncodingOfTextWithoutBreaks)
{
    // Both conversions must replace malformed input alike, with one U+FFFD for each bad byte here:
    // the cut-off E2 82 gives two.
    for (const char* text : {"caf\xC3\xA9", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81",
                             "a\xFF\xFE"
                             "b",
                             "\xE2\x82"})
        EXPECT_EQ(PaneTextFromItem(text), EncodeUtf16(text)) << text;
}

TEST(PaneTextTest, EveryBreakCharacterOfAPaneTextBecomesCrLf)
{
    EXPECT_EQ(ItemTextFromPane(u"a\rb\nc\u2029d\uFDD0e\uFDD1"), "a\r\nb\r\nc\r\nd\r\ne\r\n");
    // The widget never pairs them for us; each is a break of its own.
    EXPECT_EQ(ItemTextFromPane(u"\r\n"), "\r\n\r\n");
}

TEST(PaneTextTest, UnpairedSurrogatesInThePaneKeepTheirCodePoints)
{
    // Half of U+1F600 without its partner. It is written as the three-byte form of the lone unit
    // and not as U+FFFD, so reading it back gives the same unit.
    const std::u16string loneHigh = {u'a', char16_t(0xD83D), u'b'};
    const std::u16string loneLow = {char16_t(0xDE00)};
    EXPECT_EQ(ItemTextFromPane(loneHigh), "a\xED\xA0\xBD"
                                          "b");
    EXPECT_EQ(ItemTextFromPane(loneLow), "\xED\xB8\x80");
    EXPECT_EQ(PaneTextFromItem(ItemTextFromPane(loneHigh)), loneHigh);
}

// a CR LF b U+1F600 c e-acute: item bytes 0..11, pane units 0..7.
constexpr const char* kMapped = "a\r\nb\xF0\x9F\x98\x80"
                                "c\xC3\xA9";

TEST(PaneTextTest, MapsItemPositionsToPanePositions)
{
    struct Case {
        std::size_t item;
        std::size_t pane;
    };
    // A position inside a character or a CR LF goes back to its start, and one past the end goes
    // to the end. Bytes 5 to 7 all give 3, where U+1F600 begins, and byte 8 gives 5 because that
    // character takes two units.
    const Case cases[] = {
        {0, 0},
        {1, 1},
        {2, 1} /* between CR and LF */,
        {3, 2},
        {4, 3},
        {5, 3},
        {6, 3},
        {7, 3} /* inside U+1F600 */,
        {8, 5},
        {9, 6},
        {10, 6} /* inside e-acute */,
        {11, 7},
        {12, 7},
        {1000, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanePositionFromItem(kMapped, c.item), c.pane) << "item position " << c.item;
}

TEST(PaneTextTest, MapsPanePositionsToItemPositions)
{
    struct Case {
        std::size_t pane;
        std::size_t item;
    };
    // Going this way, a position never lands between CR and LF: pane 2, just after the break, is
    // item byte 3. Pane 4, between the halves of U+1F600, goes back to byte 4, where the character
    // starts.
    const Case cases[] = {
        {0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 4} /* between the surrogates */, {5, 8}, {6, 9}, {7, 11}, {50, 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemPositionFromPane(kMapped, c.pane), c.item) << "pane position " << c.pane;
}

TEST(PaneTextTest, PositionsMapInAnEmptyTextToZero)
{
    EXPECT_EQ(PanePositionFromItem("", 0), 0u);
    EXPECT_EQ(PanePositionFromItem("", 5), 0u);
    EXPECT_EQ(ItemPositionFromPane("", 3), 0u);
}

TEST(PaneTextTest, LoneBreaksCountOneByteAndOneUnit)
{
    // Only breaks of one byte, so the two kinds of position are equal throughout; a CR LF would
    // put them one apart from there on.
    const std::string item = "a\rb\nc";
    for (std::size_t pos = 0; pos <= item.size(); ++pos) {
        EXPECT_EQ(PanePositionFromItem(item, pos), pos);
        EXPECT_EQ(ItemPositionFromPane(item, pos), pos);
    }
}

struct EditCase {
    const char* name;
    std::string loaded;
    // The whole pane text after the edit; what changed has to be found by comparing it with the
    // loaded text.
    std::u16string edited;
    std::string expected;
};

TEST(PaneTextTest, AnEditKeepsTheUntouchedBytesOfTheLoadedText)
{
    // What the two texts share at the beginning and at the end keeps its loaded bytes; the stretch
    // between is written afresh, with CR LF for breaks. The joins need care. Deleting X from
    // "a\rX\nb" would put the kept CR and LF together as one break, so the CR is rewritten as CR
    // LF. Likewise E2, 80 and A9 would join into a paragraph separator, and an astral character
    // sharing one surrogate with the old one must be rewritten whole.
    const EditCase cases[] = {
        {"typing_after_a_lone_lf", "a\nb", u"a\nbX", "a\nbX"},
        {"typing_before_a_lone_cr", "a\rb", u"Xa\nb", "Xa\rb"},
        {"typed_break_is_cr_lf", "a\nb", u"a\nb\nc", "a\nb\r\nc"},
        {"break_typed_beside_a_lone_lf", "a\n b", u"a\n\n b", "a\n\r\n b"},
        {"deleting_between_lone_cr_and_lone_lf_keeps_two_breaks", "a\rX\nb", u"a\n\nb", "a\r\n\nb"},
        {"edits_at_both_ends_rewrite_the_breaks_between", "a\nb", u"Xa\nbY", "Xa\r\nbY"},
        {"deleting_everything", "a\r\nb", u"", ""},
        {"typing_into_an_empty_text", "", u"new", "new"},
        {"replacing_an_astral_character_with_one_of_the_same_high_half", "\xF0\x9F\x98\x80", u"\U0001F601",
         "\xF0\x9F\x98\x81"},
        {"replacing_an_astral_character_with_one_of_the_same_low_half", "\xF0\x90\x80\x80", u"\U0001F400",
         "\xF0\x9F\x90\x80"},
        {"malformed_bytes_kept_outside_the_edit",
         "\xFF"
         "ab\xFE",
         u"\uFFFDaXb\uFFFD",
         "\xFF"
         "aXb\xFE"},
        {"malformed_halves_do_not_join_into_a_break", "\xE2x\x80\xA9", u"\uFFFD\uFFFD\uFFFD",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string item = ItemTextFromPane(c.edited, c.loaded);
        EXPECT_EQ(item, c.expected);
        EXPECT_EQ(PaneTextFromItem(item), c.edited);
    }
}

// Every one-unit deletion and every insertion of a character or a break, at every position of
// awkward texts: what is written back must always show exactly as the pane showed it.
TEST(PaneTextTest, EverySmallEditReadsBackAsThePaneShowsIt)
{
    const std::string loadedTexts[] = {
        "a\rb\nc\r\nd",
        "\r\n\r\r\n\n\r",
        "x\xF0\x9F\x98\x80y\xC3\xA9",
        "\xE2\x80\xA9\xFF\xE2\x82\n\r",
    };
    // The CR is a break the pane text itself would show as LF, and U+1F600 puts in two units at
    // once.
    const std::u16string inserts[] = {u"\n", u"z", u"\U0001F600", u"\r"};
    for (const std::string& loaded : loadedTexts) {
        const std::u16string pane = PaneTextFromItem(loaded);
        std::vector<std::u16string> edits;
        // Deletes by unit and not by character, so the third text also yields edits that leave
        // half of U+1F600 alone.
        for (std::size_t i = 0; i < pane.size(); ++i)
            edits.push_back(pane.substr(0, i) + pane.substr(i + 1));
        // Runs up to and including the end, so that text added after the last character is tried
        // too.
        for (std::size_t i = 0; i <= pane.size(); ++i)
            for (const std::u16string& insert : inserts)
                edits.push_back(pane.substr(0, i) + insert + pane.substr(i));
        for (const std::u16string& edited : edits) {
            const std::string item = ItemTextFromPane(edited, loaded);
            // Compared with the edit converted without a loaded text, not with the edit itself: an
            // inserted CR reads back as LF, so the two would differ even when all is right.
            ASSERT_EQ(PaneTextFromItem(item), PaneTextFromItem(ItemTextFromPane(edited)))
                << "loaded " << testing::PrintToString(loaded) << " edited "
                << testing::PrintToString(ItemTextFromPane(edited));
        }
    }
}

TEST(PaneTextTest, PositionsSurviveARoundTripOnEveryBoundary)
{
    // Mixes all three kinds of break with characters of two and four bytes and a bad byte, for a
    // pane length of 11.
    const std::string item = "a\r\nb\rc\nd\xF0\x9F\x98\x80\xC3\xA9\xFF";
    const std::size_t paneLength = PaneLength(item);
    for (std::size_t pane = 0; pane <= paneLength; ++pane) {
        // That position goes to the first byte of the character, which maps back to 7 and not 8.
        if (pane == 8) // the second half of U+1F600 is no boundary
            continue;
        EXPECT_EQ(PanePositionFromItem(item, ItemPositionFromPane(item, pane)), pane) << pane;
    }
}

} // namespace
} // namespace orlith
