// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/utf8.h"

#include <cstdint>

namespace orlith {

// Converts between code points and their UTF-8 and UTF-16 forms, with no state kept between calls.
// Decoding takes one code point at a time and tells how many bytes it used, so a caller walks a
// text by adding that length; the check of a whole text is such a walk. Surrogates pass through
// decoding and encoding alike, and only that check refuses them.
DecodedCodePoint DecodeUtf8At(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos);
    if (lead < 0x80)
        return {lead, 1, false};
    // Length 1 lets a walk go on at the very next byte after a bad one.
    const DecodedCodePoint bad{kReplacementCharacter, 1, true};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        // The smallest value that needs this length: C0 80 decodes to 0, which is below 0x80, and
        // so is refused.
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return bad;
    }
    // Tested before the loop, which reads up to length - 1 bytes past the lead.
    if (pos + length > text.size())
        return bad;
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return bad;
        // E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    // A surrogate code point (ED A0..BF xx) is accepted: it is how a lone UTF-16 surrogate of a
    // file lives in the program, so that it goes back out as the same code unit.
    if (cp < minimum || cp > 0x10FFFF)
        return bad;
    return {cp, length, false};
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
        return;
    }
    // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and lower ten bits 0x200 give DE00.
    // The code point must not exceed U+10FFFF, or the upper part outgrows its ten bits.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (cp >> 10));
    out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
}

bool IsWellFormedUtf8(std::string_view bytes)
{
    for (std::size_t pos = 0; pos < bytes.size();) {
        const DecodedCodePoint decoded = DecodeUtf8At(bytes, pos);
        if (decoded.malformed || IsSurrogate(decoded.cp))
            return false;
        pos += decoded.length;
    }
    return true;
}

} // namespace orlith
