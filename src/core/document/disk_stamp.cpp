// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/disk_stamp.h"

#include <sys/stat.h>

namespace orlith {

namespace {

// Reduces a file's stat data to a stamp and checks whether a path still matches one. Stamps taken
// by path and by descriptor are both built here, so for the same unchanged file they compare
// equal.
DiskStamp StampOf(const struct stat& info)
{
    DiskStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

} // namespace

std::optional<DiskStamp> DiskStamp::Of(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return StampOf(info);
}

std::optional<DiskStamp> DiskStamp::OfDescriptor(int fd)
{
    struct stat info {};
    // Describes the file that is open, even if its path now names another.
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return StampOf(info);
}

DiskChange CompareWithDisk(const std::optional<DiskStamp>& recorded, const std::string& path)
{
    if (!recorded)
        return DiskChange::Unchanged;
    const auto now = DiskStamp::Of(path);
    if (!now)
        return DiskChange::Gone;
    // One differing field is enough: a file of equal size and times renamed over the path has
    // another inode, giving Changed.
    return *now == *recorded ? DiskChange::Unchanged : DiskChange::Changed;
}

} // namespace orlith
