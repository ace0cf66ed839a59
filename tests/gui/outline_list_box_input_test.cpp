// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/outline_list_box.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "support/outline_notation.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orlith {
namespace {

// Pixel positions in these tests are built from this number, so SetUp checks it against the height
// the box reports.
constexpr int kW = 18; // glyph width and row height with the test font

// A	(expanded)
//   A1
//   A2
// B	(collapsed, holds B1 and B2)
// C
// D
// E
constexpr const char* kOutline = "A0e 'A1'1l 'A2'1l B0c['B1'1l 'B2'1l] C0l D0l E0l";

// Tests the list box alone, with its list, a recording drop handler and an announcement counter in
// place of the main window. Tests fill the list, set a selection directly, send mouse and key
// events, then compare the rows as text. Since the handler only records its target, a successful
// drop leaves the rows where they were.
class OutlineListBoxInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pBox = std::make_unique<COutlineListBox>();
        QFont font(QStringLiteral("DejaVu Sans"));
        // A size in pixels keeps the row height independent of the screen's resolution.
        font.setPixelSize(12);
        m_pBox->ApplyOutlineFont(font);
        m_pBox->SetVisibleList(&m_list);
        m_pBox->SetDropHandler([this](COutlineListBoxItem* target) { m_drops.push_back(target); });
        m_list.SetSelectionAnnouncer([this] { ++m_nAnnounced; });
        m_pBox->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pBox.get()));
        // Ten rows leave blank space below the seven or eight rows that many tests use, so a point
        // at row 9 is inside the viewport but on no row.
        SetViewportRows(10);
        ASSERT_EQ(m_pBox->GetRowHeight(RowHeight::Cached), kW);
    }

    void TearDown() override
    {
        // A test that failed half-way through a drag must not leave the mouse captured.
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
    }

    void SetViewportRows(int rows)
    {
        // Room for both scroll bars is added to the outer size. For 5 rows the viewport must come
        // out exactly 90 pixels high, or the points below the list would be wrong.
        m_pBox->resize(400 + m_pBox->verticalScrollBar()->sizeHint().width(),
                       rows * kW + m_pBox->horizontalScrollBar()->sizeHint().height());
        QApplication::processEvents();
        ASSERT_EQ(m_pBox->viewport()->height(), rows * kW);
    }

    // Appends the rows of `outline` (see support/outline_notation.h).
    void Fill(const std::string& outline)
    {
        AppendToList(m_list, outline);
        // The rows go into the list behind the box's back, so the box must be told. Fill appends;
        // a test that loops over cases empties the list first.
        m_pBox->RowsChanged();
    }

    void FillLeaves(int count) { Fill(NumberedLeaves(count)); }

    std::set<int> Selection() const
    {
        std::set<int> rows;
        for (int row = 0; row < m_list.GetCount(); ++row)
            if (m_list.IsSelected(row))
                rows.insert(row);
        return rows;
    }

    // Selects `rows` and puts caret and anchor on `caret`, as if the user had.
    void Select(const std::set<int>& rows, int caret)
    {
        // This writes to the list without any input event, and the announcement counter stays at
        // 0. Counts checked later therefore come from the events a test sends.
        for (int row = 0; row < m_list.GetCount(); ++row)
            m_list.SetSelected(row, rows.count(row) != 0);
        m_list.SetCaretRow(caret);
        m_list.SetAnchorRow(caret);
    }

    // A point in the title of the row shown at `visibleIndex`, or at x in that row.
    static QPoint RowPoint(int visibleIndex, int x = 100) { return QPoint(x, visibleIndex * kW + kW / 2); }
    // The middle of the plus/minus box of a row at `level`.
    static QPoint BoxPoint(int visibleIndex, int level) { return RowPoint(visibleIndex, level * kW + kW / 2); }

    QWidget* Viewport() const { return m_pBox->viewport(); }
    void Press(const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(Viewport(), Qt::LeftButton, modifiers, pos);
    }
    void MoveTo(const QPoint& pos) { QTest::mouseMove(Viewport(), pos); }
    void Release(const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseRelease(Viewport(), Qt::LeftButton, modifiers, pos);
    }
    void Click(const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(Viewport(), Qt::LeftButton, modifiers, pos);
    }

    // Presses on a selected row and moves to `row` and within it: the drag is under way and the
    // pointer rests on `row`.
    void StartDragOnto(int pressRow, int row)
    {
        Press(RowPoint(pressRow));
        MoveTo(RowPoint(row));
        // The first move leaves the pressed row and starts the drag; this one stays in the target
        // row. `pressRow` must be selected already, otherwise the gesture selects rows instead of
        // carrying them.
        MoveTo(RowPoint(row, 110));
        ASSERT_TRUE(m_pBox->IsDragging());
    }

    Qt::CursorShape CursorShape() const { return Viewport()->cursor().shape(); }

    // Declared before the box and so destroyed after it, because the box is given this list's
    // address.
    VisibleList m_list;
    std::unique_ptr<COutlineListBox> m_pBox;
    // Targets passed to the drop handler, in order. The pointers are not owned and are of use only
    // while their items are still in the list.
    std::vector<COutlineListBoxItem*> m_drops;
    int m_nAnnounced = 0;
};

