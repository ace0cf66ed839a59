// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/term_matcher.h"

#include "core/outline/outline_list_box_item.h"
#include "core/search/run_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace orlith {
namespace {

// Pieces that make the awkward cases likely: case pairs, the Kelvin sign and "k", the sharp s,
// iota, digits, punctuation and spaces, a lone surrogate; then those a term rarely holds
// (the one-pass matcher refuses them or the text): malformed bytes, a real U+FFFD and U+0345
// (no letter, folded a letter).
const char* const kPieces[] = {
    "a",       "A",        "b",        "k",  "K",    "\xE2\x84\xAA", "\xC3\x9F", " ",    "-",    "1",
    "_",       "\xCE\xB9", "\xCE\x99", "ab", "\r\n", "\xED\xA0\x80", "\xE2\x82", "\xC3", "\x80", "\xEF\xBF\xBD",
    "\xCD\x85"};
constexpr std::size_t kCleanPieces = 16;

enum class Pieces { Any, MostlyClean };

std::string RandomText(std::mt19937& random, std::size_t pieces, Pieces from = Pieces::Any)
{
    std::string text;
    for (std::size_t i = 0; i < pieces; ++i) {
        const bool any = from == Pieces::Any || random() % 40 == 0;
        text += kPieces[random() % (any ? std::size(kPieces) : kCleanPieces)];
    }
    return text;
}

bool FoundByFindWord(std::string_view text, const SearchTerm& term, bool wholeWord, bool matchCase)
{
    return FindWord(text, term, -1, SearchDirection::Forward, wholeWord, matchCase).Found();
}

TEST(TermMatcherTest, FindsExactlyTheTermsFindWordFinds)
{
    std::mt19937 random(7);
    std::size_t compared = 0;
    for (int round = 0; round < 3000; ++round) {
        const bool wholeWord = random() % 2 == 0;
        const bool matchCase = random() % 2 == 0;
        std::vector<SearchTerm> terms;
        const std::size_t count = 1 + random() % 12;
        for (std::size_t i = 0; i < count; ++i)
            terms.emplace_back(RandomText(random, 1 + random() % 3, Pieces::MostlyClean));
        const TermMatcher matcher(terms, wholeWord, matchCase);
        if (!matcher.Usable())
            continue;
        FoundTerms found(terms.size());
        for (int t = 0; t < 4; ++t) {
            const std::string text = RandomText(random, random() % 24);
            if (matcher.NeedsTermByTerm(text))
                continue;
            matcher.MarkFound(text, found, terms.size());
            for (std::size_t i = 0; i < terms.size(); ++i) {
                SCOPED_TRACE(::testing::Message()
                             << "round " << round << " term " << i << " whole " << wholeWord << " case " << matchCase);
                EXPECT_EQ(found.Has(i), FoundByFindWord(text, terms[i], wholeWord, matchCase))
                    << "text '" << text << "' term '" << terms[i].Text() << "'";
                ++compared;
            }
        }
    }
    // Most random queries can be matched in one pass; the comparison must not be vacuous.
    EXPECT_GT(compared, 20000u);
}

TEST(TermMatcherTest, RefusesOnlyTheTermsItCannotMatchAsFindWordDoes)
{
    const struct {
        const char* term;
        bool wholeWord;
        bool matchCase;
        bool usable;
    } cases[] = {
        {"plan", true, false, true},      {"\xEF\xBF\xBD", false, false, false}, {"\xEF\xBF\xBD", false, true, true},
        {"a\x80", false, true, false},    {"a\x80", false, false, false},        {"\xCD\x85", true, false, false},
        {"\xCD\x85", false, false, true}, {"\xCD\x85", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        const std::vector<SearchTerm> terms{SearchTerm("x"), SearchTerm(c.term)};
        EXPECT_EQ(TermMatcher(terms, c.wholeWord, c.matchCase).Usable(), c.usable);
    }
}

TEST(TermMatcherTest, NestedTermsAreAllFoundAtOnePlace)
{
    // Each term ends the next longer one: every one of them ends at the last "x".
    std::vector<SearchTerm> terms;
    std::string phrase = "x";
    for (int i = 0; i < 50; ++i) {
        terms.emplace_back(phrase);
        phrase = "a " + phrase;
    }
    const TermMatcher matcher(terms, true, false);
    ASSERT_TRUE(matcher.Usable());
    FoundTerms found(terms.size());
    matcher.MarkFound("b a a a x a x", found, terms.size());
    EXPECT_EQ(found.Count(), 4u);
    for (std::size_t i = 0; i < terms.size(); ++i)
        EXPECT_EQ(found.Has(i), i < 4) << terms[i].Text();
    // "ba a a x": the longest term starts inside the word "ba" and so is not a whole word.
    matcher.MarkFound("ba a a x", found, terms.size());
    EXPECT_EQ(found.Count(), 3u);
    matcher.MarkFound("b a a a x", found, 2);
    EXPECT_EQ(found.Count(), 2u);
}

TEST(TermMatcherTest, ItemMatchesGivesTheSameAnswerInOnePassAsTermByTerm)
{
    std::mt19937 random(11);
    int matched = 0;
    int onePass = 0;
    for (int round = 0; round < 4000; ++round) {
        SearchQuery query;
        const std::size_t count = PreparedQuery::kOnePassFromTerms + random() % 4;
        for (std::size_t i = 0; i < count; ++i)
            query.m_words.push_back(RandomText(random, 1 + random() % 2, Pieces::MostlyClean));
        query.m_bAnyWord = random() % 2 == 0;
        query.m_bTitlesAndText = random() % 3 != 0;
        query.m_bWholeWord = random() % 2 == 0;
        query.m_bMatchCase = random() % 2 == 0;
        const PreparedQuery prepared(query);
        onePass += prepared.m_pMatcher ? 1 : 0;
        COutlineListBoxItem item(RandomText(random, random() % 8), 0);
        item.SetText(RandomText(random, random() % 30));
        // The rule as stated: any word, one term on either side; all words, every term on one side.
        auto holds = [&](std::string_view side, const SearchTerm& term) {
            return FoundByFindWord(side, term, query.m_bWholeWord, query.m_bMatchCase);
        };
        auto sideMatches = [&](std::string_view side) {
            std::size_t found = 0;
            for (const SearchTerm& term : prepared.m_terms)
                found += holds(side, term) ? 1 : 0;
            return query.m_bAnyWord ? found > 0 : found == prepared.m_terms.size();
        };
        const bool expected = sideMatches(item.Title()) || (query.m_bTitlesAndText && sideMatches(item.Text()));
        SCOPED_TRACE(::testing::Message() << "round " << round);
        EXPECT_EQ(ItemMatches(item, prepared), expected);
        matched += expected ? 1 : 0;
    }
    EXPECT_GT(matched, 400);
    EXPECT_GT(onePass, 2000);
}

} // namespace
} // namespace orlith
