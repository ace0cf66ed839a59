// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/search_history.h"

#include "core/settings/memory_settings_store.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orlith {
namespace {

// Checks how search history entries become six-field text values, how such values are read back,
// and how the list of recent queries is kept. Formatting and parsing are tested alone first, then
// the list's own order, then whole lists saved to and loaded from settings held in a memory store.
// The tests build their entries with this helper, whose defaults are the codes that a value with
// zero codes falls back to. Numbered settings items start at 1 with the newest query, while list
// positions start at 0.
SearchHistoryEntry Entry(std::string query, int scope = kIdSearchAllItems, int fields = kIdSearchTitlesAndText,
                         int whole = 0, int matchCase = 0, int words = kIdAllWords)
{
    // The parameters follow the stored order, with the words code last, but the struct takes that
    // code fourth, before the two flags.
    return SearchHistoryEntry{std::move(query), scope, fields, words, whole, matchCase};
}

TEST(SearchHistoryTest, StoresSixFieldsInTheirOrder)
{
    EXPECT_EQ(FormatHistoryValue(Entry("budget")), "budget\n1062\n1012\n0\n0\n1053");
    // With whole at 1 and matchCase at 0, swapping the two flags in the stored value would show.
    EXPECT_EQ(FormatHistoryValue(Entry("a b", kIdSearchSelectedItems, kIdSearchTitles, 1, 0, kIdAnyWord)),
              "a b\n1063\n1011\n1\n0\n1054");
}

struct ValueCase {
    const char* value;
    std::optional<SearchHistoryEntry> entry;
};

class SearchHistoryValuesTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SearchHistoryValuesTest, ReadsWellFormedValuesOnly)
{
    EXPECT_EQ(ParseHistoryValue(GetParam().value), GetParam().entry) << GetParam().value;
}

// Numbers are read leniently: "  +1063x" gives 1063, "yes" gives 0, and 99999999999 is held at
// 2147483647. Only the field count makes a value unreadable.
INSTANTIATE_TEST_SUITE_P(Table, SearchHistoryValuesTest,
                         ::testing::Values(ValueCase{"budget\n1062\n1012\n0\n0\n1053", Entry("budget")},
                                           ValueCase{"x\n1063\n1011\n1\n1\n1054", Entry("x", 1063, 1011, 1, 1, 1054)},
                                           ValueCase{"budget\n1062\n1012\n0\n0\n1053\n",
                                                     Entry("budget")}, // a trailing line feed adds no field
                                           ValueCase{"budget\n1062\n1012\n0\n0\n", std::nullopt}, // five fields
                                           ValueCase{"budget\n1062\n1012\n0\n0", std::nullopt},
                                           ValueCase{"b\n1\n2\n3\n4\n5\n6", std::nullopt},     // seven
                                           ValueCase{"\n\n\n\n\n0", Entry("", 0, 0, 0, 0, 0)}, // empty fields count
                                           ValueCase{"q\n  +1063x\n-7\nyes\n 1\n1054",
                                                     Entry("q", 1063, -7, 0, 1, 1054)},
                                           ValueCase{"q\n99999999999\n0\n0\n0\n0", Entry("q", 2147483647, 0, 0, 0, 0)},
                                           ValueCase{"", std::nullopt}));

TEST(SearchHistoryTest, CodesOfZeroReadAsTheDefaults)
{
    // Parsing keeps the zeros; Validated turns them into 1062, 1012 and 1053. The two flags stay
    // 0, which is a valid setting for them.
    const SearchHistoryEntry entry = ParseHistoryValue("q\n0\n0\n0\n0\n0")->Validated();
    EXPECT_EQ(entry, Entry("q"));
}

TEST(SearchHistoryTest, TheSameQueryMovesToTheTopWithItsNewOptionsAndCaseCounts)
{
    SearchHistory history;
    history.Add(Entry("alpha"));
    history.Add(Entry("Alpha"));
    history.Add(Entry("beta"));
    // The list is beta, Alpha, alpha at this point. The oldest row matches exactly, so it is
    // replaced at the top and the size stays 3.
    history.Add(Entry("alpha", kIdSearchAllItems, kIdSearchTitles, 1));
    ASSERT_EQ(history.Entries().size(), 3u);
    EXPECT_EQ(history.Entries()[0], Entry("alpha", kIdSearchAllItems, kIdSearchTitles, 1));
    EXPECT_EQ(history.Entries()[1].m_strQuery, "beta");
    EXPECT_EQ(history.Entries()[2].m_strQuery, "Alpha");
}

TEST(SearchHistoryTest, RoundTripsThroughTheSettingsAndKeepsTwentyQueries)
{
    MemorySettingsStore store;
    Settings settings(store);
    SearchHistory history;
    // Odd queries get the whole flag, so neighbouring rows differ in an option as well as in their
    // text.
    for (int i = 1; i <= 21; ++i)
        history.Add(Entry("q" + std::to_string(i), kIdSearchAllItems, kIdSearchTitlesAndText, i % 2));
    ASSERT_EQ(history.Entries().size(), 20u); // the 21st pushed out q1
    EXPECT_EQ(history.Entries().back().m_strQuery, "q2");
    history.Save(settings);
    EXPECT_EQ(settings.MRUSearchItem(1), "q21\n1062\n1012\n1\n0\n1053");
    EXPECT_EQ(settings.MRUSearchItem(20), "q2\n1062\n1012\n0\n0\n1053");

    // A malformed and a missing value are skipped; the rest keep their order.
    settings.SetMRUSearchItem(2, "broken");
    SearchHistory loaded;
    loaded.Load(settings);
    // Item 2 held q20, so from there on each loaded position is one lower than in the saved
    // history: position 1 is now q19.
    ASSERT_EQ(loaded.Entries().size(), 19u);
    EXPECT_EQ(loaded.Entries()[0], history.Entries()[0]);
    EXPECT_EQ(loaded.Entries()[1], history.Entries()[2]);
    EXPECT_EQ(loaded.Entries()[18], history.Entries()[19]);
}

// Save writes as many items as the history has rows and does not clear the ones after them.
TEST(SearchHistoryTest, SavingFewerRowsLeavesLaterValuesAsStored)
{
    MemorySettingsStore store;
    Settings settings(store);
    settings.SetMRUSearchItem(5, "old\n1062\n1012\n0\n0\n1053");
    SearchHistory history;
    history.Add(Entry("new"));
    history.Save(settings);
    EXPECT_EQ(settings.MRUSearchItem(1), "new\n1062\n1012\n0\n0\n1053");
    EXPECT_EQ(settings.MRUSearchItem(5), "old\n1062\n1012\n0\n0\n1053");
}

} // namespace
} // namespace orlith
