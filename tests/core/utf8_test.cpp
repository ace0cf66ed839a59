// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace orlith {
namespace {

// Checks two scanners that return the byte offset at which a run of acceptable text stops: one for
// printable ASCII, one for well-formed non-ASCII characters the caller's predicate admits. Both
// take a start offset and return it unchanged when the byte there already ends the run.
TEST(Utf8Test, APrintableRunEndsAtTheFirstControlDelOrNonAsciiByteWhereverItStands)
{
    // Every place in and around the eight-byte words, so that a byte at a word's edge is found too.
    const char stops[] = {'\0', '\t', '\n', '\r', '\x1F', '\x7F', '\x80', '\xC3', '\xFF'};
    for (const char stop : stops) {
        for (std::size_t at = 0; at < 20; ++at) {
            std::string text(20, 'a');
            text[at] = stop;
            // The remainder wraps both bytes back into the text and never onto the stop: with the
            // stop at 18, the space goes to 3 and the tilde to 9.
            text[(at + 5) % 20] = ' ';  // the lowest printable byte never stops a run
            text[(at + 11) % 20] = '~'; // nor the highest
            for (std::size_t from = 0; from <= at; ++from)
                EXPECT_EQ(PrintableAsciiRunEnd(text, from), at)
                    << "byte " << static_cast<int>(static_cast<unsigned char>(stop)) << " at " << at << " from "
                    << from;
        }
    }
    EXPECT_EQ(PrintableAsciiRunEnd(std::string(19, ' '), 0), 19u);
    EXPECT_EQ(PrintableAsciiRunEnd("", 0), 0u);
}

TEST(Utf8Test, ANonAsciiRunEndsAtAsciiAMalformedByteOrACharacterThatDoesNotFit)
{
    // Admits code points from U+00A0 up, so U+0085 is decoded correctly and still ends the run.
    const auto notC1 = [](char32_t cp) { return cp > 0x9F; };
    const struct {
        const char* name;
        std::string text;
        // A byte offset, not a character count.
        std::size_t end;
    } cases[] = {
        {"two-byte letters up to ASCII", "\xC3\x9F\xC3\xA9z", 4},
        {"three and four bytes", "\xE2\x82\xAC\xF0\x9F\x98\x80", 7},
        {"starts at ASCII", "a\xC3\xA9", 0},
        {"a lead cut off at the end", "\xC3\xA9\xC3", 2},
        {"a lead without its continuation", "\xC3\xA9\xC3z", 2},
        {"an overlong two-byte form", "\xC3\xA9\xC1\x81", 2},
        {"a lone continuation byte", "\xC3\xA9\xA9", 2},
        {"a C1 control the caller refuses", "\xC3\xA9\xC2\x85\xC3\xA9", 2},
        {"the highest C1 control", "\xC2\x9F", 0},
        {"the first character past them", "\xC2\xA0", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NonAsciiRunEnd(c.text, 0, notC1), c.end) << c.name;
}

} // namespace
} // namespace orlith
