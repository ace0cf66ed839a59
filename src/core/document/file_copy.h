// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <sys/stat.h>

namespace orlith {

/// Copies what the file open as `fromFd` holds from its start into the file open as `toFd`.
/// Returns 0, or the errno of the read or write that failed.
int CopyFileContents(int fromFd, int toFd);

/// Gives the file open as `toFd` what the file at `fromPath` (described by `from`) has besides
/// its contents: the owner where that is allowed, the permissions, and the extended attributes,
/// which hold its access control list. What cannot be given (an owner only a privileged user may
/// set, an attribute the file system does not take) stays as a new file has it.
void CopyFileAttributes(const std::string& fromPath, const struct stat& from, int toFd);

} // namespace orlith
