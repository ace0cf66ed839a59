// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/format/outline_file.h"
#include "core/outline/stored_form.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orlith {

/// Buffers little-endian values and strings in the document file's encoding and hands them to a
/// sink in large blocks. After the first failed write every further call is ignored.
class ArchiveWriter {
public:
    explicit ArchiveWriter(IByteSink& sink);

    void WriteByte(std::uint8_t value);
    void WriteWord(std::uint16_t value);
    void WriteDword(std::uint32_t value);
    void WriteBytes(std::string_view bytes);
    /// Flushes the buffer; returns whether every byte reached the sink.
    bool Finish();
    bool Failed() const { return m_bFailed; }

private:
    void FlushIfFull();

    IByteSink& m_sink;
    std::string m_buffer;
    bool m_bFailed = false;
};

/// A string as the file stores it: Windows-1252 bytes when every character fits, else UTF-16LE;
/// 16-bit characters and a wider length prefix also where `form` says the file had them.
/// `bKnownAscii` says the caller knows the text to be ASCII (ItemString::IsKnownAscii), so it
/// is not looked through again.
struct EncodedString {
    explicit EncodedString(std::string_view utf8, const StoredStringForm* form = nullptr, bool bKnownAscii = false);
    // m_bytes may point into m_storage, so the object stays where it was made.
    EncodedString(const EncodedString&) = delete;
    EncodedString& operator=(const EncodedString&) = delete;

    /// The byte count the text-length field records; more than 32 bits cannot be saved.
    std::uint64_t ByteLength() const { return m_bytes.size(); }
    /// Writes the length prefix and the characters. The caller has checked ByteLength.
    void WriteTo(ArchiveWriter& writer) const;

private:
    std::string_view m_bytes; // points into m_storage or, for ASCII, into the source
    std::string m_storage;
    bool m_bWide = false;
    LengthWidth m_width = LengthWidth::Byte;
};

/// The stored size in bytes of a title or text, without encoding it.
std::uint64_t StoredStringBytes(std::string_view utf8, const StoredStringForm* form);

} // namespace orlith
