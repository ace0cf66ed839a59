// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace orlith {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Text inside the program is UTF-8 generalised to carry lone UTF-16 surrogates: a surrogate code
// point U+D800..U+DFFF is held as its 3-byte form ED A0..BF xx. Only the conversions from UTF-16
// make them (a file's 16-bit strings, the text pane, JSON escapes), never for a surrogate that has
// its partner, so a high one is never directly followed by a low one.

/// One code point read from UTF-8 and the bytes it took.
struct DecodedCodePoint {
    char32_t cp = 0;
    std::size_t length = 1;
    /// The byte at the position does not start a well-formed, shortest-form sequence (a lone
    /// surrogate's 3-byte form counts as well-formed): cp is U+FFFD and length 1.
    bool malformed = false;
};

constexpr bool IsSurrogate(char32_t cp)
{
    return cp >= 0xD800 && cp <= 0xDFFF;
}

/// Decodes the code point that starts at `pos` (which must be inside `text`).
DecodedCodePoint DecodeUtf8At(std::string_view text, std::size_t pos);

/// The end of the run of printable ASCII (0x20..0x7E) that starts at `pos`: the first byte from
/// `pos` on that is a control, DEL or not ASCII, or the size. Looks at eight bytes at a time, so
/// that a renderer finds the next byte needing more than a copy without a test per byte.
inline std::size_t PrintableAsciiRunEnd(std::string_view text, std::size_t pos)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101U;
    constexpr std::uint64_t kHigh = 0x8080808080808080U;
    while (pos + 8 <= text.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + pos, 8);
        // A byte below 0x20 borrows into its high bit; one of 0x7F or more reaches it by adding 1.
        // A borrow or carry crosses only out of a byte that is found itself, so the lowest mark
        // is exact: the first such byte in memory order on a little-endian machine.
        const std::uint64_t below = (word - kOnes * 0x20) & ~word;
        const std::uint64_t above = (word + kOnes) | word;
        const std::uint64_t marks = (below | above) & kHigh;
        if (marks != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return pos + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
            break;
        }
        pos += 8;
    }
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x20 || byte >= 0x7F)
            break;
        ++pos;
    }
    return pos;
}

/// The end of the run of well-formed characters above U+007F that starts at `pos` and whose code
/// points `fits` accepts: `pos` itself when the character there is ASCII, malformed or unfit.
/// Lets a renderer check a run of such characters and copy it in one append.
template <typename Fits>
std::size_t NonAsciiRunEnd(std::string_view text, std::size_t pos, Fits fits)
{
    while (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80)
            break;
        // The two-byte form (Latin letters) read here; the others by the full decoder.
        if (lead >= 0xC2 && lead <= 0xDF && pos + 1 < text.size() &&
            (static_cast<unsigned char>(text[pos + 1]) & 0xC0) == 0x80) {
            const char32_t cp = (char32_t{lead} & 0x1F) << 6 | (static_cast<unsigned char>(text[pos + 1]) & 0x3F);
            if (!fits(cp))
                break;
            pos += 2;
            continue;
        }
        const DecodedCodePoint decoded = DecodeUtf8At(text, pos);
        if (decoded.malformed || !fits(decoded.cp))
            break;
        pos += decoded.length;
    }
    return pos;
}

/// Whether `bytes` are well-formed UTF-8 as a file holds it: no malformed byte, and no surrogate's
/// 3-byte form, which is no character there.
bool IsWellFormedUtf8(std::string_view bytes);

/// Appends the UTF-8 form of the code point; a surrogate gets its 3-byte form.
void AppendUtf8(std::string& out, char32_t cp);
/// Appends one code unit (a surrogate code point as itself), or a surrogate pair for a code point
/// above U+FFFF.
void AppendUtf16(std::u16string& out, char32_t cp);

} // namespace orlith
