/*
 * Replaces a file in one step by writing a temporary file beside it and renaming that over the
 * target. Create opens the temporary file and hands its descriptor to a FileSink; the caller
 * writes through Sink, then calls Finish and, if that returns 0, Commit. The order matters,
 * because Commit itself neither drains the buffer nor looks at earlier errors. Destroying the
 * object without a successful Commit deletes the temporary file.
 */
#include "model/atomic_save_file.h"

#include "model/document_path.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orlith {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kMaxLinkHops = 40; // what the kernel itself allows (ELOOP)

// Returns 0 or an errno. write may accept only part of the data, so the loop moves on by what was
// taken, and a call interrupted by a signal is repeated.
int WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// With a umask of 022 this gives 0644. mkostemp creates files as 0600 and fchmod ignores the
// umask, so Create needs the mode worked out here.
mode_t NewFileMode()
{
    // umask can only be read by setting it; put it straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void FlushFolder(const std::string& file)
{
    // A failure here cannot undo the rename that already happened, so it is not reported.
    const std::string folder = fs::path(file).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string FollowSymbolicLinks(const std::string& path)
{
    fs::path current(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        // Ends at the first name that is not a link or does not exist, so a dangling link yields
        // the path it points to.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current.string();
        std::error_code error;
        const fs::path link = fs::read_symlink(current, error);
        if (error)
            return current.string();
        // A relative target counts from the link's own folder: /a/link pointing to b.txt gives
        // /a/b.txt.
        current = link.is_absolute() ? link : (current.parent_path() / link).lexically_normal();
    }
    return path;
}

// Owns the descriptor and buffers small writes. The first error sticks: later writes are refused
// and Finish reports it.
class AtomicSaveFile::FileSink final : public IByteSink {
public:
    explicit FileSink(int fd) : m_fd(fd) { m_buffer.reserve(kBufferSize); }
    ~FileSink() override { Close(); }

    bool Write(const char* data, std::size_t size) override
    {
        if (m_nError != 0 || m_fd < 0)
            return false;
        // With 60000 bytes buffered, 10000 more would pass 65536, so the buffer goes out first.
        // This also keeps the order right for a large block, which bypasses the buffer below.
        if (m_buffer.size() + size > kBufferSize && !Drain())
            return false;
        if (size >= kBufferSize)
            return Fail(WriteAll(m_fd, data, size));
        m_buffer.insert(m_buffer.end(), data, data + size);
        return true;
    }

    int Error() const { return m_nError; }

    int Finish()
    {
        if (m_fd < 0)
            return m_nError != 0 ? m_nError : EBADF;
        if (m_nError == 0)
            Drain();
        // The contents must be on disk before the rename, or a crash could leave the target's name
        // on incomplete data.
        if (m_nError == 0 && ::fsync(m_fd) != 0)
            m_nError = errno;
        if (::close(m_fd) != 0 && m_nError == 0)
            m_nError = errno;
        // Keeps the destructor from closing the descriptor twice.
        m_fd = -1;
        return m_nError;
    }

    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    bool Drain()
    {
        const int error = WriteAll(m_fd, m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        return Fail(error);
    }
    bool Fail(int error)
    {
        if (error != 0 && m_nError == 0)
            m_nError = error;
        return error == 0;
    }

    int m_fd;
    int m_nError = 0;
    std::vector<char> m_buffer;
};

Expected<std::unique_ptr<AtomicSaveFile>, int> AtomicSaveFile::Create(const std::string& path)
{
    using Result = Expected<std::unique_ptr<AtomicSaveFile>, int>;
    const std::string target = FollowSymbolicLinks(path);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return Result::Failure(EISDIR);
    // A rename needs write permission on the folder only, so without this test a read-only file
    // would be replaced.
    if (exists && IsReadOnlyFile(target))
        return Result::Failure(EACCES);

    const std::string parent = fs::path(target).parent_path().string();
    // The same folder keeps the rename within one file system. mkostemp overwrites the X's, so
    // pattern then holds the real name.
    std::string pattern = (parent.empty() ? std::string(".") : parent) + "/.orlith-save-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return Result::Failure(errno);
    // The replacement keeps what the file had; failures leave the defaults of a new file.
    if (exists) {
        ::fchmod(fd, info.st_mode & 07777);
        const bool otherOwner = info.st_uid != ::geteuid() || info.st_gid != ::getegid();
        if (otherOwner && ::fchown(fd, info.st_uid, info.st_gid) != 0) {
            // Only a privileged user may give a file away; otherwise the saver owns the new file.
        }
    } else {
        ::fchmod(fd, NewFileMode());
    }
    try {
        return std::unique_ptr<AtomicSaveFile>(new AtomicSaveFile(target, pattern, fd));
    } catch (...) {
        // Out of memory before anything owns the temporary file: it goes, as after a failed save.
        ::close(fd);
        ::unlink(pattern.c_str());
        throw;
    }
}

AtomicSaveFile::AtomicSaveFile(std::string target, std::string temporary, int fd)
    : m_strTarget(std::move(target)), m_strTemporary(std::move(temporary)), m_sink(std::make_unique<FileSink>(fd))
{
}

AtomicSaveFile::~AtomicSaveFile()
{
    m_sink->Close();
    if (!m_bCommitted)
        ::unlink(m_strTemporary.c_str());
}

IByteSink& AtomicSaveFile::Sink()
{
    return *m_sink;
}

int AtomicSaveFile::WriteError() const
{
    return m_sink->Error();
}

int AtomicSaveFile::Finish()
{
    return m_sink->Finish();
}

int AtomicSaveFile::Commit()
{
    if (::rename(m_strTemporary.c_str(), m_strTarget.c_str()) != 0)
        return errno;
    // From here the destructor must leave the temporary name alone, as the file now bears the
    // target's name.
    m_bCommitted = true;
    FlushFolder(m_strTarget);
    return 0;
}

} // namespace orlith
