// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings.h"

#include "core/settings/memory_settings_store.h"
#include "core/settings/setting_names.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orlith {
namespace {

using namespace setting_names;

using IntRead = std::function<int(const Settings&)>;

struct StoredCase {
    // A missing value has to be kept apart from a stored 0, because the two can read differently:
    // SaveBackup is on when nothing is stored and off when 0 is.
    std::optional<std::int32_t> stored; // nullopt: the value is missing
    int expected;
};

// Ties one stored name to the getter that reads it and to the readings expected. The section and
// name are plain pointers, so the text they point to must outlive the rule.
struct IntRule {
    const char* section;
    const char* name;
    IntRead read;
    std::vector<StoredCase> cases;
};

// Builds the label shown with a failure, ending in "stored 15" or "stored nothing". The section is
// turned into a std::string first, since two character pointers cannot be joined with +.
std::string Describe(const char* section, const char* name, std::optional<std::int32_t> stored)
{
    return std::string(section) + "/" + name + " stored " + (stored ? std::to_string(*stored) : "nothing");
}

// Runs each case of each rule through the getter it names. The checks are EXPECT, so a failing
// case does not stop the ones after it, and the trace tells which one failed.
void CheckRules(const std::vector<IntRule>& rules)
{
    for (const IntRule& rule : rules) {
        for (const StoredCase& c : rule.cases) {
            SCOPED_TRACE(Describe(rule.section, rule.name, c.stored));
            // A new store for each case keeps an earlier value from showing through; otherwise a
            // case with nothing stored would read what the case before it had written.
            MemorySettingsStore store;
            if (c.stored)
                store.WriteProfileInt(rule.section, rule.name, *c.stored);
            const Settings settings(store);
            EXPECT_EQ(rule.read(settings), c.expected);
        }
    }
}

// Turns a getter into an IntRead so that getters of different return types fit in one table. This
// template serves the enum getters: for int and bool getters the plain overloads below match
// equally well, and C++ then prefers them to the template.
template <typename Enum>
IntRead AsInt(Enum (Settings::*read)() const)
{
    return [read](const Settings& s) { return static_cast<int>((s.*read)()); };
}

IntRead AsInt(int (Settings::*read)() const)
{
    return [read](const Settings& s) { return (s.*read)(); };
}

// Maps the switch to 1 or 0, so that its expected readings can stand in the same integer column as
// the others.
IntRead AsInt(bool (Settings::*read)() const)
{
    return [read](const Settings& s) { return (s.*read)() ? 1 : 0; };
}

// The cases sit on both sides of each limit. A value outside the range reads as the default and is
// not moved to the nearest limit: 61 minutes read as 15, not 60. The margin unit goes by another
// rule, where 0 reads as 0 and both 7 and -1 read as 1.
TEST(SettingsTest, RangedIntegersReadTheirDefaultOutsideTheRange)
{
    CheckRules({
        {kSettingsSection,
         kAutoSaveMinutes,
         AsInt(&Settings::AutoSaveMinutes),
         {{std::nullopt, 15}, {0, 15}, {1, 1}, {30, 30}, {60, 60}, {61, 15}, {-1, 15}, {INT_MIN, 15}, {INT_MAX, 15}}},
        {kSettingsSection,
         kRadioButton,
         AsInt(&Settings::RadioButton),
         {{std::nullopt, 3}, {0, 3}, {1, 1}, {2, 2}, {3, 3}, {4, 3}}},
        {kSettingsSection,
         kMRUFiles,
         AsInt(&Settings::MRUFiles),
         {{std::nullopt, 4}, {-1, 4}, {0, 0}, {1, 1}, {16, 16}, {17, 4}}},
        {kPrintSection,
         kPrintMode1,
         AsInt(&Settings::PrintMode1),
         {{std::nullopt, 2}, {0, 2}, {1, 1}, {2, 2}, {3, 3}, {4, 2}}},
        {kPrintSection, kPrintMode2, AsInt(&Settings::PrintMode2), {{std::nullopt, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 1}}},
        {kMarginsSection,
         kUnit,
         AsInt(&Settings::ReadMarginUnit),
         {{std::nullopt, 0}, {0, 0}, {1, 1}, {7, 1}, {-1, 1}}},
    });
}

TEST(SettingsTest, BooleansReadAnyNonZeroValueAsOn)
{
    struct BoolSetting {
        const char* section;
        const char* name;
        // Kept as a member pointer of the exact bool type, so that AsInt picks its bool overload.
        bool (Settings::*read)() const;
        bool defaultValue;
    };
    const BoolSetting booleans[] = {
        {kSettingsSection, kAutoSave, &Settings::AutoSave, false},
        {kSettingsSection, kSaveBackup, &Settings::SaveBackup, true},
        {kSettingsSection, kDrawOutlineGraphics, &Settings::DrawOutlineGraphics, true},
        {kSettingsSection, kDrawNestingLines, &Settings::DrawNestingLines, true},
        {kSettingsSection, kSaveSizeAndPosition, &Settings::SaveSizeAndPosition, false},
        {kSettingsSection, kRememberOutlineArrangement, &Settings::RememberOutlineArrangement, true},
        {kSettingsSection, kShowToolbar, &Settings::ShowToolbar, true},
        {kSettingsSection, kShowStatusbar, &Settings::ShowStatusbar, true},
        {kSettingsSection, kNumberOutline, &Settings::NumberOutline, true},
        {kSizeAndPositionSection, kHorizontal, &Settings::Horizontal, false},
        {kSizeAndPositionSection, kMaximized, &Settings::Maximized, false},
        {kPrintSection, kPrintHeadings, &Settings::PrintHeadings, true},
        {kPrintSection, kPrintPageNumbers, &Settings::PrintPageNumbers, true},
        {kSpellingSection, kCheckSpelling, &Settings::CheckSpelling, false},
    };
    std::vector<IntRule> rules;
    // Each switch gets the same six cases, and just the first depends on its default. A stored 0
    // must read as off even where the default is on, as with SaveBackup. The values 2, -1 and
    // INT_MIN show that the test is for non-zero, not for 1 or for a positive number.
    for (const BoolSetting& b : booleans)
        rules.push_back({b.section,
                         b.name,
                         AsInt(b.read),
                         {{std::nullopt, b.defaultValue ? 1 : 0}, {0, 0}, {1, 1}, {2, 1}, {-1, 1}, {INT_MIN, 1}}});
    CheckRules(rules);
}

TEST(SettingsTest, PlainIntegersReadAsStoredOrTheirDefault)
{
    // Shared by the four window edges, which have no range: -5 and even INT_MIN come back as
    // stored. A missing edge reads as -1, which is itself a possible coordinate, so the reading
    // alone does not tell a caller that nothing was stored.
    const std::vector<StoredCase> windowEdge = {{std::nullopt, -1}, {0, 0}, {1234, 1234}, {-5, -5}, {INT_MIN, INT_MIN}};
    CheckRules({
        {kSettingsSection,
         kPreviewPages,
         AsInt(&Settings::PreviewPages),
         {{std::nullopt, 0}, {0, 0}, {2, 2}, {-3, -3}}},
        {kSizeAndPositionSection, kLeft, AsInt(&Settings::WindowLeft), windowEdge},
        {kSizeAndPositionSection, kTop, AsInt(&Settings::WindowTop), windowEdge},
        {kSizeAndPositionSection, kRight, AsInt(&Settings::WindowRight), windowEdge},
        {kSizeAndPositionSection, kBottom, AsInt(&Settings::WindowBottom), windowEdge},
        {kSizeAndPositionSection,
         kSplitterPosition,
         AsInt(&Settings::SplitterPosition),
         {{std::nullopt, 0}, {250, 250}, {-1, -1}}},
    });
}

// Negative positions all collapse into one value, so a caller has a single number to compare with:
// -50 and INT_MIN read the same as -1. A missing position is not "none"; it reads as 0, like a
// stored 0.
TEST(SettingsTest, NegativeSplitterPositionsReadAsNone)
{
    CheckRules({
        {kSizeAndPositionSection,
         kSplitterPosition,
         AsInt(&Settings::SplitterPosition),
         {{std::nullopt, 0},
          {0, 0},
          {1, 1},
          {INT_MAX, INT_MAX},
          {-1, Settings::kNoSplitterPosition},
          {-50, Settings::kNoSplitterPosition},
          {INT_MIN, Settings::kNoSplitterPosition}}},
    });
}

TEST(SettingsTest, RecentFilesLongerThanAnyPathReadAsNone)
{
    // The limit counts the whole path. A slash and 4094 letters make 4095 bytes and are kept,
    // while one letter more makes 4096 and reads as empty. An overlong path is dropped and not
    // shortened, since a shortened one would name another file.
    const struct {
        std::string stored;
        std::string expected;
    } cases[] = {
        {"/" + std::string(4094, 'p'), "/" + std::string(4094, 'p')},
        {"/" + std::string(4095, 'p'), ""},
        {std::string(10'000'000, 'p'), ""},
    };
    for (const auto& c : cases) {
        MemorySettingsStore store;
        Settings settings(store);
        settings.SetRecentFile(3, c.stored);
        EXPECT_EQ(settings.RecentFile(3), c.expected) << c.stored.size();
        // The start-up file is the user's own choice and reads as stored; opening it refuses it.
        settings.SetStartupFileName(c.stored);
        EXPECT_EQ(settings.StartupFileName(), c.stored);
    }
}

// The setters do not mend what they are given, so a value set can differ from the value read next:
// SetAutoSaveMinutes(0) stores 0, which AutoSaveMinutes reads as 15, and SetMRUFiles(99) stores
// 99, which MRUFiles reads as 4. Code that needs the usable value has to ask the getter.
TEST(SettingsTest, IntegerWritesStoreTheValueGivenWithoutRangeCheck)
{
    struct WriteCase {
        std::function<void(Settings&)> write;
        const char* section;
        const char* name;
        std::int32_t expected;
    };
    const WriteCase writes[] = {
        {[](Settings& s) { s.SetAutoSave(true); }, kSettingsSection, kAutoSave, 1},
        {[](Settings& s) { s.SetAutoSaveMinutes(0); }, kSettingsSection, kAutoSaveMinutes, 0},
        {[](Settings& s) { s.SetAutoSaveMinutes(45); }, kSettingsSection, kAutoSaveMinutes, 45},
        {[](Settings& s) { s.SetSaveBackup(false); }, kSettingsSection, kSaveBackup, 0},
        {[](Settings& s) { s.SetRadioButton(StartupFile::MostRecentFile); }, kSettingsSection, kRadioButton, 2},
        {[](Settings& s) { s.SetRadioButton(static_cast<StartupFile>(9)); }, kSettingsSection, kRadioButton, 9},
        {[](Settings& s) { s.SetDrawOutlineGraphics(false); }, kSettingsSection, kDrawOutlineGraphics, 0},
        {[](Settings& s) { s.SetDrawNestingLines(false); }, kSettingsSection, kDrawNestingLines, 0},
        {[](Settings& s) { s.SetSaveSizeAndPosition(true); }, kSettingsSection, kSaveSizeAndPosition, 1},
        {[](Settings& s) { s.SetRememberOutlineArrangement(false); }, kSettingsSection, kRememberOutlineArrangement, 0},
        {[](Settings& s) { s.SetShowToolbar(false); }, kSettingsSection, kShowToolbar, 0},
        {[](Settings& s) { s.SetShowStatusbar(false); }, kSettingsSection, kShowStatusbar, 0},
        {[](Settings& s) { s.SetNumberOutline(false); }, kSettingsSection, kNumberOutline, 0},
        {[](Settings& s) { s.SetMRUFiles(99); }, kSettingsSection, kMRUFiles, 99},
        {[](Settings& s) { s.SetPreviewPages(2); }, kSettingsSection, kPreviewPages, 2},
        {[](Settings& s) { s.SetHorizontal(true); }, kSizeAndPositionSection, kHorizontal, 1},
        {[](Settings& s) { s.SetWindowLeft(10); }, kSizeAndPositionSection, kLeft, 10},
        {[](Settings& s) { s.SetWindowTop(-20); }, kSizeAndPositionSection, kTop, -20},
        {[](Settings& s) { s.SetWindowRight(800); }, kSizeAndPositionSection, kRight, 800},
        {[](Settings& s) { s.SetWindowBottom(600); }, kSizeAndPositionSection, kBottom, 600},
        {[](Settings& s) { s.SetMaximized(true); }, kSizeAndPositionSection, kMaximized, 1},
        {[](Settings& s) { s.SetSplitterPosition(321); }, kSizeAndPositionSection, kSplitterPosition, 321},
        {[](Settings& s) { s.WriteMarginUnit(MarginUnit::Centimetres); }, kMarginsSection, kUnit, 1},
        {[](Settings& s) { s.SetPrintMode1(PrintWhat::OutlineAndTexts); }, kPrintSection, kPrintMode1, 3},
        {[](Settings& s) { s.SetPrintMode2(PrintWhich::AllItems); }, kPrintSection, kPrintMode2, 2},
        {[](Settings& s) { s.SetPrintHeadings(false); }, kPrintSection, kPrintHeadings, 0},
        {[](Settings& s) { s.SetPrintPageNumbers(false); }, kPrintSection, kPrintPageNumbers, 0},
    };
    for (const WriteCase& w : writes) {
        SCOPED_TRACE(std::string(w.section) + "/" + w.name);
        MemorySettingsStore store;
        Settings settings(store);
        w.write(settings);
        // One setter call on an empty store must leave one entry, so a setter that also wrote
        // under a second name would fail here even with the right value under the first.
        EXPECT_EQ(store.Size(), 1u);
        // INT_MIN is not expected by any of the cases, so a value written under a wrong section or
        // name cannot pass as found.
        EXPECT_EQ(store.GetProfileInt(w.section, w.name, INT_MIN), w.expected);
    }
}

TEST(SettingsTest, StringSettingsLiveUnderTheirNames)
{
    // Holds a getter and setter with the place where their text must lie. The numbered settings
    // append their number to a fixed word, so RecentFile(16) lies under "File16". A configuration
    // has the document's path itself as its name.
    struct StringCase {
        std::function<std::string(const Settings&)> read;
        std::function<void(Settings&, const std::string&)> write;
        const char* section;
        std::string name;
    };
    // The path is used as a name in the store, and its colon, backslashes, space and equals sign
    // must come through unchanged. The two lambdas for it capture this string by reference, so it
    // has to be declared before the table and live as long.
    const std::string path = "C:\\My Notes\\plans=2024.orl";
    const StringCase cases[] = {
        {[](const Settings& s) { return s.StartupFileName(); },
         [](Settings& s, const std::string& v) { s.SetStartupFileName(v); }, kSettingsSection, kStartupFileName},
        {[](const Settings& s) { return s.RecentFile(1); },
         [](Settings& s, const std::string& v) { s.SetRecentFile(1, v); }, kRecentFileListSection, "File1"},
        {[](const Settings& s) { return s.RecentFile(16); },
         [](Settings& s, const std::string& v) { s.SetRecentFile(16, v); }, kRecentFileListSection, "File16"},
        {[](const Settings& s) { return s.MRUSearchItem(1); },
         [](Settings& s, const std::string& v) { s.SetMRUSearchItem(1, v); }, kSearchSection, "MRUSearchItem1"},
        {[](const Settings& s) { return s.MRUSearchItem(20); },
         [](Settings& s, const std::string& v) { s.SetMRUSearchItem(20, v); }, kSearchSection, "MRUSearchItem20"},
        {[&path](const Settings& s) { return s.Configuration(path); },
         [&path](Settings& s, const std::string& v) { s.SetConfiguration(path, v); }, kConfigurationsSection, path},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.name);
        MemorySettingsStore store;
        Settings settings(store);
        // With nothing stored, each of these settings reads as empty text.
        EXPECT_EQ(c.read(settings), "");
        // The text has line breaks in it, so a setting that stopped at the first line or trimmed
        // its value would not read back the same.
        c.write(settings, "first\n1\n0\n0\n1\n0");
        // Asks the store directly, past the getter. A setter and a getter that agreed on the same
        // wrong name would still pass the check below, but not this one.
        EXPECT_EQ(store.GetProfileString(c.section, c.name, "missing"), "first\n1\n0\n0\n1\n0");
        EXPECT_EQ(c.read(settings), "first\n1\n0\n0\n1\n0");
    }
}

