#include "core/text/inserted_text.h"

#include "core/text/code_page.h"
#include "core/text/utf8.h"
#include "core/util/file_descriptor.h"

#include <cerrno>
#include <cstdint>
#include <new>
#include <optional>

#include <sys/stat.h>

namespace orlith {

namespace {

constexpr char kCtrlZ = 26;

} // namespace

std::string DecodeInsertedTextFile(std::string_view bytes)
{
    if (!bytes.empty() && bytes.back() == kCtrlZ)
        bytes.remove_suffix(1);
    bytes = bytes.substr(0, bytes.find('\0'));
    if (IsWellFormedUtf8(bytes))
        return std::string(bytes);
    return DecodeWindows1252(bytes);
}

Expected<std::string, InsertTextFileError> ReadInsertedTextFile(const std::string& path)
{
    using Result = Expected<std::string, InsertTextFileError>;
    std::optional<off_t> length;
    auto bytes = ReadRegularFile(path, [&length](const FileDescriptor& file) {
        struct stat status {};
        if (::fstat(file.Get(), &status) == 0)
            length = status.st_size;
    });
    if (!bytes)
        return Result::Failure(bytes.Error() == ENOMEM ? InsertTextFileError::OutOfMemory
                                                       : InsertTextFileError::CannotInsert);
    if (!length || static_cast<std::uint64_t>(*length) != bytes->size())
        return Result::Failure(InsertTextFileError::CannotInsert);
    try {
        return DecodeInsertedTextFile(*bytes);
    } catch (const std::bad_alloc&) {
        return Result::Failure(InsertTextFileError::OutOfMemory);
    }
}

std::string DateOrTimeInsertion(std::string_view formatted)
{
    if (formatted.size() >= kDateTimeBufferSize)
        return {};
    return std::string(formatted);
}

std::string DateAndTimeInsertion(std::string_view date, std::string_view time)
{
    return DateOrTimeInsertion(date) + " " + DateOrTimeInsertion(time);
}

} // namespace orlith
