#pragma once

#include <string>
#include <string_view>

namespace orlith {

/// Decodes Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
/// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081 and so on, so every byte string round-trips.
std::string DecodeWindows1252(std::string_view bytes);

/// Encodes UTF-8 to Windows-1252 when every character has a byte there (the exact inverse of
/// DecodeWindows1252). Returns false, leaving `out` unspecified, when one does not fit.
bool EncodeWindows1252(std::string_view utf8, std::string& out);

/// Decodes UTF-16LE code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string DecodeUtf16(const char16_t* units, std::size_t count);

/// Encodes UTF-8 to UTF-16 code units; malformed UTF-8 bytes become U+FFFD.
std::u16string EncodeUtf16(std::string_view utf8);

} // namespace orlith
