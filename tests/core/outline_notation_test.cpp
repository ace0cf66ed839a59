// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orlith {
namespace {

TEST(OutlineNotationTest, PrintsWhatItParses)
{
    // Quotes keep a title apart from what follows: without them 'A1'1l would read as A at level
    // 11. An empty title needs them too.
    for (const char* text : {"", "A0l", "A0c[B1e C2l] D0l", "A0c[_ B1l _]", "'A1'1l 'Row 0'0l ''0c",
                             "\xC3\xA9t\xC3\xA9"
                             "0#7",
                             "Deep2147483647l"})
        EXPECT_EQ(FormatRows(ParseOutline(text)), text);
}

TEST(OutlineNotationTest, ReadsEachPartOfAnItem)
{
    // An empty slot keeps its place in the array as a null pointer, so x is at index 1.
    const auto item = ParseItem("'R 2'3c[_ x4l]");
    EXPECT_EQ(item->Title(), "R 2");
    EXPECT_EQ(item->Level(), 3);
    EXPECT_EQ(item->State(), ItemState::Collapsed);
    ASSERT_EQ(item->HiddenItems().size(), 2u);
    EXPECT_EQ(item->HiddenItems()[0], nullptr);
    EXPECT_EQ(item->HiddenItems()[1]->Title(), "x");
}

TEST(OutlineNotationTest, RefusesMalformedText)
{
    // One bad item anywhere refuses the whole text, even after a good one, as in "A0l B".
    for (const char* text : {"A", "A0", "A0x", "0l", "'A0l", "A0c[B1l", "A0l]", "A0l B"})
        EXPECT_THROW(ParseOutline(text), std::invalid_argument) << text;
}

} // namespace
} // namespace orlith
