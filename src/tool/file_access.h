#pragma once

#include "core/document/file_error.h"
#include "core/util/expected.h"

#include <optional>
#include <string>
#include <string_view>

namespace orlith::tool {

/// The whole content of the regular file at `path`, or the program's message for why not. A
/// folder, named pipe, device or socket is refused as access denied; a file too large for the
/// memory left gives "Failed to open document.".
Expected<std::string, std::string> ReadWholeFile(const std::string& path);

/// Replaces the file at `path` with `bytes` so that it is never seen half written: the bytes go to a
/// temporary file in the same folder, are flushed to disk, and the temporary file is renamed over
/// `path`. A replaced file keeps its permissions. On failure `path` is untouched.
std::optional<FileError> WriteFileAtomically(const std::string& path, std::string_view bytes);

} // namespace orlith::tool
