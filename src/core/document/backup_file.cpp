// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/backup_file.h"

#include "core/document/file_copy.h"
#include "core/document/save_calls.h"
#include "core/document/temporary_file.h"
#include "core/util/file_descriptor.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orlith {

// Holds on to a file's old contents under a temporary name in the backup's folder, by hard link
// where that works and by copy otherwise. The constructor does this and settles the outcome, Put
// renames the result to the backup name, and the destructor unlinks a temporary name still held.
// The kept name ties them together: empty means there is nothing to rename or remove.
BackupFile::BackupFile(const std::string& path, const std::string& backupPath) : m_strBackup(backupPath)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return;
    struct stat backupInfo {};
    // lstat does not follow links, so a symbolic link to a folder passes, and the rename replaces
    // the link itself.
    if (::lstat(backupPath.c_str(), &backupInfo) == 0 && S_ISDIR(backupInfo.st_mode)) {
        m_outcome = BackupOutcome::Failed;
        return;
    }
    const std::string parent = std::filesystem::path(backupPath).parent_path().string();
    const std::string folder = parent.empty() ? std::string(".") : parent;
    if (LinkTemporaryName(path, folder, m_strKept) == 0)
        m_outcome = BackupOutcome::Linked;
    else if (Copy(path, folder))
        m_outcome = BackupOutcome::Copied;
    else
        m_outcome = BackupOutcome::Failed;
}

BackupFile::~BackupFile()
{
    if (!m_strKept.empty())
        ::unlink(m_strKept.c_str());
}

bool BackupFile::Put()
{
    if (m_outcome == BackupOutcome::NoFile)
        return true;
    // Empty after a failed keep, and also after a Put that succeeded, so a second Put returns
    // false.
    if (m_strKept.empty())
        return false;
    const bool put = SaveCallRefusal(SaveCall::Rename, m_strBackup) == 0 &&
                     std::rename(m_strKept.c_str(), m_strBackup.c_str()) == 0;
    if (put) {
        // Where the old backup was another name of the same file, the rename leaves both names.
        ::unlink(m_strKept.c_str());
        m_strKept.clear();
    }
    return put;
}

bool BackupFile::Copy(const std::string& path, const std::string& folder)
{
    const FileDescriptor from(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!from.IsOpen() || ::fstat(from.Get(), &info) != 0)
        return false;
    auto created = CreateTemporaryFile(folder, m_strKept);
    if (!created)
        return false;
    FileDescriptor to(*created);
    CopyFileAttributes(path, info, to.Get());
    // The copy stands for the old file, so it keeps its times as a renamed or linked file would.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    // The order matters: writing the contents would change the modification time again, so the
    // times are set afterwards, and fsync then covers both. The close counts too, as it can report
    // a late write error.
    const bool copied = CopyFileContents(from.Get(), to.Get()) == 0 && ::futimens(to.Get(), times) == 0 &&
                        ::fsync(to.Get()) == 0 && to.Close();
    if (!copied) {
        ::unlink(m_strKept.c_str());
        m_strKept.clear();
    }
    return copied;
}

} // namespace orlith
