// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/disk_stamp.h"
#include "core/outline/outline_list_box_item.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// What a recovery file keeps: a document's outline (the document file's bytes) and what is
/// needed to put it back where it belongs.
struct RecoveredDocument {
    std::string strOriginalPath;        ///< the document's full path; empty for "Untitled"
    std::optional<DiskStamp> diskStamp; ///< the file as the ended session last knew it
    std::string strOutline;             ///< the outline, in the document file's format
};

/// Whether the bytes are a recovery file rather than a document file. The two cannot be
/// mistaken: a document file never starts with the recovery file's first line.
bool IsRecoveryFile(std::string_view bytes);
/// Reads a recovery file; none when it is damaged (the outline inside is not checked here).
std::optional<RecoveredDocument> ParseRecoveryFile(std::string_view bytes);
/// The recovery file's bytes before the outline.
std::string RecoveryFileHeader(const std::string& originalPath, const std::optional<DiskStamp>& stamp);
/// Whether the document's file was written after the recovery was kept (saved by the session
/// that recovered it, or by another program): the kept changes are older than the file.
bool IsOlderThanItsFile(const RecoveredDocument& recovered);

/// A running process, told apart from a later one that got the same number.
struct ProcessIdentity {
    long pid = 0;
    std::uint64_t startTicks = 0; ///< when it started, in clock ticks after boot

    static ProcessIdentity Current();
    /// Whether this process still runs (the number is in use by a process started then).
    bool IsRunning() const;
};

/// The recovery files of the user: documents with unsaved changes that a session kept when
/// it was ended from outside (a signal, the desktop session ending), offered at the next start.
///
/// Each process has one file of its own, "<pid>-<start>.recovery", in a folder that belongs to
/// the user alone (created 0700). It is written as a temporary file in that folder, flushed to
/// disk and renamed over the old one, so it is whole or absent; nothing in the folder is
/// followed as a symbolic link. Files of processes that no longer run are orphans, offered at
/// the next start; one is taken by renaming it to the taker's own name, so two instances
/// starting at once never both recover it.
class RecoveryStore {
public:
    /// "$XDG_STATE_HOME/Orlith/recovery" when that variable holds an absolute path, else
    /// "$HOME/.local/state/Orlith/recovery"; empty when neither is known.
    static std::string FolderFor(const char* stateHome, const char* home);
    /// FolderFor with this process's environment.
    static std::string DefaultFolder();

    explicit RecoveryStore(std::string folder, ProcessIdentity self = ProcessIdentity::Current());

    const std::string& Folder() const { return m_strFolder; }
    /// This process's own recovery file (it need not exist).
    std::string OwnFile() const;

    /// Writes the rows and where they belong as this process's recovery file. Returns 0 or
    /// the errno of the failure (ENOTDIR when the folder is not a private folder of the user);
    /// a failed write leaves the previous own file as it was. The temporary file it writes
    /// first is named after the writing process (see RemoveTemporaryFilesOf).
    int Keep(const ItemArray& rows, const std::string& originalPath, const std::optional<DiskStamp>& stamp);
    /// Recovery files left by processes that no longer run, newest first.
    std::vector<std::string> Orphans() const;
    /// Makes an orphan this process's own file; false when it is gone (taken by another).
    bool Claim(const std::string& orphan);
    /// Reads a recovery file, without following a symbolic link; none when it cannot be read.
    static std::optional<RecoveredDocument> Read(const std::string& file);
    /// Deletes a recovery file.
    static bool Discard(const std::string& file);
    /// Deletes this process's own file, if there is one: the session ended normally.
    void RemoveOwn();
    /// Takes this process's own file away from its name at once, as RemoveOwn does, without
    /// freeing its blocks here (a large file takes a while): it gets a temporary name of this
    /// process, which the caller deletes (BackgroundRemoval) and which this process's exit, or
    /// the next start after a crash, clears (SaveLeftovers). Returns that name, or an empty one
    /// when there was no own file or it was deleted at once (it could not be renamed).
    std::string SetAsideOwn();
    /// Deletes the temporary files of Keep that the process `pid` left in the folder: a writer
    /// ended part-way (stopped, or killed with its session).
    void RemoveTemporaryFilesOf(long pid) const;

private:
    int EnsureFolder() const;

    std::string m_strFolder;
    ProcessIdentity m_self;
};

} // namespace orlith
