// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the document reader and exports whatever outline it opens in every
// format: text, Markdown and HTML must be valid UTF-8, OPML and JSON also read back
// (export_checks.h). Seeded with the document reader's corpus.
#include "core/format/outline_file.h"
#include "export_checks.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orlith;
    VisibleList list;
    if (ReadOutline(std::string_view(reinterpret_cast<const char*>(data), size), list).has_value())
        return 0;
    fuzz::CheckEveryExport(list);
    return 0;
}
