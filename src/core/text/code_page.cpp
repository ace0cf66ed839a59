// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/code_page.h"

#include "core/text/utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace orlith {

namespace {

// Code points of bytes 0x80..0x9F; the undefined five map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Returns the position of the first byte at or after `pos` that is not ASCII, or the text's size
// when there is none. The callers use the latter to tell that no byte is left to decode.
std::size_t AsciiRunEnd(std::string_view text, std::size_t pos)
{
    // Eight bytes at a time while none has its top bit set: most text is ASCII.
    constexpr std::uint64_t kTopBits = 0x8080808080808080u;
    while (pos + 8 <= text.size()) {
        std::uint64_t word = 0;
        // Copied with memcpy because `pos` need not be aligned for a 64-bit read.
        std::memcpy(&word, text.data() + pos, sizeof word);
        if (const std::uint64_t high = word & kTopBits) {
            // In little-endian order the first byte sits in the lowest bits. For 41 42 E9 followed
            // by ASCII the lowest set bit is 23, and 23 / 8 gives index 2.
            if constexpr (std::endian::native == std::endian::little)
                return pos + static_cast<std::size_t>(std::countr_zero(high)) / 8;
            // In another byte order the byte loop below finds the position, within these eight
            // bytes.
            break;
        }
        pos += 8;
    }
    while (pos < text.size() && static_cast<std::uint8_t>(text[pos]) < 0x80)
        ++pos;
    return pos;
}

} // namespace

char32_t Windows1252CodePoint(unsigned char byte)
{
    // Only 0x80..0x9F go through the table: 0x80 gives U+20AC, while 0xE9 stays U+00E9.
    return byte < 0x80 ? byte : byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

namespace {

// Writes the UTF-8 form of a code point below U+10000 and returns where it ends.
char* PutUtf8(char* out, char32_t cp)
{
    // U+20AC takes the last branch and becomes E2 82 AC.
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// The reverse of Windows1252CodePoint; `byte` is left untouched when the code point has no place
// in the code page.
bool ByteForCodePoint(char32_t cp, char& byte)
{
    // U+0080..U+009F are left to the table, because only some of them have a byte: U+0081 is found
    // at index 1, but U+0080 is not found and fails.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<char>(cp);
        return true;
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

std::size_t AsciiPrefixLength(std::string_view bytes)
{
    return AsciiRunEnd(bytes, 0);
}

// Copies ASCII runs whole and expands each other byte to two or three. It neither checks the room
// nor writes a terminating zero, so the returned end is the only record of the length.
char* DecodeWindows1252Into(std::string_view bytes, char* out)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t run = AsciiRunEnd(bytes, pos);
        std::memcpy(out, bytes.data() + pos, run - pos);
        out += run - pos;
        // Must come before bytes[run] is read: a run that reaches the end leaves no byte to
        // decode.
        if (run == bytes.size())
            break;
        out = PutUtf8(out, Windows1252CodePoint(static_cast<std::uint8_t>(bytes[run])));
        pos = run + 1;
    }
    return out;
}

std::string DecodeWindows1252(std::string_view bytes)
{
    const std::size_t firstHigh = AsciiRunEnd(bytes, 0);
    if (firstHigh == bytes.size())
        return std::string(bytes); // ASCII is its own UTF-8
    // The exact length first, so the characters are written into place.
    std::size_t length = bytes.size();
    // Each byte is already counted once, so a two-byte form adds 1 and a three-byte form 2. The
    // bytes E9 80 count 2 + 1 + 2 = 5, for C3 A9 E2 82 AC. This must agree with PutUtf8, or the
    // writes below would miss the string's length.
    for (std::size_t pos = firstHigh; pos < bytes.size(); pos = AsciiRunEnd(bytes, pos + 1))
        length += Windows1252CodePoint(static_cast<std::uint8_t>(bytes[pos])) < 0x800 ? 1 : 2;
    std::string out(length, '\0');
    char* put = out.data();
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t run = AsciiRunEnd(bytes, pos);
        std::memcpy(put, bytes.data() + pos, run - pos);
        put += run - pos;
        if (run == bytes.size())
            break;
        put = PutUtf8(put, Windows1252CodePoint(static_cast<std::uint8_t>(bytes[run])));
        pos = run + 1;
    }
    return out;
}

bool EncodeWindows1252(std::string_view utf8, std::string& out)
{
    // Never longer than the UTF-8: written into place, then cut to its length.
    out.resize(utf8.size());
    char* put = out.data();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // ASCII runs dominate real outlines; copy them without decoding.
        const std::size_t run = AsciiRunEnd(utf8, pos);
        std::memcpy(put, utf8.data() + pos, run - pos);
        put += run - pos;
        if (run == utf8.size())
            break;
        // U+00A0..U+00FF, the accented letters, are their own byte; the rest is looked up.
        const auto lead = static_cast<std::uint8_t>(utf8[run]);
        // These two lead bytes cover U+0080..U+00FF: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        if ((lead == 0xC2 || lead == 0xC3) && run + 1 < utf8.size()) {
            const auto next = static_cast<std::uint8_t>(utf8[run + 1]);
            const unsigned cp = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
            // A bad second byte or a value below U+00A0 falls through to the general path, which
            // alone decides whether it is refused.
            if ((next & 0xC0) == 0x80 && cp >= 0xA0) {
                *put++ = static_cast<char>(cp);
                pos = run + 2;
                continue;
            }
        }
        const DecodedCodePoint decoded = DecodeUtf8At(utf8, run);
        char byte = 0;
        // One malformed sequence or unplaced character refuses the whole text; `out` then still
        // has the length of the UTF-8 and is only partly written.
        if (decoded.malformed || !ByteForCodePoint(decoded.cp, byte))
            return false;
        *put++ = byte;
        pos = run + decoded.length;
    }
    out.resize(static_cast<std::size_t>(put - out.data()));
    return true;
}

// Must accept exactly what EncodeWindows1252 accepts. It needs no shortcut for the accented
// letters, since ByteForCodePoint takes them as well.
bool FitsWindows1252(std::string_view utf8)
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        pos = AsciiRunEnd(utf8, pos);
        if (pos == utf8.size())
            break;
        const DecodedCodePoint decoded = DecodeUtf8At(utf8, pos);
        char byte = 0;
        if (decoded.malformed || !ByteForCodePoint(decoded.cp, byte))
            return false;
        pos += decoded.length;
    }
    return true;
}

std::size_t Utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t run = AsciiRunEnd(utf8, pos);
        units += run - pos;
        if (run == utf8.size())
            break;
        const DecodedCodePoint decoded = DecodeUtf8At(utf8, run);
        // Code points from U+10000 need a surrogate pair. The malformed flag is not looked at,
        // here or in EncodeUtf16, so both go by the same decoded code points.
        units += decoded.cp >= 0x10000 ? 2 : 1;
        pos = run + decoded.length;
    }
    return units;
}

std::string DecodeUtf16(const char16_t* units, std::size_t count)
{
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        // Only a high surrogate directly followed by a low one is joined; the bound is tested
        // before the next unit is read, so a high one at the end stays single.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string EncodeUtf16(std::string_view utf8)
{
    std::u16string out;
    // UTF-16 needs no more units than the UTF-8 has bytes, so this one reservation is enough.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const DecodedCodePoint decoded = DecodeUtf8At(utf8, pos);
        AppendUtf16(out, decoded.cp);
        pos += decoded.length;
    }
    return out;
}

} // namespace orlith
