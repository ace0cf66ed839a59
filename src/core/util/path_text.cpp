// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/util/path_text.h"

namespace orlith {

namespace {

// Where the last `count` code points of UTF-8 text begin (a stray continuation byte counts with
// the character before it).
std::size_t StartOfLastCodePoints(std::string_view text, std::size_t count)
{
    std::size_t at = text.size();
    for (; count > 0 && at > 0; --count) {
        --at;
        while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            --at;
    }
    return at;
}

// Where the first `count` code points end, or npos when the text has no more than `count`.
std::size_t EndOfFirstCodePoints(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t seen = 0; seen < count; ++seen) {
        if (at == text.size())
            return std::string_view::npos;
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return at == text.size() ? std::string_view::npos : at;
}

constexpr std::string_view kEllipsis = "...";

} // namespace

bool IsPathLengthValid(std::string_view path)
{
    return path.size() < kMaxPathBytes;
}

std::string ElidePathForDisplay(std::string_view path, std::size_t maxLength)
{
    if (EndOfFirstCodePoints(path, maxLength) == std::string_view::npos)
        return std::string(path);
    const std::size_t kept = maxLength > kEllipsis.size() ? maxLength - kEllipsis.size() : 0;
    const std::size_t headCount = kept / 2;
    const std::size_t headEnd = EndOfFirstCodePoints(path, headCount);
    const std::size_t tailStart = StartOfLastCodePoints(path, kept - headCount);
    std::string shown(path.substr(0, headEnd));
    shown += kEllipsis;
    shown += path.substr(tailStart);
    return shown;
}

} // namespace orlith