// ---------------------------------------------------------------------------------------------
// Ctrl-click and the withheld press

TEST_F(OutlineListBoxInputTest, CtrlClickTogglesOneRowAtThePressWithoutMovingTheCaret)
{
    FillLeaves(8);
    Select({1, 4}, 4);
    QSignalSpy changed(m_pBox.get(), &COutlineListBox::SelectionChanged);

    // Row 1 is selected, so the press takes it out and leaves row 4. The release must not toggle
    // it back.
    Press(RowPoint(1), Qt::ControlModifier);
    EXPECT_EQ(Selection(), std::set<int>{4});
    EXPECT_EQ(changed.count(), 1); // at the press, for the text pane to follow at once
    Release(RowPoint(1), Qt::ControlModifier);
    EXPECT_EQ(Selection(), std::set<int>{4});

    Click(RowPoint(6), Qt::ControlModifier);
    EXPECT_EQ(Selection(), (std::set<int>{4, 6}));
    EXPECT_EQ(m_list.GetCaretRow(), 4);
    EXPECT_EQ(m_list.GetAnchorRow(), 4);
    EXPECT_EQ(changed.count(), 2);

    // Index 9 is past the eight rows. The click must neither clear the selection nor send a
    // signal.
    Click(RowPoint(9), Qt::ControlModifier); // below the last row
    EXPECT_EQ(Selection(), (std::set<int>{4, 6}));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(m_nAnnounced, 0);
}

// A press on one of several selected rows may be the start of a drag, so reducing the selection to
// that row has to wait. Done at the press, it would leave only one row to drag.
TEST_F(OutlineListBoxInputTest, APressOnASelectedRowWaitsForTheRelease)
{
    FillLeaves(8);
    Select({1, 2, 5}, 5);
    QSignalSpy changed(m_pBox.get(), &COutlineListBox::SelectionChanged);
    Press(RowPoint(2));
    EXPECT_EQ(Selection(), (std::set<int>{1, 2, 5}));
    EXPECT_EQ(m_list.GetCaretRow(), 5);
    EXPECT_EQ(changed.count(), 0);
    MoveTo(RowPoint(2, 104)); // less than half a row: still a click
    EXPECT_FALSE(m_pBox->IsDragging());
    Release(RowPoint(2, 104));
    EXPECT_EQ(Selection(), std::set<int>{2});
    EXPECT_EQ(m_list.GetCaretRow(), 2);
    EXPECT_EQ(m_list.GetAnchorRow(), 2);
    EXPECT_EQ(m_nAnnounced, 1);
}

TEST_F(OutlineListBoxInputTest, AWithheldShiftPressExtendsFromTheAnchorAtTheRelease)
{
    FillLeaves(8);
    // The anchor is row 1. The release at row 3 selects 1 to 3 anew and so drops row 4, while the
    // anchor stays for the next extension.
    Select({1, 2, 3, 4}, 1);
    Press(RowPoint(3), Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::set<int>{1, 2, 3, 4}));
    Release(RowPoint(3), Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(m_list.GetAnchorRow(), 1);
    EXPECT_EQ(m_list.GetCaretRow(), 3);
}

// ---------------------------------------------------------------------------------------------
// The plus/minus box

