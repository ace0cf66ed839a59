// The program's spelling over the real dictionaries and the settings.
#include "gui/spelling/spelling_service.h"

#include "core/settings/memory_settings_store.h"
#include "core/settings/setting_names.h"
#include "spelling_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>

namespace orlith {
namespace {

using namespace setting_names;

TEST(SpellingServiceTest, ItIsOffUntilTurnedOnAndJudgesNothingMeanwhile)
{
    ORLITH_NEED_DICTIONARIES();
    SpellingFolder folder;
    MemorySettingsStore store;
    SpellingService service(store, folder.WordListPath());
    EXPECT_FALSE(service.IsOn());
    EXPECT_FALSE(service.Refresh());
    // Nothing opened, nothing made on disk.
    EXPECT_FALSE(std::filesystem::exists(folder.WordListPath()));
    QSignalSpy changed(&service, &SpellingService::Changed);
    service.SetOn(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(store.GetProfileInt(kSpellingSection, kCheckSpelling, -1), 1);
    EXPECT_TRUE(service.Refresh());
}

TEST(SpellingServiceTest, AWordIsRightWhenAnyChosenLanguageHasIt)
{
    ORLITH_NEED_DICTIONARIES();
    SpellingFolder folder;
    MemorySettingsStore store;
    TurnSpellingOn(store, {"en_US", "de_DE"});
    SpellingService service(store, folder.WordListPath());
    ASSERT_TRUE(service.Refresh());
    const struct {
        const char* word;
        bool correct;
    } both[] = {{"house", true},  {"Haus", true},       {"Stra\u00dfe", true},    {"hosue", false},
                {"Hauss", false}, {"can\u2019t", true}, {"Gr\u00fc\u00dfe", true}};
    for (const auto& c : both)
        EXPECT_EQ(service.IsCorrect(QString::fromUtf8(c.word)), c.correct) << c.word;

    // Another instance chooses English alone: the next check goes by it.
    Settings(store).SetSpellingLanguages({"en_US"});
    ASSERT_TRUE(service.Refresh());
    EXPECT_FALSE(service.IsCorrect(QStringLiteral("Haus")));
    EXPECT_TRUE(service.IsCorrect(QStringLiteral("house")));
}

TEST(SpellingServiceTest, SuggestionsComeFromEachChosenLanguage)
{
    ORLITH_NEED_DICTIONARIES();
    SpellingFolder folder;
    MemorySettingsStore store;
    TurnSpellingOn(store, {"en_US", "de_DE"});
    SpellingService service(store, folder.WordListPath());
    ASSERT_TRUE(service.Refresh());
    const QStringList offers = service.Suggestions(QStringLiteral("Hous"));
    EXPECT_TRUE(offers.contains(QStringLiteral("House")) || offers.contains(QStringLiteral("house")))
        << offers.join(',').toStdString();
    EXPECT_TRUE(offers.contains(QStringLiteral("Haus"))) << offers.join(',').toStdString();
    EXPECT_LE(offers.size(), static_cast<qsizetype>(SpellChecker::kMaxSuggestions));
}

TEST(SpellingServiceTest, AddedWordsLastAcrossSessionsAndIgnoredOnesOnlyThisOne)
{
    ORLITH_NEED_DICTIONARIES();
    SpellingFolder folder;
    MemorySettingsStore store;
    TurnSpellingOn(store, {"en_US"});
    {
        SpellingService service(store, folder.WordListPath());
        ASSERT_TRUE(service.Refresh());
        service.AddToDictionary(QStringLiteral("Orlithian"));
        service.Ignore(QStringLiteral("zorbly"));
        EXPECT_TRUE(service.IsCorrect(QStringLiteral("Orlithian")));
        EXPECT_TRUE(service.IsCorrect(QStringLiteral("zorbly")));
        // Choosing other languages keeps both.
        service.SetChosenLanguages({"de_DE"});
        ASSERT_TRUE(service.Refresh());
        EXPECT_TRUE(service.IsCorrect(QStringLiteral("Orlithian")));
        EXPECT_TRUE(service.IsCorrect(QStringLiteral("zorbly")));
    }
    SpellingService next(store, folder.WordListPath());
    ASSERT_TRUE(next.Refresh());
    EXPECT_TRUE(next.IsCorrect(QStringLiteral("Orlithian")));
    EXPECT_FALSE(next.IsCorrect(QStringLiteral("zorbly")));
}

TEST(SpellingServiceTest, AChoiceOfLanguagesNoLongerInstalledFallsBackAndTheSettingStaysAsStored)
{
    ORLITH_NEED_DICTIONARIES();
    SpellingFolder folder;
    MemorySettingsStore store;
    TurnSpellingOn(store, {"xx_GONE", "de_DE"});
    SpellingService service(store, folder.WordListPath());
    EXPECT_EQ(service.ChosenLanguages(), std::vector<std::string>{"de_DE"});
    EXPECT_EQ(store.GetProfileString(kSpellingSection, kSpellingLanguages, ""), "xx_GONE,de_DE");
    Settings(store).SetSpellingLanguages({"xx_GONE"});
    EXPECT_EQ(service.ChosenLanguages().size(), 1u);
}

TEST(SpellingServiceTest, TheNewestServiceIsTheCurrentOne)
{
    MemorySettingsStore store;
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
