// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/atspi_state.h"

#include "accessibility_events.h"

#include <QAccessible>
#include <QWidget>

#include <gtest/gtest.h>

namespace orlith {
namespace {

// Under a platform whose accessibility is not Qt's AT-SPI bridge (offscreen here), nothing is
// sent, with or without a listener, and the platform's own accessibility is left alone.
TEST(AtSpiStateTest, NothingIsSentWithoutQtsAtSpiBridge)
{
    QWidget widget;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(SendAtSpiStateChange(face, "expanded", true));
    test::AccessibilityEvents events;
    ASSERT_TRUE(test::AccessibilityEvents::IsActive());
    EXPECT_FALSE(SendAtSpiStateChange(face, "expanded", true));
    EXPECT_FALSE(SendAtSpiStateChange(nullptr, "expanded", false));
    EXPECT_TRUE(events.Events().empty());
}

} // namespace
} // namespace orlith
