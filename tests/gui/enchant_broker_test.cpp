// SPDX-License-Identifier: GPL-3.0-or-later
// Enchant with the real Hunspell dictionaries of the system.
#include "gui/spelling/enchant_broker.h"

#include "spelling_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace orlith {
namespace {

// Exercises the spelling broker against the dictionaries installed on the system: it lists the
// language tags, opens one dictionary per language and compares their answers, then keeps a custom
// word in a file. The first two tests ask for the dictionaries before anything else; the word list
// test needs only a folder it can write to. Persistence is shown by handing one path to two
// brokers in turn, so nothing in memory can carry the word across.
TEST(EnchantBrokerTest, TheInstalledDictionariesAreListedSortedAndOnce)
{
    ORLITH_NEED_DICTIONARIES();
    const std::vector<std::string> tags = EnchantBroker().InstalledLanguages();
    EXPECT_TRUE(std::is_sorted(tags.begin(), tags.end()));
    // adjacent_find sees only neighbouring duplicates, so this proves uniqueness only together
    // with the sorted check above.
    EXPECT_EQ(std::adjacent_find(tags.begin(), tags.end()), tags.end());
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "en_US"), 1);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "de_DE"), 1);
}

TEST(EnchantBrokerTest, EachLanguageChecksAndSuggestsItsOwnWords)
{
    ORLITH_NEED_DICTIONARIES();
    EnchantBroker broker;
    const auto english = broker.OpenLanguage("en_US");
    const auto german = broker.OpenLanguage("de_DE");
    ASSERT_TRUE(english && german);
    const struct {
        ISpellingDictionary* dictionary;
        const char* word;
        bool correct;
    } cases[] = {
        {english.get(), "house", true},      {english.get(), "hosue", false},   {english.get(), "Stra\u00dfe", false},
        {german.get(), "Stra\u00dfe", true}, {german.get(), "Strase", false},   {german.get(), "house", false},
        {english.get(), "don't", true},      {german.get(), "\u00fcber", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.dictionary->Check(c.word), c.correct) << c.word;
    const std::vector<std::string> offers = english->Suggest("hosue");
    EXPECT_NE(std::find(offers.begin(), offers.end(), "house"), offers.end());
    const std::vector<std::string> angebote = german->Suggest("Strase");
    EXPECT_NE(std::find(angebote.begin(), angebote.end(), "Stra\u00dfe"), angebote.end());
    EXPECT_EQ(broker.OpenLanguage("xx_NOPE"), nullptr);
}

TEST(EnchantBrokerTest, AWordListKeepsItsWordsInItsFileForTheNextSession)
{
    SpellingFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string path = (folder.Path() / "words.dic").string();
    {
        // The inner scope releases the list and then its broker before the file is read, so the
        // later checks depend on the file alone.
        EnchantBroker broker;
        const auto words = broker.OpenWordList(path);
        ASSERT_NE(words, nullptr);
        EXPECT_FALSE(words->Check("Orlithian"));
        words->Add("Orlithian");
        EXPECT_TRUE(words->Check("Orlithian"));
    }
    std::stringstream kept;
    kept << std::ifstream(path).rdbuf();
    EXPECT_NE(kept.str().find("Orlithian\n"), std::string::npos);
    EnchantBroker later;
    const auto words = later.OpenWordList(path);
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(words->Check("Orlithian"));
    // The plural was not added, so a list that matched by prefix would fail here.
    EXPECT_FALSE(words->Check("Orlithians"));
}

} // namespace
} // namespace orlith
