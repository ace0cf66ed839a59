// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/recovery_store.h"

#include "core/document/temporary_file.h"
#include "core/format/outline_file.h"
#include "core/util/file_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orlith {

namespace {

// Keeps unsaved documents in files that outlast their process, one per process and named after its
// pid and start time. Keep writes a header and the outline rows to a temporary file, flushes it
// and renames it to the own name, so that name holds a finished file. Orphans lists files whose
// process is gone; Claim takes one over by renaming it, and Read passes its bytes to
// ParseRecoveryFile. Two pairs must change together: RecoveryFileHeader with ParseRecoveryFile,
// and OwnFile with OwnerOf.
constexpr std::string_view kMagic = "Orlith recovery file 1\n";
constexpr std::string_view kSuffix = ".recovery";
// "<prefix><pid>-XXXXXX": the temporary file of a Keep, named after the process writing it.
constexpr std::string_view kTemporaryPrefix = ".keep-";
// A header that states a longer path is refused before any of the path is copied.
constexpr std::size_t kMaxPathLength = std::size_t{64} * 1024;
constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

// A bounds-checked reader of the header's lines.
class HeaderCursor {
public:
    // Only a view is held, so the bytes must outlive the cursor. A step that fails does not move
    // the cursor, which lets the caller try another reading at the same place.
    explicit HeaderCursor(std::string_view bytes) : m_rest(bytes) {}

    bool Literal(std::string_view text)
    {
        if (m_rest.substr(0, text.size()) != text)
            return false;
        m_rest.remove_prefix(text.size());
        return true;
    }
    template <typename Number>
    bool Read(Number& value, char end)
    {
        // from_chars skips no blanks and reports numbers too large for the type. The end character
        // must follow: reading "12\n" up to '\n' consumes three bytes, while "12" at the very end
        // of the input is refused.
        const auto [next, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), value);
        if (error != std::errc() || next == m_rest.data() + m_rest.size() || *next != end)
            return false;
        m_rest.remove_prefix(static_cast<std::size_t>(next - m_rest.data()) + 1);
        return true;
    }
    bool Take(std::size_t size, std::string& out)
    {
        if (size > m_rest.size())
            return false;
        out.assign(m_rest.substr(0, size));
        m_rest.remove_prefix(size);
        return true;
    }
    std::string_view Rest() const { return m_rest; }

private:
    std::string_view m_rest;
};

// Writes straight into a descriptor through a buffer, remembering the first failure.
class DescriptorSink final : public IByteSink {
public:
    explicit DescriptorSink(int fd) : m_fd(fd) { m_buffer.reserve(kBufferSize); }

    // The buffer is written out once it reaches its limit, and nothing flushes it on destruction,
    // so the last part reaches the file only through a final Drain.
    bool Write(const char* data, std::size_t size) override
    {
        if (m_nError != 0)
            return false;
        m_buffer.append(data, size);
        return m_buffer.size() < kBufferSize || Drain();
    }
    bool Drain()
    {
        const char* data = m_buffer.data();
        std::size_t left = m_buffer.size();
        while (left > 0 && m_nError == 0) {
            // write may take only part of the data or be interrupted by a signal; both cases go
            // round again with what is left. Any other error is kept and ends the loop, and later
            // Writes are refused.
            const ssize_t written = ::write(m_fd, data, left);
            if (written < 0 && errno != EINTR)
                m_nError = errno;
            if (written > 0) {
                data += written;
                left -= static_cast<std::size_t>(written);
            }
        }
        m_buffer.clear();
        return m_nError == 0;
    }
    int Error() const { return m_nError; }

private:
    int m_fd;
    int m_nError = 0;
    std::string m_buffer;
};

