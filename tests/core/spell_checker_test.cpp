// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spelling/spell_checker.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace orlith {
namespace {

// A dictionary of a few words, counting what it is asked.
class WordListDictionary : public ISpellingDictionary {
public:
    // Words are matched exactly, upper and lower case included. The offers give the suggestions
    // for a misspelt word and may be left out.
    WordListDictionary(std::set<std::string> words, std::map<std::string, std::vector<std::string>> offers = {})
        : m_words(std::move(words)), m_offers(std::move(offers))
    {
    }
    bool Check(std::string_view word) override
    {
        // Counts hits and misses alike, so a test can tell a verdict the checker remembered from
        // one it asked for again.
        ++m_nChecks;
        return m_words.count(std::string(word)) != 0;
    }
    std::vector<std::string> Suggest(std::string_view word) override
    {
        const auto it = m_offers.find(std::string(word));
        return it == m_offers.end() ? std::vector<std::string>{} : it->second;
    }
    void Add(std::string_view word) override { m_words.emplace(word); }

    std::set<std::string> m_words;
    std::map<std::string, std::vector<std::string>> m_offers;
    int m_nChecks = 0;
};

TEST(SpellCheckerTest, AWordIsRightWhenAnyChosenLanguageHasIt)
{
    WordListDictionary english({"house", "the"});
    WordListDictionary german({"Haus", "der"});
    SpellChecker checker;
    // The checker is given plain addresses, so the dictionaries are declared before it and outlive
    // it.
    checker.SetDictionaries({&english, &german}, nullptr);
    const struct {
        const char* word;
        bool correct;
    } cases[] = {{"house", true}, {"Haus", true}, {"der", true}, {"hose", false}, {"Hauss", false}, {"", true}};
    for (const auto& c : cases)
        EXPECT_EQ(checker.IsCorrect(c.word), c.correct) << c.word;

    // A new choice replaces the old one. "Haus" was found right a moment ago, and that verdict
    // must not survive the loss of the German list.
    checker.SetDictionaries({&english}, nullptr);
    EXPECT_FALSE(checker.IsCorrect("Haus"));
}

TEST(SpellCheckerTest, WithoutALanguageNothingIsJudged)
{
    SpellChecker checker;
    EXPECT_FALSE(checker.HasLanguages());
    EXPECT_TRUE(checker.IsCorrect("qwzrtx"));
}

TEST(SpellCheckerTest, EachWordIsAskedOnceUntilAVerdictMayChange)
{
    WordListDictionary english({"house"});
    SpellChecker checker;
    checker.SetDictionaries({&english}, nullptr);
    for (int n = 0; n < 100; ++n) {
        EXPECT_TRUE(checker.IsCorrect("house"));
        EXPECT_FALSE(checker.IsCorrect("hoose"));
    }
    // Two hundred questions reach the dictionary twice, once for each word: a wrong verdict is
    // remembered just as a right one is.
    EXPECT_EQ(english.m_nChecks, 2);
    const std::uint64_t before = checker.Generation();
    checker.Ignore("hoose");
    EXPECT_GT(checker.Generation(), before);
    EXPECT_TRUE(checker.IsCorrect("hoose"));
    EXPECT_TRUE(checker.IsCorrect("house"));
    // Of the two words asked again after Ignore, one reaches the dictionary, which brings the
    // count from 2 to 3.
    EXPECT_EQ(english.m_nChecks, 3);
}

TEST(SpellCheckerTest, AddedWordsGoToThePersonalDictionaryAndIgnoredOnesNowhere)
{
    WordListDictionary english({"house"});
    WordListDictionary personal({});
    SpellChecker checker;
    checker.SetDictionaries({&english}, &personal);
    // Both words are judged wrong first, so the calls below have remembered verdicts to overturn.
    EXPECT_FALSE(checker.IsCorrect("Orlith"));
    EXPECT_FALSE(checker.IsCorrect("frobz"));
    checker.AddToDictionary("Orlith");
    checker.Ignore("frobz");
    EXPECT_TRUE(checker.IsCorrect("Orlith"));
    EXPECT_TRUE(checker.IsCorrect("frobz"));
    EXPECT_EQ(personal.m_words, (std::set<std::string>{"Orlith"}));
    EXPECT_EQ(english.m_words, (std::set<std::string>{"house"}));

    // A new choice of languages keeps the personal words and the session's ignored words.
    WordListDictionary german({"Haus"});
    // The added word comes back through the personal dictionary, which is passed in again, while
    // the ignored one is in neither dictionary and is kept by the checker itself.
    checker.SetDictionaries({&german}, &personal);
    EXPECT_TRUE(checker.IsCorrect("Orlith"));
    EXPECT_TRUE(checker.IsCorrect("frobz"));
    EXPECT_FALSE(checker.IsCorrect("house"));
}

TEST(SpellCheckerTest, SuggestionsTakeEachLanguageInTurnWithoutRepeats)
{
    WordListDictionary english({}, {{"Hause", {"House", "Hause's", "Hawse", "Haus"}}});
    WordListDictionary german({}, {{"Hause", {"Haus", "Hase", "House"}}});
    SpellChecker checker;
    checker.SetDictionaries({&english, &german}, nullptr);
    // The lists are taken in turn: House, Haus, Hause's, Hase, Hawse. The German "House" and the
    // English "Haus" that remain are repeats and are skipped.
    EXPECT_EQ(checker.Suggestions("Hause"), (std::vector<std::string>{"House", "Haus", "Hause's", "Hase", "Hawse"}));
    // The limit cuts the same merged order after three entries, so both languages are still
    // represented.
    EXPECT_EQ(checker.Suggestions("Hause", 3), (std::vector<std::string>{"House", "Haus", "Hause's"}));
    EXPECT_TRUE(checker.Suggestions("zzz").empty());
}

} // namespace
} // namespace orlith