TEST_F(OutlineListBoxInputTest, APressInAnExpandedBoxCollapsesAndTheReleaseSelects)
{
    Fill(kOutline);
    Select({4}, 4);
    // The press alone collapses A, so the list shrinks from seven rows to five while the button is
    // down. What was row 3 is now another item.
    Press(BoxPoint(0, 0));
    EXPECT_EQ(FormatList(m_list), "A0c['A1'1l 'A2'1l] B0c['B1'1l 'B2'1l] C0l D0l E0l");
    EXPECT_EQ(m_pBox->GetCollapsedRow(), 0);
    // Until the release the pointer neither selects nor drags.
    MoveTo(RowPoint(3));
    EXPECT_FALSE(m_pBox->IsDragging());
    EXPECT_EQ(m_list.GetCaretRow(), 0);
    // Taken after the press, so that only the announcement made by the release is counted.
    const int announcedBefore = m_nAnnounced;
    // The pointer is now over D, yet the release selects row 0, the one remembered by the press.
    // That memory is then reset to -1.
    Release(RowPoint(3));
    EXPECT_EQ(Selection(), std::set<int>{0});
    EXPECT_EQ(m_list.GetCaretRow(), 0);
    EXPECT_EQ(m_pBox->GetCollapsedRow(), -1);
    EXPECT_EQ(m_nAnnounced, announcedBefore + 1);
    EXPECT_TRUE(m_drops.empty());
}

TEST_F(OutlineListBoxInputTest, BoxClicksExpandCollapseOrOnlySelect)
{
    struct Case {
        const char* name;
        int row;
        int level;
        std::string outline;
    };
    const Case cases[] = {
        {"expanded row collapses", 0, 0, "A0c['A1'1l 'A2'1l] B0c['B1'1l 'B2'1l] C0l D0l E0l"},
        {"collapsed row expands", 3, 0, "A0e 'A1'1l 'A2'1l B0e 'B1'1l 'B2'1l C0l D0l E0l"},
        {"leaf box area only selects", 4, 0, "A0e 'A1'1l 'A2'1l B0c['B1'1l 'B2'1l] C0l D0l E0l"},
        {"child leaf box area only selects", 1, 1, "A0e 'A1'1l 'A2'1l B0c['B1'1l 'B2'1l] C0l D0l E0l"},
        {"left of the box is no box", 3, -1, "A0e 'A1'1l 'A2'1l B0c['B1'1l 'B2'1l] C0l D0l E0l"},
    };
    for (const Case& c : cases) {
        DestroyItems(m_list.RemoveAll());
        Fill(kOutline);
        // The selection starts on E, which no case clicks, so each case has to move both selection
        // and caret.
        Select({6}, 6);
        // Level -1 stands for a point at x = 2, left of the box area that begins at x = 4. B must
        // then stay collapsed and only be selected.
        const QPoint point = c.level >= 0 ? BoxPoint(c.row, c.level) : RowPoint(c.row, 2);
        Click(point);
        EXPECT_EQ(FormatList(m_list), c.outline) << c.name;
        EXPECT_EQ(Selection(), std::set<int>{c.row}) << c.name;
        EXPECT_EQ(m_list.GetCaretRow(), c.row) << c.name;
    }
}

TEST_F(OutlineListBoxInputTest, IsOnExpanderCountsTheBoxAreaOfLeaves)
{
    Fill(kOutline);
    // At level 0 the box area spans x from 4 to 14, both included; 3 and 15 are outside. A leaf
    // has the same area although it has nothing to open.
    EXPECT_TRUE(m_pBox->IsOnExpander(0, QPoint(4, 4)));
    EXPECT_TRUE(m_pBox->IsOnExpander(0, QPoint(14, 14)));
    EXPECT_FALSE(m_pBox->IsOnExpander(0, QPoint(15, 9)));
    EXPECT_FALSE(m_pBox->IsOnExpander(0, QPoint(3, 9)));
    EXPECT_TRUE(m_pBox->IsOnExpander(1, BoxPoint(1, 1)));  // a leaf at level 1
    EXPECT_FALSE(m_pBox->IsOnExpander(1, BoxPoint(1, 0))); // its parent's column
    // A row number past the end must give false rather than reach for an item.
    EXPECT_FALSE(m_pBox->IsOnExpander(20, BoxPoint(20, 0)));
}

// ---------------------------------------------------------------------------------------------
// Keys

