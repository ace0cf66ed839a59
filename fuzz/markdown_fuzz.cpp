// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the Markdown reader. Every input gives an outline, never a crash, and
// the outline must be one a document can hold.
#include "core/output/markdown_reader.h"

#include "imported_rows_check.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orlith;
    CheckImportedRows(ReadMarkdown(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
