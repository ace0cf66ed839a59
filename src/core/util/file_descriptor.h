#pragma once

#include "core/util/expected.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace orlith {

/// Owns a POSIX file descriptor and closes it on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    /// Opens the regular file at `path` for reading: the one way the program opens a file it
    /// reads. It never waits and never reads without end: anything that is not a regular file
    /// (a folder, a named pipe, a device, a socket) is refused, before it is opened and again
    /// after, in case another took its place meanwhile. `size` receives the file's length.
    /// The error is an errno: EISDIR for a folder, EACCES for anything else that is no file.
    static Expected<FileDescriptor, int> OpenRegularFile(const std::string& path, std::uint64_t* size = nullptr);

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    /// Closes now, so that a failing close (a deferred write error) can be reported.
    bool Close();

    /// Reads from the current position to the end, room for `sizeHint` bytes taken first.
    /// Returns 0, the errno of the read that failed, or ENOMEM when there was no memory for the
    /// bytes; on failure `bytes` is left empty.
    int ReadRest(std::size_t sizeHint, std::string& bytes) const;

private:
    int m_fd;
};

/// The whole regular file at `path` (see OpenRegularFile), or the errno that stopped it: ENOMEM
/// when memory ran out. `opened`, when given, runs once the file is open and before a byte is
/// read (a failure after it is one of reading); the document takes the file's stamp there.
Expected<std::string, int> ReadRegularFile(const std::string& path,
                                           const std::function<void(const FileDescriptor&)>& opened = {});

} // namespace orlith
