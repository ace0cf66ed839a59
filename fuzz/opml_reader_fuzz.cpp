// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the OPML reader. It must answer with rows or an error, never crash;
// the rows it gives hold titles on one line and texts with CR LF line breaks, and the outline, once
// opened as the program opens it, exports in every format as export_checks.h requires.
#include "core/outline/expand_collapse.h"
#include "core/text/imported_text.h"
#include "export_checks.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orlith;
    auto rows = ReadOpml(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!rows)
        return 0;
    for (const auto& item : *rows)
        fuzz::Require(IsImportedTitle(item->Title()) && IsImportedText(item->Text()));
    VisibleList list;
    list.ReplaceRows(std::move(*rows));
    CollapseAll(list);
    fuzz::CheckEveryExport(list);
    return 0;
}
