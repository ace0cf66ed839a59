// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/file_copy.h"

#include <cerrno>
#include <string_view>
#include <vector>

#include <sys/xattr.h>
#include <unistd.h>

namespace orlith {

namespace {

// The names of the file's extended attributes, each ended by a zero byte.
std::vector<char> AttributeNames(const std::string& path)
{
    for (;;) {
        const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
        if (size <= 0)
            return {};
        std::vector<char> names(static_cast<std::size_t>(size));
        const ssize_t got = ::listxattr(path.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return names;
        }
        if (errno != ERANGE) // ERANGE: an attribute was added in between; ask again
            return {};
    }
}

void CopyAttribute(const std::string& path, const char* name, int toFd)
{
    for (;;) {
        const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
        if (size < 0)
            return;
        std::vector<char> value(static_cast<std::size_t>(size));
        const ssize_t got = ::getxattr(path.c_str(), name, value.data(), value.size());
        if (got >= 0) {
            ::fsetxattr(toFd, name, value.data(), static_cast<std::size_t>(got), 0);
            return;
        }
        if (errno != ERANGE)
            return;
    }
}

} // namespace

int CopyFileContents(int fromFd, int toFd)
{
    std::vector<char> buffer(std::size_t{64} * 1024);
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(fromFd, buffer.data(), buffer.size(), at);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(toFd, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += put;
        }
        at += got;
    }
}

void CopyFileAttributes(const std::string& fromPath, const struct stat& from, int toFd)
{
    const bool otherOwner = from.st_uid != ::geteuid() || from.st_gid != ::getegid();
    if (otherOwner && ::fchown(toFd, from.st_uid, from.st_gid) != 0) {
        // Only a privileged user may give a file away; otherwise the saver owns the new file.
    }
    ::fchmod(toFd, from.st_mode & 07777);
    // After the permissions: an access control list sets the group bits from its mask.
    const std::vector<char> names = AttributeNames(fromPath);
    for (std::size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        CopyAttribute(fromPath, name, toFd);
        at += std::string_view(name).size() + 1;
    }
}

} // namespace orlith
