#pragma once

#include <string>

namespace orlith {

/// How the previous contents of a document were kept.
enum class BackupOutcome {
    NoFile,  ///< nothing existed at the path, so there was nothing to keep
    Linked,  ///< the backup name is a second name of the old file, which is still in place
    Renamed, ///< the old file was moved to the backup name; the path is empty until replaced
    Failed,  ///< the old file could not be given the backup name
};

/// Keeps the file at `path` under `backupPath`, deleting whatever file had that name first
/// (a failure to delete is ignored). When there is no file at `path` nothing is touched. The old file keeps its place while that is possible (a
/// hard link), so that the rename which puts the new file there replaces it in one step; on
/// file systems without hard links it is renamed.
BackupOutcome MakeBackupFile(const std::string& path, const std::string& backupPath);

} // namespace orlith
