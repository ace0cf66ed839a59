// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/screen_fit.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orlith {

// Failure messages name the rectangles.
static void PrintTo(const ScreenRect& rect, std::ostream* out)
{
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

namespace {

// A 1024 x 768 screen with a 32-pixel panel along its top.
constexpr ScreenRect kAvailable{0, 32, 1024, 768};

TEST(ScreenFitTest, ARectangleIsMovedAndShrunkOnlyAsFarAsTheScreenNeeds)
{
    struct Case {
        ScreenRect rect;
        ScreenRect fitted;
    };
    const Case kCases[] = {
        // Inside already: unchanged.
        {{100, 100, 900, 700}, {100, 100, 900, 700}},
        {{0, 32, 1024, 768}, {0, 32, 1024, 768}},
        // Title bar above the screen or under the panel: moved down, size kept.
        {{100, -50, 500, 350}, {100, 32, 500, 432}},
        {{100, 0, 500, 400}, {100, 32, 500, 432}},
        // Off the left, right and bottom edges: moved in.
        {{-300, 100, 200, 400}, {0, 100, 500, 400}},
        {{800, 100, 1300, 400}, {524, 100, 1024, 400}},
        {{100, 600, 500, 900}, {100, 468, 500, 768}},
        // Wider or taller than the screen (a window of 1800 x 1200 at scale factor 2): shrunk to
        // the screen and put at its edge.
        {{0, 0, 1800, 1200}, {0, 32, 1024, 768}},
        {{200, 100, 1400, 500}, {0, 100, 1024, 500}},
        {{100, -900, 400, 900}, {100, 32, 400, 768}},
        // Wholly off the screen: brought back to the nearest edge.
        {{3000, 2000, 3400, 2300}, {624, 468, 1024, 768}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.rect));
        EXPECT_EQ(FitIntoScreen(c.rect, kAvailable), c.fitted);
    }
}

TEST(ScreenFitTest, WithoutAKnownScreenNothingChanges)
{
    const ScreenRect rect{-100, -100, 3000, 3000};
    EXPECT_EQ(FitIntoScreen(rect, ScreenRect{}), rect);
}

TEST(ScreenFitTest, AWindowOpensBesideItsOwnerAndWhollyOnTheScreen)
{
    struct Case {
        ScreenRect owner;
        int width;
        int height;
        ScreenRect placed;
    };
    const Case kCases[] = {
        // Room on the right: there, top edges level.
        {{0, 32, 400, 500}, 500, 400, {400, 32, 900, 432}},
        // No room on the right, room on the left.
        {{600, 100, 1000, 600}, 500, 400, {100, 100, 600, 500}},
        // Room on neither side: centred over the owner.
        {{100, 100, 900, 700}, 500, 400, {250, 200, 750, 600}},
        // The owner's title bar off the top: the window comes down onto the screen.
        {{0, -200, 400, 300}, 500, 400, {400, 32, 900, 432}},
        // The owner near the bottom: the window is lifted so its bottom edge shows.
        {{0, 600, 300, 760}, 500, 400, {300, 368, 800, 768}},
        // An owner covering the screen and a window larger than the screen.
        {{0, 32, 1024, 768}, 1400, 900, {0, 32, 1024, 768}},
        // An owner wholly off the screen to the right.
        {{2000, 100, 2600, 500}, 500, 400, {524, 100, 1024, 500}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.owner));
        EXPECT_EQ(PlaceBesideOwner(c.owner, c.width, c.height, kAvailable), c.placed);
    }
}

} // namespace
} // namespace orlith
