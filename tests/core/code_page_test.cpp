// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace orlith {
namespace {

// Checks DecodeWindows1252 against fixed pairs, then together with EncodeWindows1252 as a round
// trip. Both tests put bytes above 0x7F before, at and after the eighth position.
TEST(CodePageTest, Windows1252BytesBecomeTheirUtf8)
{
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    // The last case is written in pieces because a hex escape takes in all hex digits after it and
    // would swallow "89abcdef".
    const Case cases[] = {
        {"", ""},
        {"plain text longer than a word", "plain text longer than a word"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80", "\xE2\x82\xAC"},                                             // the euro sign
        {"\x81\x9D", "\xC2\x81\xC2\x9D"},                                     // undefined: the C1 controls
        {"\x9F\xFF", "\xC5\xB8\xC3\xBF"},                                     // Y with diaeresis, y with diaeresis
        {"12345678\x93quoted\x94", "12345678\xE2\x80\x9Cquoted\xE2\x80\x9D"}, // past a word
        {"1234567\xE4"
         "89abcdef\xF6",
         "1234567\xC3\xA4"
         "89abcdef\xC3\xB6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeWindows1252(c.bytes), c.utf8) << c.bytes;
}

TEST(CodePageTest, EveryByteAtEveryOffsetOfAWordRoundTrips)
{
    // Nine offsets shift the run of bytes through all positions of an eight-byte word and one step
    // into the next.
    for (std::size_t offset = 0; offset < 9; ++offset) {
        std::string bytes(offset, 'a');
        for (int b = 1; b < 256; ++b)
            bytes += static_cast<char>(b);
        bytes += "tail of ASCII";
        std::string back;
        ASSERT_TRUE(EncodeWindows1252(DecodeWindows1252(bytes), back)) << offset;
        EXPECT_EQ(back, bytes) << offset;
    }
}

} // namespace
} // namespace orlith
