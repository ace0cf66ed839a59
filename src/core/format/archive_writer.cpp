// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/archive_writer.h"

#include "core/text/code_page.h"

#include <algorithm>
#include <cstring>

namespace orlith {

namespace {

// The buffer goes to the sink once it holds this many bytes, and a run of bytes at least this long
// skips the buffer.
constexpr std::size_t kBlockSize = 1 << 16;

bool IsAscii(std::string_view text)
{
    // Masks the top bit of eight bytes at once; the test gives the same answer in either byte
    // order.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t pos = 0;
    for (; pos + 8 <= text.size(); pos += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + pos, 8);
        if (word & kHighBits)
            return false;
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The prefix of `width`, or the narrowest one that holds the length if that is wider. WORD
// 0xFFFE announces 16-bit characters in the first prefix but is a length in the inner prefix of
// a 16-bit string, where a file may use it.
void WriteLength(ArchiveWriter& writer, std::uint32_t length, LengthWidth width, bool inner)
{
    // The recorded width is only a lower bound: a title edited from 10 to 300 characters gets a
    // WORD prefix even if the file had a BYTE one.
    LengthWidth chosen = std::max(width, NarrowestLengthWidth(length));
    if (inner && length == 0xFFFE && width == LengthWidth::Word)
        chosen = LengthWidth::Word;
    if (chosen == LengthWidth::Byte) {
        writer.WriteByte(static_cast<std::uint8_t>(length));
        return;
    }
    // Each all-ones value sends the reader on to the next wider field, so 300 as a WORD goes out
    // as FF 2C 01.
    writer.WriteByte(0xFF);
    if (chosen == LengthWidth::Word) {
        writer.WriteWord(static_cast<std::uint16_t>(length));
        return;
    }
    writer.WriteWord(0xFFFF);
    writer.WriteDword(length);
}

} // namespace

ArchiveWriter::ArchiveWriter(IByteSink& sink) : m_sink(sink)
{
    // Between calls the buffer stays below kBlockSize, so the spare bytes take a WORD or DWORD
    // that crosses the limit without reallocating.
    m_buffer.reserve(kBlockSize + 16);
}

void ArchiveWriter::WriteByte(std::uint8_t value)
{
    m_buffer += static_cast<char>(value);
    FlushIfFull();
}

void ArchiveWriter::WriteWord(std::uint16_t value)
{
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    m_buffer.append(bytes, 2);
    FlushIfFull();
}

void ArchiveWriter::WriteDword(std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
    m_buffer.append(bytes, 4);
    FlushIfFull();
}

void ArchiveWriter::WriteBytes(std::string_view bytes)
{
    if (m_buffer.size() + bytes.size() > kBlockSize) {
        FlushIfFull();
        if (bytes.size() >= kBlockSize) {
            // What is already buffered must reach the sink before the long run, or the file's
            // bytes would change order.
            Finish();
            if (!m_bFailed && !m_sink.Write(bytes.data(), bytes.size()))
                m_bFailed = true;
            return;
        }
    }
    m_buffer.append(bytes);
    FlushIfFull();
}

void ArchiveWriter::FlushIfFull()
{
    if (m_buffer.size() >= kBlockSize)
        Finish();
}

bool ArchiveWriter::Finish()
{
    if (!m_bFailed && !m_buffer.empty() && !m_sink.Write(m_buffer.data(), m_buffer.size()))
        m_bFailed = true;
    // Cleared after a failure too, so later writes cannot pile up in memory while m_bFailed stays
    // set.
    m_buffer.clear();
    return !m_bFailed;
}

EncodedString::EncodedString(std::string_view utf8, const StoredStringForm* form, bool bKnownAscii)
{
    if (form)
        m_width = form->width;
    const bool wantWide = form && form->wide;
    if (!wantWide && (bKnownAscii || IsAscii(utf8))) {
        // No copy is made here, so the caller's text must outlive this object.
        m_bytes = utf8;
        return;
    }
    if (!wantWide && EncodeWindows1252(utf8, m_storage)) {
        m_bytes = m_storage;
        return;
    }
    m_bWide = true;
    const std::u16string units = EncodeUtf16(utf8);
    // The Windows-1252 attempt may have left bytes here, which must not precede the 16-bit ones.
    m_storage.clear();
    m_storage.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        m_storage += static_cast<char>(unit & 0xFF);
        m_storage += static_cast<char>(unit >> 8);
    }
    m_bytes = m_storage;
}

void EncodedString::WriteTo(ArchiveWriter& writer) const
{
    if (m_bWide) {
        writer.WriteByte(0xFF);
        writer.WriteWord(0xFFFE);
        // The prefix counts 16-bit units, not bytes: four bytes of text are stored as FF FE FF 02
        // and then the four bytes.
        WriteLength(writer, static_cast<std::uint32_t>(ByteLength() / 2), m_width, true);
    } else {
        WriteLength(writer, static_cast<std::uint32_t>(ByteLength()), m_width, false);
    }
    writer.WriteBytes(m_bytes);
}

// Chooses between the encodings in the same order as the EncodedString constructor; the two must
// stay in step, or FindOverlongString would judge a size that is not the one written.
std::uint64_t StoredStringBytes(std::string_view utf8, const StoredStringForm* form)
{
    const bool wantWide = form && form->wide;
    if (!wantWide && IsAscii(utf8))
        return utf8.size();
    if (!wantWide && FitsWindows1252(utf8)) {
        std::uint64_t characters = 0; // one byte per character: count the lead bytes
        // Continuation bytes have the form 10xxxxxx and are skipped, so "aé", three bytes in
        // UTF-8, counts as 2.
        for (const char c : utf8)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return characters;
    }
    return 2 * static_cast<std::uint64_t>(Utf16Length(utf8));
}

} // namespace orlith
