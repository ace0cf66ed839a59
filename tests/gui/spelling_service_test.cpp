// SPDX-License-Identifier: GPL-3.0-or-later
// The program's spelling over the real dictionaries and the settings.
#include "gui/spelling/spelling_service.h"

#include "core/settings/memory_settings_store.h"
#include "core/settings/setting_names.h"
#include "gui/common/qsettings_store.h"
#include "spelling_test_support.h"
#include "support/special_files.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace orlith {
namespace {

using namespace setting_names;

// A service over the real dictionaries with a word list of the test's own.
class SpellingServiceTest : public testing::Test {
protected:
    /// A service with spelling on in `tags`, its dictionaries opened.
    std::unique_ptr<SpellingService> TurnedOn(const std::vector<std::string>& tags)
    {
        // The settings are written first because Refresh goes by the store: it opens the
        // dictionaries chosen there and answers true while spelling is on.
        TurnSpellingOn(m_store, tags);
        auto service = std::make_unique<SpellingService>(m_store, m_folder.WordListPath());
        EXPECT_TRUE(service->Refresh());
        return service;
    }

    SpellingFolder m_folder;
    MemorySettingsStore m_store;
};

TEST_F(SpellingServiceTest, ItIsOffUntilTurnedOnAndJudgesNothingMeanwhile)
{
    ORLITH_NEED_DICTIONARIES();
    MemorySettingsStore& store = m_store;
    SpellingFolder& folder = m_folder;
    SpellingService service(store, folder.WordListPath());
    EXPECT_FALSE(service.IsOn());
    EXPECT_FALSE(service.Refresh());
    // Nothing opened, nothing made on disk.
    EXPECT_FALSE(std::filesystem::exists(folder.WordListPath()));
    // The spy counts from here on, so the single Changed comes from SetOn.
    QSignalSpy changed(&service, &SpellingService::Changed);
    service.SetOn(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(store.GetProfileInt(kSpellingSection, kCheckSpelling, -1), 1);
    EXPECT_TRUE(service.Refresh());
}

TEST_F(SpellingServiceTest, AWordIsRightWhenAnyChosenLanguageHasIt)
{
    ORLITH_NEED_DICTIONARIES();
    const std::unique_ptr<SpellingService> owned = TurnedOn({"en_US", "de_DE"});
    SpellingService& service = *owned;
    // "house" is right by the English dictionary and "Haus" by the German one; "hosue" and "Hauss"
    // are right by neither. The escapes bring in letters beyond ASCII and the curly apostrophe,
    // which must not make "can't" wrong.
    const struct {
        const char* word;
        bool correct;
    } both[] = {{"house", true},  {"Haus", true},       {"Stra\u00dfe", true},    {"hosue", false},
                {"Hauss", false}, {"can\u2019t", true}, {"Gr\u00fc\u00dfe", true}};
    for (const auto& c : both)
        EXPECT_EQ(service.IsCorrect(QString::fromUtf8(c.word)), c.correct) << c.word;

    // Another instance chooses English alone: the next check goes by it.
    Settings(m_store).SetSpellingLanguages({"en_US"});
    // The change was made through the settings, not through the service, so Refresh has to notice
    // it: "Haus" was right before and is wrong now.
    ASSERT_TRUE(service.Refresh());
    EXPECT_FALSE(service.IsCorrect(QStringLiteral("Haus")));
    EXPECT_TRUE(service.IsCorrect(QStringLiteral("house")));
}

TEST_F(SpellingServiceTest, SuggestionsComeFromEachChosenLanguage)
{
    ORLITH_NEED_DICTIONARIES();
    const std::unique_ptr<SpellingService> owned = TurnedOn({"en_US", "de_DE"});
    SpellingService& service = *owned;
    // "Hous" is one letter away from a word of each language, so both dictionaries have something
    // to offer.
    const QStringList offers = service.Suggestions(QStringLiteral("Hous"));
    EXPECT_TRUE(offers.contains(QStringLiteral("House")) || offers.contains(QStringLiteral("house")))
        << offers.join(',').toStdString();
    EXPECT_TRUE(offers.contains(QStringLiteral("Haus"))) << offers.join(',').toStdString();
    // The limit holds for the joint list, not for each language.
    EXPECT_LE(offers.size(), static_cast<qsizetype>(SpellChecker::kMaxSuggestions));
}

TEST_F(SpellingServiceTest, AddedWordsLastAcrossSessionsAndIgnoredOnesOnlyThisOne)
{
    ORLITH_NEED_DICTIONARIES();
    {
        // The block is one session: the service ends with it, and the one made afterwards shares
        // nothing with it but the store and the word list file.
        const std::unique_ptr<SpellingService> owned = TurnedOn({"en_US"});
        SpellingService& service = *owned;
        service.AddToDictionary(QStringLiteral("Orlithian"));
        service.Ignore(QStringLiteral("zorbly"));
        EXPECT_TRUE(service.IsCorrect(QStringLiteral("Orlithian")));
        EXPECT_TRUE(service.IsCorrect(QStringLiteral("zorbly")));
        // Choosing other languages keeps both.
        service.SetChosenLanguages({"de_DE"});
        // Refresh changes over to the German dictionary, and neither the added nor the ignored
        // word may be lost with the English one.
        ASSERT_TRUE(service.Refresh());
        EXPECT_TRUE(service.IsCorrect(QStringLiteral("Orlithian")));
        EXPECT_TRUE(service.IsCorrect(QStringLiteral("zorbly")));
    }
    const std::unique_ptr<SpellingService> next = TurnedOn({"en_US"});
    EXPECT_TRUE(next->IsCorrect(QStringLiteral("Orlithian")));
    EXPECT_FALSE(next->IsCorrect(QStringLiteral("zorbly")));
}

TEST_F(SpellingServiceTest, AChoiceOfLanguagesNoLongerInstalledFallsBackAndTheSettingStaysAsStored)
{
    ORLITH_NEED_DICTIONARIES();
    const std::unique_ptr<SpellingService> owned = TurnedOn({"xx_GONE", "de_DE"});
    SpellingService& service = *owned;
    // The missing tag is dropped only from the answer; the store still holds both tags, as the
    // next check shows.
    EXPECT_EQ(service.ChosenLanguages(), std::vector<std::string>{"de_DE"});
    EXPECT_EQ(m_store.GetProfileString(kSpellingSection, kSpellingLanguages, ""), "xx_GONE de_DE");
    Settings(m_store).SetSpellingLanguages({"xx_GONE"});
    // With nothing chosen left, one language steps in; the test checks only the number, because
    // which one may depend on the dictionaries installed.
    EXPECT_EQ(service.ChosenLanguages().size(), 1u);
}

TEST_F(SpellingServiceTest, TheLanguagesReadBackFromTheSettingsFileAndAsAPersonWritesThem)
{
    ORLITH_NEED_DICTIONARIES();
    const std::string path = (m_folder.Path() / "Orlith.conf").string();
    {
        // The store lives in a block of its own, so it is gone, and its writing done, before the
        // file is read as text.
        QSettingsStore store(QString::fromStdString(path));
        SpellingService service(store, m_folder.WordListPath());
        service.SetChosenLanguages({"de_DE", "en_US"});
        EXPECT_EQ(service.ChosenLanguages(), (std::vector<std::string>{"de_DE", "en_US"}));
    }
    std::stringstream written;
    written << std::ifstream(path).rdbuf();
    EXPECT_NE(written.str().find("[Spelling]\nLanguages=de_DE en_US\n"), std::string::npos) << written.str();

    // Typed into the file by hand, with spaces, or with commas in quotes (without them the file
    // format makes a list of the value, which is no string).
    for (const char* line : {"Languages=en_US de_DE", "Languages=\"en_US, de_DE\"", "Languages=\"en_US,de_DE\""}) {
        SCOPED_TRACE(line);
        // The stream is a temporary, flushed and closed at the end of the statement, so the store
        // opened next reads the whole file.
        std::ofstream(path, std::ios::trunc) << "[Spelling]\nCheckSpelling=1\n" << line << "\n";
        QSettingsStore store(QString::fromStdString(path));
        SpellingService service(store, m_folder.WordListPath());
        EXPECT_EQ(service.ChosenLanguages(), (std::vector<std::string>{"en_US", "de_DE"}));
        ASSERT_TRUE(service.Refresh());
        EXPECT_TRUE(service.IsCorrect(QStringLiteral("Haus")));
    }
}

TEST_F(SpellingServiceTest, APersonalListThatIsNoFileIsLeftAloneAndAddedWordsLastTheSession)
{
    ORLITH_NEED_DICTIONARIES();
    const test::SpecialFiles special(m_folder.Path().string());
    TurnSpellingOn(m_store, {"en_US"});
    for (const std::string& path : special.All()) {
        SCOPED_TRACE(path);
        SpellingService service(m_store, path);
        bool on = false;
        // Opening a path that is no ordinary file can block for good, so Refresh runs under a time
        // limit; it must still turn spelling on.
        ASSERT_TRUE(test::ReturnsInTime([&] { on = service.Refresh(); }));
        EXPECT_TRUE(on);
        // Each path gets a service of its own, so the word is unknown again at the start of a
        // round and right once it is added.
        EXPECT_FALSE(service.IsCorrect(QStringLiteral("Orlithian")));
        service.AddToDictionary(QStringLiteral("Orlithian"));
        EXPECT_TRUE(service.IsCorrect(QStringLiteral("Orlithian")));
        EXPECT_FALSE(service.IsCorrect(QStringLiteral("hosue")));
    }
}

TEST_F(SpellingServiceTest, TheNewestServiceIsTheCurrentOne)
{
    MemorySettingsStore& store = m_store;
    // The newer service takes over and its destruction hands the place back, giving first, second,
    // first and then null. No dictionaries are asked for, as nothing here is refreshed or judged.
    auto first = std::make_unique<SpellingService>(store, std::string());
    EXPECT_EQ(SpellingService::Current(), first.get());
    {
        SpellingService second(store, std::string());
        EXPECT_EQ(SpellingService::Current(), &second);
    }
    EXPECT_EQ(SpellingService::Current(), first.get());
    first.reset();
    EXPECT_EQ(SpellingService::Current(), nullptr);
}

} // namespace
} // namespace orlith
