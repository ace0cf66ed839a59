#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orlith {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// One code point read from UTF-8 and the bytes it took.
struct DecodedCodePoint {
    char32_t cp = 0;
    std::size_t length = 1;
    /// The byte at the position does not start a well-formed, shortest-form sequence: cp is
    /// U+FFFD and length 1.
    bool malformed = false;
};

/// Decodes the code point that starts at `pos` (which must be inside `text`).
DecodedCodePoint DecodeUtf8At(std::string_view text, std::size_t pos);

void AppendUtf8(std::string& out, char32_t cp);
/// Appends one code unit, or a surrogate pair for a code point above U+FFFF.
void AppendUtf16(std::u16string& out, char32_t cp);

} // namespace orlith
