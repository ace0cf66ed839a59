// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace orlith {

/// The width of a string's length prefix. The reader takes any width that holds the length; the
/// writer uses the narrowest, or the one a file used (StoredStringForm).
enum class LengthWidth : std::uint8_t { Byte, Word, Dword };

/// The narrowest prefix that holds `length`, which is what the writer uses by itself.
constexpr LengthWidth NarrowestLengthWidth(std::uint64_t length)
{
    return length < 0xFF ? LengthWidth::Byte : length < 0xFFFE ? LengthWidth::Word : LengthWidth::Dword;
}

/// How one title or text was stored where that differs from what the writer chooses by itself.
/// Applied to whatever the string holds now, as far as it still fits.
struct StoredStringForm {
    /// 16-bit characters although every character fits Windows-1252.
    bool wide = false;
    /// The narrowest length prefix to use (for a 16-bit string, the inner one, after 0xFF 0xFFFE).
    LengthWidth width = LengthWidth::Byte;

    bool IsDefault() const { return !wide && width == LengthWidth::Byte; }
};

/// How a hidden item's object reference was tagged where that differs from what the writer
/// chooses by itself (a class record at the first hidden item of the file, 0x8001 after it).
enum class StoredTag : std::uint8_t {
    Default,
    NewClass,      ///< 0xFFFF with a class record of its own, though one came before
    ClassIndex,    ///< 0x8000 | class index, naming a class other than the first
    BigClassIndex, ///< 0x7FFF, then DWORD 0x80000000 | class index
};

/// How an item's record was stored wherever it differs from what the writer would write, so that a
/// file read and written again gives back the same bytes. Files this program wrote need none; an
/// item gets one only when its record differs. Not copied by Clone: a copy is a new record.
struct StoredForm {
    StoredStringForm title;
    StoredStringForm text;
    /// The text-length field held a value other than the text's stored byte count. It is kept only
    /// while the text is the one it was read with (same fingerprint).
    bool keepsTextLength = false;
    std::uint32_t textLength = 0;
    std::uint64_t textFingerprint = 0;
    /// The hidden element count was stored as WORD 0xFFFF and a DWORD though it is below 65535.
    bool longCount = false;
    StoredTag tag = StoredTag::Default;
    std::uint32_t classIndex = 0;
    /// Positions in the hidden items of empty slots stored as the escape 0x7FFF, DWORD 0, ascending.
    std::vector<std::uint32_t> escapedNullSlots;

    bool IsDefault() const
    {
        return title.IsDefault() && text.IsDefault() && !keepsTextLength && !longCount && tag == StoredTag::Default &&
               escapedNullSlots.empty();
    }
};

/// A 64-bit fingerprint of a text (FNV-1a), to tell whether it changed since it was read.
std::uint64_t TextFingerprint(std::string_view text);

} // namespace orlith
