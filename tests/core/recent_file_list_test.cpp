// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/recent_file_list.h"

#include "core/settings/memory_settings_store.h"
#include "core/settings/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orlith {
namespace {

// Checks how RecentFileList orders, limits, stores and words its entries. Entries copies a list
// from newest to oldest, so one comparison covers both content and order. In the storage tests a
// Settings and the list share one MemorySettingsStore: Settings sees numbered values that start at
// 1, the list uses indexes that start at 0, and ReadList and WriteList carry entries between the
// two.
std::vector<std::string> Entries(const RecentFileList& list)
{
    std::vector<std::string> files;
    for (int i = 0; i < list.GetCount(); ++i)
        files.push_back(list.File(i));
    return files;
}

TEST(RecentFileListTest, SizeIsClampedToNoneThroughSixteen)
{
    EXPECT_EQ(RecentFileList(-1).GetSize(), 0);
    EXPECT_EQ(RecentFileList(0).GetSize(), 0);
    EXPECT_EQ(RecentFileList(16).GetSize(), 16);
    EXPECT_EQ(RecentFileList(17).GetSize(), 16);
}

TEST(RecentFileListTest, AddMovesToTopAndDropsCaseInsensitiveDuplicate)
{
    RecentFileList list(4);
    list.Add("/a/one.orl");
    list.Add("/a/two.orl");
    list.Add("/a/three.orl");
    // Equal to /a/two.orl without case, so the older entry goes and the new spelling is the one
    // kept.
    list.Add("/A/TWO.ORL");
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/A/TWO.ORL", "/a/three.orl", "/a/one.orl"}));
}

TEST(RecentFileListTest, AddBeyondSizeDropsTheOldest)
{
    RecentFileList list(2);
    list.Add("/1.orl");
    list.Add("/2.orl");
    list.Add("/3.orl");
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/3.orl", "/2.orl"}));
}

TEST(RecentFileListTest, ListOfSizeZeroKeepsNothing)
{
    RecentFileList list(0);
    list.Add("/1.orl");
    EXPECT_EQ(list.GetCount(), 0);
    MemorySettingsStore store;
    list.WriteList(store);
    EXPECT_EQ(store.Size(), 0u);
}

TEST(RecentFileListTest, CaseFoldingCoversNonAsciiLetters)
{
    // Ä and Ö take two bytes each in UTF-8, so folding ASCII letters alone would not match these
    // paths.
    EXPECT_TRUE(RecentFileList::SamePath("/Ärger/Ö.orl", "/ärger/ö.ORL"));
    EXPECT_FALSE(RecentFileList::SamePath("/a.orl", "/b.orl"));
}

TEST(RecentFileListTest, WriteThenReadRoundTripsAndBlanksStaleEntries)
{
    MemorySettingsStore store;
    Settings settings(store);
    for (int n = 1; n <= 6; ++n)
        settings.SetRecentFile(n, "/old" + std::to_string(n) + ".orl");

    RecentFileList list(6);
    list.ReadList(store);
    ASSERT_EQ(list.GetCount(), 6);
    // The higher index goes first, because removing index 0 shifts the rest. Without old6 and
    // old1, and with new.orl on top, five entries remain, so old5 lands in slot 5 and slot 6 has
    // to read as blank.
    list.Remove(5);
    list.Remove(0);
    list.Add("/new.orl");
    list.WriteList(store);

    EXPECT_EQ(settings.RecentFile(1), "/new.orl");
    EXPECT_EQ(settings.RecentFile(5), "/old5.orl");
    EXPECT_EQ(settings.RecentFile(6), "");
    RecentFileList again(6);
    again.ReadList(store);
    EXPECT_EQ(Entries(again), Entries(list));
}

TEST(RecentFileListTest, WritingRewritesTheSectionWithTheListAlone)
{
    MemorySettingsStore store;
    Settings settings(store);
    // Numbers beyond the list's size of 4, and beyond the limit of 16, show that writing clears
    // the whole section and not just the slots the list uses.
    for (const int n : {1, 2, 16, 17, 1'000'000})
        settings.SetRecentFile(n, "/old" + std::to_string(n) + ".orl");
    store.WriteProfileString("Recent File List", "Other", "x");
    settings.SetStartupFileName("/start.orl");

    RecentFileList list(4);
    list.ReadList(store);
    list.Add("/new.orl");
    list.WriteList(store);

    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/new.orl", "/old1.orl", "/old2.orl"}));
    EXPECT_EQ(settings.RecentFile(3), "/old2.orl");
    for (const char* gone : {"File4", "File16", "File17", "File1000000", "Other"})
        EXPECT_FALSE(store.Contains("Recent File List", gone)) << gone;
    // The start-up file and the three entries are all that is left.
    EXPECT_EQ(settings.StartupFileName(), "/start.orl");
    EXPECT_EQ(store.Size(), 4u);
}

TEST(RecentFileListTest, ReadSkipsBlankValuesAndStopsAtSize)
{
    MemorySettingsStore store;
    Settings settings(store);
    settings.SetRecentFile(1, "/1.orl");
    settings.SetRecentFile(2, "");
    settings.SetRecentFile(3, "/3.orl");
    settings.SetRecentFile(4, "/4.orl");
    // The size limits the slots read, not the entries found: slots 1 to 3 are read and slot 2 is
    // blank, so /4.orl stays out although there is room for it.
    RecentFileList list(3);
    list.ReadList(store);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/1.orl", "/3.orl"}));
}

TEST(RecentFileListTest, MenuTextsNumberAsTheMenuAlwaysDid)
{
    RecentFileList list(16);
    // Added from 12 down to 1, so f1 is the newest and file n stands at index n - 1.
    for (int n = 12; n >= 1; --n)
        list.Add("/d/f" + std::to_string(n) + ".orl");
    EXPECT_EQ(list.MenuText(0, "/elsewhere"), "&1 /d/f1.orl");
    EXPECT_EQ(list.MenuText(8, "/elsewhere"), "&9 /d/f9.orl");
    // The ampersand marks the access key: digits 1 to 9 for the first nine, 0 for the tenth, and
    // none for the eleventh.
    EXPECT_EQ(list.MenuText(9, "/elsewhere"), "1&0 /d/f10.orl");
    EXPECT_EQ(list.MenuText(10, "/elsewhere"), "11 /d/f11.orl");
}

TEST(RecentFileListTest, MenuTextShowsNameOnlyInCurrentFolderAndDoublesAmpersands)
{
    RecentFileList list(4);
    list.Add("/home/ann/R&D.orl");
    // A single ampersand would make the D an access key, so the one in the name is doubled. A
    // trailing slash on the folder changes nothing, while a folder further up keeps the full path.
    EXPECT_EQ(list.MenuText(0, "/home/ann"), "&1 R&&D.orl");
    EXPECT_EQ(list.MenuText(0, "/home/ann/"), "&1 R&&D.orl");
    EXPECT_EQ(list.MenuText(0, "/home"), "&1 /home/ann/R&&D.orl");
}

TEST(RecentFileListTest, LongNamesInTheMenuLoseTheirMiddle)
{
    RecentFileList list(4);
    const std::string longName = std::string(200, 'n') + "&" + std::string(200, 'm') + ".orl";
    list.Add("/d/" + longName);
    list.Add("/" + std::string(3000, 'f') + ".orl");
    // A name no longer than a menu shows stays whole.
    list.Add("/d/" + std::string(76, 's') + ".orl");
    EXPECT_EQ(list.MenuText(0, "/d"), "&1 " + std::string(76, 's') + ".orl");
    // 38 + 3 + 35 + 4 = 80 characters, the same as the 76 + 4 of the name that stays whole.
    EXPECT_EQ(list.MenuText(1, "/d"), "&2 " + std::string(38, 'f') + "..." + std::string(35, 'f') + ".orl");
    EXPECT_EQ(list.MenuText(2, "/d"), "&3 " + std::string(38, 'n') + "..." + std::string(35, 'm') + ".orl");
    // Once the name itself has to be cut, the folder is left out, so the current folder makes no
    // difference.
    EXPECT_EQ(list.MenuText(2, "/elsewhere"), list.MenuText(2, "/d"));
}

TEST(RecentFileListTest, NamesLongerThanAnyPathAreNotAdded)
{
    RecentFileList list(4);
    list.Add("/ok.orl");
    // 5001 bytes exceed the 4096 of PATH_MAX on Linux; the list keeps what it had.
    list.Add("/" + std::string(5000, 'x'));
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/ok.orl"}));
}

TEST(RecentFileListTest, AbbreviateLeavesOutMiddleFolders)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/ann/plans.orl", "/home/ann/plans.orl"},
        {"/home/ann/projects/2026/spring/notes/plans.orl", "/home/.../notes/plans.orl"},
        {"/home/ann/a/b/c/d/e/f/g/h/a-very-long-file-name-indeed.orl", "a-very-long-file-name-indeed.orl"},
        {"/home/ann/projects/x/verylongname123.orl", "/home/.../verylongname123.orl"},
    };
    for (const Case& c : cases) {
        // The first folder and as many trailing parts as fit in 30 characters stay:
        // /home/.../notes/plans.orl has 25, and spring would make it 32. If not even the name fits
        // behind the first folder, the bare name is returned, here with 32 characters and so over
        // the limit.
        const std::string shortened = RecentFileList::AbbreviatePath(c.path, 30);
        EXPECT_EQ(shortened, c.expected) << c.path;
    }
}

} // namespace
} // namespace orlith