TEST(SettingsTest, WebSiteAddressHasADefaultAndCanBeChanged)
{
    MemorySettingsStore store;
    Settings settings(store);
    // Nothing is stored yet, so the getter falls back on the constant instead of the empty text
    // the other string settings give.
    EXPECT_EQ(settings.WebSiteAddress(), kDefaultWebSiteAddress);
    settings.SetWebSiteAddress("https://example.org/orlith");
    EXPECT_EQ(store.GetProfileString(kSettingsSection, kWebSiteAddress, ""), "https://example.org/orlith");
    EXPECT_EQ(settings.WebSiteAddress(), "https://example.org/orlith");
}

// Spaces and commas both separate tags, and several in a row count as one break. A tag with a
// character that is not allowed is dropped whole, while the tags around it stay. A repeated tag
// keeps its first place, so "en_US,en_US,de_DE,en_US" gives en_US and de_DE.
TEST(SettingsTest, SpellingLanguagesKeepPlainTagsInTheirOrderAndDropTheRest)
{
    // One byte over the limit for a tag. It is dropped, and the de_DE stored after it must still
    // be read: a bad tag does not end the list.
    const std::string longTag(Settings::kMaxLanguageTagBytes + 1, 'a');
    std::string manyTags;
    // Makes the twenty tags x0 to x19. The first sixteen, x0 to x15, are expected back and the
    // last four are left out.
    for (int n = 0; n < 20; ++n)
        manyTags += "x" + std::to_string(n) + ",";
    // The list has a limit for its whole text as well. The en_US in front would be kept on its
    // own, but here the text is longer than the limit by those six bytes, and nothing of it is
    // read.
    std::string overlong = "en_US," + std::string(Settings::kMaxLanguageListBytes, 'a');
    // Semicolon and tab are not separators, so "en_US;de_DE" and a tab before en_US each make one
    // tag with a character that is not allowed, and no language comes out of them. Slashes and
    // bytes outside ASCII rule a tag out in the same way.
    const struct {
        std::optional<std::string> stored;
        std::vector<std::string> expected;
    } cases[] = {
        {std::nullopt, {}},
        {"", {}},
        {"en_US", {"en_US"}},
        {"de_DE en_US", {"de_DE", "en_US"}},
        {"de_DE,en_US", {"de_DE", "en_US"}},
        {"  en_US , de_DE  fr_FR", {"en_US", "de_DE", "fr_FR"}},
        {"en_US,,de_DE,", {"en_US", "de_DE"}},
        {"en_US,en_US,de_DE,en_US", {"en_US", "de_DE"}},
        {"pt-BR,sr@latin,de_DE_frami", {"pt-BR", "sr@latin", "de_DE_frami"}},
        {"../../etc/passwd,en/US,d\xc3\xa9,en_US;de_DE,\ten_US", {}},
        {"en_US,\xc3\xa9t\xc3\xa9,de_DE", {"en_US", "de_DE"}},
        {longTag + ",de_DE", {"de_DE"}},
        {manyTags,
         {"x0", "x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9", "x10", "x11", "x12", "x13", "x14", "x15"}},
        {overlong, {}},
    };
    for (const auto& c : cases) {
        // The label is cut to 80 bytes so that the overlong list does not fill the output; a
        // shorter text is shown whole.
        SCOPED_TRACE(c.stored ? c.stored->substr(0, 80) : "nothing stored");
        MemorySettingsStore store;
        if (c.stored)
            store.WriteProfileString(kSpellingSection, kSpellingLanguages, *c.stored);
        EXPECT_EQ(Settings(store).SpellingLanguages(), c.expected);
    }
}

