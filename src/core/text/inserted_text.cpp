// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/inserted_text.h"

#include "core/text/code_page.h"
#include "core/text/utf8.h"
#include "core/util/file_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include <unistd.h>

namespace orlith {

namespace {

constexpr char kCtrlZ = 26;

// The most bytes a file can have whose text (all of it, no zero byte in it) has at most
// `maxCharacters` characters: three bytes of UTF-8 make one character at most, and a Ctrl+Z
// at the end is dropped.
std::uint64_t MaxBytesOfText(std::size_t maxCharacters)
{
    const std::uint64_t characters = maxCharacters;
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    return characters > (kMost - 1) / 3 ? kMost : 3 * characters + 1;
}

// Where the first zero byte of `file` is within its first `count` bytes: its position, `count`
// when there is none, or -1 when the file ended first or could not be read.
std::int64_t FindZeroByte(const FileDescriptor& file, std::size_t count)
{
    std::vector<char> chunk(std::size_t{64} * 1024);
    std::size_t scanned = 0;
    while (scanned < count) {
        const std::size_t wanted = std::min(chunk.size(), count - scanned);
        const ssize_t got = ::pread(file.Get(), chunk.data(), wanted, static_cast<off_t>(scanned));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return -1;
        if (const void* zero = std::memchr(chunk.data(), '\0', static_cast<std::size_t>(got)))
            return static_cast<std::int64_t>(scanned) + (static_cast<const char*>(zero) - chunk.data());
        scanned += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(count);
}

// A file too long for the text allowed: its text can still fit when a zero byte ends it early.
// The first `maxBytes` bytes are looked through for one, keeping none of them; only the text up
// to it, when there is one, is read into memory.
Expected<std::string, InsertTextFileError> ReadStartOfLongFile(const FileDescriptor& file, std::size_t maxBytes)
{
    using Result = Expected<std::string, InsertTextFileError>;
    try {
        const std::int64_t zero = FindZeroByte(file, maxBytes);
        if (zero < 0)
            return Result::Failure(InsertTextFileError::CannotInsert); // shorter than it said
        if (static_cast<std::size_t>(zero) == maxBytes)
            return Result::Failure(InsertTextFileError::TooLarge);
        // The zero byte comes too: the text's last byte is not the file's, so a Ctrl+Z there stays.
        std::string bytes(static_cast<std::size_t>(zero) + 1, '\0');
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t got = ::pread(file.Get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return Result::Failure(InsertTextFileError::CannotInsert);
            done += static_cast<std::size_t>(got);
        }
        return DecodeInsertedTextFile(bytes);
    } catch (const std::bad_alloc&) {
        return Result::Failure(InsertTextFileError::OutOfMemory);
    }
}

} // namespace

std::string DecodeInsertedTextFile(std::string_view bytes)
{
    // Looked for before the cut at the zero byte, so only a mark that is the file's very last byte
    // is dropped.
    if (!bytes.empty() && bytes.back() == kCtrlZ)
        bytes.remove_suffix(1);
    bytes = bytes.substr(0, bytes.find('\0'));
    // A single malformed sequence sends the whole text to Windows-1252: "caf" followed by a lone
    // 0xE9 becomes "café".
    if (IsWellFormedUtf8(bytes))
        return std::string(bytes);
    return DecodeWindows1252(bytes);
}

Expected<std::string, InsertTextFileError> ReadInsertedTextFile(const std::string& path, std::size_t maxCharacters)
{
    using Result = Expected<std::string, InsertTextFileError>;
    std::uint64_t length = 0;
    auto file = FileDescriptor::OpenRegularFile(path, &length);
    if (!file)
        return Result::Failure(InsertTextFileError::CannotInsert);
    // The length comes first: a file far larger than the pane is not read whole to be refused.
    const std::uint64_t maxBytes = MaxBytesOfText(maxCharacters);
    if (length > maxBytes)
        return ReadStartOfLongFile(*file, static_cast<std::size_t>(maxBytes));
    std::string bytes;
    if (const int error = file->ReadRest(static_cast<std::size_t>(length), bytes))
        return Result::Failure(error == ENOMEM ? InsertTextFileError::OutOfMemory : InsertTextFileError::CannotInsert);
    if (length != bytes.size())
        return Result::Failure(InsertTextFileError::CannotInsert);
    try {
        return DecodeInsertedTextFile(bytes);
    } catch (const std::bad_alloc&) {
        return Result::Failure(InsertTextFileError::OutOfMemory);
    }
}

std::string DateOrTimeInsertion(std::string_view formatted)
{
    // The limit leaves one place of the buffer free: a size() of 1023 passes, 1024 gives an empty
    // text.
    if (formatted.size() >= kDateTimeBufferSize)
        return {};
    return std::string(formatted);
}

std::string DateAndTimeInsertion(std::string_view date, std::string_view time)
{
    return DateOrTimeInsertion(date) + " " + DateOrTimeInsertion(time);
}

} // namespace orlith
