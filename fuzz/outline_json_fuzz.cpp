// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to orlith-tool's JSON reader. It must answer with an outline or an error,
// never crash; an outline it accepts must print as JSON that reads back to the same outline.
#include "tool/outline_json.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orlith;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto rows = tool::OutlineFromJson(text);
    if (!rows)
        return 0;
    const std::string printed = tool::OutlineToJson(*rows);
    auto again = tool::OutlineFromJson(printed);
    if (!again || tool::OutlineToJson(*again) != printed)
        std::abort();
    return 0;
}
