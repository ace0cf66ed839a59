// Feeds arbitrary bytes to the document reader. Whatever it accepts must survive the rest of an
// open (collapse all) and write back to bytes that read again to the same outline.
#include "model/expand_collapse.h"
#include "model/outline_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orlith;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto rows = ParseOutlineRows(bytes);
    if (!rows)
        return 0;
    const std::string written = EncodeOutlineRows(*rows);
    auto again = ParseOutlineRows(written);
    if (!again || EncodeOutlineRows(*again) != written)
        std::abort();
    VisibleList list;
    if (ReadOutline(written, list).has_value())
        std::abort();
    ExpandAll(list);
    CollapseAll(list);
    return 0;
}
