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

inline constexpr const char* kOutlineClassName = "COutlineListBoxItem";

} // namespace orlith::texts
