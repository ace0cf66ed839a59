// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/atomic_save_file.h"
#include "core/document/file_error.h"
#include "core/outline/outline_list_box_item.h"
#include "core/util/expected.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlith::tool {

/// The whole content of the regular file at `path`, or the program's message for why not. A
/// folder, named pipe, device or socket is refused as access denied; a file too large for the
/// memory left gives "Failed to open document.".
Expected<std::string, std::string> ReadWholeFile(const std::string& path);

/// All of standard input (a pipe, a terminal or a redirected file), or the message for why not.
Expected<std::string, std::string> ReadStandardInput();

/// The bytes of `path`, or of standard input when `path` is "-".
Expected<std::string, std::string> ReadWholeFileOrInput(const std::string& path);

/// Replaces the file at `path` with `bytes` so that it is never seen half written: the bytes go to a
/// temporary file in the same folder, are flushed to disk, and the temporary file is renamed over
/// `path`. A replaced file keeps its permissions. On failure `path` is untouched.
std::optional<FileError> WriteFileAtomically(const std::string& path, std::string_view bytes);

/// WriteFileAtomically for bytes that `write` puts into the new file's sink as they are made,
/// so that they are never held whole.
std::optional<FileError> StreamFileAtomically(const std::string& path, const std::function<void(IByteSink&)>& write);

/// A new file for `path` holding what `write` puts into its sink, written and flushed to disk but
/// not yet in the place of `path` (CommitFile does that; dropping it leaves `path` untouched).
Expected<std::unique_ptr<AtomicSaveFile>, FileError> StreamFinishedFile(const std::string& path,
                                                                        const std::function<void(IByteSink&)>& write);

/// A new file for `path` holding `bytes`, written and flushed to disk but not yet in the place
/// of `path` (CommitFile does that; dropping it leaves `path` untouched). Bytes written so are
/// sent on to the disk as they go.
Expected<std::unique_ptr<AtomicSaveFile>, FileError> WriteFinishedFile(const std::string& path, std::string_view bytes);

/// Puts a file WriteFinishedFile wrote in the place of its path.
std::optional<FileError> CommitFile(AtomicSaveFile& file);

/// Writes the rows as a document file to `path` as WriteFileAtomically writes bytes, streaming
/// them to the new file in blocks as they are encoded instead of building them in memory first.
/// A write failing part-way leaves `path` untouched. The caller has checked FindOverlongString.
std::optional<FileError> WriteDocumentAtomically(const std::string& path, const ItemArray& rows);

} // namespace orlith::tool
