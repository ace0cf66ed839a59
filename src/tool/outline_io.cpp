#include "tool/outline_io.h"

#include "core/format/outline_file.h"
#include "core/program_texts.h"
#include "tool/file_access.h"
#include "tool/outline_json.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace orlith::tool {

std::optional<OutlineFormat> FormatOfPath(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".orl")
        return OutlineFormat::Document;
    if (extension == ".json")
        return OutlineFormat::Json;
    return std::nullopt;
}

Expected<Rows, std::string> LoadDocument(const std::string& path)
{
    using Result = Expected<Rows, std::string>;
    auto bytes = ReadWholeFile(path);
    if (!bytes)
        return Result::Failure(bytes.Error());
    auto rows = ParseOutlineRows(*bytes);
    if (!rows)
        return Result::Failure(MessageOf(rows.Error()));
    return std::move(*rows);
}

Expected<Rows, std::string> LoadJson(const std::string& path)
{
    using Result = Expected<Rows, std::string>;
    auto text = ReadWholeFile(path);
    if (!text)
        return Result::Failure(text.Error());
    auto rows = OutlineFromJson(*text);
    if (!rows)
        return Result::Failure(path + ": " + rows.Error());
    return std::move(*rows);
}

Expected<Rows, std::string> LoadOutline(const std::string& path, OutlineFormat format)
{
    return format == OutlineFormat::Document ? LoadDocument(path) : LoadJson(path);
}

std::optional<std::string> SaveOutline(const std::string& path, OutlineFormat format, const Rows& rows)
{
    if (format == OutlineFormat::Document && FindOverlongString(rows))
        return std::string(texts::kItemTooLongToSave);
    const std::string bytes = format == OutlineFormat::Document ? EncodeOutlineRows(rows) : OutlineToJson(rows);
    if (const auto error = WriteFileAtomically(path, bytes))
        return MessageOf(*error, path);
    return std::nullopt;
}

} // namespace orlith::tool
