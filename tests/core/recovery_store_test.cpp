// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/recovery_store.h"

#include "core/document/background_removal.h"
#include "core/document/save_leftovers.h"
#include "core/format/outline_file.h"
#include "document_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orlith {
namespace {

using test::OutlineFileBytes;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;
namespace fs = std::filesystem;

// A process that had this process's number but started at another time: it no longer runs.
ProcessIdentity EndedProcess()
{
    ProcessIdentity ended = ProcessIdentity::Current();
    // The process number stays that of the running test, so IsRunning has to compare the start
    // time as well; the number alone would say that the process still runs.
    ended.startTicks += 1;
    return ended;
}

mode_t ModeOf(const std::string& path)
{
    // lstat describes a link itself, where stat would describe its target.
    struct stat info {};
    // An ASSERT would not compile in a function that returns a value. If lstat fails, the zeroed
    // struct yields mode 0.
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(RecoveryStoreTest, TheFolderIsInTheUsersStateFolder)
{
    struct Case {
        // Null stands for an unset variable. Unset, empty and relative values of stateHome all
        // fall back to home, and without an absolute home the result is an empty path.
        const char* stateHome;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/s", "/h", "/s/Orlith/recovery"},
        {nullptr, "/h", "/h/.local/state/Orlith/recovery"},
        {"", "/h", "/h/.local/state/Orlith/recovery"},
        {"relative", "/h", "/h/.local/state/Orlith/recovery"}, // only absolute paths count
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecoveryStore::FolderFor(c.stateHome, c.home), c.expected)
            << (c.stateHome ? c.stateHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(RecoveryStoreTest, ThisProcessRunsAndALaterStartTimeDoesNot)
{
    EXPECT_TRUE(ProcessIdentity::Current().IsRunning());
    EXPECT_FALSE(EndedProcess().IsRunning());
}

TEST(RecoveryStoreTest, KeepWritesTheOutlineAndItsPlaceIntoAPrivateFolder)
{
    TempFolder folder;
    // None of these folders exists yet: Keep creates the whole chain, and the outermost one it
    // makes is private too.
    RecoveryStore store(folder / "state/Orlith/recovery");
    const DiskStamp stamp{1, 2, 3, 4, 5};
    // Keep returns 0 on success and an errno value on failure, such as ENOTDIR for a linked
    // folder.
    ASSERT_EQ(store.Keep(ParseOutline("A0e B1l"), "/home/me/plan.orl", stamp), 0);
    EXPECT_EQ(ModeOf(folder / "state"), 0700u);
    EXPECT_EQ(ModeOf(store.Folder()), 0700u);
    EXPECT_EQ(ModeOf(store.OwnFile()), 0600u);
    EXPECT_EQ(fs::path(store.OwnFile()).parent_path(), fs::path(store.Folder()));

    const std::string bytes = ReadFileBytes(store.OwnFile());
    // The number after path is the length in bytes, 17 for /home/me/plan.orl, so a reader need not
    // search for the end of the path. The outline follows the header unchanged, up to the end of
    // the file.
    EXPECT_EQ(bytes, "Orlith recovery file 1\npath 17\n/home/me/plan.orl\nstamp 1 2 3 4 5\noutline\n" +
                         OutlineFileBytes("A0e B1l"));
    const auto kept = RecoveryStore::Read(store.OwnFile());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->strOriginalPath, "/home/me/plan.orl");
    EXPECT_EQ(kept->diskStamp, stamp);
    EXPECT_EQ(kept->strOutline, OutlineFileBytes("A0e B1l"));

    // Kept again: the one file is replaced, and nothing temporary stays behind.
    ASSERT_EQ(store.Keep(ParseOutline("C0l"), "", std::nullopt), 0);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(store.Folder())) {
        EXPECT_EQ(entry.path().string(), store.OwnFile());
        ++files;
    }
    EXPECT_EQ(files, 1);
    // A document without a file is kept with path length 0 and no stamp, and comes back as an
    // empty path and an empty optional.
    const auto untitled = RecoveryStore::Read(store.OwnFile());
    ASSERT_TRUE(untitled.has_value());
    EXPECT_EQ(untitled->strOriginalPath, "");
    EXPECT_FALSE(untitled->diskStamp.has_value());
    EXPECT_EQ(untitled->strOutline, OutlineFileBytes("C0l"));
}

TEST(RecoveryStoreTest, AFolderOpenToOthersIsMadePrivateAndALinkInItsPlaceIsRefused)
{
    TempFolder folder;
    // The umask limits the mode of a new folder, so chmod has to open it to everyone afterwards.
    fs::create_directories(folder / "open");
    ::chmod((folder / "open").c_str(), 0777);
    RecoveryStore open(folder / "open");
    ASSERT_EQ(open.Keep(ParseOutline("A0l"), "", std::nullopt), 0);
    EXPECT_EQ(ModeOf(folder / "open"), 0700u);

    fs::create_directories(folder / "elsewhere");
    fs::create_directory_symlink(folder / "elsewhere", folder / "linked");
    RecoveryStore linked(folder / "linked");
    // The link leads to a real folder, yet Keep refuses it, so the folder's own name is checked
    // without following links.
    EXPECT_EQ(linked.Keep(ParseOutline("A0l"), "", std::nullopt), ENOTDIR);
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
}

TEST(RecoveryStoreTest, ALinkAtTheFilesNameIsReplacedNotFollowed)
{
    TempFolder folder;
    RecoveryStore store(folder / "recovery");
    ASSERT_EQ(store.Keep(ParseOutline("A0l"), "", std::nullopt), 0);
    // Keeping and discarding once leaves the folder in place with the file's name free for the
    // link.
    ASSERT_TRUE(RecoveryStore::Discard(store.OwnFile()));
    WriteFileBytes(folder / "victim", "precious");
    fs::create_symlink(folder / "victim", store.OwnFile());
    EXPECT_FALSE(RecoveryStore::Read(store.OwnFile()).has_value()); // reading never follows it

    ASSERT_EQ(store.Keep(ParseOutline("A0l"), "", std::nullopt), 0);
    EXPECT_EQ(ReadFileBytes(folder / "victim"), "precious");
    EXPECT_FALSE(fs::is_symlink(store.OwnFile()));
    EXPECT_TRUE(RecoveryStore::Read(store.OwnFile()).has_value());
}

TEST(RecoveryStoreTest, FilesOfEndedProcessesAreOrphansAndOnlyOneTakerGetsEach)
{
    TempFolder folder;
    const std::string path = folder / "recovery";
    // Both stores use the same folder and process number; only the start time tells their files
    // apart.
    RecoveryStore ended(path, EndedProcess());
    ASSERT_EQ(ended.Keep(ParseOutline("Lost0l"), "/a.orl", std::nullopt), 0);
    RecoveryStore self(path);
    ASSERT_EQ(self.Keep(ParseOutline("Mine0l"), "/b.orl", std::nullopt), 0);
    // Names that are not recovery files, and a folder with such a name, are no orphans.
    WriteFileBytes(path + "/notes.txt", "x");
    WriteFileBytes(path + "/.keep-abc123", "x");
    fs::create_directory(path + "/1-2.recovery");

    // This process's own file is in use; the ended process's file is offered.
    EXPECT_EQ(self.Orphans(), (std::vector<std::string>{ended.OwnFile()}));
    // Seen from the ended process, one file is its own and the other belongs to a running process,
    // so neither is an orphan.
    EXPECT_EQ(RecoveryStore(path, EndedProcess()).Orphans(), (std::vector<std::string>{}));

    // A third identity, again with this process number but start time 1, so the claimed file gets
    // a name of its own.
    RecoveryStore taker(path, ProcessIdentity{ProcessIdentity::Current().pid, 1});
    // With self's own file out of the way, its failed claim below can only mean that the orphan is
    // gone.
    ASSERT_TRUE(RecoveryStore::Discard(self.OwnFile()));
    // Claiming moves the file to the taker's own name, as the read below shows, so a second claim
    // finds nothing at the old path.
    EXPECT_TRUE(taker.Claim(ended.OwnFile()));
    EXPECT_FALSE(self.Claim(ended.OwnFile())); // already taken
    EXPECT_EQ(RecoveryStore::Read(taker.OwnFile())->strOriginalPath, "/a.orl");
    taker.RemoveOwn();
    EXPECT_FALSE(fs::exists(taker.OwnFile()));
}

TEST(RecoveryStoreTest, OnlyTheTemporaryFilesOfTheGivenWriterAreRemoved)
{
    TempFolder folder;
    RecoveryStore store(folder.Path());
    ASSERT_EQ(store.Keep(ParseOutline("A0l"), "", std::nullopt), 0);
    // The number has to match as a whole up to the dash: 42420 starts with 4242 and 424 is the
    // start of it, yet both files must stay.
    for (const char* name : {".keep-4242-a1b2c3", ".keep-4242-zzzzzz", ".keep-42420-a1b2c3", ".keep-424-a1b2c3"})
        WriteFileBytes(folder / name, "part");
    store.RemoveTemporaryFilesOf(4242);
    // The expected names are in byte order: a dash sorts before a digit, so 424- comes before
    // 42420-.
    EXPECT_EQ(folder.Listing(), ".keep-424-a1b2c3 .keep-42420-a1b2c3 " + fs::path(store.OwnFile()).filename().string());
}

TEST(RecoveryStoreTest, ASetAsideFileLeavesItsNameAtOnceAndIsDeletedInTheBackground)
{
    TempFolder folder;
    RecoveryStore store(folder.Path());
    RecoveryStore ended(folder.Path(), EndedProcess()); // reads the folder as the next start does
    EXPECT_EQ(store.SetAsideOwn(), "");                 // nothing to set aside
    ASSERT_EQ(store.Keep(ParseOutline("A0l"), "/plan.orl", std::nullopt), 0);
    const std::string kept = ReadFileBytes(store.OwnFile());

    // This step only renames the file. The caller receives the new path, or an empty string if
    // there was no file, and has to pass it on for deletion.
    const std::string setAside = store.SetAsideOwn();
    ASSERT_FALSE(setAside.empty());
    EXPECT_FALSE(fs::exists(store.OwnFile()));
    EXPECT_EQ(ReadFileBytes(setAside), kept); // the same file under a temporary name of this process
    EXPECT_TRUE(fs::path(setAside).filename().string().starts_with(".orlith-save-")) << setAside;
    EXPECT_EQ(fs::path(setAside).parent_path(), fs::path(folder.Path()));
    EXPECT_TRUE(ended.Orphans().empty());
    EXPECT_EQ(ended.Read(setAside)->strOriginalPath, "/plan.orl"); // whole, but offered nowhere

    BackgroundRemoval removal;
    removal.Remove(setAside);
    removal.Remove(""); // nothing
    // The deletion runs in the background, so Finish has to come before the folder is listed.
    removal.Finish();
    EXPECT_EQ(folder.Listing(), "");
}

TEST(RecoveryStoreTest, ASetAsideFileThatACrashLeftIsClearedByTheNextStart)
{
    TempFolder folder;
    TempFolder state;
    const std::string notes = state / "saves";
    // A session that set its recovery file aside and ended before deleting it.
    const pid_t session = ::fork();
    ASSERT_GE(session, 0);
    // The child works on its own copy of memory: the notes folder it sets is unknown to the
    // parent, and only what it writes to disk outlives it.
    if (session == 0) {
        SaveLeftovers::SetNotesFolder(notes);
        RecoveryStore store(folder.Path());
        // SetAsideOwn runs only if Keep succeeded. The result travels as exit status, since a
        // failed expectation in the child would not reach the parent's test run. _exit skips
        // destructors, so the child's copies of the two temporary folders are not destroyed there.
        const bool setAside = store.Keep(ParseOutline("A0l"), "", std::nullopt) == 0 && !store.SetAsideOwn().empty();
        ::_exit(setAside ? 0 : 1);
    }
    int status = -1;
    // Until it has been waited for, an ended child still holds its process number, so this must
    // precede any check of whether that process is gone.
    ASSERT_EQ(::waitpid(session, &status, 0), session);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(folder.Listing().starts_with(".orlith-save-")) << folder.Listing();
    EXPECT_TRUE(RecoveryStore(folder.Path()).Orphans().empty());

    // The clean-up needs the same notes folder as the child used, and it has to be set before
    // ClearAbandoned looks for notes.
    SaveLeftovers::SetNotesFolder(notes);
    SaveLeftovers::ClearAbandoned();
    // The setting is static and would otherwise outlive this test and the temporary folder it
    // names.
    SaveLeftovers::SetNotesFolder("");
    EXPECT_EQ(folder.Listing(), "");
}

TEST(RecoveryStoreTest, AKeptDocumentIsOlderThanItsFileOnlyWhenTheFileWasWrittenSince)
{
    TempFolder folder;
    const std::string plan = folder / "plan.orl";
    WriteFileBytes(plan, OutlineFileBytes("A0l"));
    const auto stamp = DiskStamp::Of(plan);
    ASSERT_TRUE(stamp.has_value());
    DiskStamp earlier = *stamp;
    // As if the session had last seen the file ten seconds before its real time, so the file on
    // disk counts as written since.
    earlier.modifiedSeconds -= 10;
    const struct {
        const char* name;
        std::string path;
        std::optional<DiskStamp> stamp;
        bool older;
    } cases[] = {
        {"the file as the session left it", plan, stamp, false},
        {"the file written since", plan, earlier, true},
        {"the file deleted since", folder / "gone.orl", stamp, false},
        {"a document never saved", "", std::nullopt, false},
        {"a file the session never stamped", plan, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only a stamp that differs from that of an existing file makes the kept document older.
        // If path, file or stamp is absent there is nothing to compare, and the answer is false.
        EXPECT_EQ(IsOlderThanItsFile(RecoveredDocument{c.path, c.stamp, ""}), c.older);
    }
}

TEST(RecoveryStoreTest, EveryDamagedHeaderIsRefused)
{
    const std::string header = RecoveryFileHeader("/x/plan.orl", DiskStamp{1, 2, 3, 4, 5});
    ASSERT_TRUE(ParseRecoveryFile(header).has_value());
    // Tries every proper prefix, from the empty string to one byte short. The full header passes
    // with nothing after it, so only a cut inside the header is an error, not an empty outline.
    for (std::size_t cut = 0; cut < header.size(); ++cut)
        EXPECT_FALSE(ParseRecoveryFile(header.substr(0, cut)).has_value()) << cut;
    // The first length does not fit in 64 bits, the third entry has a letter among its stamp
    // numbers, and the fourth differs from a valid header only in its version number.
    const std::string damaged[] = {
        "Orlith recovery file 1\npath 99999999999999999999\n",
        "Orlith recovery file 1\npath 5\n/x.orl\nstamp none\noutline\n", // the length is short by one
        "Orlith recovery file 1\npath 0\n\nstamp 1 2 x 4 5\noutline\n",
        "Orlith recovery file 2\npath 0\n\nstamp none\noutline\n",
    };
    for (const std::string& bytes : damaged)
        EXPECT_FALSE(ParseRecoveryFile(bytes).has_value()) << bytes;
    // A document file is never taken for a recovery file.
    EXPECT_FALSE(IsRecoveryFile(OutlineFileBytes("Orlith0l")));
    EXPECT_TRUE(IsRecoveryFile(header));
}

} // namespace
} // namespace orlith
