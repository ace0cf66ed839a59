// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orlith {

class ISettingsStore;
class VisibleList;

/// The file's last-write time as 16 upper-case hexadecimal digits: the eight bytes, least
/// significant first, of the count of 100-nanosecond intervals since 1 January 1601 UTC.
/// Empty for an empty path, or a file that cannot be opened for reading or has no times.
std::string FileStamp(const std::string& path);

/// Stores, under `path` in section "Configurations", the file's stamp followed by one character
/// per row: '0' plus 1 when the row's item is expanded, 2 when selected, 4 for the caret row
/// and 8 for the top row. Nothing is stored while "RememberOutlineArrangement" is off or when
/// the path has no stamp (a document never saved, or a file that is gone).
void RememberArrangement(ISettingsStore& settings, const VisibleList& list, const std::string& path);

/// The row characters stored for `path`, when they were stored under the file's present stamp;
/// otherwise empty.
std::string LoadArrangement(ISettingsStore& settings, const std::string& path);

/// Replays the stored arrangement of `path` on the outline just read (every row collapsed):
/// rows are expanded, selected and given the caret in row order, then the top row is set. Rows
/// the outline no longer has are skipped. Does nothing while "RememberOutlineArrangement" is off.
void RestoreArrangement(ISettingsStore& settings, VisibleList& list, const std::string& path);

/// Whether LoadArrangement finds anything for `path`. The start-up asks this, after checking
/// "RememberOutlineArrangement" itself.
bool HasArrangement(ISettingsStore& settings, const std::string& path);

} // namespace orlith