TEST(SettingsTest, WrittenSpellingLanguagesReadBackAndLeaveTheOtherSectionsAlone)
{
    MemorySettingsStore store;
    Settings settings(store);
    // "bad tag" has to be dropped when writing: a space separates tags in the stored text, so it
    // would otherwise read back as the two tags "bad" and "tag".
    settings.SetSpellingLanguages({"de_DE", "bad tag", "en_US"});
    settings.SetCheckSpelling(true);
    EXPECT_EQ(store.GetProfileString(kSpellingSection, kSpellingLanguages, "?"), "de_DE en_US");
    EXPECT_EQ(store.GetProfileInt(kSpellingSection, kCheckSpelling, -1), 1);
    EXPECT_EQ(settings.SpellingLanguages(), (std::vector<std::string>{"de_DE", "en_US"}));
    // The defaults -1 and "?" come back, which shows that the same names were not also written in
    // the general section.
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, kCheckSpelling, -1), -1);
    EXPECT_EQ(store.GetProfileString(kSettingsSection, kSpellingLanguages, "?"), "?");
}

// Settings is built before the writes and is even const, yet its getters see the new values,
// because it keeps no copy of what it has read. Several Settings objects on one store therefore
// agree without being told of a change.
TEST(SettingsTest, EveryReadAsksTheStore)
{
    MemorySettingsStore store;
    const Settings settings(store);
    EXPECT_FALSE(settings.AutoSave());
    EXPECT_EQ(settings.AutoSaveMinutes(), 15);
    store.WriteProfileInt(kSettingsSection, kAutoSave, 1);
    store.WriteProfileInt(kSettingsSection, kAutoSaveMinutes, 5);
    EXPECT_TRUE(settings.AutoSave());
    EXPECT_EQ(settings.AutoSaveMinutes(), 5);
}

