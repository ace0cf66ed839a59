// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the document reader. Whatever it accepts must write back to exactly the
// bytes it was read from, less what the format drops (the bytes after the last row, and the row
// count of an outline without rows, written as 0), and must survive the rest of an open (collapse
// all), an Expand All and a Collapse All without losing an item. Reading it record by record
// without building items (what `orlith-tool check` and `convert` do) must agree on every input.
#include "core/format/outline_file.h"
#include "core/outline/expand_collapse.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orlith;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t bytesRead = 0;
    auto rows = ParseOutlineRows(bytes, nullptr, &bytesRead);
    ValidatingRecordSink sink;
    std::size_t scannedBytes = 0;
    const auto scanned = ScanOutlineRows(bytes, sink, nullptr, &scannedBytes);
    if (scanned.HasValue() != rows.HasValue() || scannedBytes != bytesRead)
        std::abort();
    if (!rows) {
        if (scanned.Error() != rows.Error())
            std::abort();
        return 0;
    }
    if (scanned->rows != rows->size())
        std::abort();
    const std::string written = EncodeOutlineRows(*rows);
    const std::string_view kept = rows->empty() ? std::string_view("\0\0\0\0", 4) : bytes.substr(0, bytesRead);
    if (written != kept)
        std::abort();
    VisibleList list;
    if (ReadOutline(written, list).has_value())
        std::abort();
    const std::int64_t total = list.TotalItemCount();
    ExpandAll(list);
    CollapseAll(list);
    if (list.TotalItemCount() != total)
        std::abort();
    return 0;
}
