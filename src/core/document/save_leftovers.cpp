// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/save_leftovers.h"

#include "core/document/recovery_store.h"
#include "core/document/temporary_file.h"
#include "core/util/file_descriptor.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orlith {

namespace {

constexpr std::string_view kNotesSuffix = ".folders";
// Far more folders than a session saves into; a larger notes file is no file of ours.
constexpr std::uint64_t kMaxNotesBytes = std::uint64_t{4} * 1024 * 1024;

struct Notes {
    std::string strFolder;
    std::set<std::string> noted;
};

Notes& TheNotes()
{
    static Notes notes;
    return notes;
}

std::string NotesNameOf(long pid)
{
    return ThisPidSpace() + "-" + std::to_string(pid) + std::string(kNotesSuffix);
}

// The process whose notes file this is, when it is one of this process id space; else 0.
long NotesMaker(std::string_view name)
{
    const std::string prefix = ThisPidSpace() + "-";
    if (!name.starts_with(prefix) || !name.ends_with(kNotesSuffix))
        return 0;
    name.remove_prefix(prefix.size());
    name.remove_suffix(kNotesSuffix.size());
    long pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0 || name.front() == '0')
        return 0;
    return pid;
}

// The folders a notes file names.
std::vector<std::string> NotedFolders(const std::string& notesPath)
{
    std::vector<std::string> folders;
    std::uint64_t size = 0;
    auto file = FileDescriptor::OpenRegularFile(notesPath, &size);
    if (!file || size > kMaxNotesBytes)
        return folders;
    auto bytes = ReadRegularFile(notesPath);
    if (!bytes)
        return folders;
    std::string_view rest = *bytes;
    for (std::size_t end = rest.find('\0'); end != std::string_view::npos; end = rest.find('\0')) {
        if (end > 0)
            folders.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    return folders;
}

void ClearNotedFolders(const std::string& notesPath, TemporaryFilesOf makers)
{
    for (const std::string& folder : NotedFolders(notesPath))
        RemoveTemporaryFiles(folder, makers);
    ::unlink(notesPath.c_str());
}

} // namespace

std::string SaveLeftovers::DefaultNotesFolder()
{
    const std::string recovery = RecoveryStore::DefaultFolder();
    const std::size_t slash = recovery.find_last_of('/');
    return slash == std::string::npos ? std::string() : recovery.substr(0, slash) + "/saves";
}

void SaveLeftovers::SetNotesFolder(const std::string& folder)
{
    Notes& notes = TheNotes();
    notes.strFolder = folder;
    notes.noted.clear();
}

void SaveLeftovers::NoteFolder(const std::string& folder)
{
    Notes& notes = TheNotes();
    if (notes.strFolder.empty() || notes.noted.contains(folder))
        return;
    // The user's state folder may not exist yet either.
    std::error_code error;
    if (std::filesystem::create_directories(notes.strFolder, error))
        ::chmod(notes.strFolder.c_str(), 0700);
    const std::string path = notes.strFolder + "/" + NotesNameOf(::getpid());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // One write, so that a note is whole or missing; a missing one leaves the folder to the
    // next save into it, as before there were notes.
    std::string record = folder;
    record += '\0';
    const bool written = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    ::close(fd);
    if (written)
        notes.noted.insert(folder);
}

void SaveLeftovers::ClearAbandoned()
{
    const std::string& folder = TheNotes().strFolder;
    if (folder.empty())
        return;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(listing)) {
        const long pid = NotesMaker(entry->d_name);
        if (pid != 0 && pid != ::getpid() && !ProcessRuns(pid))
            abandoned.push_back(folder + "/" + entry->d_name);
    }
    ::closedir(listing);
    for (const std::string& notes : abandoned)
        ClearNotedFolders(notes, TemporaryFilesOf::ProcessesGone);
}

void SaveLeftovers::ClearOwn()
{
    Notes& notes = TheNotes();
    if (notes.strFolder.empty())
        return;
    ClearNotedFolders(notes.strFolder + "/" + NotesNameOf(::getpid()), TemporaryFilesOf::ThisProcess);
    // What the process still saves after its exit (tests that start the program again) notes
    // nothing until the next start sets the folder.
    notes.strFolder.clear();
    notes.noted.clear();
}

} // namespace orlith
