// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/export_text.h"

#include "core/text/utf8.h"

namespace orlith {

namespace {

constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";

/// Appends the non-ASCII character at `pos` as valid UTF-8; returns the bytes it took.
std::size_t AppendNonAscii(std::string& out, std::string_view text, std::size_t pos)
{
    const DecodedCodePoint decoded = DecodeUtf8At(text, pos);
    if (decoded.malformed || IsSurrogate(decoded.cp))
        out += kUtf8Replacement;
    else
        out.append(text.substr(pos, decoded.length));
    return decoded.length;
}

bool IsAscii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

} // namespace

void AppendValidUtf8(std::string& out, std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t run = pos;
        while (run < text.size() && IsAscii(text[run]))
            ++run;
        out.append(text.substr(pos, run - pos));
        pos = run < text.size() ? run + AppendNonAscii(out, text, run) : run;
    }
}

void AppendExportEntry(std::string& out, std::string_view entry)
{
    // The entry plus a line feed, every CR LF made LF, then every LF written as CR LF.
    std::size_t pos = 0;
    while (pos < entry.size()) {
        const char c = entry[pos];
        if (c == '\n') {
            out += "\r\n";
            ++pos;
        } else if (c == '\r') {
            if (pos + 1 == entry.size()) { // the closing line feed makes it a CR LF
                out += "\r\n";
                return;
            }
            const bool pair = entry[pos + 1] == '\n';
            out += pair ? "\r\n" : "\r";
            pos += pair ? 2 : 1;
        } else if (IsAscii(c)) {
            std::size_t run = pos + 1;
            while (run < entry.size() && IsAscii(entry[run]) && entry[run] != '\r' && entry[run] != '\n')
                ++run;
            out.append(entry.substr(pos, run - pos));
            pos = run;
        } else {
            pos += AppendNonAscii(out, entry, pos);
        }
    }
    out += "\r\n";
}

std::string ExportTextBytes(const PlainTextLines& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines)
        AppendExportEntry(bytes, line);
    return bytes;
}

} // namespace orlith
