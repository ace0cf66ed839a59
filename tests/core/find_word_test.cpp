// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/find_word.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace orlith {
namespace {

struct FindCase {
    const char* text;
    const char* term;
    std::int64_t start;
    SearchDirection direction;
    bool wholeWord;
    bool matchCase;
    std::int64_t expected;
};

std::ostream& operator<<(std::ostream& out, const FindCase& c)
{
    return out << "[" << c.text << "] term [" << c.term << "] start " << c.start
               << (c.direction == SearchDirection::Forward ? " fwd" : " back") << (c.wholeWord ? " whole" : "")
               << (c.matchCase ? " case" : "");
}

class FindWordTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindWordTest, FindsThePosition)
{
    const FindCase& c = GetParam();
    EXPECT_EQ(FindWord(c.text, c.term, c.start, c.direction, c.wholeWord, c.matchCase), c.expected);
}

constexpr SearchDirection F = SearchDirection::Forward;
constexpr SearchDirection B = SearchDirection::Backward;

INSTANTIATE_TEST_SUITE_P(
    Table, FindWordTest,
    ::testing::Values(
        // Nothing to search, or a term longer than the text.
        FindCase{"", "a", -1, F, false, false, -1}, FindCase{"abc", "", -1, F, false, false, -1},
        FindCase{"ab", "abc", -1, F, false, true, -1}, FindCase{"ab", "abc", -1, F, false, false, -1},
        // Forward starts after `start`; a match at start is not found again.
        FindCase{"cat cat", "cat", -1, F, false, true, 0}, FindCase{"cat cat", "cat", 0, F, false, true, 4},
        FindCase{"cat cat", "cat", 4, F, false, true, -1}, FindCase{"abc", "c", 2, F, false, true, -1},
        FindCase{"abc", "a", -2, F, false, true, -1},
        // Backward: only matches ending at or before start; a start below the term's length finds nothing.
        FindCase{"cat cat", "cat", 7, B, false, true, 4}, FindCase{"cat cat", "cat", 6, B, false, true, 0},
        FindCase{"cat cat", "cat", 2, B, false, true, -1}, FindCase{"cat cat", "cat", -1, B, false, true, -1},
        FindCase{"cat cat", "CAT", 7, B, false, false, 4}, FindCase{"cat cat", "CAT", 6, B, false, false, 0},
        FindCase{"cat cat", "cat", 2, B, false, false, -1},
        // Whole words: digits, '_' and punctuation are boundaries, letters are not.
        FindCase{"cat's", "cat", -1, F, true, true, 0}, FindCase{"cat_1", "cat", -1, F, true, true, 0},
        FindCase{"cat9", "cat", -1, F, true, true, 0}, FindCase{"cats", "cat", -1, F, true, true, -1},
        FindCase{"concat", "cat", -1, F, true, true, -1}, FindCase{"concat cat", "cat", -1, F, true, true, 7},
        FindCase{"cats cat", "cat", 8, B, true, true, 5}, FindCase{"cat cats", "cat", 8, B, true, false, 0},
        // The dialog's own example phrase.
        FindCase{"Windows 95.", "Windows 95", -1, F, true, false, 0},
        FindCase{"(Windows 95)", "Windows 95", -1, F, true, false, 1},
        FindCase{"Windows 95b", "Windows 95", -1, F, true, false, -1},
        FindCase{"Windows  95", "Windows 95", -1, F, true, false, -1},
        FindCase{"Windows\n95", "Windows 95", -1, F, false, false, -1},
        // Case: ASCII folds, and so do accented letters, Greek and the Kelvin sign.
        FindCase{"Hello", "hello", -1, F, false, true, -1}, FindCase{"Hello", "hELLO", -1, F, false, false, 0},
        FindCase{"x \xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", -1, F, false, false, 2}, // ÉTÉ / été
        FindCase{"x \xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", -1, F, false, true, -1},
        FindCase{"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x9F\xCE\xA3", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xBF\xCF\x82", -1, F, false,
                 false, 0},                                      // ΣΟΦΟΣ / σοφος with a final sigma
        FindCase{"5 \xE2\x84\xAA", "k", -1, F, false, false, 2}, // the Kelvin sign folds to k
        FindCase{"Stra\xC3\x9F"
                 "e",
                 "STRASSE", -1, F, false, false, -1}, // one-to-one folding only
        // Letters beyond ASCII are no boundaries; CJK ideographs are letters, their punctuation is not.
        FindCase{"\xC3\xA9t\xC3\xA9"
                 "cat",
                 "cat", -1, F, true, false, -1},
        FindCase{"\xE6\x97\xA5"
                 "cat",
                 "cat", -1, F, true, false, -1},
        FindCase{"\xE3\x80\x82"
                 "cat\xE3\x80\x82",
                 "cat", -1, F, true, false, 3},
        FindCase{"\xE2\x80\x94"
                 "cat",
                 "cat", 0, F, true, true, 3}));

