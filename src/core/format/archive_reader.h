// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/item_arena.h"
#include "core/outline/item_string.h"
#include "core/outline/stored_form.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orlith {

/// A bounds-checked little-endian cursor over a document file's bytes. Every read reports
/// whether the bytes were there; nothing is read past the end and nothing is allocated for a
/// length the remaining bytes cannot hold.
class ArchiveReader {
public:
    explicit ArchiveReader(std::string_view bytes) : m_bytes(bytes) {}

    bool ReadByte(std::uint8_t& value);
    bool ReadWord(std::uint16_t& value);
    bool ReadDword(std::uint32_t& value);
    /// Reads a length-prefixed string, 8-bit (Windows-1252) or 16-bit (UTF-16LE), into UTF-8, and
    /// how it was stored where the writer would have chosen otherwise (`form` default if not).
    /// `storedBytes` gets the byte count of its characters (two per 16-bit character).
    bool ReadString(std::string& utf8, StoredStringForm& form, std::uint64_t& storedBytes);
    /// The length prefix and the characters' bytes of a string, as they lie in the file, without
    /// decoding them; `wide` for 16-bit characters. `form` gets the prefix's width where the
    /// writer would have chosen otherwise; whether 16-bit characters were needed is told only by
    /// decoding them (DecodeStoredString).
    bool ReadStringBytes(std::string_view& bytes, bool& wide, StoredStringForm& form, std::uint64_t& storedBytes);
    /// Decodes what ReadStringBytes gave into `arena`: `text` becomes a view of it; `form.wide` is
    /// set for 16-bit characters that all fit Windows-1252.
    static void DecodeStoredString(std::string_view bytes, bool wide, StoredStringForm& form, ItemString& text,
                                   ItemArena& arena);
    /// What ReadStringBytes gave, decoded to UTF-8 as the items hold it.
    static std::string DecodeStoredString(std::string_view bytes, bool wide);
    /// Reads `count` raw bytes.
    bool ReadBytes(std::size_t count, std::string_view& bytes);

    std::size_t Position() const { return m_pos; }
    std::size_t Size() const { return m_bytes.size(); }
    std::size_t Remaining() const { return m_bytes.size() - m_pos; }

private:
    bool ReadLength(std::uint32_t& length, bool& wide, LengthWidth& width);

    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

} // namespace orlith