TEST_F(OutlineListBoxInputTest, EnterLeftAndRightOpenAndCloseAtTheCaretRow)
{
    struct Case {
        const char* name;
        int caret;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string outline;
        std::set<int> selection;
        int expectedCaret;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const std::string unchanged = "A0e 'A1'1l 'A2'1l B0c['B1'1l 'B2'1l] C0l D0l E0l";
    // Rows are A 0, A1 1, A2 2, B 3, C 4. With Ctrl held, the arrows move the caret alone: from 3
    // to 2 or 4, while row 3 stays selected.
    const Case cases[] = {
        {"enter expands", 3, Qt::Key_Return, none, "A0e 'A1'1l 'A2'1l B0e 'B1'1l 'B2'1l C0l D0l E0l", {3}, 3},
        {"enter collapses", 0, Qt::Key_Return, none, "A0c['A1'1l 'A2'1l] B0c['B1'1l 'B2'1l] C0l D0l E0l", {0}, 0},
        {"keypad enter collapses", 0, Qt::Key_Enter, none, "A0c['A1'1l 'A2'1l] B0c['B1'1l 'B2'1l] C0l D0l E0l", {0}, 0},
        {"enter on a leaf", 4, Qt::Key_Return, none, unchanged, {4}, 4},
        {"left collapses", 0, Qt::Key_Left, none, "A0c['A1'1l 'A2'1l] B0c['B1'1l 'B2'1l] C0l D0l E0l", {0}, 0},
        {"left on a child selects the parent", 2, Qt::Key_Left, none, unchanged, {0}, 0},
        {"left on a collapsed top-level row", 3, Qt::Key_Left, none, unchanged, {3}, 3},
        {"right expands", 3, Qt::Key_Right, none, "A0e 'A1'1l 'A2'1l B0e 'B1'1l 'B2'1l C0l D0l E0l", {3}, 3},
        {"right on an expanded row selects its first child", 0, Qt::Key_Right, none, unchanged, {1}, 1},
        {"right on a leaf", 4, Qt::Key_Right, none, unchanged, {4}, 4},
        {"ctrl left is the list's own", 3, Qt::Key_Left, ctrl, unchanged, {3}, 2},
        {"ctrl right is the list's own", 3, Qt::Key_Right, ctrl, unchanged, {3}, 4},
        {"ctrl enter does not expand", 3, Qt::Key_Return, ctrl, unchanged, {3}, 3},
        {"down is the list's own", 3, Qt::Key_Down, none, unchanged, {4}, 4},
    };
    for (const Case& c : cases) {
        DestroyItems(m_list.RemoveAll());
        Fill(kOutline);
        // Caret and selection start on the same row, so a case where they end apart shows that the
        // key moved only the caret.
        Select({c.caret}, c.caret);
        QTest::keyClick(m_pBox.get(), c.key, c.modifiers);
        EXPECT_EQ(FormatList(m_list), c.outline) << c.name;
        EXPECT_EQ(Selection(), c.selection) << c.name;
        EXPECT_EQ(m_list.GetCaretRow(), c.expectedCaret) << c.name;
    }
}

TEST_F(OutlineListBoxInputTest, RightOnAnExpandedLastRowDoesNothing)
{
    // B is marked expanded but has no row after it. Right would go to the first child, at row 2,
    // which does not exist, so the caret must stay on 1.
    Fill("A0l B0e");
    Select({1}, 1);
    QTest::keyClick(m_pBox.get(), Qt::Key_Right);
    EXPECT_EQ(Selection(), std::set<int>{1});
    EXPECT_EQ(m_list.GetCaretRow(), 1);
    EXPECT_EQ(m_nAnnounced, 0);
}

TEST_F(OutlineListBoxInputTest, CollapsingAwaySelectedRowsTellsTheView)
{
    Fill(kOutline);
    // A2 is selected along with its parent and vanishes into it. The selection shrinks from two
    // rows to one, and the view must hear of that exactly once.
    Select({0, 2}, 0);
    QSignalSpy changed(m_pBox.get(), &COutlineListBox::SelectionChanged);
    QTest::keyClick(m_pBox.get(), Qt::Key_Left);
    EXPECT_EQ(FormatList(m_list), "A0c['A1'1l 'A2'1l] B0c['B1'1l 'B2'1l] C0l D0l E0l");
    EXPECT_EQ(Selection(), std::set<int>{0});
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(OutlineListBoxInputTest, F1AsksForHelp)
{
    Fill(kOutline);
    QSignalSpy help(m_pBox.get(), &COutlineListBox::HelpRequested);
    QTest::keyClick(m_pBox.get(), Qt::Key_F1);
    EXPECT_EQ(help.count(), 1);
}

// ---------------------------------------------------------------------------------------------
// The right button

TEST_F(OutlineListBoxInputTest, RightClickSelectsAsALeftClickThenAsksForTheMenu)
{
    FillLeaves(8);
    Select({1, 2, 5}, 5);
    QSignalSpy menu(m_pBox.get(), &COutlineListBox::ContextMenuRequested);
    const QPoint point = RowPoint(2, 120);
    // Unlike the left button, the right one does not wait for the release: the selection is down
    // to row 2 before the menu is asked for, so the menu applies to the clicked row.
    QTest::mousePress(Viewport(), Qt::RightButton, Qt::NoModifier, point);
    EXPECT_EQ(Selection(), std::set<int>{2});
    EXPECT_EQ(m_list.GetCaretRow(), 2);
    ASSERT_EQ(menu.count(), 1);
    // The signal carries the position in screen coordinates, not in those of the viewport.
    EXPECT_EQ(menu.at(0).at(0).toPoint(), Viewport()->mapToGlobal(point));
    QTest::mouseRelease(Viewport(), Qt::RightButton, Qt::NoModifier, point);

    QTest::mouseClick(Viewport(), Qt::RightButton, Qt::NoModifier, RowPoint(6));
    EXPECT_EQ(Selection(), std::set<int>{6});
    EXPECT_EQ(menu.count(), 2);
    EXPECT_FALSE(m_pBox->IsDragging());
}

// ---------------------------------------------------------------------------------------------
// Dragging rows

TEST_F(OutlineListBoxInputTest, DragGestureNeedsAnotherRowOrHalfARow)
{
    FillLeaves(8);
    // Without a pressed row there is nothing to measure from, so the answer is false. The release
    // at the end of this test restores that state.
    EXPECT_FALSE(m_pBox->IsDragGesture(RowPoint(5))); // no press
    Select({2}, 2);
    Press(RowPoint(2));
    EXPECT_FALSE(m_pBox->IsDragGesture(RowPoint(2)));
    // Within the pressed row the sideways distance decides, and half a row is 9 pixels. From x =
    // 100, 108 is too near, while 109 and 91 are both far enough.
    EXPECT_FALSE(m_pBox->IsDragGesture(RowPoint(2, 108)));
    EXPECT_TRUE(m_pBox->IsDragGesture(RowPoint(2, 109)));
    EXPECT_TRUE(m_pBox->IsDragGesture(RowPoint(2, 91)));
    EXPECT_TRUE(m_pBox->IsDragGesture(RowPoint(3)));
    EXPECT_TRUE(m_pBox->IsDragGesture(QPoint(100, 9 * kW))); // off the rows
    Release(RowPoint(2));
    EXPECT_FALSE(m_pBox->IsDragGesture(RowPoint(5)));
}

TEST_F(OutlineListBoxInputTest, TwoRowsDraggedOntoARowAreDroppedOnItsItem)
{
    Fill(kOutline);
    // The dragged rows are A1 and C, which are not neighbours. Pressing either one drags both.
    Select({1, 4}, 4);
    QSignalSpy changed(m_pBox.get(), &COutlineListBox::SelectionChanged);
    Press(RowPoint(4));
    MoveTo(RowPoint(5));
    EXPECT_TRUE(m_pBox->IsDragging());
    EXPECT_TRUE(m_pBox->GetHoverTimer().isActive());
    EXPECT_TRUE(m_pBox->GetScrollTimer().isActive());
    EXPECT_EQ(m_pBox->GetHoverTimer().interval(), 1000);
    EXPECT_EQ(m_pBox->GetScrollTimer().interval(), 100);
    EXPECT_EQ(CursorShape(), Qt::BitmapCursor);

    // The caret marks the target and the cursor says whether it takes the rows.
    MoveTo(RowPoint(1));
    EXPECT_EQ(m_list.GetCaretRow(), 1);
    EXPECT_EQ(CursorShape(), Qt::ForbiddenCursor);
    MoveTo(QPoint(100, 9 * kW)); // below the last row
    EXPECT_EQ(CursorShape(), Qt::ForbiddenCursor);
    MoveTo(RowPoint(6));
    EXPECT_EQ(m_list.GetCaretRow(), 6);
    EXPECT_EQ(CursorShape(), Qt::BitmapCursor);
    EXPECT_EQ(Viewport()->cursor().hotSpot(), QPoint(1, 1));
    EXPECT_EQ(Selection(), (std::set<int>{1, 4}));
    EXPECT_TRUE(m_drops.empty());

    Release(RowPoint(6));
    ASSERT_EQ(m_drops.size(), 1u);
    // The handler is given the item under the pointer and not a row number.
    EXPECT_EQ(m_drops[0], m_list.ItemAt(6));
    EXPECT_FALSE(m_pBox->IsDragging());
    EXPECT_FALSE(m_pBox->GetHoverTimer().isActive());
    EXPECT_FALSE(m_pBox->GetScrollTimer().isActive());
    EXPECT_EQ(CursorShape(), Qt::ArrowCursor);
    // The caret travelled during the drag but the selected rows never changed, so no signal is
    // due.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(OutlineListBoxInputTest, ADropOnASelectedRowASelectedBranchOrNoRowMovesNothing)
{
    struct Case {
        const char* name;
        std::set<int> selected;
        int pressRow;
        QPoint release;
    };
    // In the second case A is selected and the release is on A2, which is not selected itself. It
    // is refused because its parent is among the dragged rows.
    const Case cases[] = {
        {"a selected row", {1, 4}, 4, RowPoint(1)},
        {"inside a selected branch", {0, 5}, 5, RowPoint(2)},
        {"below the rows", {4}, 4, QPoint(100, 9 * kW)},
    };
    for (const Case& c : cases) {
        DestroyItems(m_list.RemoveAll());
        Fill(kOutline);
        Select(c.selected, c.pressRow);
        Press(RowPoint(c.pressRow));
        // Row 6 is unselected in each case, so the drag starts over a valid target and only the
        // later move makes the drop invalid.
        MoveTo(RowPoint(6));
        ASSERT_TRUE(m_pBox->IsDragging()) << c.name;
        MoveTo(c.release);
        Release(c.release);
        EXPECT_TRUE(m_drops.empty()) << c.name;
        EXPECT_FALSE(m_pBox->IsDragging()) << c.name;
        EXPECT_EQ(Selection(), c.selected) << c.name;
        EXPECT_EQ(FormatList(m_list), "A0e 'A1'1l 'A2'1l B0c['B1'1l 'B2'1l] C0l D0l E0l") << c.name;
    }
}

TEST_F(OutlineListBoxInputTest, DraggingFromAnUnselectedRowSelectsWhatItPassesAndMovesNothing)
{
    FillLeaves(8);
    Select({6}, 6);
    // Row 1 is not selected, so the press selects it at once and the moves extend from there.
    // IsDragging is true for this gesture as well, so it alone does not mean that rows will be
    // dropped.
    Press(RowPoint(1));
    MoveTo(RowPoint(2));
    MoveTo(RowPoint(3));
    MoveTo(RowPoint(4, 110));
    EXPECT_TRUE(m_pBox->IsDragging());
    EXPECT_EQ(Selection(), (std::set<int>{1, 2, 3, 4}));
    Release(RowPoint(4, 110));
    EXPECT_TRUE(m_drops.empty());
    EXPECT_EQ(Selection(), (std::set<int>{1, 2, 3, 4}));
}

TEST_F(OutlineListBoxInputTest, TheDragCursorIsAnArrowOverABar)
{
    const QCursor cursor = COutlineListBox::CreateDragCursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(1, 1));
    const QImage image = cursor.pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    // qRgb includes full opacity, so this comparison also proves that the pixel is not
    // transparent.
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0));       // the tip, on the hot spot
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);           // clear around it
    EXPECT_EQ(image.pixel(3, 8), qRgb(255, 255, 255)); // inside the arrow
    EXPECT_EQ(qAlpha(image.pixel(12, 24)), 255);       // the bar below
    EXPECT_EQ(qAlpha(image.pixel(12, 20)), 0);         // between arrow and bar
}

