// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/util/path_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace orlith {

/// The full, normalised path of a requested document: surrounding double quotes removed, made
/// absolute against the working folder, "." and ".." resolved by name. Symbolic links are kept
/// as they are named: the document is known by the name the user gave. A name longer than the
/// path limit comes back unchanged (quotes aside); it names no file, and the open refuses it.
std::string MakeFullPath(std::string_view requested);

/// Whether two full paths name the same document: they are equal, or both reach one file on disk
/// (the same device and inode: another spelling through a link, or the other case of a name on a
/// file system that ignores case). Empty paths name no document.
bool IsSameDocumentFile(const std::string& a, const std::string& b);

/// The file's name as a user sees it in a folder listing: the path without its folder.
std::string DisplayNameOf(const std::string& path);

/// The name Save As proposes for a document never saved: the title cut at its first space,
/// '#', '%', ';', '/' or '\\', followed by ".ORL".
std::string ProposedSaveName(const std::string& title);

/// The backup beside a document file: the path without its last four characters followed by
/// ".BAK". None for a path that already ends in ".BAK" (any case), or whose file name is shorter
/// than four characters, since cutting it would put the backup into another folder.
std::optional<std::string> BackupPathFor(const std::string& path);

/// Whether something exists at the path (following symbolic links).
bool FileExists(const std::string& path);

/// Whether an existing file must not be written: it has no write permission bit at all, or the
/// user may not write it. Answers false for a file that does not exist.
bool IsReadOnlyFile(const std::string& path);

} // namespace orlith
