#pragma once

#include "model/outline_list_box_item.h"
#include "model/progress_meter.h"
#include "model/visible_list.h"
#include "util/expected.h"

#include <cstddef>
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

/// Parses a document file into its rows exactly as stored (expanded rows stay expanded).
/// Nothing is left behind on failure. An empty input gives no rows; items that do not fit in
/// the memory left give FailedToOpen.
Expected<std::vector<COutlineListBoxItem::Owned>, OutlineReadError>
ParseOutlineRows(std::string_view bytes, ProgressMeter* progress = nullptr);

/// Reads a document file into `list` as opening a file does: the rows replace the list's, every
/// expanded row is collapsed and row 0 is selected. On failure the list is left as it was.
std::optional<OutlineReadError> ReadOutline(std::string_view bytes, VisibleList& list,
                                            ProgressMeter* progress = nullptr);

/// Writes the rows, hidden branches included, in the document file's exact bytes.
/// Returns false as soon as the sink fails.
bool WriteOutlineRows(const std::vector<COutlineListBoxItem::Owned>& rows, IByteSink& sink,
                      ProgressMeter* progress = nullptr);

/// The bytes WriteOutlineRows would write.
std::string EncodeOutlineRows(const std::vector<COutlineListBoxItem::Owned>& rows);

} // namespace orlith
