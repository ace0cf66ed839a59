// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orlith {

/// Where a save's temporary names may be left: this process notes each folder in which it gives
/// a file a temporary name (before it does), in a notes file of its own, so that the program's
/// next start clears what a save killed at that moment left there, and its exit what it left
/// itself, whichever folders they were in. Only temporary files of this machine and process id
/// space, of this user, of processes that no longer run (or, at exit, of this one) are removed,
/// as RemoveAbandonedTemporaryFiles does.
///
/// The notes file is `<folder>/<pid space>-<pid>.folders`, the folders one after the other, each
/// ended by a zero byte. Nothing is noted until a notes folder is set.
class SaveLeftovers {
public:
    /// "saves" beside the recovery folder in the user's state folder ("~/.local/state/Orlith/
    /// saves"), or nothing when there is no state folder.
    static std::string DefaultNotesFolder();
    /// Notes go to `folder` (made, readable by its owner only, when first needed) from now on.
    static void SetNotesFolder(const std::string& folder);

    /// Called before a temporary name is given in `folder`; notes each folder once per process.
    static void NoteFolder(const std::string& folder);

    /// At start-up: clears the folders that the notes of processes no longer running name, and
    /// removes those notes.
    static void ClearAbandoned();

    /// At exit: removes this process's temporary files from the folders it noted, and its notes;
    /// noting stops until a notes folder is set again.
    static void ClearOwn();
};

} // namespace orlith
