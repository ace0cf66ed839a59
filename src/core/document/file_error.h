#pragma once

#include <string>
#include <string_view>

namespace orlith {

/// Why a file could not be opened, read or written; each kind has one of the program's messages.
enum class FileError {
    Generic,          ///< "An unknown error occurred while accessing %1."
    FileNotFound,     ///< "%1 was not found."
    BadPath,          ///< "%1 contains an invalid path."
    TooManyOpenFiles, ///< "%1 could not be opened because there are too many open files."
    AccessDenied,     ///< "Access to %1 was denied."
    HardIO,           ///< "A hardware I/O error was reported while accessing %1."
    SharingViolation, ///< "A sharing violation occurred while accessing %1."
    LockViolation,    ///< "A locking violation occurred while accessing %1."
    DiskFull,         ///< "Disk full while accessing %1."
};

/// The kind of failure an errno value reports. Unknown values, and 0, give Generic.
/// A directory where a file is expected (EISDIR) counts as access denied.
FileError FileErrorFromErrno(int errorNumber);

/// The program's message for the error, with the file name in place of %1 (its middle left out
/// when it is longer than a message shows, see ElidePathForDisplay).
std::string MessageOf(FileError error, std::string_view fileName);

/// The message for a file that could not be opened or read to its end: the file message of the
/// errno, or "Failed to open document." when there was no memory for it (ENOMEM).
std::string ReadFailureMessage(int errorNumber, std::string_view fileName);

} // namespace orlith