// The texts are chosen so that turning them into numbers would show. "30" is a valid number of
// minutes but reads as the default 15, and "0" would switch the toolbar off but it stays on.
TEST(SettingsTest, IntegerReadOfAStoredStringGivesTheDefault)
{
    MemorySettingsStore store;
    store.WriteProfileString(kSettingsSection, kAutoSaveMinutes, "30");
    store.WriteProfileString(kSettingsSection, kShowToolbar, "0");
    const Settings settings(store);
    EXPECT_EQ(settings.AutoSaveMinutes(), 15);
    EXPECT_TRUE(settings.ShowToolbar());
}

// Margins.

struct MarginCase {
    // Nothing stored reads as the default 0.5, whereas stored text that holds no usable number
    // reads as 0.
    std::optional<std::string> stored;
    float expected;
};

TEST(SettingsMarginsTest, ReadMarginTakesTheLeadingNumberWithinZeroToOneHundred)
{
    // Reading skips leading blanks, takes one sign at most and stops at the first character that
    // no longer fits: "1.25cm" gives 1.25, "1e" gives 1 and "0xg" gives the 0 before the x.
    // Hexadecimal works too, so "0x1.8p1" is 1.5 times 2, or 3. A number outside 0 to 100 gives 0
    // and not the nearest limit, as 150 and 100.0001 show. Infinity, nan and a number too large or
    // too small to hold also end as 0.
    const MarginCase cases[] = {
        {std::nullopt, 0.5f},
        {"0.5", 0.5f},
        {"0.500000", 0.5f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"-1", 0.0f},
        {"150", 0.0f},
        {"100", 100.0f},
        {"100.000000", 100.0f},
        {"100.0001", 0.0f},
        {"0", 0.0f},
        {"-0.0001", 0.0f},
        {"1.25cm", 1.25f},
        {"  \t2.5", 2.5f},
        {"+3", 3.0f},
        {"+-3", 0.0f},
        {"- 3", 0.0f},
        {".75", 0.75f},
        {"5.", 5.0f},
        {"1e1", 10.0f},
        {"1e", 1.0f},
        {"2E-1x", 0.2f},
        {"1,5", 1.0f},
        {"0x10", 16.0f},
        {"0x1.8p1", 3.0f},
        {"0x", 0.0f},
        {"0xg", 0.0f},
        {"0x-1", 0.0f},
        {"inf", 0.0f},
        {"-infinity", 0.0f},
        {"nan", 0.0f},
        {"1e400", 0.0f},
        {"1e-400", 0.0f},
        {"99.999999", 99.999999f},
    };
    for (const MarginCase& c : cases) {
        // The quotes set an empty stored text apart from a missing one, since the two read
        // differently.
        SCOPED_TRACE(c.stored ? "stored \"" + *c.stored + "\"" : "missing");
        MemorySettingsStore store;
        if (c.stored)
            store.WriteProfileString(kMarginsSection, kTop, *c.stored);
        const Settings settings(store);
        // Compared exactly, not within a tolerance: "2E-1x" must give the very float that 0.2f is.
        EXPECT_EQ(settings.ReadMargin(kTop), c.expected);
    }
}

