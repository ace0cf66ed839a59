// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orlith {

/// Decodes Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
/// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081 and so on, so every byte string round-trips.
std::string DecodeWindows1252(std::string_view bytes);

/// The code point DecodeWindows1252 gives `byte`.
char32_t Windows1252CodePoint(unsigned char byte);

/// Encodes UTF-8 to Windows-1252 when every character has a byte there (the exact inverse of
/// DecodeWindows1252). Returns false, leaving `out` unspecified, when one does not fit.
/// The most UTF-8 bytes DecodeWindows1252 makes of `size` bytes.
constexpr std::size_t MaxUtf8OfWindows1252(std::size_t size)
{
    return size * 3;
}
/// DecodeWindows1252 into `out`, which has room for MaxUtf8OfWindows1252(bytes.size()) bytes;
/// returns the end of what it wrote.
char* DecodeWindows1252Into(std::string_view bytes, char* out);
/// How many leading bytes are ASCII.
std::size_t AsciiPrefixLength(std::string_view bytes);

bool EncodeWindows1252(std::string_view utf8, std::string& out);

/// Whether EncodeWindows1252 would succeed, without building the bytes.
bool FitsWindows1252(std::string_view utf8);

/// The number of UTF-16 code units EncodeUtf16 would give, without building them.
std::size_t Utf16Length(std::string_view utf8);

/// Decodes UTF-16 code units to UTF-8; an unpaired surrogate keeps its code point (its 3-byte
/// form, see utf8.h), so EncodeUtf16 gives back exactly the same code units.
std::string DecodeUtf16(const char16_t* units, std::size_t count);

/// Encodes UTF-8 to UTF-16 code units; a lone surrogate's 3-byte form becomes that code unit,
/// malformed UTF-8 bytes become U+FFFD.
std::u16string EncodeUtf16(std::string_view utf8);

} // namespace orlith