bool IsDigits(std::string_view text)
{
    // The check is needed before from_chars, which would accept "-5" for a signed type and stop
    // quietly at the first character that is no digit.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process a recovery file's name belongs to: "<pid>-<start>.recovery".
std::optional<ProcessIdentity> OwnerOf(std::string_view name)
{
    if (name.size() <= kSuffix.size() || name.substr(name.size() - kSuffix.size()) != kSuffix)
        return std::nullopt;
    name.remove_suffix(kSuffix.size());
    // "1234-567.recovery" splits into pid 1234 and start 567. A second dash would land in the
    // start part and fail the digit check, as a temporary file's name does on its missing suffix.
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !IsDigits(name.substr(0, dash)) || !IsDigits(name.substr(dash + 1)))
        return std::nullopt;
    ProcessIdentity owner;
    const std::string_view pid = name.substr(0, dash);
    const std::string_view start = name.substr(dash + 1);
    // Both parts are digits by now, so what can still fail is a number too large for its field.
    if (std::from_chars(pid.data(), pid.data() + pid.size(), owner.pid).ec != std::errc() ||
        std::from_chars(start.data(), start.data() + start.size(), owner.startTicks).ec != std::errc())
        return std::nullopt;
    return owner;
}

std::optional<std::uint64_t> StartTicksOf(long pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // There is no such file once the process is gone, so an ended process gives no value.
    if (!std::getline(in, line))
        return std::nullopt;
    // The command name in parentheses may hold anything; the fields after it do not.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // Field 22, the start time, is the 20th after the name.
    for (int index = 3; index < 22; ++index)
        fields >> field;
    // Fields 3 to 21 have been skipped, so the next one read is field 22. If the line was too
    // short, the stream has already failed and so does this read.
    std::uint64_t ticks = 0;
    if (!(fields >> ticks))
        return std::nullopt;
    return ticks;
}

// Makes each missing folder of `path`, private to the user.
int MakeFolders(const std::string& path)
{
    // Starting at 1 passes over the root slash, and running to the size includes the last folder:
    // "/a/b" makes "/a", then "/a/b".
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/')
            continue;
        const std::string prefix = path.substr(0, at);
        // An existing name is accepted whatever it is; EnsureFolder checks afterwards that the
        // last one is a folder.
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    return 0;
}

void FlushFolder(const std::string& folder)
{
    // Flushing the folder puts the rename itself on disk. A failure is ignored because the file is
    // already complete under its new name.
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen())
        ::fsync(fd.Get());
}

} // namespace

bool IsRecoveryFile(std::string_view bytes)
{
    return bytes.substr(0, kMagic.size()) == kMagic;
}

std::string RecoveryFileHeader(const std::string& originalPath, const std::optional<DiskStamp>& stamp)
{
    std::string header(kMagic);
    // The length goes before the path, so a path may even contain a newline: "/a/b.orl" is stored
    // as "path 8", a newline, the path and a newline. A document without a name has length 0.
    header += "path " + std::to_string(originalPath.size()) + "\n" + originalPath + "\n";
    if (stamp) {
        header += "stamp " + std::to_string(stamp->device) + " " + std::to_string(stamp->inode) + " " +
                  std::to_string(stamp->size) + " " + std::to_string(stamp->modifiedSeconds) + " " +
                  std::to_string(stamp->modifiedNanoseconds) + "\n";
    } else {
        header += "stamp none\n";
    }
    header += "outline\n";
    return header;
}

std::optional<RecoveredDocument> ParseRecoveryFile(std::string_view bytes)
{
    HeaderCursor cursor(bytes);
    RecoveredDocument document;
    std::size_t pathLength = 0;
    // The steps run in the order of the layout and stop at the first mismatch; the length is
    // checked before Take uses it.
    if (!cursor.Literal(kMagic) || !cursor.Literal("path ") || !cursor.Read(pathLength, '\n') ||
        pathLength > kMaxPathLength || !cursor.Take(pathLength, document.strOriginalPath) || !cursor.Literal("\n") ||
        !cursor.Literal("stamp "))
        return std::nullopt;
    if (!cursor.Literal("none\n")) {
        DiskStamp stamp;
        if (!cursor.Read(stamp.device, ' ') || !cursor.Read(stamp.inode, ' ') || !cursor.Read(stamp.size, ' ') ||
            !cursor.Read(stamp.modifiedSeconds, ' ') || !cursor.Read(stamp.modifiedNanoseconds, '\n'))
            return std::nullopt;
        document.diskStamp = stamp;
    }
    if (!cursor.Literal("outline\n"))
        return std::nullopt;
    // The rest is copied as it stands. Whether it is a readable outline is not checked here.
    document.strOutline.assign(cursor.Rest());
    return document;
}

