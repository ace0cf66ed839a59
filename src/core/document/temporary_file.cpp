// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/temporary_file.h"

#include "core/document/save_calls.h"
#include "core/document/save_leftovers.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <limits>
#include <random>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orlith {

namespace {

// Gives files temporary names that carry their maker's process id, and later finds leftovers by
// reading those names back. Where a fresh name is needed, the folder is first noted with
// SaveLeftovers, then random candidates are tried until one is free, and the caller's path changes
// only on success. Removal parses each name in a folder, matches its maker, and checks type and
// owner before unlinking. Names are built and parsed from the same prefix, unique length and
// ThisPidSpace, so a change to the form must reach both sides.
constexpr std::string_view kPrefix = ".orlith-save-";
constexpr std::size_t kUniqueLength = 6;
constexpr int kNameAttempts = 100;
// Keeps a parsed number within pid_t, so the cast in ProcessRuns cannot turn it into another
// process's id.
constexpr long kMaxPid = std::numeric_limits<pid_t>::max();
constexpr std::string_view kUniqueCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsUniqueCharacter(char c)
{
    return kUniqueCharacters.find(c) != std::string_view::npos;
}

std::string FreshUnique()
{
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kUniqueCharacters.size() - 1);
    std::string unique;
    for (std::size_t i = 0; i < kUniqueLength; ++i)
        unique += kUniqueCharacters[pick(generator)];
    return unique;
}

std::string FreshPath(const std::string& folder)
{
    return folder + "/" + TemporaryFileName(ThisPidSpace(), ::getpid(), FreshUnique());
}

// The process id of a temporary file made in this process id space, or 0 for any other name.
long MakerInThisPidSpace(std::string_view name)
{
    // The 4 stands for the shortest middle part: one character of pid space, a dash, one digit and
    // a dash. Shorter names stop here, which keeps the later back() and substr() calls in range.
    if (name.substr(0, kPrefix.size()) != kPrefix || name.size() < kPrefix.size() + kUniqueLength + 4)
        return 0;
    name.remove_prefix(kPrefix.size());
    // Parsed from the end, because a host name may itself contain dashes: "my-host_77-812-aB3dE9"
    // gives the unique part "aB3dE9", then the id 812, then the space "my-host_77".
    const std::string_view unique = name.substr(name.size() - kUniqueLength);
    for (const char c : unique)
        if (!IsUniqueCharacter(c))
            return 0;
    name.remove_suffix(kUniqueLength);
    if (name.back() != '-')
        return 0;
    name.remove_suffix(1);
    const std::size_t dash = name.rfind('-');
    if (dash == std::string_view::npos || name.substr(0, dash) != ThisPidSpace())
        return 0;
    const std::string_view digits = name.substr(dash + 1);
    long pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // Accepts only what std::to_string writes for a positive id, so "0812" or "812x" is not ours.
    // Empty digits already fail in from_chars, before digits[0] is read.
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0 || pid > kMaxPid || digits[0] == '0')
        return 0;
    return pid;
}

// Makes a link under fresh names until one is free; `link` returns 0, or -1 with errno set.
template <typename Link>
int LinkUnderFreshName(const std::string& folder, std::string& path, Link link)
{
    // Noted before the name exists, so a process killed right after linking still leaves a record
    // of the folder.
    SaveLeftovers::NoteFolder(folder);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = FreshPath(folder);
        if (const int refused = SaveCallRefusal(SaveCall::Link, candidate))
            return refused;
        if (link(candidate.c_str()) == 0) {
            path = std::move(candidate); // a move needs no memory: the new name is never lost
            return 0;
        }
        // Only a taken name is worth another try; any other error would come back with the next
        // candidate too.
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

} // namespace

std::string TemporaryFileName(std::string_view pidSpace, long pid, std::string_view unique)
{
    return std::string(kPrefix) + std::string(pidSpace) + "-" + std::to_string(pid) + "-" + std::string(unique);
}

const std::string& ThisPidSpace()
{
    // Worked out once, so the names this process makes and the names it looks for agree even if
    // the host name changes meanwhile.
    static const std::string name = [] {
        // Zeroed and filled to one byte less than its size, so a cut-off host name still ends in a
        // zero.
        char buffer[256] = {};
        std::string host = ::gethostname(buffer, sizeof buffer - 1) == 0 ? buffer : "";
        for (char& c : host) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                               c == '-' || c == '_';
            if (!plain)
                c = '_';
        }
        host = host.empty() ? std::string("localhost") : host.substr(0, 64);
        // A sandbox or container numbers its processes apart; the namespace of the machine's
        // own processes keeps its number across restarts.
        char link[64] = {};
        const ssize_t size = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
        std::string space;
        // The link reads like "pid:[4026531836]", of which the digits are kept. When readlink
        // fails, size is -1, the loop does not run and the host name stands alone.
        for (ssize_t i = 0; i < size; ++i)
            if (link[i] >= '0' && link[i] <= '9')
                space += link[i];
        return space.empty() ? host : host + "_" + space;
    }();
    return name;
}

