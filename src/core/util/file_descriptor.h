#pragma once

#include <cstddef>
#include <string>

namespace orlith {

/// Owns a POSIX file descriptor and closes it on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    /// Closes now, so that a failing close (a deferred write error) can be reported.
    bool Close();

    /// Reads from the current position to the end; 0, or the errno of the read that failed.
    int ReadRest(std::size_t sizeHint, std::string& bytes) const;

private:
    int m_fd;
};

} // namespace orlith
