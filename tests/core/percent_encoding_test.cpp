// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/percent_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace orlith {
namespace {

// Appends each text to a string that already holds a prefix and compares the whole, so a call that
// overwrote earlier content would fail as well as one that encoded wrongly.
TEST(PercentEncodingTest, EveryByteButTheUnreservedCharactersIsEncoded)
{
    const struct {
        // A view with an explicit length can hold a NUL byte.
        std::string_view text;
        const char* expected;
    } cases[] = {
        {"", ""},           {"AZaz09-._~", "AZaz09-._~"}, {"a b+c&d=e?f/g%h", "a%20b%2Bc%26d%3De%3Ff%2Fg%25h"},
        {"\r\n", "%0D%0A"}, {"caf\xC3\xA9", "caf%C3%A9"}, {std::string_view("\0\xFF", 2), "%00%FF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string url = "x:";
        AppendPercentEncoded(url, c.text);
        EXPECT_EQ(url, std::string("x:") + c.expected);
    }
}

} // namespace
} // namespace orlith
