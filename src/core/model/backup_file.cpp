#include "model/backup_file.h"

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace orlith {

BackupOutcome MakeBackupFile(const std::string& path, const std::string& backupPath)
{
    // Without a file to keep, an older backup may be the only copy left of a document that
    // was deleted: it stays.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return BackupOutcome::NoFile;
    // unlink, not remove: a folder of the backup's name is not ours to delete.
    ::unlink(backupPath.c_str());
    if (::link(path.c_str(), backupPath.c_str()) == 0)
        return BackupOutcome::Linked;
    if (std::rename(path.c_str(), backupPath.c_str()) == 0)
        return BackupOutcome::Renamed;
    return BackupOutcome::Failed;
}

} // namespace orlith
