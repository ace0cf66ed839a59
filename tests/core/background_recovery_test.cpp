// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/background_recovery.h"

#include "core/document/recovery_store.h"
#include "core/format/outline_file.h"
#include "document_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace orlith {
namespace {

using test::OutlineFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

TEST(BackgroundRecoveryTest, TheWriterKeepsTheOutlineAsItWasWhenItStartedWithThePendingText)
{
    TempFolder folder;
    RecoveryStore store(folder / "recovery");
    BackgroundRecovery writer(store);
    auto rows = ParseOutline("A0e B1l C0l");
    const PendingText pending{rows[1].get(), "typed\r\nhere"};
    const DiskStamp stamp{1, 2, 3, 4, 5};
    ASSERT_EQ(writer.Start(rows, "/home/me/plan.orl", stamp, &pending), 0);
    EXPECT_TRUE(writer.IsWriting());
    // What changes here after the start is no part of what the writer keeps.
    rows[0]->SetTitle("Changed");
    rows.pop_back();
    EXPECT_EQ(writer.Wait(), 0);
    EXPECT_FALSE(writer.IsWriting());

    const auto kept = RecoveryStore::Read(store.OwnFile());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->strOriginalPath, "/home/me/plan.orl");
    EXPECT_EQ(kept->diskStamp, stamp);
    auto expected = ParseOutline("A0e B1l C0l");
    expected[1]->SetText("typed\r\nhere");
    EXPECT_EQ(kept->strOutline, EncodeOutlineRows(expected));
    // The pending text went only into the writer's copy of the item.
    EXPECT_EQ(std::string(rows[1]->Text()), "");
    EXPECT_EQ(folder.Listing(), "recovery");
}

TEST(BackgroundRecoveryTest, OneWriterRunsAtATimeAndAFailedWriteGivesItsError)
{
    TempFolder folder;
    // A file where the folder belongs: no recovery file can be written.
    WriteFileBytes(folder / "recovery", "not a folder");
    RecoveryStore store(folder / "recovery");
    BackgroundRecovery writer(store);
    const auto rows = ParseOutline("A0l");
    EXPECT_EQ(writer.Poll(), std::nullopt); // none started
    ASSERT_EQ(writer.Start(rows, "", std::nullopt, nullptr), 0);
    EXPECT_EQ(writer.Start(rows, "", std::nullopt, nullptr), EBUSY);
    EXPECT_EQ(writer.Wait(), ENOTDIR);
    EXPECT_EQ(writer.Wait(), std::nullopt);
}

TEST(BackgroundRecoveryTest, ACancelledWriterLeavesTheLastKeptFileWholeAndNothingOfItsOwn)
{
    TempFolder folder;
    RecoveryStore store(folder.Path());
    ASSERT_EQ(store.Keep(ParseOutline("Old0l"), "", std::nullopt), 0);
    const std::string ownName = std::filesystem::path(store.OwnFile()).filename().string();
    ItemArray rows;
    for (int i = 0; i < 200'000; ++i)
        rows.push_back(std::make_unique<COutlineListBoxItem>("an item with a title of some length", 0));
    for (int round = 0; round < 3; ++round) {
        BackgroundRecovery writer(store);
        ASSERT_EQ(writer.Start(rows, "", std::nullopt, nullptr), 0);
        writer.Cancel();
        EXPECT_FALSE(writer.IsWriting());
        // The writer may have been killed at any point: the own file is the old one or the new
        // one, whole, and the writer's temporary file is gone.
        EXPECT_EQ(folder.Listing(), ownName);
        const auto kept = RecoveryStore::Read(store.OwnFile());
        ASSERT_TRUE(kept.has_value());
        EXPECT_TRUE(kept->strOutline == OutlineFileBytes("Old0l") || kept->strOutline == EncodeOutlineRows(rows));
    }
}

} // namespace
} // namespace orlith
