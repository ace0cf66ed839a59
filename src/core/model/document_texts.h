/*
 * Supplies the wording, file extensions and a help number for saving and backing up documents as
 * compile-time constants.
 */
#pragma once

// The document's own texts, verbatim, in one place.

namespace orlith::texts {

inline constexpr const char* kUntitled = "Untitled";
inline constexpr const char* kSaveChangesTo = "Save changes to %1?";
inline constexpr const char* kCannotSaveBackup = "Warning:  Cannot save backup file %s.";
// Must stay equal to kHelpCannotSaveBackup, which the help tables use as their key.
inline constexpr int kCannotSaveBackupHelp = 136;
inline constexpr const char* kSaveAsTitle = "Save As";
inline constexpr const char* kOrlithFilter = "Orlith Files (*.orl)";
inline constexpr const char* kDocumentExtension = ".ORL";
inline constexpr const char* kBackupExtension = ".BAK";

} // namespace orlith::texts
