// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/row_rebuild.h"

#include "support/outline_notation.h"

#include <gtest/gtest.h>

namespace orlith {
namespace {

// Rebuilds a VisibleList through RowRebuild, which leaves the list empty from construction until
// Commit. In between, TakeInput brings back old rows by their old index, in any order, and Append
// adds rows that were not in the list. Selection, caret and anchor follow the rows taken unless
// the rebuild sets its own.
TEST(RowRebuildTest, TakenRowsKeepTheirSelectionCaretAndAnchorAndAppendedRowsArriveUnselected)
{
    VisibleList list;
    FillList(list, "A0l B0c[C1l] D0l");
    list.SetSelected(2, true);
    list.SetCaretRow(2);
    list.SetAnchorRow(0);
    list.SetTopRow(1);
    {
        RowRebuild rebuild(list);
        EXPECT_TRUE(list.IsRebuilding());
        EXPECT_EQ(list.GetCount(), 0);
        rebuild.TakeInput(2);
        rebuild.TakeInput(1);
        // Last is B here, so the C1 it hid lands right below it.
        rebuild.Append(rebuild.Last().TakeHiddenForExpand());
        rebuild.TakeInput(0);
        rebuild.Commit();
    }
    EXPECT_FALSE(list.IsRebuilding());
    EXPECT_EQ(FormatList(list), "D0l B0e C1l A0l");
    EXPECT_EQ(SelectedRows(list), "0");
    EXPECT_EQ(list.GetCaretRow(), 0);
    EXPECT_EQ(list.GetAnchorRow(), 3);
    EXPECT_EQ(list.GetTopRow(), 1);
}

TEST(RowRebuildTest, ARebuildCanChooseItsOwnSelectionCaretAndTopRow)
{
    VisibleList list;
    FillList(list, "A0l B0l C0l");
    list.SelectOnly(0);
    RowRebuild rebuild(list);
    rebuild.DropSelection();
    rebuild.TakeInput(0);
    rebuild.TakeInput(1);
    rebuild.SelectLast();
    // Applies to the row taken last so far, so the caret stays on B when C follows.
    rebuild.PutCaretOnLast();
    rebuild.TakeInput(2);
    rebuild.SelectLast();
    rebuild.SetTopRow(2);
    rebuild.Commit();
    EXPECT_EQ(SelectedRows(list), "1 2");
    EXPECT_EQ(list.GetCaretRow(), 1);
    EXPECT_EQ(list.GetAnchorRow(), 0);
    EXPECT_EQ(list.GetTopRow(), 2);
}

} // namespace
} // namespace orlith
