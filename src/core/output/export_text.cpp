// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/export_text.h"

#include "core/text/utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace orlith {

namespace {

constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";

bool IsWrittenAsItIs(char32_t cp)
{
    return !IsSurrogate(cp);
}

/// Whether a stretch written as it is ends at a CR or LF.
enum class LineBreaks { InStretch, EndStretch };

/// The end of the stretch from `pos` that goes out as it is: ASCII (but CR and LF with
/// LineBreaks::EndStretch) and well-formed characters but a lone surrogate's 3-byte form. Looked
/// at once, so that the stretch is one append.
std::size_t StretchEnd(std::string_view text, std::size_t pos, LineBreaks breaks)
{
    while (pos < text.size()) {
        pos = PrintableAsciiRunEnd(text, pos);
        if (pos == text.size())
            break;
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            if (breaks == LineBreaks::EndStretch && (byte == '\r' || byte == '\n'))
                break;
            ++pos; // another control or DEL
            continue;
        }
        const std::size_t end = NonAsciiRunEnd(text, pos, IsWrittenAsItIs);
        if (end == pos)
            break;
        pos = end;
    }
    return pos;
}

/// Appends the stretch from `pos` (StretchEnd), or U+FFFD for the character there when it is
/// malformed or a lone surrogate; returns where it ended.
std::size_t AppendStretch(std::string& out, std::string_view text, std::size_t pos, LineBreaks breaks)
{
    const std::size_t end = StretchEnd(text, pos, breaks);
    if (end > pos) {
        out.append(text, pos, end - pos);
        return end;
    }
    out += kUtf8Replacement;
    return pos + DecodeUtf8At(text, pos).length;
}

/// The end of the stretch from `pos` of valid UTF-8 up to the next CR or LF, looked for eight
/// bytes at a time: the caller knows the other bytes are whole characters, so they need no look.
std::size_t KnownValidStretchEnd(std::string_view text, std::size_t pos)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101U;
    constexpr std::uint64_t kHigh = 0x8080808080808080U;
    if constexpr (std::endian::native == std::endian::little) {
        while (pos + 8 <= text.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + pos, 8);
            // A byte made zero by the XOR borrows into its high bit; a borrow crosses only out of
            // such a byte, so the lowest mark is exact.
            const std::uint64_t lf = word ^ (kOnes * '\n');
            const std::uint64_t cr = word ^ (kOnes * '\r');
            const std::uint64_t marks = (((lf - kOnes) & ~lf) | ((cr - kOnes) & ~cr)) & kHigh;
            if (marks != 0)
                return pos + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
            pos += 8;
        }
    }
    while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n')
        ++pos;
    return pos;
}

} // namespace

void AppendValidUtf8(std::string& out, std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();)
        pos = AppendStretch(out, text, pos, LineBreaks::InStretch);
}

void AppendExportEntry(std::string& out, std::string_view entry, Utf8Check check)
{
    // The entry plus a line feed, every CR LF made LF, then every LF written as CR LF.
    std::size_t pos = 0;
    while (pos < entry.size()) {
        const char c = entry[pos];
        if (c == '\n') {
            out += "\r\n";
            ++pos;
        } else if (c == '\r') {
            if (pos + 1 == entry.size()) { // the closing line feed makes it a CR LF
                out += "\r\n";
                return;
            }
            const bool pair = entry[pos + 1] == '\n';
            out += pair ? "\r\n" : "\r";
            pos += pair ? 2 : 1;
        } else if (check == Utf8Check::KnownValid) {
            const std::size_t end = KnownValidStretchEnd(entry, pos);
            out.append(entry, pos, end - pos);
            pos = end;
        } else {
            pos = AppendStretch(out, entry, pos, LineBreaks::EndStretch);
        }
    }
    out += "\r\n";
}

std::string ExportTextBytes(const PlainTextLines& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines)
        AppendExportEntry(bytes, line);
    return bytes;
}

} // namespace orlith
