// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace orlith {

/// The calls of a save whose outcome depends on the file system and the folder: not every file
/// system offers unnamed files or hard links, and a folder may refuse new files.
enum class SaveCall {
    OpenUnnamed, ///< an unnamed file in a folder (O_TMPFILE); the path is the folder
    CreateNamed, ///< a new file of a temporary name; the path is the file
    Link,        ///< a second name for a file; the path is the new name
    Rename,      ///< a file moved over another name; the path is the name it takes
};

/// Asked before each such call with the call and its path; returns the errno to fail the call
/// with, or 0 to let it run. Lets a test see what a save does where a call is refused.
using SaveCallHook = std::function<int(SaveCall call, const std::string& path)>;

/// Installs the hook for every save of the process; an empty hook lets every call run.
void SetSaveCallHook(SaveCallHook hook);

/// 0, or the errno the hook fails this call with.
int SaveCallRefusal(SaveCall call, const std::string& path);

} // namespace orlith
