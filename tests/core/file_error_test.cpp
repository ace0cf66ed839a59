/*
 * Checks the two steps from a failed file call to the text a user reads: errno to a FileError
 * kind, then kind and file name to a message.
 */
#include "core/document/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace orlith {
namespace {

TEST(FileErrorTest, ErrnoValuesMapToTheFileErrorKinds)
{
    struct Case {
        int errorNumber;
        FileError expected;
    };
    // Several errno values share one kind; a read-only file system and a directory count as access
    // denied, for instance. Values without a kind of their own, 0 and negative numbers among them,
    // give Generic, so the result is a usable kind even for a number that is no error.
    const Case cases[] = {
        {ENOENT, FileError::FileNotFound},
        {EACCES, FileError::AccessDenied},
        {EPERM, FileError::AccessDenied},
        {EROFS, FileError::AccessDenied},
        {EISDIR, FileError::AccessDenied},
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

TEST(FileErrorTest, MessagesNameTheFile)
{
    struct Case {
        FileError error;
        const char* expected;
    };
    // The name holds a blank and goes into the text as it is, without quotes or escapes.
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
    // The name contains %1 itself, so this fails if the finished message is searched for
    // placeholders again.
    EXPECT_EQ(MessageOf(FileError::FileNotFound, "100%1.orl"), "100%1.orl was not found.");
}

TEST(FileErrorTest, ANameTooLongForAMessageLosesItsMiddle)
{
    // The name has 1 + 1000000 + 9 = 1000010 characters. The message keeps the first 128 and the
    // last 129 with three dots between them, 260 in all, so the start of the path and the file
    // name can still be read.
    const std::string name = "/" + std::string(1'000'000, 'd') + "/plan.orl";
    const std::string message = MessageOf(FileError::BadPath, name);
    const std::string shown = "/" + std::string(127, 'd') + "..." + std::string(120, 'd') + "/plan.orl";
    EXPECT_EQ(message, shown + " contains an invalid path.");
}

} // namespace
} // namespace orlith
