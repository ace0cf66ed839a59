// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/file_error.h"
#include "core/format/outline_file.h"
#include "core/util/expected.h"

#include <memory>
#include <string>

namespace orlith {

/// Saves a file so that the only copy is never destroyed: the new contents go to a temporary
/// file in the same folder, reach the disk, and only then replace the file by a rename. Until
/// Commit succeeds the file at the path is untouched; a save given up is removed on destruction.
/// The replacement is a new file: other hard links to the old one keep the old contents.
///
/// Failures are errno values (0 means none).
class AtomicSaveFile {
public:
    /// Where the new contents are written.
    enum class Method {
        Unnamed, ///< a file without a name (O_TMPFILE), named only at Commit: a crash leaves nothing
        Named,   ///< a file of a temporary name that carries this process's id, so that a later
                 ///< save into the folder removes one left behind by a crash
        InPlace, ///< the file itself, since the folder takes no new file: no safe save is possible
    };
    /// Whether a folder that takes no new file makes the save write the existing file in place.
    enum class InPlaceFallback { Refuse, Allow };

    /// Prepares a save to `path`. A symbolic link is followed to the file it names, which is what
    /// gets replaced. The new file gets the permissions, extended attributes and access control
    /// list (and, where allowed, the owner) of the file it replaces, or what a new file would get.
    /// Temporary files that killed saves left in the folder are removed first. Refuses a read-only
    /// file (EACCES), a folder (EISDIR) and anything else that is no regular file
    /// (kNotRegularFileError).
    static Expected<std::unique_ptr<AtomicSaveFile>, int> Create(const std::string& path,
                                                                 InPlaceFallback fallback = InPlaceFallback::Refuse);

    ~AtomicSaveFile();
    AtomicSaveFile(const AtomicSaveFile&) = delete;
    AtomicSaveFile& operator=(const AtomicSaveFile&) = delete;

    /// The file that Commit replaces: the path with symbolic links followed.
    const std::string& TargetPath() const { return m_strTarget; }
    Method GetMethod() const { return m_method; }

    /// Buffered writes into the new file.
    IByteSink& Sink();
    /// The errno of the first write that failed, or 0.
    int WriteError() const;

    /// Writes out what is buffered and flushes the file to disk. In place, the file is then cut
    /// to what was written.
    int Finish();
    /// Puts the finished file in place of the target and flushes the folder entry (in place
    /// there is nothing left to do). An unnamed file for a name where there is no file yet is
    /// linked there directly; otherwise it is named and renamed over the target.
    int Commit();
    /// Whether the last Commit failed at the rename over the target: the folder refused the new
    /// name, the new file was written whole and is gone again.
    bool FailedAtRename() const { return m_bFailedAtRename; }
    /// The kind of failure of the errno Commit returned: a refused rename says so.
    FileError CommitFailure(int error) const
    {
        return m_bFailedAtRename ? RenameErrorFromErrno(error) : FileErrorFromErrno(error);
    }

private:
    class FileSink;

    AtomicSaveFile(std::string target, std::string folder, std::string temporary, int fd, Method method);
    int Committed();

    std::string m_strTarget;
    std::string m_strFolder;
    std::string m_strTemporary; // the file's temporary name; none while an unnamed file has none
    std::unique_ptr<FileSink> m_pSink;
    Method m_method;
    bool m_bCommitted = false;
    bool m_bFailedAtRename = false;
};

/// The file a path names once symbolic links are followed (the path itself when it is none, or
/// when the links go round in a circle). A link to nothing gives the path it would create.
std::string FollowSymbolicLinks(const std::string& path);

} // namespace orlith
