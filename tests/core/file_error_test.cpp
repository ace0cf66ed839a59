// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace orlith {
namespace {

// Checks how errno values from file calls become FileError kinds, and how each kind then becomes a
// message and a help number. A rename has a mapping of its own, which gives one kind for several
// errno values that the general mapping tells apart. The message tests pin the exact wording,
// including how a file name is put into it and shortened when it is very long.
TEST(FileErrorTest, ErrnoValuesMapToTheFileErrorKinds)
{
    struct Case {
        int errorNumber;
        FileError expected;
    };
    // Several errno values may share a kind, so the errno cannot be recovered from it. Values with
    // no kind of their own, such as EINVAL, 0 and the impossible -1, must come out as Generic.
    const Case cases[] = {
        {ENOENT, FileError::FileNotFound},
        {EACCES, FileError::AccessDenied},
        {EPERM, FileError::AccessDenied},
        {EROFS, FileError::AccessDenied},
        {EISDIR, FileError::IsFolder},
        {ENODEV, FileError::NotRegularFile},
        {ENXIO, FileError::NotRegularFile},
        {ENAMETOOLONG, FileError::BadPath},
        {ENOTDIR, FileError::BadPath},
        {ELOOP, FileError::BadPath},
        {EMFILE, FileError::TooManyOpenFiles},
        {ENFILE, FileError::TooManyOpenFiles},
        {EIO, FileError::HardIO},
        {EBUSY, FileError::SharingViolation},
        {ETXTBSY, FileError::SharingViolation},
        {ENOLCK, FileError::LockViolation},
        {ENOSPC, FileError::DiskFull},
        {EDQUOT, FileError::DiskFull},
        {EINVAL, FileError::Generic},
        {EEXIST, FileError::Generic},
        {0, FileError::Generic},
        {-1, FileError::Generic},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileErrorFromErrno(c.errorNumber), c.expected) << "errno " << c.errorNumber;
}

TEST(FileErrorTest, ARefusedRenameSaysTheFolderRefusedTheNewName)
{
    // The general mapping spreads these values out: EBUSY gives SharingViolation, EISDIR gives
    // IsFolder and EEXIST gives Generic. For a rename they all have to end as RenameRefused.
    for (const int refusal : {EACCES, EPERM, EBUSY, ETXTBSY, EISDIR, ENOTEMPTY, EEXIST}) {
        SCOPED_TRACE(refusal);
        EXPECT_EQ(RenameErrorFromErrno(refusal), FileError::RenameRefused);
    }
    // Failures that are no refusal by the folder keep the kind the general mapping gives them.
    EXPECT_EQ(RenameErrorFromErrno(ENOSPC), FileError::DiskFull);
    EXPECT_EQ(RenameErrorFromErrno(EIO), FileError::HardIO);
    EXPECT_EQ(MessageOf(FileError::RenameRefused, "/notes/plan.orl"),
              "/notes/plan.orl could not be replaced: its folder refused the new name. The file is as it was "
              "before the save.");
}

TEST(FileErrorTest, TheNewKindsHaveTheirOwnHelpAndTheRestShareOne)
{
    // The last three rows stand for the older kinds, which share help number 150.
    const struct {
        FileError error;
        int help;
    } cases[] = {
        {FileError::IsFolder, 160},     {FileError::NotRegularFile, 161},   {FileError::RenameRefused, 162},
        {FileError::AccessDenied, 150}, {FileError::SharingViolation, 150}, {FileError::Generic, 150},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpContextOf(c.error), c.help) << static_cast<int>(c.error);
}

TEST(FileErrorTest, MessagesNameTheFile)
{
    struct Case {
        FileError error;
        const char* expected;
    };
    const Case cases[] = {
        {FileError::Generic, "An unknown error occurred while accessing /tmp/a b.orl."},
        {FileError::FileNotFound, "/tmp/a b.orl was not found."},
        {FileError::BadPath, "/tmp/a b.orl contains an invalid path."},
        {FileError::TooManyOpenFiles, "/tmp/a b.orl could not be opened because there are too many open files."},
        {FileError::AccessDenied, "Access to /tmp/a b.orl was denied."},
        {FileError::HardIO, "A hardware I/O error was reported while accessing /tmp/a b.orl."},
        {FileError::SharingViolation, "A sharing violation occurred while accessing /tmp/a b.orl."},
        {FileError::LockViolation, "A locking violation occurred while accessing /tmp/a b.orl."},
        {FileError::DiskFull, "Disk full while accessing /tmp/a b.orl."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf(c.error, "/tmp/a b.orl"), c.expected);
}

TEST(FileErrorTest, AFileNameWithAPercentSignIsInsertedLiterally)
{
    // The name itself holds "%1", so it must not be scanned for a placeholder once it is in the
    // text.
    EXPECT_EQ(MessageOf(FileError::FileNotFound, "100%1.orl"), "100%1.orl was not found.");
}

TEST(FileErrorTest, ANameTooLongForAMessageLosesItsMiddle)
{
    const std::string name = "/" + std::string(1'000'000, 'd') + "/plan.orl";
    const std::string message = MessageOf(FileError::BadPath, name);
    // The first 128 bytes stay ("/" and 127 letters) and so do the last 129 (120 letters and the
    // nine of "/plan.orl"). With the three dots between them, 260 bytes are shown.
    const std::string shown = "/" + std::string(127, 'd') + "..." + std::string(120, 'd') + "/plan.orl";
    EXPECT_EQ(message, shown + " contains an invalid path.");
}

} // namespace
} // namespace orlith
