// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/undo_recorder.h"

#include "support/outline_notation.h"

#include <gtest/gtest.h>

namespace orlith {
namespace {

TEST(UndoRecorderTest, AStepIsRefusedWhenAHiddenArrayItKeptAsItWasChangedAfterAll)
{
    // The runs say the row's own hidden items may change, not theirs; a command that opened one
    // of them anyway would leave a step that puts B back without C.
    VisibleList list;
    FillList(list, "A0c[B1c[C2l]] D0l");
    UndoHistory history;
    UndoRecorder recorder(&history, list, "Indent");
    recorder.Begin({{0, 1}}, ShapeDepth::Rows);
    list.ItemAt(0)->Expand(list, 0);
    list.ItemAt(1)->Expand(list, 1);
    ASSERT_EQ(FormatList(list), "A0e B1e C2l D0l");
    recorder.Commit();
    EXPECT_FALSE(history.CanUndo());
}

TEST(UndoRecorderTest, TheRowsOfARunGoBackAndForthWithTheirHiddenItems)
{
    VisibleList list;
    FillList(list, "A0c[B1c[C2l]] D0l");
    UndoHistory history;
    {
        UndoRecorder recorder(&history, list, "Indent");
        recorder.Begin({{0, 1}}, ShapeDepth::Rows);
        list.ItemAt(0)->Expand(list, 0);
        recorder.Commit();
    }
    ASSERT_TRUE(history.CanUndo());
    ASSERT_TRUE(history.Undo(list, nullptr));
    EXPECT_EQ(FormatList(list), "A0c[B1c[C2l]] D0l");
    ASSERT_TRUE(history.Redo(list, nullptr));
    EXPECT_EQ(FormatList(list), "A0e B1c[C2l] D0l");
}

} // namespace
} // namespace orlith
