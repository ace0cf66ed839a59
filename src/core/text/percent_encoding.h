#pragma once

#include <string>
#include <string_view>

namespace orlith {

/// Appends `text` to `url` with every byte but the unreserved characters of a URL (ASCII letters,
/// digits, '-', '.', '_' and '~') written as '%' and two upper-case hex digits.
void AppendPercentEncoded(std::string& url, std::string_view text);

} // namespace orlith