TEST(SettingsMarginsTest, EachMarginHasItsOwnValue)
{
    MemorySettingsStore store;
    store.WriteProfileString(kMarginsSection, kLeft, "1");
    store.WriteProfileString(kMarginsSection, kRight, "2");
    store.WriteProfileString(kMarginsSection, kBottom, "3");
    const Settings settings(store);
    EXPECT_EQ(settings.ReadMargin(kLeft), 1.0f);
    // The top margin is the one left unstored. It must read its own default while its three
    // neighbours hold other numbers.
    EXPECT_EQ(settings.ReadMargin(kTop), 0.5f);
    EXPECT_EQ(settings.ReadMargin(kRight), 2.0f);
    EXPECT_EQ(settings.ReadMargin(kBottom), 3.0f);
}

TEST(SettingsMarginsTest, ReadMarginInchesConvertsCentimetres)
{
    MemorySettingsStore store;
    store.WriteProfileString(kMarginsSection, kLeft, "2.54");
    store.WriteProfileString(kMarginsSection, kTop, "100");
    const Settings settings(store);
    // No unit is stored, which means inches, so the number comes back unconverted.
    EXPECT_EQ(settings.ReadMarginInches(kLeft), 2.54f);

    // The stored numbers stay the same and only the unit changes. 7 stands for centimetres here
    // because each unit other than 0 reads that way.
    store.WriteProfileInt(kMarginsSection, kUnit, 7);
    EXPECT_EQ(settings.ReadMarginUnit(), MarginUnit::Centimetres);
    EXPECT_FLOAT_EQ(settings.ReadMarginInches(kLeft), 1.0f);
    // The limit of 100 applies to the number in its own unit, before conversion: 100 centimetres
    // are accepted and become about 39.37 inches.
    EXPECT_FLOAT_EQ(settings.ReadMarginInches(kTop), 39.370078f);
    // The right margin is missing, and its default 0.5 is taken in the chosen unit as well. It
    // therefore means half a centimetre, about 0.197 inches, and not half an inch.
    EXPECT_FLOAT_EQ(settings.ReadMarginInches(kRight), 0.5f * 0.39370078f);
    // The number itself stays in centimetres.
    EXPECT_EQ(settings.ReadMargin(kLeft), 2.54f);
}