bool IsOlderThanItsFile(const RecoveredDocument& recovered)
{
    // A document without an original path has no file to be compared with, and only the result
    // Changed counts.
    return !recovered.strOriginalPath.empty() &&
           CompareWithDisk(recovered.diskStamp, recovered.strOriginalPath) == DiskChange::Changed;
}

ProcessIdentity ProcessIdentity::Current()
{
    ProcessIdentity self;
    self.pid = static_cast<long>(::getpid());
    // 0 stands in when the start time cannot be read; the file name then still has both numbers
    // that OwnerOf expects.
    self.startTicks = StartTicksOf(self.pid).value_or(0);
    return self;
}

bool ProcessIdentity::IsRunning() const
{
    const auto ticks = StartTicksOf(pid);
    // The start time tells a reused pid apart: another process that later gets the same pid
    // started at a different tick and does not count as the owner.
    return ticks && *ticks == startTicks;
}

std::string RecoveryStore::FolderFor(const char* stateHome, const char* home)
{
    // Relative values are passed over. If neither variable gives an absolute path the folder is
    // empty, and EnsureFolder answers ENOENT.
    if (stateHome && stateHome[0] == '/')
        return std::string(stateHome) + "/Orlith/recovery";
    if (home && home[0] == '/')
        return std::string(home) + "/.local/state/Orlith/recovery";
    return std::string();
}

