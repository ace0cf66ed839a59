// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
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

/// Whether `bytes` are well-formed UTF-8 as a file holds it: no malformed byte, and no surrogate's
/// 3-byte form, which is no character there.
bool IsWellFormedUtf8(std::string_view bytes);

/// Appends the UTF-8 form of the code point; a surrogate gets its 3-byte form.
void AppendUtf8(std::string& out, char32_t cp);
/// Appends one code unit (a surrogate code point as itself), or a surrogate pair for a code point
/// above U+FFFF.
void AppendUtf16(std::u16string& out, char32_t cp);

} // namespace orlith