TEST(SettingsMarginsTest, WriteMarginStoresSixDecimals)
{
    // Six decimals are kept, with rounding: 0.0000006 becomes 0.000001 and 0.0000004 becomes 0.
    // 1234.5678 shows the nearest float, which is 1234.567749. Writing checks no range, so -1 and
    // 1234.5678 are stored although reading gives 0 for such numbers.
    const std::pair<float, const char*> cases[] = {
        {0.25f, "0.250000"},      {0.5f, "0.500000"},       {0.0f, "0.000000"},   {100.0f, "100.000000"},
        {2.54f, "2.540000"},      {1.1f, "1.100000"},       {-1.0f, "-1.000000"}, {1234.5678f, "1234.567749"},
        {0.0000004f, "0.000000"}, {0.0000006f, "0.000001"},
    };
    for (const auto& [margin, text] : cases) {
        SCOPED_TRACE(text);
        MemorySettingsStore store;
        Settings settings(store);
        settings.WriteMargin(kBottom, margin);
        EXPECT_EQ(store.GetProfileString(kMarginsSection, kBottom, "missing"), text);
    }
}

TEST(SettingsMarginsTest, WrittenMarginReadsBack)
{
    MemorySettingsStore store;
    Settings settings(store);
    for (const float margin : {0.0f, 0.1f, 0.25f, 1.0f / 3.0f, 2.54f, 99.9f, 100.0f}) {
        settings.WriteMargin(kRight, margin);
        // Half a unit of the sixth decimal is the most that rounding can take away. One third is
        // stored as 0.333333 and comes back about 0.00000033 too low, within that bound.
        EXPECT_NEAR(settings.ReadMargin(kRight), margin, 0.0000005f);
    }
}

