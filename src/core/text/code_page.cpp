#include "core/text/code_page.h"

#include "core/text/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace orlith {

namespace {

// Code points of bytes 0x80..0x9F; the undefined five map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::size_t AsciiRunEnd(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && static_cast<std::uint8_t>(text[pos]) < 0x80)
        ++pos;
    return pos;
}

bool ByteForCodePoint(char32_t cp, char& byte)
{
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

std::string DecodeWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t run = AsciiRunEnd(bytes, pos);
        out.append(bytes.data() + pos, run - pos);
        if (run == bytes.size())
            break;
        const auto b = static_cast<std::uint8_t>(bytes[run]);
        AppendUtf8(out, b < 0xA0 ? kHighControls[b - 0x80] : b);
        pos = run + 1;
    }
    return out;
}

bool EncodeWindows1252(std::string_view utf8, std::string& out)
{
    out.clear();
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // ASCII runs dominate real outlines; copy them without decoding.
        const std::size_t run = AsciiRunEnd(utf8, pos);
        out.append(utf8.data() + pos, run - pos);
        if (run == utf8.size())
            break;
        const DecodedCodePoint decoded = DecodeUtf8At(utf8, run);
        char byte = 0;
        if (decoded.malformed || !ByteForCodePoint(decoded.cp, byte))
            return false;
        out += byte;
        pos = run + decoded.length;
    }
    return true;
}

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
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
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
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const DecodedCodePoint decoded = DecodeUtf8At(utf8, pos);
        AppendUtf16(out, decoded.cp);
        pos += decoded.length;
    }
    return out;
}

} // namespace orlith