std::string RecoveryStore::DefaultFolder()
{
    return FolderFor(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

RecoveryStore::RecoveryStore(std::string folder, ProcessIdentity self) : m_strFolder(std::move(folder)), m_self(self)
{
}

std::string RecoveryStore::OwnFile() const
{
    // Both numbers stay the same while the process runs, so each Keep replaces the file of the one
    // before.
    return m_strFolder + "/" + std::to_string(m_self.pid) + "-" + std::to_string(m_self.startTicks) +
           std::string(kSuffix);
}

int RecoveryStore::EnsureFolder() const
{
    if (m_strFolder.empty() || m_strFolder[0] != '/')
        return ENOENT;
    if (const int error = MakeFolders(m_strFolder))
        return error;
    // Our own folder, not a link someone put in its place, and private.
    struct stat info {};
    if (::lstat(m_strFolder.c_str(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return ENOTDIR;
    // Any permission for group or others is taken away: 0755 has 055 set under the mask, so it
    // becomes 0700.
    if ((info.st_mode & 077) != 0 && ::chmod(m_strFolder.c_str(), 0700) != 0)
        return errno;
    return 0;
}

int RecoveryStore::Keep(const ItemArray& rows, const std::string& originalPath, const std::optional<DiskStamp>& stamp)
{
    if (const int error = EnsureFolder())
        return error;
    // mkostemp creates a new file (never through a link) that only the user may read.
    std::string temporary = m_strFolder + "/" + std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-XXXXXX";
    // mkostemp writes the name it chose into the string, and the rename and unlink below rely on
    // that.
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.IsOpen())
        return errno;
    int error = 0;
    try {
        DescriptorSink sink(fd.Get());
        const std::string header = RecoveryFileHeader(originalPath, stamp);
        const bool written = sink.Write(header.data(), header.size()) && WriteOutlineRows(rows, sink) && sink.Drain();
        // Without a sink error the rows themselves could not be written, which is reported as EIO.
        error = written ? 0 : (sink.Error() != 0 ? sink.Error() : EIO);
    } catch (const std::bad_alloc&) {
        // Kept while memory runs out too: a write that cannot finish leaves no half file.
        error = ENOMEM;
    }
    // The contents must be on disk before the rename, or a crash could leave the own name pointing
    // to an incomplete file in place of the previous good one.
    if (error == 0 && ::fsync(fd.Get()) != 0)
        error = errno;
    if (!fd.Close() && error == 0)
        error = errno;
    // Within one folder the rename replaces the old file in one step, so until it succeeds the
    // previous recovery file is untouched.
    if (error == 0 && ::rename(temporary.c_str(), OwnFile().c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    FlushFolder(m_strFolder);
    return 0;
}

std::vector<std::string> RecoveryStore::Orphans() const
{
    struct Found {
        std::string path;
        std::int64_t seconds;
        std::int64_t nanoseconds;
    };
    std::vector<Found> found;
    DIR* folder = ::opendir(m_strFolder.c_str());
    if (!folder)
        return {};
    while (const dirent* entry = ::readdir(folder)) {
        const auto owner = OwnerOf(entry->d_name);
        // The own file is compared by pid and start as well, since IsRunning says no even for this
        // process when its start time cannot be read.
        if (!owner || owner->IsRunning() || (owner->pid == m_self.pid && owner->startTicks == m_self.startTicks))
            continue;
        const std::string path = m_strFolder + "/" + entry->d_name;
        struct stat info {};
        // Links and folders are skipped, and so is a file that another process has taken or
        // removed since readdir returned it.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        found.push_back({path, info.st_mtim.tv_sec, info.st_mtim.tv_nsec});
    }
    ::closedir(folder);
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.seconds != b.seconds ? a.seconds > b.seconds : a.nanoseconds > b.nanoseconds;
    });
    std::vector<std::string> paths;
    paths.reserve(found.size());
    for (const Found& file : found)
        paths.push_back(file.path);
    return paths;
}

bool RecoveryStore::Claim(const std::string& orphan)
{
    // If two processes try for the same orphan, one rename succeeds and the other finds the file
    // gone. An own file that already exists is replaced, so its contents are lost.
    return ::rename(orphan.c_str(), OwnFile().c_str()) == 0;
}

std::optional<RecoveredDocument> RecoveryStore::Read(const std::string& file)
{
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    // fstat asks about the opened file, so the type and size belong to what is read even if the
    // name is replaced meanwhile.
    if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::string bytes;
    if (fd.ReadRest(static_cast<std::size_t>(info.st_size), bytes) != 0)
        return std::nullopt;
    return ParseRecoveryFile(bytes);
}

bool RecoveryStore::Discard(const std::string& file)
{
    return ::unlink(file.c_str()) == 0;
}

void RecoveryStore::RemoveOwn()
{
    ::unlink(OwnFile().c_str());
}

std::string RecoveryStore::SetAsideOwn()
{
    std::string setAside;
    const std::string own = OwnFile();
    // Nothing to take away (no folder, or no own file): no temporary name is noted either.
    struct stat info {};
    if (m_strFolder.empty() || m_strFolder[0] != '/' || ::lstat(own.c_str(), &info) != 0)
        return setAside;
    if (const int error = RenameToTemporaryName(own, m_strFolder, setAside); error != 0) {
        // If the file cannot be renamed it is deleted instead, so that it does not stay under the
        // own name. An empty result therefore means there is nothing set aside to put back.
        if (error != ENOENT)
            ::unlink(own.c_str());
        return std::string();
    }
    return setAside;
}

void RecoveryStore::RemoveTemporaryFilesOf(long pid) const
{
    // The closing dash keeps pid 12 from matching ".keep-123-...". A Keep still under way in that
    // process would lose its temporary file and fail at the rename.
    const std::string prefix = std::string(kTemporaryPrefix) + std::to_string(pid) + "-";
    DIR* folder = ::opendir(m_strFolder.c_str());
    if (!folder)
        return;
    // Names are gathered first because it is unspecified what readdir returns for entries removed
    // during the scan.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder))
        if (std::string_view(entry->d_name).substr(0, prefix.size()) == prefix)
            names.emplace_back(entry->d_name);
    ::closedir(folder);
    for (const std::string& name : names)
        ::unlink((m_strFolder + "/" + name).c_str());
}

} // namespace orlith
