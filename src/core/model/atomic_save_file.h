#pragma once

#include "model/outline_file.h"
#include "util/expected.h"

#include <memory>
#include <string>

namespace orlith {

/// Saves a file so that the only copy is never destroyed: the new contents go to a temporary
/// file in the same folder, reach the disk, and only then replace the file by a rename. Until
/// Commit succeeds the file at the path is untouched; a save given up is removed on destruction.
///
/// Failures are errno values (0 means none).
class AtomicSaveFile {
public:
    /// Prepares a save to `path`. A symbolic link is followed to the file it names, which is what
    /// gets replaced. The temporary file gets the permissions (and, where allowed, the owner) of
    /// the file it replaces, or those a new file would get. Refuses a read-only file (EACCES) and
    /// a folder (EISDIR).
    static Expected<std::unique_ptr<AtomicSaveFile>, int> Create(const std::string& path);

    ~AtomicSaveFile();
    AtomicSaveFile(const AtomicSaveFile&) = delete;
    AtomicSaveFile& operator=(const AtomicSaveFile&) = delete;

    /// The file that Commit replaces: the path with symbolic links followed.
    const std::string& TargetPath() const { return m_strTarget; }
    const std::string& TemporaryPath() const { return m_strTemporary; }

    /// Buffered writes into the temporary file.
    IByteSink& Sink();
    /// The errno of the first write that failed, or 0.
    int WriteError() const;

    /// Writes out what is buffered, flushes the temporary file to disk and closes it.
    int Finish();
    /// Renames the finished temporary file over the target and flushes the folder entry.
    int Commit();

private:
    class FileSink;

    AtomicSaveFile(std::string target, std::string temporary, int fd);

    std::string m_strTarget;
    std::string m_strTemporary;
    std::unique_ptr<FileSink> m_sink;
    bool m_bCommitted = false;
};

/// The file a path names once symbolic links are followed (the path itself when it is none, or
/// when the links go round in a circle). A link to nothing gives the path it would create.
std::string FollowSymbolicLinks(const std::string& path);

} // namespace orlith
