// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orlith {

/// What a document file looked like when the document last read or wrote it: the device and
/// inode that hold it, its size and its modification time to the nanosecond. Another program
/// (a second session with the same file open, an editor, a copy or a rename over it) changes
/// at least one of these.
struct DiskStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    /// The stamp of the file at `path`, symbolic links followed; none when nothing is there.
    static std::optional<DiskStamp> Of(const std::string& path);
    /// The stamp of an open file.
    static std::optional<DiskStamp> OfDescriptor(int fd);

    bool operator==(const DiskStamp&) const = default;
};

/// How a document's file is now, against the stamp the document recorded.
enum class DiskChange {
    Unchanged, ///< as the document left it, or nothing was recorded to compare with
    Changed,   ///< another program wrote or replaced it: saving over it needs asking first
    Gone,      ///< deleted since: nobody's work is there to lose, so saving needs no question
};

/// Compares the file at `path` with `recorded`.
DiskChange CompareWithDisk(const std::optional<DiskStamp>& recorded, const std::string& path);

} // namespace orlith
