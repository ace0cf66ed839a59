// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orlith {

/// How the previous contents of a document are kept.
enum class BackupOutcome {
    NoFile, ///< nothing existed at the path, so there was nothing to keep
    Linked, ///< kept as a second name of the old file (a hard link)
    Copied, ///< kept as a copy, on a file system without hard links
    Failed, ///< the old file could not be kept
};

/// The previous file of a document, kept while a save replaces it. It is kept first under a
/// temporary name beside it, and takes the backup name only when Put is called once the new file
/// is in place: a save that fails before leaves the document and the previous backup as they were,
/// and the document's name holds a whole file at every moment. Given up without Put, the kept
/// file is removed.
class BackupFile {
public:
    /// Keeps the file at `path` for `backupPath`. Nothing is kept when no file is at `path`: an
    /// older backup may then be the only copy left of a document that was deleted. A folder of
    /// the backup's name is not replaced (Failed).
    BackupFile(const std::string& path, const std::string& backupPath);
    ~BackupFile();
    BackupFile(const BackupFile&) = delete;
    BackupFile& operator=(const BackupFile&) = delete;

    BackupOutcome Outcome() const { return m_outcome; }
    const std::string& BackupPath() const { return m_strBackup; }

    /// Gives the kept file the backup name, replacing the previous backup. False when that fails
    /// (the kept file is then removed); true when there was nothing to keep.
    bool Put();

private:
    bool Copy(const std::string& path, const std::string& folder);

    std::string m_strBackup;
    std::string m_strKept; // the temporary name of the kept file
    BackupOutcome m_outcome = BackupOutcome::NoFile;
};

} // namespace orlith
