// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/atomic_save_file.h"

#include "core/document/document_path.h"
#include "core/document/file_copy.h"
#include "core/document/save_calls.h"
#include "core/document/temporary_file.h"
#include "core/util/file_descriptor.h"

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

constexpr std::size_t kBufferSize = std::size_t{64} * 1024;
constexpr int kMaxLinkHops = 40; // what the kernel itself allows (ELOOP)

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

mode_t NewFileMode()
{
    // umask can only be read by setting it; put it straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void FlushFolder(const std::string& folder)
{
    // A failure here cannot undo the rename that already happened, so it is not reported.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// An unnamed file in the folder, or -1. It can be named later only through /proc (or with a
// privilege), so without /proc it is of no use.
int OpenUnnamedFile(const std::string& folder)
{
    if (SaveCallRefusal(SaveCall::OpenUnnamed, folder) != 0 || ::access("/proc/self/fd", X_OK) != 0)
        return -1;
    return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

// The errors of a folder that takes no new file, where the file itself may still be writable.
bool RefusesNewFiles(int error)
{
    return error == EACCES || error == EPERM;
}

} // namespace

std::string FollowSymbolicLinks(const std::string& path)
{
    fs::path current(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current.string();
        std::error_code error;
        const fs::path link = fs::read_symlink(current, error);
        if (error)
            return current.string();
        current = link.is_absolute() ? link : (current.parent_path() / link).lexically_normal();
    }
    return path;
}

class AtomicSaveFile::FileSink final : public IByteSink {
public:
    explicit FileSink(int fd) : m_fd(fd) { m_buffer.reserve(kBufferSize); }
    ~FileSink() override { Close(); }

    bool Write(const char* data, std::size_t size) override
    {
        if (m_nError != 0 || m_fd < 0)
            return false;
        if (m_buffer.size() + size > kBufferSize && !Drain())
            return false;
        if (size >= kBufferSize)
            return Put(data, size);
        m_buffer.insert(m_buffer.end(), data, data + size);
        return true;
    }

    int Error() const { return m_nError; }
    int Descriptor() const { return m_fd; }

    /// Writes out the buffer and flushes the file to disk; `cut` drops what lies past the end
    /// of what was written.
    int Flush(bool cut)
    {
        if (m_fd < 0)
            return m_nError != 0 ? m_nError : EBADF;
        if (m_nError == 0)
            Drain();
        if (m_nError == 0 && cut && ::ftruncate(m_fd, m_nWritten) != 0)
            m_nError = errno;
        if (m_nError == 0 && ::fsync(m_fd) != 0)
            m_nError = errno;
        return m_nError;
    }

    /// Closes the file; a close that fails (a deferred write error) is reported.
    int Close()
    {
        if (m_fd < 0)
            return 0;
        const int result = ::close(m_fd);
        m_fd = -1;
        if (result != 0 && m_nError == 0)
            m_nError = errno;
        return m_nError;
    }

private:
    bool Drain()
    {
        const bool written = Put(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        return written;
    }
    bool Put(const char* data, std::size_t size)
    {
        const int error = WriteAll(m_fd, data, size);
        if (error != 0 && m_nError == 0)
            m_nError = error;
        if (error == 0) {
            m_nWritten += static_cast<off_t>(size);
            StartWriteBack();
        }
        return error == 0;
    }
    // Sends each finished stretch of the file on its way to the disk while the rest is still
    // being written, so that the flush at the end waits for little more than the last stretch.
    // Only a start: it reports nothing, and Flush still makes sure of every byte.
    void StartWriteBack()
    {
        constexpr off_t kStretch = off_t{8} * 1024 * 1024;
        if (m_nWritten - m_nWrittenBack < kStretch)
            return;
        ::sync_file_range(m_fd, m_nWrittenBack, m_nWritten - m_nWrittenBack, SYNC_FILE_RANGE_WRITE);
        m_nWrittenBack = m_nWritten;
    }

    int m_fd;
    int m_nError = 0;
    off_t m_nWritten = 0;
    off_t m_nWrittenBack = 0;
    std::vector<char> m_buffer;
};

Expected<std::unique_ptr<AtomicSaveFile>, int> AtomicSaveFile::Create(const std::string& path, InPlaceFallback fallback)
{
    using Result = Expected<std::unique_ptr<AtomicSaveFile>, int>;
    const std::string target = FollowSymbolicLinks(path);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return Result::Failure(EISDIR);
    // A device, a named pipe or a socket would be replaced by a file, or written to.
    if (exists && !S_ISREG(info.st_mode))
        return Result::Failure(kNotRegularFileError);
    if (exists && IsReadOnlyFile(target))
        return Result::Failure(EACCES);

    const std::string parent = fs::path(target).parent_path().string();
    const std::string folder = parent.empty() ? std::string(".") : parent;
    RemoveAbandonedTemporaryFiles(folder);

    std::string temporary;
    Method method = Method::Unnamed;
    int fd = OpenUnnamedFile(folder);
    if (fd < 0) {
        method = Method::Named;
        auto created = CreateTemporaryFile(folder, temporary);
        if (created) {
            fd = *created;
        } else if (fallback == InPlaceFallback::Allow && exists && S_ISREG(info.st_mode) &&
                   RefusesNewFiles(created.Error())) {
            // Written from the start and cut only at the end, the file needs no more room than
            // the longer of its two contents.
            method = Method::InPlace;
            fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0)
                return Result::Failure(errno);
        } else {
            return Result::Failure(created.Error());
        }
    }
    try {
        // The replacement keeps what the file had; failures leave the defaults of a new file.
        if (method != Method::InPlace) {
            if (exists)
                CopyFileAttributes(target, info, fd);
            else
                ::fchmod(fd, NewFileMode());
        }
        return std::unique_ptr<AtomicSaveFile>(new AtomicSaveFile(target, folder, temporary, fd, method));
    } catch (...) {
        // Out of memory before anything owns the file: nothing is left behind, as after a failed
        // save. An unnamed file goes with its descriptor; the file written in place is the
        // document itself and stays.
        ::close(fd);
        if (!temporary.empty())
            ::unlink(temporary.c_str());
        throw;
    }
}

AtomicSaveFile::AtomicSaveFile(std::string target, std::string folder, std::string temporary, int fd, Method method)
    : m_strTarget(std::move(target)), m_strFolder(std::move(folder)), m_strTemporary(std::move(temporary)),
      m_pSink(std::make_unique<FileSink>(fd)), m_method(method)
{
}

AtomicSaveFile::~AtomicSaveFile()
{
    m_pSink->Close();
    if (!m_bCommitted && !m_strTemporary.empty())
        ::unlink(m_strTemporary.c_str());
}

IByteSink& AtomicSaveFile::Sink()
{
    return *m_pSink;
}

int AtomicSaveFile::WriteError() const
{
    return m_pSink->Error();
}

int AtomicSaveFile::Finish()
{
    if (const int error = m_pSink->Flush(m_method == Method::InPlace))
        return error;
    // An unnamed file stays open: it is named through its descriptor.
    return m_method == Method::Unnamed ? 0 : m_pSink->Close();
}

int AtomicSaveFile::Commit()
{
    if (m_method == Method::InPlace) {
        m_bCommitted = true;
        return 0;
    }
    m_bFailedAtRename = false;
    if (m_method == Method::Unnamed && m_strTemporary.empty()) {
        if (m_pSink->Descriptor() < 0)
            return EBADF;
        // Nothing at the name yet (a new file): the file is linked there itself, so a crash at
        // any moment leaves either nothing or the whole file, and never a temporary name.
        struct stat info {};
        if (::lstat(m_strTarget.c_str(), &info) != 0 && errno == ENOENT &&
            LinkUnnamedFileAs(m_pSink->Descriptor(), m_strTarget) == 0)
            return Committed();
        // Linking cannot replace a file: the file takes a temporary name and is renamed over it.
        if (const int error = NameUnnamedFile(m_pSink->Descriptor(), m_strFolder, m_strTemporary))
            return error;
    }
    int error = SaveCallRefusal(SaveCall::Rename, m_strTarget);
    if (error == 0 && ::rename(m_strTemporary.c_str(), m_strTarget.c_str()) != 0)
        error = errno;
    if (error != 0) {
        m_bFailedAtRename = true;
        return error;
    }
    return Committed();
}

int AtomicSaveFile::Committed()
{
    m_bCommitted = true;
    m_pSink->Close();
    FlushFolder(m_strFolder);
    return 0;
}

} // namespace orlith
