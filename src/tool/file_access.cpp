#include "file_access.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orlith::tool {

namespace {

// Closes the descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    /// Closes now, so that a failing close (a deferred write error) can be reported.
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

mode_t ModeForNewFile(const std::string& path)
{
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    // mkstemp creates the file private to its owner; a new file should get what open() would give.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A missing folder on the way to a new file is a bad path, not a missing file.
FileError CreateErrorFromErrno(int errorNumber)
{
    return errorNumber == ENOENT ? FileError::BadPath : FileErrorFromErrno(errorNumber);
}

} // namespace

Expected<std::string, FileError> ReadWholeFile(const std::string& path)
{
    using Result = Expected<std::string, FileError>;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        return Result::Failure(FileErrorFromErrno(errno));
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return Result::Failure(FileErrorFromErrno(errno));
    if (S_ISDIR(info.st_mode))
        return Result::Failure(FileErrorFromErrno(EISDIR));

    std::string bytes;
    if (S_ISREG(info.st_mode) && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Result::Failure(FileErrorFromErrno(errno));
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::optional<FileError> WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');

    const mode_t mode = ModeForNewFile(path);
    FileDescriptor file(::mkstemp(tempName.data()));
    if (file.Get() < 0)
        return CreateErrorFromErrno(errno);

    const auto failAndRemove = [&](int errorNumber) {
        ::unlink(tempName.data());
        return std::optional<FileError>(FileErrorFromErrno(errorNumber));
    };
    if (::fchmod(file.Get(), mode) != 0 || !WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0)
        return failAndRemove(errno);
    if (!file.Close())
        return failAndRemove(errno);
    if (::rename(tempName.data(), path.c_str()) != 0)
        return failAndRemove(errno);
    return std::nullopt;
}

} // namespace orlith::tool
