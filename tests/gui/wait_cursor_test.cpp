// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace orlith {
namespace {

/// The shape of the override cursor shown now; Qt::BitmapCursor stands for none.
Qt::CursorShape Shown()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
}

TEST(WaitCursorTest, WaitCursorsNestAndTheLastOneGoneLeavesNone)
{
    // An override left over from elsewhere would falsify the later checks, so the test stops here.
    ASSERT_EQ(Shown(), Qt::BitmapCursor);
    {
        const WaitCursor outer;
        EXPECT_EQ(Shown(), Qt::WaitCursor);
        {
            const WaitCursor inner;
            EXPECT_EQ(Shown(), Qt::WaitCursor);
        }
        EXPECT_EQ(Shown(), Qt::WaitCursor);
    }
    EXPECT_EQ(Shown(), Qt::BitmapCursor);
}

TEST(WaitCursorTest, APauseShowsTheNormalCursorOnlyWhileAWaitCursorIsShown)
{
    {
        // With no wait cursor to pause, the pause must not set an override of its own.
        const WaitCursorPause pause;
        EXPECT_EQ(Shown(), Qt::BitmapCursor);
    }
    {
        const WaitCursor wait;
        {
            const WaitCursorPause pause;
            // The arrow is itself an override, laid over the wait cursor until the pause ends.
            EXPECT_EQ(Shown(), Qt::ArrowCursor);
        }
        EXPECT_EQ(Shown(), Qt::WaitCursor);
    }
    EXPECT_EQ(Shown(), Qt::BitmapCursor);
}

} // namespace
} // namespace orlith