TEST_F(OutlineListBoxInputTest, ACollapsedTargetOpensAfterTwoHoverTicksOnIt)
{
    Fill(kOutline);
    Select({4}, 4);
    StartDragOnto(4, 3);
    // The ticks are called directly to avoid waiting for the one-second timer. The first finds the
    // pointer on row 3, and only a second on the same row opens it.
    m_pBox->HoverTick();
    EXPECT_EQ(FormatList(m_list), "A0e 'A1'1l 'A2'1l B0c['B1'1l 'B2'1l] C0l D0l E0l");
    m_pBox->HoverTick();
    EXPECT_EQ(FormatList(m_list), "A0e 'A1'1l 'A2'1l B0e 'B1'1l 'B2'1l C0l D0l E0l");
    EXPECT_EQ(m_list.GetCaretRow(), 3);
    EXPECT_TRUE(m_pBox->IsDragging());
    // B's two children take rows 4 and 5 and push C down to 6. The drop must use the rows as they
    // are now, not as they were when the drag began.
    Release(RowPoint(5)); // the branch opened above: row 5 is its last child now
    ASSERT_EQ(m_drops.size(), 1u);
    EXPECT_EQ(m_drops[0]->Title(), "B2");
}

TEST_F(OutlineListBoxInputTest, HoverOpensNothingWhenThePointerMovedOrTheRowCannotTakeTheDrop)
{
    struct Case {
        const char* name;
        std::set<int> selected;
        int pressRow;
        int firstTickRow;
        int secondTickRow;
    };
    // In the third case the first tick sees C and the second sees B. B could open, but it has been
    // seen only once. The last case shows that hovering does not collapse an expanded row.
    const Case cases[] = {
        {"over a leaf", {5}, 5, 4, 4},
        {"over a selected collapsed row", {3, 5}, 5, 3, 3},
        {"moved between the ticks", {5}, 5, 4, 3},
        {"over an expanded row", {5}, 5, 0, 0},
    };
    for (const Case& c : cases) {
        DestroyItems(m_list.RemoveAll());
        Fill(kOutline);
        Select(c.selected, c.pressRow);
        StartDragOnto(c.pressRow, c.firstTickRow);
        m_pBox->HoverTick();
        MoveTo(RowPoint(c.secondTickRow, 105));
        m_pBox->HoverTick();
        EXPECT_EQ(FormatList(m_list), "A0e 'A1'1l 'A2'1l B0c['B1'1l 'B2'1l] C0l D0l E0l") << c.name;
        // Escape ends the drag before the button is released, so no drop is made and the next case
        // starts with none under way.
        QTest::keyClick(m_pBox.get(), Qt::Key_Escape);
        Release(RowPoint(c.secondTickRow, 105));
    }
}

