// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the CherryTree XML reader. It must answer with an outline or an error,
// never crash, and an outline it gives must be one a document can hold.
#include "core/output/cherry_tree_xml_reader.h"

#include "imported_rows_check.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orlith;
    auto rows = ReadCherryTreeXml(std::string_view(reinterpret_cast<const char*>(data), size));
    if (rows)
        CheckImportedRows(*rows);
    return 0;
}
