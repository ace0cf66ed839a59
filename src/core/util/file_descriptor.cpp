// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/util/file_descriptor.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orlith {

namespace {

int NotRegularFileError(const struct stat& info)
{
    return S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFileError;
}

// The mapped files being read. A page past the end of a file cut short meanwhile raises SIGBUS;
// the handler puts a page of zeros in its place and marks the mapping, so the reader sees zeros
// instead of the program ending. Slots are claimed and freed with atomics, as the handler may
// run at any moment.
struct MappingGuard {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> cutShort{false};
};

constexpr int kGuardSlots = 16;
MappingGuard g_guards[kGuardSlots];
std::atomic<bool> g_claimed[kGuardSlots];
struct sigaction g_previousBusAction {};
std::uintptr_t g_pageSize = 4096;

void PassOnBusError(int signal, siginfo_t* info, void* context)
{
    if (g_previousBusAction.sa_flags & SA_SIGINFO) {
        if (g_previousBusAction.sa_sigaction) {
            g_previousBusAction.sa_sigaction(signal, info, context);
            return;
        }
    } else if (g_previousBusAction.sa_handler != SIG_DFL && g_previousBusAction.sa_handler != SIG_IGN) {
        g_previousBusAction.sa_handler(signal);
        return;
    }
    // Not ours and no handler of anyone else's: the access runs again and ends the program as
    // it would have without this handler.
    ::signal(signal, SIG_DFL);
}

void OnBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (MappingGuard& guard : g_guards) {
        const std::uintptr_t begin = guard.begin.load();
        if (begin == 0 || address < begin || address >= guard.end.load())
            continue;
        void* page = static_cast<char*>(info->si_addr) - (address & (g_pageSize - 1));
        if (::mmap(page, g_pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            guard.cutShort.store(true);
            return;
        }
    }
    PassOnBusError(signal, info, context);
}

bool InstallBusErrorHandler()
{
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] {
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        if (pageSize > 0)
            g_pageSize = static_cast<std::uintptr_t>(pageSize);
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        installed = ::sigaction(SIGBUS, &action, &g_previousBusAction) == 0;
    });
    return installed;
}

// A guard slot for the mapping, or -1 when none is free (the file is then read instead).
int ClaimGuard(const char* data, std::size_t size)
{
    if (!InstallBusErrorHandler())
        return -1;
    for (int slot = 0; slot < kGuardSlots; ++slot) {
        bool expected = false;
        if (!g_claimed[slot].compare_exchange_strong(expected, true))
            continue;
        MappingGuard& guard = g_guards[slot];
        guard.cutShort.store(false);
        guard.end.store(reinterpret_cast<std::uintptr_t>(data) + size);
        guard.begin.store(reinterpret_cast<std::uintptr_t>(data));
        return slot;
    }
    return -1;
}

void ReleaseGuard(int slot)
{
    g_guards[slot].begin.store(0);
    g_guards[slot].end.store(0);
    g_claimed[slot].store(false);
}

// Opens a regular file to read it whole: `opened` runs once it is open, and a file larger than
// the address space is refused as one there is no memory for.
Expected<FileDescriptor, int> OpenWholeFile(const std::string& path,
                                            const std::function<void(const FileDescriptor&)>& opened, std::size_t& size)
{
    using Result = Expected<FileDescriptor, int>;
    std::uint64_t fileSize = 0;
    auto file = FileDescriptor::OpenRegularFile(path, &fileSize);
    if (!file)
        return file;
    if (opened)
        opened(*file);
    if (fileSize > std::numeric_limits<std::size_t>::max())
        return Result::Failure(ENOMEM);
    size = static_cast<std::size_t>(fileSize);
    return file;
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
        return Result::Failure(errno);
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

FileBytes::~FileBytes()
{
    Unmap();
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : m_file(std::move(other.m_file)), m_pData(other.m_pData), m_nSize(other.m_nSize), m_nGuard(other.m_nGuard),
      m_copy(std::move(other.m_copy))
{
    if (!IsMapped())
        m_pData = m_copy.data(); // the string's own buffer may have moved with it
    other.m_pData = nullptr;
    other.m_nSize = 0;
    other.m_nGuard = -1;
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept
{
    if (this != &other) {
        Unmap();
        m_file = std::move(other.m_file);
        m_nSize = other.m_nSize;
        m_nGuard = other.m_nGuard;
        m_copy = std::move(other.m_copy);
        m_pData = IsMapped() ? other.m_pData : m_copy.data();
        other.m_pData = nullptr;
        other.m_nSize = 0;
        other.m_nGuard = -1;
    }
    return *this;
}

void FileBytes::Unmap()
{
    if (!IsMapped())
        return;
    ::munmap(const_cast<char*>(m_pData), m_nSize);
    ReleaseGuard(m_nGuard);
    m_nGuard = -1;
    m_pData = nullptr;
    m_nSize = 0;
}

bool FileBytes::StillIntact() const
{
    if (!IsMapped())
        return true;
    if (g_guards[m_nGuard].cutShort.load())
        return false;
    // Cut within the last page, the bytes past the new end read as zeros without a signal.
    struct stat info {};
    return ::fstat(m_file.Get(), &info) == 0 && static_cast<std::uint64_t>(info.st_size) >= m_nSize;
}

int FileBytes::ReadIntoMemory()
{
    Unmap();
    m_copy.clear();
    m_pData = m_copy.data();
    m_nSize = 0;
    if (::lseek(m_file.Get(), 0, SEEK_SET) != 0)
        return errno;
    struct stat info {};
    const std::size_t hint = ::fstat(m_file.Get(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    if (const int error = m_file.ReadRest(hint, m_copy))
        return error;
    m_pData = m_copy.data();
    m_nSize = m_copy.size();
    return 0;
}

Expected<FileBytes, int> FileBytes::Open(const std::string& path,
                                         const std::function<void(const FileDescriptor&)>& opened)
{
    using Result = Expected<FileBytes, int>;
    std::size_t size = 0;
    auto file = OpenWholeFile(path, opened, size);
    if (!file)
        return Result::Failure(file.Error());
    FileBytes bytes;
    bytes.m_file = std::move(*file);
    // An empty file may still have bytes to read (the files of /proc say 0), and a file that
    // cannot be mapped is read. Pages come in only as the reader reaches them, never the whole
    // file at once: a document's rows may take a small part of a large file (what follows the
    // last row is no part of it), and the reader goes through once, front to back.
    void* map = size == 0 ? MAP_FAILED : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, bytes.m_file.Get(), 0);
    if (map != MAP_FAILED) {
        ::madvise(map, size, MADV_SEQUENTIAL);
        const int guard = ClaimGuard(static_cast<const char*>(map), size);
        if (guard >= 0) {
            bytes.m_pData = static_cast<const char*>(map);
            bytes.m_nSize = size;
            bytes.m_nGuard = guard;
            return bytes;
        }
        ::munmap(map, size);
    }
    if (const int error = bytes.m_file.ReadRest(size, bytes.m_copy))
        return Result::Failure(error);
    bytes.m_pData = bytes.m_copy.data();
    bytes.m_nSize = bytes.m_copy.size();
    return bytes;
}

Expected<std::string, int> ReadRegularFile(const std::string& path,
                                           const std::function<void(const FileDescriptor&)>& opened)
{
    using Result = Expected<std::string, int>;
    std::size_t size = 0;
    auto file = OpenWholeFile(path, opened, size);
    if (!file)
        return Result::Failure(file.Error());
    std::string bytes;
    if (const int error = file->ReadRest(size, bytes))
        return Result::Failure(error);
    return bytes;
}

} // namespace orlith
