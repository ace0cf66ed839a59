// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/util/expected.h"

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace orlith {

/// Why a text file could not be inserted into the text pane.
enum class InsertTextFileError {
    /// The file could not be opened or read, or more or fewer bytes came than its length.
    CannotInsert,
    OutOfMemory,
    /// The text would be longer than the characters allowed.
    TooLarge,
};

/// No limit on an inserted text's length.
inline constexpr std::size_t kUnlimitedInsertedCharacters = std::numeric_limits<std::size_t>::max();

/// The text a file's bytes give when inserted: one trailing Ctrl+Z (an old end-of-file mark) is
/// dropped, the text ends at the first zero byte, and line ends stay as they are. Bytes that are
/// well-formed UTF-8 are taken as UTF-8, anything else as Windows-1252 (the old program's files).
/// The result is UTF-8.
std::string DecodeInsertedTextFile(std::string_view bytes);

/// Reads the regular file at `path` as raw bytes and decodes them (see DecodeInsertedTextFile).
/// A file whose byte count read differs from its length when opened (it changed meanwhile) is
/// refused rather than inserted in part.
///
/// No character of the text takes more than three of the file's bytes, so a file longer than
/// three bytes for each of `maxCharacters` (and a Ctrl+Z) is not read whole: only its start is
/// read, to find the zero byte that would end its text there, and without one it is refused
/// as TooLarge.
Expected<std::string, InsertTextFileError>
ReadInsertedTextFile(const std::string& path, std::size_t maxCharacters = kUnlimitedInsertedCharacters);

/// Date and time texts longer than this (in characters, less one) are not inserted.
inline constexpr std::size_t kDateTimeBufferSize = 1024;

/// The text Insert Date or Insert Time puts in for a formatted date or time: the text itself,
/// or nothing when it would not fit the formatting buffer.
std::string DateOrTimeInsertion(std::string_view formatted);

/// The text Insert Date and Time puts in: the date, one space, the time; a part that does not
/// fit is left out, the space never.
std::string DateAndTimeInsertion(std::string_view date, std::string_view time);

} // namespace orlith
