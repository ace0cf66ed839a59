// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/file_error.h"
#include "core/outline/outline_list_box_item.h"
#include "core/util/expected.h"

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

/// Writes the rows as a document file to `path` as WriteFileAtomically writes bytes, streaming
/// them to the new file in blocks as they are encoded instead of building them in memory first.
/// A write failing part-way leaves `path` untouched. The caller has checked FindOverlongString.
std::optional<FileError> WriteDocumentAtomically(const std::string& path, const ItemArray& rows);

} // namespace orlith::tool
