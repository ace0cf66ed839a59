// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/archive_reader.h"

#include "core/text/code_page.h"

#include <cstring>

namespace orlith {

bool ArchiveReader::ReadByte(std::uint8_t& value)
{
    if (Remaining() < 1)
        return false;
    value = static_cast<std::uint8_t>(m_bytes[m_pos++]);
    return true;
}

bool ArchiveReader::ReadWord(std::uint16_t& value)
{
    if (Remaining() < 2)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_pos);
    value = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    m_pos += 2;
    return true;
}

bool ArchiveReader::ReadDword(std::uint32_t& value)
{
    if (Remaining() < 4)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_pos);
    value = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    m_pos += 4;
    return true;
}

bool ArchiveReader::ReadBytes(std::size_t count, std::string_view& bytes)
{
    if (Remaining() < count)
        return false;
    bytes = m_bytes.substr(m_pos, count);
    m_pos += count;
    return true;
}

// BYTE, then WORD, then DWORD, each used only when the smaller one is all ones. WORD 0xFFFE
// announces 16-bit characters, followed by a second length of the same kind (in which WORD
// 0xFFFE is a length). `width` is that of the prefix giving the length.
bool ArchiveReader::ReadLength(std::uint32_t& length, bool& wide, LengthWidth& width)
{
    wide = false;
    width = LengthWidth::Byte;
    std::uint8_t byteLength = 0;
    if (!ReadByte(byteLength))
        return false;
    if (byteLength < 0xFF) {
        length = byteLength;
        return true;
    }
    std::uint16_t wordLength = 0;
    if (!ReadWord(wordLength))
        return false;
    if (wordLength == 0xFFFE) {
        wide = true;
        if (!ReadByte(byteLength))
            return false;
        if (byteLength < 0xFF) {
            length = byteLength;
            return true;
        }
        if (!ReadWord(wordLength))
            return false;
    }
    if (wordLength < 0xFFFF) {
        width = LengthWidth::Word;
        length = wordLength;
        return true;
    }
    width = LengthWidth::Dword;
    return ReadDword(length);
}

bool ArchiveReader::ReadStringBytes(std::string_view& bytes, bool& wide, StoredStringForm& form,
                                    std::uint64_t& storedBytes)
{
    std::uint32_t length = 0;
    LengthWidth width = LengthWidth::Byte;
    form = {};
    if (!ReadLength(length, wide, width))
        return false;
    if (width != NarrowestLengthWidth(length))
        form.width = width;
    storedBytes = wide ? 2 * static_cast<std::uint64_t>(length) : length;
    if (!wide)
        return ReadBytes(length, bytes);
    return length <= Remaining() / 2 && ReadBytes(static_cast<std::size_t>(length) * 2, bytes);
}

namespace {

// The UTF-8 of a 16-bit string's characters, and whether the writer would have stored it so.
std::string DecodeWide(std::string_view bytes, StoredStringForm& form)
{
    const std::size_t length = bytes.size() / 2;
    std::u16string units(length, u'\0');
    for (std::size_t i = 0; i < length; ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    std::string utf8 = DecodeUtf16(units.data(), units.size());
    // The writer stores 16-bit characters only for a string that does not fit the code page.
    form.wide = FitsWindows1252(utf8);
    return utf8;
}

} // namespace

bool ArchiveReader::ReadString(std::string& utf8, StoredStringForm& form, std::uint64_t& storedBytes)
{
    std::string_view bytes;
    bool wide = false;
    if (!ReadStringBytes(bytes, wide, form, storedBytes))
        return false;
    utf8 = wide ? DecodeWide(bytes, form) : DecodeWindows1252(bytes);
    return true;
}

std::string ArchiveReader::DecodeStoredString(std::string_view bytes, bool wide)
{
    StoredStringForm form;
    return wide ? DecodeWide(bytes, form) : DecodeWindows1252(bytes);
}

void ArchiveReader::DecodeStoredString(std::string_view bytes, bool wide, StoredStringForm& form, ItemString& text,
                                       ItemArena& arena)
{
    if (wide) {
        text.ViewArenaBytes(arena.CopyBytes(DecodeWide(bytes, form)));
        return;
    }
    // Decoded straight into the arena: ASCII as it is, the rest into room for the longest
    // result, the room it did not need given back.
    const std::size_t ascii = AsciiPrefixLength(bytes);
    if (ascii == bytes.size()) {
        text.ViewArenaAsciiBytes(arena.CopyBytes(bytes));
        return;
    }
    char* start = arena.AllocateBytes(ascii + MaxUtf8OfWindows1252(bytes.size() - ascii) + 1);
    std::memcpy(start, bytes.data(), ascii);
    char* end = DecodeWindows1252Into(bytes.substr(ascii), start + ascii);
    *end = '\0'; // the string's c_str()
    arena.TrimLast(end + 1);
    text.ViewArenaBytes({start, static_cast<std::size_t>(end - start)});
}

} // namespace orlith
