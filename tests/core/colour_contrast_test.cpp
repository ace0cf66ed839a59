// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/util/colour_contrast.h"

#include <gtest/gtest.h>

namespace orlith {
namespace {

// Checks the contrast ratio, the choice of a readable colour and the mixing of two colours. The
// second test judges ReadableOn by ContrastRatio, so look at a failure of the first test before
// trusting the second.
TEST(ColourContrastTest, RatiosAreThoseOfTheAccessibilityGuidelines)
{
    // The ratio runs from 1 for equal colours to 21 for black and white, and the order of the two
    // doesn't matter.
    const struct {
        Rgb first;
        Rgb second;
        double dRatio;
    } kCases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},       {{255, 255, 255}, {0, 0, 0}, 21.0},
        {{119, 119, 119}, {255, 255, 255}, 4.48}, {{0, 0, 255}, {255, 255, 255}, 8.59},
        {{31, 63, 111}, {49, 54, 59}, 1.16},      {{90, 90, 90}, {90, 90, 90}, 1.0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.dRatio);
        EXPECT_NEAR(ContrastRatio(c.first, c.second), c.dRatio, 0.01);
    }
}

TEST(ColourContrastTest, AColourThatReadsWellStaysAndOneThatDoesNotMovesTowardsTheText)
{
    const Rgb white{255, 255, 255};
    const Rgb nearWhite{252, 252, 252};
    const Rgb darkGrey{35, 38, 41};
    const Rgb darkBlue{31, 63, 111};
    // In the last two cases the text colour itself is too close to the background, so going all
    // the way to it would not reach 4.5; the result must reach it all the same.
    const struct {
        const char* pszCase;
        Rgb wanted;
        Rgb background;
        Rgb text;
    } kCases[] = {
        {"dark blue on white", darkBlue, white, {0, 0, 0}},
        {"dark blue on dark grey", darkBlue, darkGrey, nearWhite},
        {"pure blue on black", {0, 0, 255}, {0, 0, 0}, white},
        {"text as dim as the background", {80, 80, 200}, {60, 60, 60}, {70, 70, 70}},
        {"yellow on white with yellow text", {255, 255, 0}, white, {250, 250, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        const Rgb readable = ReadableOn(c.wanted, c.background, c.text, 4.5);
        EXPECT_GE(ContrastRatio(readable, c.background), 4.5);
        if (ContrastRatio(c.wanted, c.background) >= 4.5) {
            EXPECT_EQ(readable, c.wanted);
        } else {
            EXPECT_NE(readable, c.wanted);
        }
    }
    // Moved along the way to the text, not just anywhere bright.
    const Rgb moved = ReadableOn(darkBlue, darkGrey, nearWhite, 4.5);
    // Dark blue has more blue than red and the text is an even grey, so a partial move keeps blue
    // ahead. The bound of 5.0 shows that it stops soon after 4.5.
    EXPECT_GT(moved.nBlue, moved.nRed);
    EXPECT_LT(ContrastRatio(moved, darkGrey), 5.0);
}

TEST(ColourContrastTest, MixingGoesTheShareOfTheWay)
{
    EXPECT_EQ(MixColours({0, 100, 200}, {100, 200, 0}, 0.0), (Rgb{0, 100, 200}));
    // Half way, channel by channel: 0 to 100 gives 50, 100 to 200 gives 150, 200 to 0 gives 100.
    EXPECT_EQ(MixColours({0, 100, 200}, {100, 200, 0}, 0.5), (Rgb{50, 150, 100}));
    EXPECT_EQ(MixColours({0, 100, 200}, {100, 200, 0}, 1.0), (Rgb{100, 200, 0}));
    // A share above 1 stops at the second colour.
    EXPECT_EQ(MixColours({0, 100, 200}, {100, 200, 0}, 2.0), (Rgb{100, 200, 0}));
}

} // namespace
} // namespace orlith