TEST_F(OutlineListBoxInputTest, AutoScrollMovesARowATickAboveOrBelowTheList)
{
    FillLeaves(20);
    SetViewportRows(5);
    Select({0}, 0);
    StartDragOnto(0, 1);

    m_pBox->AutoScrollTick(); // over the rows: nothing
    EXPECT_EQ(m_list.GetTopRow(), 0);
    // The viewport is 90 pixels high, so y = 92 is just below it.
    const QPoint below(100, 5 * kW + 2);
    MoveTo(below);
    m_pBox->AutoScrollTick();
    // A tick scrolls only if the one before it also found the pointer off the rows. A pointer that
    // merely crosses the edge therefore moves nothing.
    EXPECT_EQ(m_list.GetTopRow(), 0); // the last tick found the pointer on a row
    m_pBox->AutoScrollTick();
    EXPECT_EQ(m_list.GetTopRow(), 1);
    m_pBox->AutoScrollTick();
    EXPECT_EQ(m_list.GetTopRow(), 2);
    EXPECT_EQ(m_pBox->verticalScrollBar()->value(), 2);

    // Beside the list nothing scrolls.
    MoveTo(QPoint(-30, 5 * kW + 2));
    m_pBox->AutoScrollTick();
    m_pBox->AutoScrollTick();
    EXPECT_EQ(m_list.GetTopRow(), 2);

    const QPoint above(100, -4);
    MoveTo(above);
    // This first tick above the list scrolls at once, since the previous tick had already found
    // the pointer off the rows, beside the list.
    m_pBox->AutoScrollTick();
    EXPECT_EQ(m_list.GetTopRow(), 1);
    m_pBox->AutoScrollTick();
    m_pBox->AutoScrollTick();
    // Of the last two ticks one reaches row 0 and the other has nowhere to go.
    EXPECT_EQ(m_list.GetTopRow(), 0);

    MoveTo(below);
    for (int i = 0; i < 30; ++i)
        m_pBox->AutoScrollTick();
    // Twenty rows less the five shown give 15; further ticks must not scroll past it.
    EXPECT_EQ(m_list.GetTopRow(), 15); // the last page
    Release(below);
    EXPECT_TRUE(m_drops.empty());
}

