// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/margin_entry.h"

#include <gtest/gtest.h>

namespace orlith {
namespace {

// Checks both directions of a page margin field: typed text is parsed into a number with a
// verdict, and a stored number is formatted back into short text.
TEST(MarginEntryTest, AMarginIsANumberFromZeroToOneHundred)
{
    const struct {
        const char* text;
        // Spaces around the number and a plus sign are accepted, a unit after it is not. 1e400 is
        // too large to represent and counts as NotANumber, unlike 100.5, which is OutOfRange.
        MarginEntry entry;
        float value;
    } cases[] = {
        {"0.5", MarginEntry::Valid, 0.5f},      {" 2.5 ", MarginEntry::Valid, 2.5f},
        {"0", MarginEntry::Valid, 0.0f},        {"100", MarginEntry::Valid, 100.0f},
        {"+1", MarginEntry::Valid, 1.0f},       {"100.5", MarginEntry::OutOfRange, 0.0f},
        {"-1", MarginEntry::OutOfRange, 0.0f},  {"", MarginEntry::NotANumber, 0.0f},
        {"abc", MarginEntry::NotANumber, 0.0f}, {"1cm", MarginEntry::NotANumber, 0.0f},
        {"nan", MarginEntry::NotANumber, 0.0f}, {"1e400", MarginEntry::NotANumber, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Rejected entries are expected to leave 0 here, so a parser that stored 100.5 or -1
        // despite its verdict would fail.
        float value = 0.0f;
        EXPECT_EQ(ParseMarginEntry(c.text, value), c.entry);
        EXPECT_EQ(value, c.value);
    }
}

TEST(MarginEntryTest, StoredMarginsShowWithUpToSixSignificantDigits)
{
    EXPECT_EQ(FormatMarginEntry(0.5f), "0.5");
    EXPECT_EQ(FormatMarginEntry(2.5f), "2.5");
    EXPECT_EQ(FormatMarginEntry(100.0f), "100");
    // The seventh digit is dropped, while 100 above shows that no zeros are added to fill up the
    // six.
    EXPECT_EQ(FormatMarginEntry(0.3333333f), "0.333333");
}

} // namespace
} // namespace orlith
