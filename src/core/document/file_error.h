// SPDX-License-Identifier: GPL-3.0-or-later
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
    IsFolder,         ///< "%1 is a folder, not a file."
    NotRegularFile,   ///< "%1 is not a regular file: it is a device, a named pipe or a socket."
    RenameRefused,    ///< "%1 could not be replaced: its folder refused the new name. ..."
};

/// The kind of failure an errno value reports. Unknown values, and 0, give Generic.
/// A directory where a file is expected (EISDIR) is IsFolder, kNotRegularFileError and ENXIO
/// (a device without its device) NotRegularFile.
FileError FileErrorFromErrno(int errorNumber);

/// The kind of failure of the rename that puts a saved file in place of the old one: a refusal
/// of the folder (permissions, a busy or protected name) is RenameRefused, anything else as
/// FileErrorFromErrno says.
FileError RenameErrorFromErrno(int errorNumber);

/// The help context of the message of the error: its own for the kinds that have one, else the
/// one of every file message (texts::kFileMessageHelp).
int HelpContextOf(FileError error);

/// The program's message for the error, with the file name in place of %1 (its middle left out
/// when it is longer than a message shows, see ElidePathForDisplay).
std::string MessageOf(FileError error, std::string_view fileName);

/// The message for a file that could not be opened or read to its end: the file message of the
/// errno, or "Failed to open document." when there was no memory for it (ENOMEM).
std::string ReadFailureMessage(int errorNumber, std::string_view fileName);

} // namespace orlith
