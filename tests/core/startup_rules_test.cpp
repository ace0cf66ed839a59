// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/startup_rules.h"

#include "core/app/window_placement.h"
#include "core/document/arrangement_memory.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orlith {
namespace {

// The search starts behind the program name and passes over empty arguments and those that begin
// with "-", a lone "-" included. A switch takes no value: after "-style" the next argument is
// already the file.
TEST(StartupRulesTest, TheCommandLineFileIsTheFirstArgumentThatIsNoSwitch)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{"orlith"}, ""},
        {{"orlith", "plans.orl"}, "plans.orl"},
        {{"orlith", "/home/ann/plans.orl"}, "/home/ann/plans.orl"}, // "/" is no switch here
        {{"orlith", "-style", "plans.orl"}, "plans.orl"},
        {{"orlith", "--reverse", "-", "plans.orl"}, "plans.orl"},
        {{"orlith", "", "plans.orl"}, "plans.orl"},
        {{"orlith", "first.orl", "second.orl"}, "first.orl"},
        {{"plans.orl"}, ""}, // the program itself is never the file
        {{"orlith", "my plans \xc3\xa9.orl"}, "my plans \xc3\xa9.orl"},
        {{"orlith", "-a", "-b"}, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets keep empty arguments visible in a failure, as in "[orlith][][plans.orl]".
        for (const std::string& argument : c.arguments)
            shown += "[" + argument + "]";
        EXPECT_EQ(CommandLineFile(c.arguments), c.expected) << shown;
    }
}

// A file given on the command line wins whatever the stored button says. Without one, 1 picks the
// stored startup name, 2 the most recent file, and the other values tested pick nothing.
TEST(StartupRulesTest, RadioButtonChoosesTheStartupFile)
{
    struct Case {
        int radioButton;
        const char* expected;
    };
    const Case cases[] = {{0, ""}, {1, "/named.orl"}, {2, "/recent.orl"}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}};
    for (const Case& c : cases) {
        // A fresh store per case keeps the settings of one button from reaching the next.
        MemorySettingsStore store;
        store.WriteProfileInt(setting_names::kSettingsSection, "RadioButton", c.radioButton);
        Settings(store).SetStartupFileName("/named.orl");
        Settings(store).SetRecentFile(1, "/recent.orl");
        EXPECT_EQ(ChooseStartupFile(store, ""), c.expected) << "RadioButton " << c.radioButton;
        EXPECT_EQ(ChooseStartupFile(store, "/argument.orl"), "/argument.orl") << "RadioButton " << c.radioButton;
    }
}

// Names from the settings and from the command line are completed in the same way. A full path
// stays as it is, and quotes around a name are taken off before it is judged, or the quoted path
// would count as relative.
TEST(StartupRulesTest, StartupFileNamesAreMadeFullAgainstTheCurrentFolder)
{
    const std::string cwd = std::filesystem::current_path().string();
    for (int radioButton : {1, 2}) {
        MemorySettingsStore store;
        store.WriteProfileInt(setting_names::kSettingsSection, "RadioButton", radioButton);
        Settings(store).SetStartupFileName("named.orl");
        // The "sub/.." part must fold away, so that one file does not go by two different names.
        Settings(store).SetRecentFile(1, "sub/../recent.orl");
        EXPECT_EQ(ChooseStartupFile(store, ""), cwd + (radioButton == 1 ? "/named.orl" : "/recent.orl"));
        EXPECT_EQ(ChooseStartupFile(store, "sample.orl"), cwd + "/sample.orl");
        EXPECT_EQ(ChooseStartupFile(store, "\"/d/quoted.orl\""), "/d/quoted.orl");
    }
}

// A store that was never given a RadioButton value acts as if it held 0: the startup name is there
// but is not opened.
TEST(StartupRulesTest, MissingRadioButtonOpensNothing)
{
    MemorySettingsStore store;
    Settings(store).SetStartupFileName("/named.orl");
    EXPECT_EQ(ChooseStartupFile(store, ""), "");
}

// The stored maximized flag has no effect until size and position are remembered. Equalising the
// panes goes the opposite way in both states: it is wanted while no remembered layout applies.
TEST(StartupRulesTest, MaximizedOnlyWhenSizeAndPositionAreRemembered)
{
    MemorySettingsStore store;
    Settings settings(store);
    settings.SetMaximized(true);
    EXPECT_FALSE(StartsMaximized(store));
    EXPECT_TRUE(ShouldEqualisePanes(store));
    settings.SetSaveSizeAndPosition(true);
    EXPECT_TRUE(StartsMaximized(store));
    EXPECT_FALSE(ShouldEqualisePanes(store));
}

