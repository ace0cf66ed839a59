// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/util/path_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orlith {
namespace {

// Pins two path helpers to fixed strings: a length check that accepts up to 4095 bytes, the empty
// path included, and a shortening for display that puts three dots in place of the middle.
TEST(PathTextTest, PathsShorterThanTheSystemLimitAreValid)
{
    EXPECT_TRUE(IsPathLengthValid(""));
    EXPECT_TRUE(IsPathLengthValid(std::string(4095, 'a')));
    EXPECT_FALSE(IsPathLengthValid(std::string(4096, 'a')));
    EXPECT_FALSE(IsPathLengthValid(std::string(10'000'000, 'a')));
}

TEST(PathTextTest, LongPathsAreShownWithoutTheirMiddle)
{
    const std::string e = "\xC3\xA9"; // one character, two bytes
    const struct {
        std::string path;
        // Counts characters, not bytes, with the dots included: of 14, three go to the dots, five
        // to the head and six to the tail, which gets the odd one.
        std::size_t maxLength;
        std::string shown;
    } cases[] = {
        {"/home/plan.orl", 14, "/home/plan.orl"},
        {"/home/ann/plan.orl", 14, "/home...an.orl"},
        {"/home/ann/plan.orl", 15, "/home/...an.orl"},
        {"/" + e + e + e + e + "/" + e + e + e + e + ".orl", 10, "/" + e + e + "..." + ".orl"},
        {std::string(10'000'000, 'x'), 9, "xxx...xxx"},
        {"", 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElidePathForDisplay(c.path, c.maxLength), c.shown) << c.path.substr(0, 40);
    const std::string name(300, 'n');
    EXPECT_EQ(ElidePathForDisplay(name).size(), kMaxDisplayedPathLength);
    // A name of 260 bytes still fits the default limit.
    EXPECT_EQ(ElidePathForDisplay(std::string(260, 'n')), std::string(260, 'n'));
}

} // namespace
} // namespace orlith
