// SPDX-License-Identifier: GPL-3.0-or-later
// Rows dragged in the main window's outline pane: the list decides where, the editor moves them.

#include "gui/app/main_frame.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "core/settings/memory_settings_store.h"
#include "gui/outline/drop_dlg.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "main_frame_fixture.h"
#include "shown_window.h"
#include "support/outline_notation.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orlith {
namespace {

// Drives the frame's outline pane with simulated mouse events, so a drag passes through the list
// box and the editor's move together. Rows are counted as A 0, A1 1, A2 2, B 3, C 4, D 5 until a
// drop changes the order.
class OutlineDragDropTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        SaveWithoutBackup();
        // A fatal failure in the helper would only leave the helper; the macro ends SetUp too, and
        // gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(ShowFrame());
        QApplication::processEvents();
    }

    // A: A1, A2 (A expanded); B; C; D.
    void FillOutline()
    {
        DestroyItems(List().RemoveAll());
        AppendToList(List(), "A0e 'A1'1l 'A2'1l B0l C0l D0l");
        List().SelectOnly(0);
        // The rows were put straight into the list, so the view has to be told. Filling must leave
        // the document unmodified, since the last test checks that flag.
        m_pFrame->OutlineView().OutlineChanged();
        QApplication::processEvents();
    }

    // `row` counts from the start of the list. Subtracting the top row gives the place in the
    // viewport: with top row 2, row 5 is the fourth row shown.
    QPoint RowPoint(int row) const
    {
        const int height = m_pFrame->OutlineView().GetOutlineListBox()->GetRowHeight(RowHeight::Cached);
        return QPoint(120, (row - m_pFrame->OutlineView().GetVisibleList().GetTopRow()) * height + height / 2);
    }

    // Clicks `first`, Ctrl-clicks `second`, then drags from `second` onto `target`.
    void DragOnto(int first, int second, int target)
    {
        QWidget* viewport = Box()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, RowPoint(first));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, RowPoint(second));
        // The row is already selected, so this press keeps both rows selected and can begin a
        // drag.
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, RowPoint(second));
        QTest::mouseMove(viewport, RowPoint(target));
        QTest::mouseMove(viewport, RowPoint(target) + QPoint(5, 0));
        // A failure here returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(Box()->IsDragging());
        // When the drop asks a question, this call returns only after the dialog is closed. A
        // caller expecting one must start its answering timer beforehand.
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, RowPoint(target) + QPoint(5, 0));
        QApplication::processEvents();
    }
};

TEST_F(OutlineDragDropTest, TwoRowsDraggedOntoARowGoBelowItWithTheirBranches)
{
    FillOutline();
    // Only a drop on the first row asks; should this one ask, the test answers and fails.
    bool asked = false;
    QTimer answer;
    // The timer fires inside the dialog's own event loop, so an unexpected question makes the test
    // fail rather than hang.
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<CDropDlg*>(QApplication::activeModalWidget())) {
            asked = true;
            dialog->accept();
        }
    });
    answer.start();
    DragOnto(0, 4, 5); // A with its children and C, onto D
    EXPECT_FALSE(asked);
    // A travels collapsed, its children inside it.
    EXPECT_EQ(FormatList(List()), "B0l D0l A0c['A1'1l 'A2'1l] C0l");
    ASSERT_EQ(List().ItemAt(2)->HiddenItems().size(), 2u);
    EXPECT_EQ(List().ItemAt(2)->HiddenItems()[1]->Title(), "A2");
    EXPECT_EQ(List().GetSelCount(), 1);
    // B and D close up to rows 0 and 1, A lands on 2 with its children hidden, and C on 3.
    EXPECT_EQ(List().SelectedIndex(), 3); // the last row inserted
    EXPECT_TRUE(m_pFrame->Document().IsModified());
    EXPECT_FALSE(Box()->IsDragging());
}

TEST_F(OutlineDragDropTest, ADropOnTheFirstRowAsksAboveOrBelowAndEscapeDoesNotClose)
{
    FillOutline();
    bool sawDialog = false;
    bool stayedOpen = false;
    // Answers the dialog once it is open.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CDropDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is touched, so the answer is given once.
        answer.stop();
        sawDialog = true;
        EXPECT_TRUE(dialog->BelowButton()->isChecked());
        QTest::keyClick(dialog, Qt::Key_Escape);
        stayedOpen = dialog->isVisible();
        // Below is the preset choice, so choosing above proves that the answer is used: B and C
        // end up before A.
        dialog->AboveButton()->setChecked(true);
        dialog->accept();
    });
    answer.start();
    DragOnto(3, 4, 0); // B and C onto A
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(FormatList(List()), "B0l C0l A0e 'A1'1l 'A2'1l D0l");
    EXPECT_EQ(List().SelectedIndex(), 1);
}

TEST_F(OutlineDragDropTest, APressBelowTheLastRowNeverDragsTheSelectedRows)
{
    FillOutline();
    QWidget* viewport = Box()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, RowPoint(3)); // B alone
    ASSERT_EQ(List().SelectedIndex(), 3);
    // With six rows this is the place of row 8, clear of the last row. The check that follows
    // makes sure the point still lies inside the viewport.
    const QPoint blank = RowPoint(List().GetCount() + 2);
    ASSERT_LT(blank.y(), viewport->height());
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, blank);
    QTest::mouseMove(viewport, RowPoint(5));
    QTest::mouseMove(viewport, RowPoint(5) + QPoint(5, 0));
    EXPECT_FALSE(Box()->IsDragging());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, RowPoint(5) + QPoint(5, 0));
    QApplication::processEvents();
    EXPECT_EQ(FormatList(List()), "A0e 'A1'1l 'A2'1l B0l C0l D0l");
    EXPECT_FALSE(m_pFrame->Document().IsModified());
}

} // namespace
} // namespace orlith
