#pragma once

// The program's own texts that the core produces, verbatim, in one place.

namespace orlith::texts {

inline constexpr const char* kOpeningProgressPrefix = "Opening file:  ";
inline constexpr const char* kSavingProgressPrefix = "Saving file:  ";
inline constexpr const char* kProgressSuffix = "% complete";
inline constexpr const char* kIdleStatus = "Press F1 for help";

inline constexpr const char* kUnexpectedFileFormat = "Unexpected file format.";
inline constexpr const char* kFailedToOpenDocument = "Failed to open document.";
inline constexpr const char* kFailedToSaveDocument = "Failed to save document.";

// File errors; %1 is the file name.
inline constexpr const char* kFileGeneric = "An unknown error occurred while accessing %1.";
inline constexpr const char* kFileNotFound = "%1 was not found.";
inline constexpr const char* kFileBadPath = "%1 contains an invalid path.";
inline constexpr const char* kFileTooManyOpen = "%1 could not be opened because there are too many open files.";
inline constexpr const char* kFileAccessDenied = "Access to %1 was denied.";
inline constexpr const char* kFileHardIO = "A hardware I/O error was reported while accessing %1.";
inline constexpr const char* kFileSharingViolation = "A sharing violation occurred while accessing %1.";
inline constexpr const char* kFileLockViolation = "A locking violation occurred while accessing %1.";
inline constexpr const char* kFileDiskFull = "Disk full while accessing %1.";

inline constexpr const char* kOutlineClassName = "COutlineListBoxItem";

} // namespace orlith::texts
