// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spelling/spelling_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orlith {
namespace {

// Cuts the text at the positions FindSpellingWords reports, so that the tables below can list
// words instead of offsets. The results are copies and stay valid after the text is gone; a start
// beyond the end of the text would make substr throw.
std::vector<std::u16string> Words(std::u16string_view text, StretchEdges edges = StretchEdges::Whole)
{
    std::vector<std::u16string> words;
    for (const SpellingWord& word : FindSpellingWords(text, edges))
        words.emplace_back(text.substr(word.nStart, word.nLength));
    return words;
}

// An apostrophe, straight or curly, stays inside its word, while a hyphen splits. A run with a
// digit in it, such as "B2B" or "1st", is left out whole, and so are web and mail addresses, whose
// misspelt parts must not be reported.
TEST(SpellingWordsTest, LetterWordsAreFoundByUnicodeWordBoundaries)
{
    const struct {
        std::u16string text;
        std::vector<std::u16string> expected;
    } cases[] = {
        {u"", {}},
        {u"  \u2029 ", {}},
        {u"Hello, world!", {u"Hello", u"world"}},
        {u"don't can\u2019t", {u"don't", u"can\u2019t"}},
        {u"Stra\u00dfe \u00fcber Gr\u00fc\u00dfe", {u"Stra\u00dfe", u"\u00fcber", u"Gr\u00fc\u00dfe"}},
        {u"line one\u2029line two", {u"line", u"one", u"line", u"two"}},
        {u"42 times 3.5 and B2B or 1st", {u"times", u"and", u"or"}},
        {u"see https://example.org/teh/page and www.exmaple.com now", {u"see", u"and", u"now"}},
        {u"mail anna@exmaple.org today", {u"mail", u"today"}},
        {u"\U0001D400bc word", {u"\U0001D400bc", u"word"}},
        {u"state-of-the-art", {u"state", u"of", u"the", u"art"}},
    };
    for (const auto& c : cases) {
        // Narrowing each unit to a char garbles non-ASCII letters, but this string only labels a
        // failure.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(Words(c.text), c.expected);
    }
}

TEST(SpellingWordsTest, PositionsAreUtf16UnitsFromTheStart)
{
    // The emoji is a surrogate pair and fills units 0 and 1, so "ab" starts at 3 after the space,
    // and the second word at 6.
    const std::vector<SpellingWord> words = FindSpellingWords(u"\U0001F600 ab c\u00e9");
    const std::vector<SpellingWord> expected = {{3, 2}, {6, 2}};
    EXPECT_EQ(words, expected);
}

TEST(SpellingWordsTest, WordsTouchingACutEdgeAreLeftOut)
{
    // Such a stretch could come from "hello big world": a piece of a word at a cut edge would be
    // reported as misspelt.
    const std::u16string text = u"ello big worl";
    const struct {
        StretchEdges edges;
        std::vector<std::u16string> expected;
    } cases[] = {
        {StretchEdges::Whole, {u"ello", u"big", u"worl"}},
        {StretchEdges::CutAtStart, {u"big", u"worl"}},
        {StretchEdges::CutAtEnd, {u"ello", u"big"}},
        {StretchEdges::CutAtBoth, {u"big"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edges));
        EXPECT_EQ(Words(text, c.edges), c.expected);
    }
    // "cd" ends at 5, one unit before the end at 6, so the space shows it is complete; "ab" starts
    // at 0 and is dropped.
    EXPECT_EQ(Words(u"ab cd ", StretchEdges::CutAtBoth), (std::vector<std::u16string>{u"cd"}));
}

TEST(SpellingWordsTest, TheStretchIsTheVisiblePartAndAMarginEitherSideWithinTheText)
{
    // The table needs a margin below 200: at 200 the last row's 300 + m would reach the end of the
    // text and the stretch would no longer be cut there.
    const std::size_t m = kSpellingMargin;
    const struct {
        std::size_t length, visibleFrom, visibleTo;
        std::size_t from, to;
        StretchEdges edges;
    } cases[] = {
        {100, 0, 100, 0, 100, StretchEdges::Whole},
        {10'000'000, 0, 3000, 0, 3000 + m, StretchEdges::CutAtEnd},
        {10'000'000, 5'000'000, 5'003'000, 5'000'000 - m, 5'003'000 + m, StretchEdges::CutAtBoth},
        {10'000'000, 9'999'000, 10'000'000, 9'999'000 - m, 10'000'000, StretchEdges::CutAtStart},
        {500, m, 500 - m, 0, 500, StretchEdges::Whole},
        {500, 400, 900, 400 - m, 500, StretchEdges::CutAtStart},
        {500, 600, 300, 300 - m, 300 + m, StretchEdges::CutAtBoth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.visibleFrom) + "-" +
                     std::to_string(c.visibleTo));
        // Bounds are brought into the text before the margin is added: a visible end of 900 in 500
        // units counts as 500, and a start of 600 behind an end of 300 counts as 300.
        const SpellingStretch stretch = StretchToCheck(c.length, c.visibleFrom, c.visibleTo);
        EXPECT_EQ(stretch.nFrom, c.from);
        EXPECT_EQ(stretch.nTo, c.to);
        EXPECT_EQ(stretch.edges, c.edges);
    }
}

} // namespace
} // namespace orlith