TEST_F(OutlineListBoxInputTest, TheTimersDriveScrollingAndHover)
{
    Fill(NumberedLeaves(3) +
         "Closed0c[Inside1l] 'Row 4'0l 'Row 5'0l 'Row 6'0l 'Row 7'0l 'Row 8'0l 'Row 9'0l 'Row 10'0l 'Row 11'0l");
    SetViewportRows(5);
    Select({0}, 0);
    StartDragOnto(0, 3);
    // Here the real timers run. The outline has 12 rows, and opening the closed one at row 3 adds
    // its child as the 13th. Two hover ticks take about two seconds, well within the limit.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_list.GetCount() == 13; }, 10000));
    MoveTo(QPoint(100, 5 * kW + 2));
    // At least 2 is asked for, not exactly 2, because the timer may tick again before the
    // condition is checked.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_list.GetTopRow() >= 2; }, 10000));
    Release(QPoint(100, 5 * kW + 2));
}

TEST_F(OutlineListBoxInputTest, EscapeReleasedEndsTheDragWithNothingMoved)
{
    Fill(kOutline);
    Select({1, 4}, 4);
    StartDragOnto(4, 6);
    QTest::keyPress(m_pBox.get(), Qt::Key_Escape);
    // The key press changes nothing yet. The drag ends when the key comes up.
    EXPECT_TRUE(m_pBox->IsDragging()); // the release ends it
    QTest::keyRelease(m_pBox.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_pBox->IsDragging());
    EXPECT_FALSE(m_pBox->GetHoverTimer().isActive());
    EXPECT_FALSE(m_pBox->GetScrollTimer().isActive());
    EXPECT_EQ(CursorShape(), Qt::ArrowCursor);
    EXPECT_EQ(Selection(), (std::set<int>{1, 4}));

    // The button is still down: moving on starts no new drag, the release drops nothing.
    MoveTo(RowPoint(5));
    // Row 5 is a different row from the pressed one and would normally count as a drag gesture, so
    // the cancelled press must have been forgotten.
    EXPECT_FALSE(m_pBox->IsDragging());
    Release(RowPoint(5));
    EXPECT_TRUE(m_drops.empty());
    EXPECT_EQ(Selection(), (std::set<int>{1, 4}));
    EXPECT_EQ(FormatList(m_list), "A0e 'A1'1l 'A2'1l B0c['B1'1l 'B2'1l] C0l D0l E0l");
}

TEST_F(OutlineListBoxInputTest, EscapeWithoutADragIsLeftToOthers)
{
    Fill(kOutline);
    Select({1}, 1);
    QTest::keyClick(m_pBox.get(), Qt::Key_Escape);
    EXPECT_EQ(Selection(), std::set<int>{1});
    EXPECT_FALSE(m_pBox->IsDragging());
}

TEST_F(OutlineListBoxInputTest, ANewListEndsADrag)
{
    Fill(kOutline);
    Select({4}, 4);
    StartDragOnto(4, 6);
    VisibleList other;
    // The dragged rows belong to the old list, so changing lists must end the drag and free the
    // mouse. The later release then finds nothing to drop.
    m_pBox->SetVisibleList(&other);
    EXPECT_FALSE(m_pBox->IsDragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    Release(RowPoint(6));
    EXPECT_TRUE(m_drops.empty());
    // `other` is local to this test while the box lives on in the fixture, so the box gets its
    // first list back before `other` is destroyed.
    m_pBox->SetVisibleList(&m_list);
}

} // namespace
} // namespace orlith
