#pragma once

#include "core/outline/outline_list_box_item.h"
#include "core/util/expected.h"

#include <optional>
#include <string>
#include <vector>

namespace orlith::tool {

using Rows = std::vector<COutlineListBoxItem::Owned>;

/// The formats the tool reads and writes, told apart by the file name's extension.
enum class OutlineFormat { Document, Json };

/// .orl is a document and .json its JSON form, in any case; anything else is not known.
std::optional<OutlineFormat> FormatOfPath(const std::string& path);

/// The rows of a document file exactly as stored. The error is the message the program shows,
/// such as "Unexpected file format." or "x.orl was not found.".
Expected<Rows, std::string> LoadDocument(const std::string& path);

/// The rows of a JSON outline. The error names the file, and the line and column or the path of
/// the offending value.
Expected<Rows, std::string> LoadJson(const std::string& path);

Expected<Rows, std::string> LoadOutline(const std::string& path, OutlineFormat format);

/// Writes the rows in `format`, replacing the file atomically. Returns the message on failure.
std::optional<std::string> SaveOutline(const std::string& path, OutlineFormat format, const Rows& rows);

} // namespace orlith::tool
