// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/format/progress_meter.h"
#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "core/util/expected.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// Why a document file could not be read; each maps to one of the program's messages.
enum class OutlineReadError {
    UnexpectedFileFormat, ///< "Unexpected file format.": truncated record, foreign class, bad reference
    FailedToOpen,         ///< "Failed to open document.": anything else, such as nesting too deep
};

/// The message the program shows for a read error.
const char* MessageOf(OutlineReadError error);

/// Hidden branches nested deeper than this are refused with FailedToOpen.
inline constexpr int kMaxNestingDepth = 65535;

/// Where written bytes go. Write returns false on failure (disk full, I/O error).
class IByteSink {
public:
    virtual ~IByteSink() = default;
    virtual bool Write(const char* data, std::size_t size) = 0;
};

/// Collects the bytes in memory.
class StringByteSink final : public IByteSink {
public:
    bool Write(const char* data, std::size_t size) override
    {
        m_bytes.append(data, size);
        return true;
    }
    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

/// What parsing a document file learnt of its rows on the way, so that no caller walks them
/// again to find out.
struct OutlineReadFacts {
    std::int64_t items = 0;          ///< every item read, hidden ones included
    std::uint64_t longestString = 0; ///< the most UTF-8 bytes of any title or text
};

/// Parses a document file into its rows exactly as stored (expanded rows stay expanded).
/// Nothing is left behind on failure. An empty input gives no rows; items that do not fit in
/// the memory left give FailedToOpen. `bytesRead`, when given, gets the number of bytes the rows
/// took: what follows them is not part of the outline. `facts`, when given, gets what the read
/// learnt of the rows (left as it was on failure).
///
/// Writing the rows gives back the very bytes read, except what the format itself drops: the bytes
/// after the last row record, and the row count of an outline without rows (an empty file, or a
/// count of zero or less), which is written as 0.
Expected<ItemArray, OutlineReadError> ParseOutlineRows(std::string_view bytes, ProgressMeter* progress = nullptr,
                                                       std::size_t* bytesRead = nullptr,
                                                       OutlineReadFacts* facts = nullptr);

/// Reads a document file into `list` as opening a file does: the rows replace the list's, every
/// expanded row is collapsed and row 0 is selected. On failure the list is left as it was.
std::optional<OutlineReadError> ReadOutline(std::string_view bytes, VisibleList& list,
                                            ProgressMeter* progress = nullptr);

/// The most bytes a title or text can take in a file: lengths are stored in 32 bits.
inline constexpr std::uint64_t kMaxStoredStringBytes = 0xFFFFFFFFu;

/// The first item, depth first, whose title or text would take more than `maxStringBytes` bytes
/// in the file and so cannot be saved; null when every one fits. Savers check this before they
/// write or replace anything. The limit is a parameter so that tests need not build 4 GiB.
const COutlineListBoxItem* FindOverlongString(const ItemArray& rows,
                                              std::uint64_t maxStringBytes = kMaxStoredStringBytes);

/// Whether rows as read, of which `facts` tell, can hold a string FindOverlongString would find:
/// no form takes more than two bytes per UTF-8 byte, so without a string of over half the limit
/// there is nothing to look for.
bool MayHoldOverlongString(const OutlineReadFacts& facts, std::uint64_t maxStringBytes = kMaxStoredStringBytes);

/// Writes the rows, hidden branches included, in the document file's exact bytes; a record read
/// from a file is written as the file had it (see StoredForm). Returns false as soon as the sink
/// fails, or when a string is longer than `maxStringBytes` (no length is ever cut short).
bool WriteOutlineRows(const ItemArray& rows, IByteSink& sink, ProgressMeter* progress = nullptr,
                      std::uint64_t maxStringBytes = kMaxStoredStringBytes);

/// The bytes WriteOutlineRows would write.
std::string EncodeOutlineRows(const ItemArray& rows);

} // namespace orlith
