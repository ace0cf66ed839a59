// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/arrangement_memory.h"

#include "core/outline/expand_collapse.h"
#include "core/outline/row_rebuild.h"
#include "core/outline/visible_list.h"
#include "core/settings/settings.h"
#include "core/util/file_descriptor.h"

#include <cstdint>
#include <vector>

#include <sys/stat.h>

namespace orlith {

namespace {

constexpr std::size_t kStampLength = 16;
constexpr int kFlagExpanded = 1;
constexpr int kFlagSelected = 2;
constexpr int kFlagCaret = 4;
constexpr int kFlagTop = 8;

// Seconds from 1 January 1601 to 1 January 1970, both UTC.
constexpr std::int64_t kEpochDifferenceSeconds = 11644473600;

bool RememberingIsOn(ISettingsStore& store)
{
    return Settings(store).RememberOutlineArrangement();
}

std::string HexBytesLeastFirst(std::uint64_t value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; i < 8; ++i) {
        const auto byte = static_cast<unsigned>((value >> (8 * i)) & 0xFF);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

// The top row after making `row` the caret row, scrolling as little as needed for it to show.
int TopRowShowing(int row, int top, int fullyVisibleRows)
{
    if (row < top)
        return row;
    if (fullyVisibleRows > 0 && row >= top + fullyVisibleRows)
        return row - fullyVisibleRows + 1;
    return top;
}

} // namespace

std::string FileStamp(const std::string& path)
{
    if (path.empty())
        return {};
    // Opened as the document is, so a named pipe or a device named here never holds the program.
    const auto file = FileDescriptor::OpenRegularFile(path);
    struct stat info {};
    if (!file || ::fstat(file->Get(), &info) != 0)
        return {};
    // Times before 1601 wrap around, as the unsigned count of the format does.
    const std::int64_t seconds = static_cast<std::int64_t>(info.st_mtim.tv_sec) + kEpochDifferenceSeconds;
    const std::uint64_t intervals = static_cast<std::uint64_t>(seconds) * 10'000'000u +
                                    static_cast<std::uint64_t>(info.st_mtim.tv_nsec / 100);
    return HexBytesLeastFirst(intervals);
}

void RememberArrangement(ISettingsStore& settings, const VisibleList& list, const std::string& path)
{
    if (!RememberingIsOn(settings))
        return;
    std::string value = FileStamp(path);
    if (value.empty())
        return;
    const int caret = list.GetCaretRow();
    const int top = list.GetTopRow();
    for (int row = 0; row < list.GetCount(); ++row) {
        int flags = 0;
        if (list.ItemAt(row)->State() == ItemState::Expanded)
            flags |= kFlagExpanded;
        if (list.IsSelected(row))
            flags |= kFlagSelected;
        if (row == caret)
            flags |= kFlagCaret;
        if (row == top)
            flags |= kFlagTop;
        value += static_cast<char>('0' + flags);
    }
    Settings(settings).SetConfiguration(path, value);
}

std::string LoadArrangement(ISettingsStore& settings, const std::string& path)
{
    const std::string stamp = FileStamp(path);
    if (stamp.empty())
        return {};
    const std::string value = Settings(settings).Configuration(path);
    if (value.size() < kStampLength || value.compare(0, kStampLength, stamp) != 0)
        return {};
    return value.substr(kStampLength);
}

void RestoreArrangement(ISettingsStore& settings, VisibleList& list, const std::string& path)
{
    if (!RememberingIsOn(settings))
        return;
    const std::string flags = LoadArrangement(settings, path);
    if (flags.empty())
        return;

    // The replay expands, selects and moves the caret row by row, each expansion putting the
    // children right after their row so later characters meet the rows they were stored for.
    // It is done in one pass that rebuilds the rows once: `pending` holds the rows still to
    // come, next last: an input row by its number, or a child an expansion brought back.
    struct Pending {
        COutlineListBoxItem::Owned child;
        std::size_t inputRow;
    };
    const int shown = list.GetFullyVisibleRows();
    int top = list.GetTopRow();
    // Room for every item to be pending at once, taken before the rows leave the list: once
    // they are out, nothing may fail.
    std::vector<Pending> pending;
    pending.reserve(CountAllItems(list.Rows()));
    RowRebuild rebuild(list);
    rebuild.DropSelection();
    for (std::size_t row = rebuild.Input().size(); row-- > 0;)
        pending.push_back({nullptr, row});

    int storedTop = -1;
    while (!pending.empty()) {
        Pending next = std::move(pending.back());
        pending.pop_back();
        const std::size_t row = rebuild.Count();
        if (next.child)
            rebuild.Append(std::move(next.child));
        else
            rebuild.TakeInput(next.inputRow);
        if (row >= flags.size())
            continue;
        // Any character counts, bit by bit, not only '0' to '?'.
        const auto f = static_cast<std::uint8_t>(flags[row] - '0');
        if (f & kFlagExpanded) {
            auto children = rebuild.Last().TakeHiddenForExpand();
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.push_back({std::move(*child), 0});
        }
        if (f & kFlagSelected)
            rebuild.SelectLast();
        if (f & kFlagCaret) {
            rebuild.PutCaretOnLast();
            top = TopRowShowing(static_cast<int>(row), top, shown);
        }
        if (f & kFlagTop)
            storedTop = static_cast<int>(row);
    }
    rebuild.SetTopRow(storedTop >= 0 ? storedTop : top);
    rebuild.Commit();
}

bool HasArrangement(ISettingsStore& settings, const std::string& path)
{
    return !LoadArrangement(settings, path).empty();
}

} // namespace orlith
