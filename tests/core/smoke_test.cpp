/*
 * Checks that the test build links and that a new VisibleList has no rows.
 */
#include "model/visible_list.h"
#include <gtest/gtest.h>
TEST(smoke, builds) { orlith::VisibleList list; EXPECT_EQ(list.GetCount(), 0); }