// The first row is selected unless an arrangement can be restored, which takes a file name, a
// stored entry that begins with the file's present stamp, and the setting that allows it. The
// steps below add these one after another.
TEST(StartupRulesTest, FirstRowSelectedWithoutStoredArrangement)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orlith_startup_rules_test";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "plans.orl").string();
    // The file has to be on disk for its stamp to be taken. The temporary stream closes at the end
    // of this statement, so the content is written out before FileStamp looks at it.
    std::ofstream(file) << "x";

    MemorySettingsStore store;
    Settings settings(store);
    EXPECT_TRUE(ShouldSelectFirstRow(store, ""));
    EXPECT_TRUE(ShouldSelectFirstRow(store, file));
    // A stored arrangement counts only under the file's present stamp.
    settings.SetConfiguration(file, "0000000000000000"
                                    "3");
    EXPECT_TRUE(ShouldSelectFirstRow(store, file));
    // The entry is the stamp directly followed by the arrangement, here "3", with no separator
    // between them.
    settings.SetConfiguration(file, FileStamp(file) + "3");
    EXPECT_FALSE(ShouldSelectFirstRow(store, file));
    // The matching entry is still stored; switching the setting off is enough to have it ignored.
    settings.SetRememberOutlineArrangement(false);
    EXPECT_TRUE(ShouldSelectFirstRow(store, file));
    std::filesystem::remove_all(folder);
}

// The desktop used by the placement tests. A stored rectangle equal to it is still restored, so
// edges that coincide count as inside.
ScreenRect Desktop()
{
    return {0, 0, 1024, 768};
}

// Stores the four edges and nothing else. Whether they are used also depends on the remember and
// maximized settings, which the caller has to set.
void StoreRect(Settings& settings, ScreenRect rect)
{
    settings.SetWindowLeft(rect.left);
    settings.SetWindowTop(rect.top);
    settings.SetWindowRight(rect.right);
    settings.SetWindowBottom(rect.bottom);
}

TEST(WindowPlacementTest, StoredRectangleMustLieWhollyOnTheDesktop)
{
    struct Case {
        ScreenRect stored;
        bool restored;
    };
    // A rectangle that sticks out is refused, not clipped or moved: {10, 10, 5000, 4000} starts on
    // the desktop but is dropped as a whole. The row of -1 matches what WindowLeft gives when
    // nothing was stored.
    const Case cases[] = {
        {{10, 10, 5000, 4000}, false}, {{-1, -1, -1, -1}, false},   {{10, 10, 810, 610}, true},
        {{0, 0, 1024, 768}, true},     {{-5, 10, 500, 500}, false}, {{2000, 10, 2500, 500}, false},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        Settings settings(store);
        settings.SetSaveSizeAndPosition(true);
        StoreRect(settings, c.stored);
        const auto rect = WindowPlacement::RestoredRect(store, Desktop());
        EXPECT_EQ(rect.has_value(), c.restored) << c.stored.left << "," << c.stored.right;
        // EXPECT_EQ does not end the test, so the check is needed before the optional is read.
        if (rect) {
            EXPECT_EQ(*rect, c.stored);
        }
    }
}

// The rectangle lies on the desktop throughout, so the two refusals come from the settings alone:
// first size and position are not remembered, then the window is to start maximized.
TEST(WindowPlacementTest, NothingRestoredWhenNotRememberedOrMaximized)
{
    MemorySettingsStore store;
    Settings settings(store);
    StoreRect(settings, {10, 10, 500, 500});
    EXPECT_FALSE(WindowPlacement::RestoredRect(store, Desktop()));
    settings.SetSaveSizeAndPosition(true);
    settings.SetMaximized(true);
    EXPECT_FALSE(WindowPlacement::RestoredRect(store, Desktop()));
}

// The first argument of Remember marks a minimized window. Such a call neither makes an empty
// placement valid nor replaces the rectangle and splitter position noted before it.
TEST(WindowPlacementTest, MinimizedStateIsNotRecorded)
{
    WindowPlacement placement;
    placement.Remember(true, {1, 2, 3, 4}, 5, false);
    EXPECT_FALSE(placement.IsValid());
    placement.Remember(false, {10, 20, 300, 400}, 120, false);
    // These are the bounds of the minimized window; kept, they would bring the window back as a
    // small strip.
    placement.Remember(true, {0, 700, 160, 730}, 0, false);
    EXPECT_TRUE(placement.IsValid());
    EXPECT_EQ(placement.Rect(), (ScreenRect{10, 20, 300, 400}));
    EXPECT_EQ(placement.SplitterPosition(), 120);
}

// Persist needs both a valid placement and the remember setting. WindowLeft reads -1 as long as
// nothing was written, which is how the two refused calls show.
TEST(WindowPlacementTest, PersistWritesOnlyWhenValidAndRemembered)
{
    MemorySettingsStore store;
    Settings settings(store);
    WindowPlacement placement;
    settings.SetSaveSizeAndPosition(true);
    placement.Persist(store);
    EXPECT_EQ(settings.WindowLeft(), -1);

    // The splitter position is left out here, and its setting must still read -1 after the write
    // at the end.
    placement.Remember(false, {10, 20, 300, 400}, std::nullopt, true);
    settings.SetSaveSizeAndPosition(false);
    placement.Persist(store);
    EXPECT_EQ(settings.WindowLeft(), -1);

    settings.SetSaveSizeAndPosition(true);
    // The same placement is written now without a new Remember, so the refused call before it lost
    // nothing.
    placement.Persist(store);
    EXPECT_EQ(settings.WindowLeft(), 10);
    EXPECT_EQ(settings.WindowTop(), 20);
    EXPECT_EQ(settings.WindowRight(), 300);
    EXPECT_EQ(settings.WindowBottom(), 400);
    EXPECT_TRUE(settings.Maximized());
    EXPECT_EQ(settings.SplitterPosition(), -1);
}

} // namespace
} // namespace orlith
