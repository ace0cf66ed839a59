// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/util/expected.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace orlith {

/// Owns a POSIX file descriptor and closes it on every path out of a function.
/// The errno with which OpenRegularFile (and a save) refuses a device, a named pipe or a socket:
/// ENODEV, which no open or read of a regular file gives.
inline constexpr int kNotRegularFileError = ENODEV;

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
    /// The error is an errno: EISDIR for a folder, kNotRegularFileError for anything else that is
    /// no file.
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

/// The bytes of a whole regular file, mapped into memory while they are read (no copy is made)
/// and unmapped when this goes; or, where a file cannot be mapped, read into memory.
///
/// A mapped file can be cut short by another program while it is read. Reading a page past
/// its new end would raise SIGBUS and end the program, so every mapping is guarded: such a
/// page is replaced by zeros and the mapping marked cut short. The reader then checks
/// StillIntact() after its last read and, when it is false, reads again from ReadIntoMemory,
/// whose copy nothing can change (ReadRegularFileWith does all of this).
class FileBytes {
public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    /// Maps the regular file at `path` (see OpenRegularFile), or reads it when it cannot be mapped.
    /// `opened` runs once the file is open, before a byte is read.
    static Expected<FileBytes, int> Open(const std::string& path,
                                         const std::function<void(const FileDescriptor&)>& opened = {});

    std::string_view View() const { return {m_pData, m_nSize}; }
    bool IsMapped() const { return m_nGuard >= 0; }
    /// False once the file was cut short while mapped (the bytes past its new end have read as
    /// zeros, not as the file) or is shorter now than when it was mapped.
    bool StillIntact() const;
    /// Unmaps and reads the file as it is now into memory; View() gives those bytes. Returns 0
    /// or the errno of the read (ENOMEM when memory ran out).
    int ReadIntoMemory();

private:
    void Unmap();

    FileDescriptor m_file{-1};
    const char* m_pData = nullptr;
    std::size_t m_nSize = 0;
    int m_nGuard = -1; // the mapping's guard slot; -1 when nothing is mapped
    std::string m_copy;
};

/// Runs `read` over the bytes of the whole regular file at `path` (see FileBytes::Open) and
/// gives its result; when the file was cut short while it was read, `read` runs again over the
/// bytes as they are then, read into memory. A `read` that runs twice must start afresh each
/// time. The error is the errno that stopped the open or the read.
template <typename Read>
Expected<std::invoke_result_t<Read&, std::string_view>, int>
ReadRegularFileWith(const std::string& path, const std::function<void(const FileDescriptor&)>& opened, Read read)
{
    using Result = Expected<std::invoke_result_t<Read&, std::string_view>, int>;
    auto bytes = FileBytes::Open(path, opened);
    if (!bytes)
        return Result::Failure(bytes.Error());
    auto result = read(bytes->View());
    if (bytes->StillIntact())
        return result;
    if (const int error = bytes->ReadIntoMemory())
        return Result::Failure(error);
    return read(bytes->View());
}

} // namespace orlith