// The user's locale may use a decimal comma; margins are stored and read with a point anyway.
TEST(SettingsMarginsTest, NumbersIgnoreTheUsersLocale)
{
    // Called with a null pointer, setlocale only reports the current locale. The name is copied
    // into a string because a later setlocale call may overwrite the text it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"};
    bool found = false;
    for (const char* name : commaLocales) {
        // Which names exist differs between systems, and setlocale returns null and changes
        // nothing for one that is not installed. The decimal point is looked at too, so the test
        // does not rely on the name alone.
        if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',') {
            found = true;
            break;
        }
    }
    if (!found) {
        // GTEST_SKIP leaves the test at once, so the locale has to be put back before it.
        std::setlocale(LC_ALL, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    MemorySettingsStore store;
    Settings settings(store);
    settings.WriteMargin(kLeft, 0.25f);
    const std::string written = store.GetProfileString(kMarginsSection, kLeft, "");
    store.WriteProfileString(kMarginsSection, kTop, "1.5");
    // In a locale with a decimal comma this text could pass for one and a half. Reading must stop
    // at the comma and give 1.
    store.WriteProfileString(kMarginsSection, kRight, "1,5");
    const float top = settings.ReadMargin(kTop);
    const float right = settings.ReadMargin(kRight);
    // The locale belongs to the whole process. The results are collected first and it is restored
    // before the checks, so neither their messages nor the tests that follow run under the comma.
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_EQ(written, "0.250000");
    EXPECT_EQ(top, 1.5f);
    EXPECT_EQ(right, 1.0f);
}

} // namespace
} // namespace orlith
