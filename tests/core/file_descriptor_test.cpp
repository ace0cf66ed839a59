// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/util/file_descriptor.h"

#include "document_test_support.h"
#include "support/allocation_failure.h"
#include "support/special_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace orlith {
namespace {

using test::AllocationFailure;
using test::ReturnsInTime;
using test::SpecialFiles;
using test::TempFolder;
using test::WriteFileBytes;

TEST(FileDescriptorTest, ARegularFileIsReadToItsEndAndItsSizeGiven)
{
    TempFolder folder;
    const std::string path = folder / "plain.orl";
    const std::string content(200 * 1024 + 7, 'x'); // more than one read
    WriteFileBytes(path, content);
    std::uint64_t size = 0;
    auto file = FileDescriptor::OpenRegularFile(path, &size);
    ASSERT_TRUE(file);
    EXPECT_EQ(size, content.size());
    // The descriptor handed out must block on reads as usual, and must close on exec so that a
    // program started later does not inherit it.
    EXPECT_EQ(::fcntl(file->Get(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(file->Get(), F_GETFD) & FD_CLOEXEC, 0);
    auto bytes = ReadRegularFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, content);
}

TEST(FileDescriptorTest, NothingButARegularFileIsOpenedAndNoneHoldsTheCaller)
{
    TempFolder folder;
    const SpecialFiles special(folder.Path());
    for (const std::string& path : special.All()) {
        const int expected = path == special.directory ? EISDIR : kNotRegularFileError;
        int openError = 0;
        int readError = 0;
        ASSERT_TRUE(ReturnsInTime([&] {
            auto file = FileDescriptor::OpenRegularFile(path);
            openError = file ? 0 : file.Error();
            auto bytes = ReadRegularFile(path);
            readError = bytes ? 0 : bytes.Error();
        })) << path
            << " held the caller";
        EXPECT_EQ(openError, expected) << path;
        EXPECT_EQ(readError, expected) << path;
    }
}

TEST(FileDescriptorTest, AMissingFileGivesItsErrno)
{
    TempFolder folder;
    auto bytes = ReadRegularFile(folder / "missing.orl");
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.Error(), ENOENT);
}

TEST(FileDescriptorTest, AFileLargerThanTheMemoryLeftGivesEnomemAndNoBytes)
{
    TempFolder folder;
    const std::string path = folder / "large.orl";
    WriteFileBytes(path, std::string(4 * 1024 * 1024, 'x'));
    // Room for the whole file cannot be had; chunks of a read still can.
    AllocationFailure failure = AllocationFailure::FromSize(1024 * 1024);
    auto bytes = ReadRegularFile(path);
    failure.Disarm();
    EXPECT_TRUE(failure.Fired());
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.Error(), ENOMEM);

    auto file = FileDescriptor::OpenRegularFile(path);
    ASSERT_TRUE(file);
    // Starts with text in it, so that the last check shows the failed read leaves an empty string
    // and not old or partial bytes.
    std::string read = "left over";
    {
        AllocationFailure later = AllocationFailure::AtAllocation(1); // a growth of the bytes
        EXPECT_EQ(file->ReadRest(0, read), ENOMEM);
        EXPECT_TRUE(later.Fired());
    }
    EXPECT_EQ(read, "");
}

TEST(FileDescriptorTest, AFileIsReadWhereItIsMapped)
{
    TempFolder folder;
    const std::string path = folder / "mapped.orl";
    // With pages of 4096 bytes the file ends 5 bytes into its fourth page, so the view must follow
    // the file size and not the page size.
    const std::string content(3 * 4096 + 5, 'm');
    WriteFileBytes(path, content);
    auto bytes = FileBytes::Open(path);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->IsMapped());
    EXPECT_EQ(bytes->View(), content);
    EXPECT_TRUE(bytes->StillIntact());
    // The mapping has to go over with the object, or the view taken from the new owner would no
    // longer show the file.
    FileBytes moved(std::move(*bytes));
    EXPECT_EQ(moved.View(), content);
}

// The resident file pages of this process, from /proc (kB).
long ResidentFileKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssFile:", 0) == 0)
            return std::stol(line.substr(8));
    ADD_FAILURE() << "no RssFile in /proc/self/status";
    return 0;
}

// A large file of which the reader needs only its start (a document's rows, followed by bytes
// that are no part of it) costs the pages read, not the file's size. The file is sparse, so it
// takes no disk space; mapping it whole at once would make a gigabyte of it resident.
TEST(FileDescriptorTest, OnlyThePagesReadOfAMappedFileComeIntoMemory)
{
    TempFolder folder;
    const std::string path = folder / "sparse.orl";
    WriteFileBytes(path, "start");
    constexpr off_t kSize = off_t{1} << 30;
    ASSERT_EQ(::truncate(path.c_str(), kSize), 0);
    const long before = ResidentFileKilobytes();
    long whileRead = 0;
    auto read = ReadRegularFileWith(path, {}, [&](std::string_view bytes) {
        whileRead = ResidentFileKilobytes();
        return std::string(bytes.substr(0, 5));
    });
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, "start");
    EXPECT_LT(whileRead - before, 64 * 1024) << "kB resident while mapped";
}

// Another program cuts the file short while it is read from its mapping: pages past the new end
// (which would raise SIGBUS) and bytes past it within its last page read as zeros; the reader
// runs again over the file as it is now, read into memory, instead of the program ending.
TEST(FileDescriptorTest, AFileCutShortWhileMappedIsReadAgainFromMemory)
{
    struct Case {
        std::size_t size;
        std::size_t cutTo;
    };
    // With pages of 4096 bytes, the first two cuts remove whole pages. The third, from 5000 to
    // 4500, stays within the second page: touching it raises no signal, so the cut has to be
    // noticed in another way.
    for (const Case cut : {Case{64 * 1024, 100}, Case{64 * 1024, 0}, Case{5000, 4500}}) {
        TempFolder folder;
        const std::string path = folder / "shrinking.orl";
        std::string content(cut.size, 'a');
        for (std::size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>('a' + i % 26);
        WriteFileBytes(path, content);
        int runs = 0;
        auto read = ReadRegularFileWith(path, {}, [&](std::string_view bytes) {
            // The cut comes inside the first run, when the file is already open but its bytes have
            // not been copied. The second run leaves the file alone, so its result must be the
            // shortened content.
            if (++runs == 1) {
                EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(cut.cutTo)), 0);
            }
            return std::string(bytes); // every byte is touched
        });
        ASSERT_TRUE(read) << cut.cutTo;
        EXPECT_EQ(runs, 2) << cut.cutTo;
        EXPECT_EQ(*read, content.substr(0, cut.cutTo));
    }
}

TEST(FileDescriptorTest, MovingHandsTheDescriptorOverAndClosesOnce)
{
    TempFolder folder;
    WriteFileBytes(folder / "a.orl", "a");
    auto opened = FileDescriptor::OpenRegularFile(folder / "a.orl");
    ASSERT_TRUE(opened);
    const int fd = opened->Get();
    FileDescriptor moved(std::move(*opened));
    EXPECT_EQ(moved.Get(), fd);
    EXPECT_FALSE(opened->IsOpen());
    FileDescriptor other(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int otherFd = other.Get();
    other = std::move(moved);
    EXPECT_EQ(other.Get(), fd);
    // F_GETFD fails on a closed descriptor. No file may be opened between the assignment and this
    // check, since the system could give the freed number out again.
    EXPECT_EQ(::fcntl(otherFd, F_GETFD), -1); // the descriptor it held was closed
}

} // namespace
} // namespace orlith
