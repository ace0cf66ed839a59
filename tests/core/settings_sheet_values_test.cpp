// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings_sheet_values.h"

#include "core/settings/memory_settings_store.h"
#include "core/settings/setting_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orlith {
namespace {

using namespace setting_names;

// A store that also records each write, in one list with the frame's calls, so the order of
// both can be checked.
class RecordingStore final : public ISettingsStore {
public:
    // The list is held by reference, so it must be constructed before the store and outlive it. A
    // test that clears the list also drops what the store has recorded so far.
    explicit RecordingStore(std::vector<std::string>& events) : m_events(events) {}
    std::int32_t GetProfileInt(const std::string& section, const std::string& name, std::int32_t defaultValue) override
    {
        return m_store.GetProfileInt(section, name, defaultValue);
    }
    std::string GetProfileString(const std::string& section, const std::string& name,
                                 const std::string& defaultValue) override
    {
        return m_store.GetProfileString(section, name, defaultValue);
    }
    void WriteProfileInt(const std::string& section, const std::string& name, std::int32_t value) override
    {
        // Just the name is recorded, without section or value, so an expected order is a plain
        // list of setting names. The write is then passed on, and later reads see it.
        m_events.push_back(name);
        m_store.WriteProfileInt(section, name, value);
    }
    void WriteProfileString(const std::string& section, const std::string& name, const std::string& value) override
    {
        m_events.push_back(name);
        m_store.WriteProfileString(section, name, value);
    }
    void RemoveSection(const std::string& section) override { m_store.RemoveSection(section); }
    // Gives a test the plain store behind the recorder, so it can look at the stored number itself
    // instead of the value a Settings getter makes of it.
    MemorySettingsStore& Inner() { return m_store; }

private:
    std::vector<std::string>& m_events;
    MemorySettingsStore m_store;
};

// Takes the place of the window: each call only appends a fixed word to the list it shares with
// the store, which puts the call at its place among the setting names.
class RecordingFrame final : public ISettingsSheetFrame {
public:
    explicit RecordingFrame(std::vector<std::string>& events) : m_events(events) {}
    void ShowOrientationNotice() override { m_events.emplace_back("notice"); }
    void ApplyBars() override { m_events.emplace_back("bars"); }
    void RepaintOutline() override { m_events.emplace_back("repaint"); }

private:
    std::vector<std::string>& m_events;
};

TEST(SettingsSheetValuesTest, WritesEveryValueInOrderWithTheFrameCallsBetween)
{
    std::vector<std::string> events;
    RecordingStore store(events);
    Settings settings(store);
    RecordingFrame frame(events);
    SettingsSheetValues values = ReadSettingsSheetValues(settings);
    // The store starts empty, so the sheet reads its defaults. Changing the orientation to 1 while
    // false is passed as the value stored before makes a real change, without which "notice" would
    // be absent from the list.
    values.nOrientation = 1;
    WriteSettingsSheetValues(settings, values, false, frame);
    // Each frame call must follow the writes it depends on: the notice comes after kHorizontal,
    // the bars after both bar flags, and the repaint after kNumberOutline. Comparing the whole
    // list also catches a write that is lost, repeated or added.
    const std::vector<std::string> expected = {kStartupFileName,
                                               kRadioButton,
                                               kAutoSave,
                                               kAutoSaveMinutes,
                                               kSaveBackup,
                                               kDrawNestingLines,
                                               kDrawOutlineGraphics,
                                               kSaveSizeAndPosition,
                                               kHorizontal,
                                               kRememberOutlineArrangement,
                                               "notice",
                                               kShowToolbar,
                                               kShowStatusbar,
                                               "bars",
                                               kNumberOutline,
                                               kMRUFiles,
                                               "repaint"};
    EXPECT_EQ(events, expected);
}

// The notice follows what is stored after the writes against what was stored before the sheet.
TEST(SettingsSheetValuesTest, TheOrientationNoticeComesOnlyOnARealChange)
{
    // The four rows are all pairs of before and after. Only false to 1 and true to 0 differ, so
    // just those two expect a notice.
    const struct {
        bool bStoredBefore;
        int nOrientation;
        bool bNotice;
    } cases[] = {{false, 0, false}, {false, 1, true}, {true, 1, false}, {true, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bStoredBefore) + " -> " + std::to_string(c.nOrientation));
        std::vector<std::string> events;
        RecordingStore store(events);
        Settings settings(store);
        // This write goes through the recording store too, so it leaves kHorizontal in the list
        // before the sheet has written anything.
        settings.SetHorizontal(c.bStoredBefore);
        SettingsSheetValues values = ReadSettingsSheetValues(settings);
        EXPECT_EQ(values.nOrientation, c.bStoredBefore ? 1 : 0);
        values.nOrientation = c.nOrientation;
        RecordingFrame frame(events);
        // Drops the name left by SetHorizontal, so that the list holds what the sheet write does
        // and nothing earlier. The store and the frame keep their references, because the vector
        // itself stays.
        events.clear();
        WriteSettingsSheetValues(settings, values, c.bStoredBefore, frame);
        EXPECT_EQ(std::count(events.begin(), events.end(), "notice"), c.bNotice ? 1 : 0);
        // The choice must be stored whether or not a notice was shown.
        EXPECT_EQ(settings.Horizontal(), c.nOrientation == 1);
    }
}

