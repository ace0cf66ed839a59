#include "core/util/file_descriptor.h"

#include <cerrno>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orlith {

namespace {

int NotRegularFileError(const struct stat& info)
{
    return S_ISDIR(info.st_mode) ? EISDIR : EACCES;
}

} // namespace

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

Expected<FileDescriptor, int> FileDescriptor::OpenRegularFile(const std::string& path, std::uint64_t* size)
{
    using Result = Expected<FileDescriptor, int>;
    // Opening a device can have effects of its own, so nothing but a regular file is opened at
    // all. O_NONBLOCK keeps a named pipe without a writer, swapped in after this look, from
    // holding the open; O_NOCTTY keeps a terminal from becoming the program's.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return Result::Failure(errno);
    if (!S_ISREG(info.st_mode))
        return Result::Failure(NotRegularFileError(info));
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.IsOpen())
        return Result::Failure(errno == ENXIO ? EACCES : errno);
    if (::fstat(file.Get(), &info) != 0)
        return Result::Failure(errno);
    if (!S_ISREG(info.st_mode))
        return Result::Failure(NotRegularFileError(info));
    // Reads of a regular file never wait anyway; the flag goes so the descriptor reads plainly.
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK);
    if (size)
        *size = static_cast<std::uint64_t>(info.st_size);
    return file;
}

bool FileDescriptor::Close()
{
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
}

int FileDescriptor::ReadRest(std::size_t sizeHint, std::string& bytes) const
{
    // A file larger than the memory left must be a refusal, not the end of the program.
    try {
        bytes.clear();
        bytes.reserve(sizeHint);
        std::vector<char> chunk(std::size_t{64} * 1024);
        for (;;) {
            const ssize_t got = ::read(m_fd, chunk.data(), chunk.size());
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                const int error = errno;
                std::string().swap(bytes);
                return error;
            }
            if (got == 0)
                return 0;
            bytes.append(chunk.data(), static_cast<std::size_t>(got));
        }
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    std::string().swap(bytes);
    return ENOMEM;
}

Expected<std::string, int> ReadRegularFile(const std::string& path,
                                           const std::function<void(const FileDescriptor&)>& opened)
{
    using Result = Expected<std::string, int>;
    std::uint64_t size = 0;
    auto file = FileDescriptor::OpenRegularFile(path, &size);
    if (!file)
        return Result::Failure(file.Error());
    if (opened)
        opened(*file);
    if (size > std::numeric_limits<std::size_t>::max())
        return Result::Failure(ENOMEM);
    std::string bytes;
    if (const int error = file->ReadRest(static_cast<std::size_t>(size), bytes))
        return Result::Failure(error);
    return bytes;
}

} // namespace orlith
