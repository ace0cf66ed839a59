// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/util/expected.h"

#include <string>
#include <string_view>

namespace orlith {

/// The files a save makes beside a document carry their maker in their name,
/// ".orlith-save-<pid space>-<process id>-<six letters or digits>", so that a later save into the
/// folder can tell which of them a process that no longer runs left behind (a save killed
/// part-way) and remove just those.
std::string TemporaryFileName(std::string_view pidSpace, long pid, std::string_view unique);

/// Where this process's id names this process: the machine's name and the number of its process
/// id namespace, in letters, digits, '.', '-' and '_'. A folder may be shared with other machines
/// and with sandboxes that number their processes apart.
const std::string& ThisPidSpace();

/// Creates a new file of a fresh temporary name of this process in `folder`, open for reading
/// and writing, readable by its owner only. Returns the descriptor and sets `path`, or the errno.
Expected<int, int> CreateTemporaryFile(const std::string& folder, std::string& path);

/// Gives the unnamed file open as `fd` (O_TMPFILE) a fresh temporary name of this process in
/// `folder`. Returns 0 and sets `path`, or the errno.
int NameUnnamedFile(int fd, const std::string& folder, std::string& path);

/// Gives the unnamed file open as `fd` (O_TMPFILE) the name `path`, which must be free: the file
/// appears there whole, and no temporary name is ever on disk. Returns 0, or the errno (EEXIST
/// when something took the name).
int LinkUnnamedFileAs(int fd, const std::string& path);

/// Gives the file at `existing` a second name (a hard link), a fresh temporary name of this
/// process in `folder`. Returns 0 and sets `path`, or the errno.
int LinkTemporaryName(const std::string& existing, const std::string& folder, std::string& path);

/// Moves the file at `existing` to a fresh temporary name of this process in `folder` (the same
/// file system): at once it is no longer at its name, and what removes this process's leftovers
/// removes it. Returns 0 and sets `path`, or the errno (ENOENT when there is no such file).
int RenameToTemporaryName(const std::string& existing, const std::string& folder, std::string& path);

/// Removes the temporary files in `folder` that were made in this process id space by a process
/// that no longer runs. A file of another user, of a live process, of another machine or sandbox,
/// or not a regular file, stays; so does every name of another form.
void RemoveAbandonedTemporaryFiles(const std::string& folder);

/// Whose temporary files RemoveTemporaryFiles removes.
enum class TemporaryFilesOf { ProcessesGone, ThisProcess };
/// RemoveAbandonedTemporaryFiles, or the same for this process's own files (at its exit).
void RemoveTemporaryFiles(const std::string& folder, TemporaryFilesOf makers);

/// Whether the process runs (as any user).
bool ProcessRuns(long pid);

} // namespace orlith