// Reading and writing back unchanged stores every value as its rule read it: hostile values
// come back mended, the others as they were.
TEST(SettingsSheetValuesTest, WritingBackUnchangedStoresEachValueAsItsRuleReadIt)
{
    // Minutes of 90 and 0 lie outside 1 to 60 and come back as the default 15, not as the nearest
    // limit. For kMRUFiles 0 is a valid count and 16 the highest, so 17 becomes 4. A switch stored
    // as 5 reads as on and is written back as 1.
    const struct {
        const char* name;
        std::int32_t stored;
        std::int32_t written;
    } cases[] = {
        {kAutoSaveMinutes, 90, 15}, {kAutoSaveMinutes, 0, 15}, {kAutoSaveMinutes, 60, 60}, {kMRUFiles, 0, 0},
        {kMRUFiles, 17, 4},         {kMRUFiles, 16, 16},       {kRadioButton, 7, 3},       {kRadioButton, 1, 1},
        {kAutoSave, 5, 1},          {kShowToolbar, 0, 0},      {kNumberOutline, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " stored " + std::to_string(c.stored));
        std::vector<std::string> events;
        RecordingStore store(events);
        store.WriteProfileInt(kSettingsSection, c.name, c.stored);
        store.WriteProfileString(kSettingsSection, kStartupFileName, "/notes/plans.orl");
        Settings settings(store);
        RecordingFrame frame(events);
        // Both reads are arguments, so they are finished before the first write. The orientation
        // passed as the earlier one is therefore the one that was stored.
        WriteSettingsSheetValues(settings, ReadSettingsSheetValues(settings), settings.Horizontal(), frame);
        // The value is read past Settings, whose getter would mend a bad number and hide that it
        // was stored unmended. No case expects -99, so a missing value fails as well.
        EXPECT_EQ(store.Inner().GetProfileInt(kSettingsSection, c.name, -99), c.written);
        EXPECT_EQ(settings.StartupFileName(), "/notes/plans.orl");
    }
}

// The name matters for NamedFile alone, and there it only has to be non-empty: "/a.orl" passes
// although the test creates no such file.
TEST(SettingsSheetValuesTest, OnlyTheNamedFileChoiceNeedsAFileName)
{
    const struct {
        StartupFile choice;
        const char* name;
        StartupPageCheck expected;
    } cases[] = {
        {StartupFile::NamedFile, "", StartupPageCheck::NeedsFile},
        {StartupFile::NamedFile, "/a.orl", StartupPageCheck::Ok},
        {StartupFile::MostRecentFile, "", StartupPageCheck::Ok},
        {StartupFile::NewDocument, "", StartupPageCheck::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        EXPECT_EQ(CheckStartupPage(c.choice, c.name), c.expected);
    }
}

TEST(SettingsSheetValuesTest, TheSliderTextIsThePositionInDecimal)
{
    // 16 and 60 are the highest values the round trip above keeps for kMRUFiles and
    // kAutoSaveMinutes. The text is the bare number, without padding or unit.
    const struct {
        int position;
        const char* text;
    } cases[] = {{0, "0"}, {1, "1"}, {16, "16"}, {60, "60"}};
    for (const auto& c : cases)
        EXPECT_EQ(SliderValueText(c.position), c.text);
}

} // namespace
} // namespace orlith
