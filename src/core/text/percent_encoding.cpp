// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/percent_encoding.h"

namespace orlith {

// Copies the text onto the end of the URL byte by byte, so a UTF-8 character of several bytes
// becomes several escapes, and what the URL already holds stays untouched.
void AppendPercentEncoded(std::string& url, std::string_view text, std::string_view alsoLiteral,
                          UrlLineBreaks lineBreaks)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t n = 0; n < text.size(); ++n) {
        const char c = text[n];
        // A plain char may be negative; unsigned, the byte 0xE9 shifts to 0x0E and gives "%E9".
        const auto byte = static_cast<unsigned char>(c);
        if (lineBreaks == UrlLineBreaks::AsCrLf && (c == '\r' || c == '\n')) {
            // Steps over the LF of a CR LF so the pair counts once; LF CR still gives two breaks.
            if (c == '\r' && n + 1 < text.size() && text[n + 1] == '\n')
                ++n;
            url += "%0D%0A";
            continue;
        }
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~' || alsoLiteral.find(c) != std::string_view::npos;
        if (unreserved) {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0x0F];
        }
    }
}

} // namespace orlith
