// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orlith {

/// How a line break in a text goes into a URL.
enum class UrlLineBreaks {
    AsBytes, ///< each CR and LF encoded as the byte it is
    AsCrLf,  ///< each line break (CR LF, a lone CR or a lone LF) as one "%0D%0A", as a mail's
};

/// Appends `text` to `url` with every byte but the unreserved characters of a URL (ASCII letters,
/// digits, '-', '.', '_' and '~') and those of `alsoLiteral` written as '%' and two upper-case hex
/// digits.
void AppendPercentEncoded(std::string& url, std::string_view text, std::string_view alsoLiteral = {},
                          UrlLineBreaks lineBreaks = UrlLineBreaks::AsBytes);

} // namespace orlith
