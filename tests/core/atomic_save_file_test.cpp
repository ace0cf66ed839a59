// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/atomic_save_file.h"

#include "core/document/temporary_file.h"
#include "document_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orlith {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;
namespace fs = std::filesystem;

// Whether the folder's file system offers unnamed files.
bool OffersUnnamedFiles(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// A child process that saves `path` and stops in the middle of writing it, with a good part
// of the new contents written to disk, until it is killed.
class SaverStoppedMidWrite : public test::StoppedChild {
public:
    explicit SaverStoppedMidWrite(const std::string& path) : StoppedChild([&](int reportFd) { Save(path, reportFd); })
    {
    }

    bool IsStoppedMidWrite() const { return Report() == 'W'; }

private:
    static void Save(const std::string& path, int reportFd)
    {
        auto file = AtomicSaveFile::Create(path);
        if (!file) {
            (void)!::write(reportFd, "F", 1);
            return;
        }
        const std::string chunk(256 * 1024, 'x');
        (*file)->Sink().Write(chunk.data(), chunk.size());
        (void)!::write(reportFd, (*file)->WriteError() == 0 ? "W" : "F", 1);
        WaitForTheEnd();
    }
};

TEST(AtomicSaveFileTest, ASaveKilledPartWayLeavesNothingBesideTheFile)
{
    TempFolder folder;
    if (!OffersUnnamedFiles(folder.Path()))
        GTEST_SKIP() << "the temporary folder's file system has no unnamed files";
    const std::string path = folder / "plan.orl";
    WriteFileBytes(path, "old contents");
    SaverStoppedMidWrite saver(path);
    ASSERT_TRUE(saver.IsStoppedMidWrite());
    saver.Kill();
    EXPECT_EQ(folder.Listing(), "plan.orl");
    EXPECT_EQ(ReadFileBytes(path), "old contents");
}

TEST(AtomicSaveFileTest, TheNextSaveRemovesWhatAKilledSaveLeftButNoOtherFile)
{
    // Where the file system has no unnamed files, a killed save leaves a file of its own name.
    const test::ScopedSaveCallHook hook(test::WithoutUnnamedFilesOrHardLinks);
    TempFolder folder;
    const std::string path = folder / "plan.orl";
    WriteFileBytes(path, "old contents");
    SaverStoppedMidWrite saver(path);
    ASSERT_TRUE(saver.IsStoppedMidWrite());
    const pid_t dead = saver.Pid();
    saver.Kill();
    const std::string left = TemporaryFileName(ThisPidSpace(), dead, "");
    std::string leftName;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with(left))
            leftName = entry.path().filename().string();
    ASSERT_FALSE(leftName.empty()) << folder.Listing();
    EXPECT_EQ(ReadFileBytes(path), "old contents");

    // What must stay: the files of live processes (this one and its parent), of another machine
    // or sandbox, of another form, a folder, and a file of another user.
    const std::string kept[] = {
        TemporaryFileName(ThisPidSpace(), ::getpid(), "Ab12Cd"),
        TemporaryFileName(ThisPidSpace(), ::getppid(), "Ab12Cd"),
        TemporaryFileName("other-host", dead, "Ab12Cd"),
        TemporaryFileName(ThisPidSpace() + "1", dead, "Ab12Cd"),
        TemporaryFileName(ThisPidSpace(), dead, "Ab12C"),
        TemporaryFileName(ThisPidSpace(), dead, "Ab12Cd") + ".orl",
        ".orlith-save-Ab12Cd",
        "notes.orl",
    };
    for (const std::string& name : kept)
        WriteFileBytes(folder / name, "someone else's");
    const std::string folderName = TemporaryFileName(ThisPidSpace(), dead, "Folder");
    fs::create_directory(folder / folderName);
    const std::string otherUsers = TemporaryFileName(ThisPidSpace(), dead, "OtherU");
    WriteFileBytes(folder / otherUsers, "another user's");
    const bool canGiveAway = ::chown((folder / otherUsers).c_str(), ::geteuid() + 1, ::getegid()) == 0;
    if (!canGiveAway)
        fs::remove(folder / otherUsers);
    const auto entries = [&folder] {
        return std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator());
    };
    const auto before = entries();

    auto file = AtomicSaveFile::Create(path);
    ASSERT_TRUE(file);
    (*file)->Sink().Write("new", 3);
    ASSERT_EQ((*file)->Finish(), 0);
    ASSERT_EQ((*file)->Commit(), 0);
    EXPECT_EQ(ReadFileBytes(path), "new");
    for (const std::string& name : kept)
        EXPECT_EQ(ReadFileBytes(folder / name), "someone else's") << name;
    EXPECT_TRUE(fs::is_directory(folder / folderName));
    EXPECT_EQ(canGiveAway, fs::exists(folder / otherUsers));
    EXPECT_FALSE(fs::exists(folder / leftName));
    EXPECT_EQ(entries(), before - 1);
}

} // namespace
} // namespace orlith