TEST_F(FindWordTest, ReportsTheMatchedLengthInTheText)
{
    // The Kelvin sign takes three bytes for the one byte of "k".
    const SearchTerm term("k");
    const WordMatch match = FindWord("5 \xE2\x84\xAA!", term, -1, F, true, false);
    EXPECT_EQ(match.pos, 2);
    EXPECT_EQ(match.length, 3u);
}

TEST_F(FindWordTest, ForwardStepsVisitEveryOccurrenceOnce)
{
    const std::string text = "Ab ab AB aB";
    const SearchTerm term("ab");
    std::string seen;
    for (WordMatch m = FindWord(text, term, -1, F, false, false); m.Found();
         m = FindWord(text, term, m.pos, F, false, false))
        seen += std::to_string(m.pos) + " ";
    EXPECT_EQ(seen, "0 3 6 9 ");
    seen.clear();
    for (WordMatch m = FindWord(text, term, 11, B, false, false); m.Found();
         m = FindWord(text, term, m.pos, B, false, false))
        seen += std::to_string(m.pos) + " ";
    EXPECT_EQ(seen, "9 6 3 0 ");
}

TEST_F(FindWordTest, FindsAMatchInALongTextAtEveryOffset)
{
    // Long texts are scanned sixteen bytes at a time, each position tested on the bytes of the
    // term's first letters; a letter whose other case takes more bytes ("Å¿" is a long s,
    // "âª" the Kelvin sign) must be found as the short scan finds it.
    const struct {
        const char* term;
        const char* spelling;
    } cases[] = {
        {"mandate", "MaNdAtE"},
        {"ask", "a\xC5\xBFk"},
        {"ask", "AS\xE2\x84\xAA"},
        {"kit", "\xE2\x84\xAAIt"},
        {"\xC5\xBFky", "SKY"},
        {"ma", "mA"},
        {"m", "M"},
    };
    for (const auto& c : cases) {
        const SearchTerm term(c.term);
        const std::string spelling = c.spelling;
        for (std::size_t offset = 0; offset < 40; ++offset) {
            // Near misses before the match: the term's first letter, or its first two bytes.
            const std::string nearMiss = spelling.substr(0,
                                                         std::min<std::size_t>(offset % 2 + 1, spelling.size() - 1)) +
                                         "-";
            std::string text;
            while (text.size() + nearMiss.size() <= offset)
                text += nearMiss;
            text.resize(offset, '-');
            text += spelling + std::string(40 - offset, '.');
            SCOPED_TRACE(std::string(c.term) + " at " + std::to_string(offset));
            const WordMatch match = FindWord(text, term, -1, F, false, false);
            EXPECT_EQ(match.pos, static_cast<std::int64_t>(offset));
            EXPECT_EQ(match.length, spelling.size());
            EXPECT_FALSE(FindWord(text.substr(0, offset + spelling.size() - 1), term, -1, F, false, false).Found());
        }
    }
}

} // namespace
} // namespace orlith