Expected<int, int> CreateTemporaryFile(const std::string& folder, std::string& path)
{
    SaveLeftovers::NoteFolder(folder);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = FreshPath(folder);
        if (const int refused = SaveCallRefusal(SaveCall::CreateNamed, candidate))
            return Expected<int, int>::Failure(refused);
        // O_EXCL makes the check for a free name and the creation one step, so a file that already
        // has the name is never opened.
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            path = std::move(candidate); // a move needs no memory: the new file is never lost
            return fd;
        }
        if (errno != EEXIST)
            return Expected<int, int>::Failure(errno);
    }
    return Expected<int, int>::Failure(EEXIST);
}

namespace {

// Links the unnamed file at `name`: 0, or -1 with errno set.
int LinkDescriptor(int fd, const char* name)
{
    // Linking a descriptor directly takes a privilege; through /proc anyone may.
    if (::linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0)
        return 0;
    // The name is taken, so the second way would fail as well; errno stays EEXIST, which
    // LinkUnderFreshName needs to try another name.
    if (errno == EEXIST)
        return -1;
    const std::string byDescriptor = "/proc/self/fd/" + std::to_string(fd);
    // The /proc entry is a symbolic link; without AT_SYMLINK_FOLLOW the call would try to link
    // that entry instead of the open file.
    return ::linkat(AT_FDCWD, byDescriptor.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW);
}

} // namespace

int NameUnnamedFile(int fd, const std::string& folder, std::string& path)
{
    return LinkUnderFreshName(folder, path, [&](const char* name) { return LinkDescriptor(fd, name); });
}

// The caller chose the name, so there is a single attempt and no noted folder; EEXIST goes
// straight back.
int LinkUnnamedFileAs(int fd, const std::string& path)
{
    if (const int refused = SaveCallRefusal(SaveCall::Link, path))
        return refused;
    return LinkDescriptor(fd, path.c_str()) == 0 ? 0 : errno;
}

int LinkTemporaryName(const std::string& existing, const std::string& folder, std::string& path)
{
    return LinkUnderFreshName(folder, path, [&](const char* name) { return ::link(existing.c_str(), name); });
}

int RenameToTemporaryName(const std::string& existing, const std::string& folder, std::string& path)
{
    // RENAME_NOREPLACE, so that a name another file took is never replaced.
    return LinkUnderFreshName(folder, path, [&](const char* name) {
        // A taken name gives EEXIST, which leads to the next candidate. The hook sees this move as
        // SaveCall::Link, not Rename, since it runs through LinkUnderFreshName.
        return ::renameat2(AT_FDCWD, existing.c_str(), AT_FDCWD, name, RENAME_NOREPLACE);
    });
}

// Signal 0 delivers nothing and only checks that the process exists. The id must be positive: kill
// takes 0 and negative numbers as process groups.
bool ProcessRuns(long pid)
{
    // EPERM: it runs as another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

void RemoveAbandonedTemporaryFiles(const std::string& folder)
{
    RemoveTemporaryFiles(folder, TemporaryFilesOf::ProcessesGone);
}

void RemoveTemporaryFiles(const std::string& folder, TemporaryFilesOf makers)
{
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    // Belongs to listing and is closed with it. Working relative to it keeps the check and the
    // removal in the folder that was opened, even if its path is renamed meanwhile.
    const int folderFd = ::dirfd(listing);
    const uid_t self = ::geteuid();
    const long thisProcess = ::getpid();
    while (const dirent* entry = ::readdir(listing)) {
        const long pid = MakerInThisPidSpace(entry->d_name);
        if (pid == 0)
            continue;
        // For ThisProcess, skips files of every other maker; for ProcessesGone, skips makers still
        // running, this process included.
        if (makers == TemporaryFilesOf::ThisProcess ? pid != thisProcess : ProcessRuns(pid))
            continue;
        struct stat info {};
        // Looks at the entry itself, so a symbolic link counts as a link and fails the
        // regular-file test below.
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode) && info.st_uid == self)
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(listing);
}

} // namespace orlith
