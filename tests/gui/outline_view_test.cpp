// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/outline_view.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "gui/outline/outline_list_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orlith {
namespace {

// Shows a COutlineView over a VisibleList in a real window and compares the embedded list box with
// values worked out in the test. The list fills the view less a margin on each side, takes the
// focus given to the view, and follows the VisibleList once OutlineChanged is called. Each test
// waits for the window to be exposed first, so that layout and focus have taken effect.
TEST(OutlineViewTest, ListIsInsetByAQuarterOfTheSystemFont)
{
    VisibleList list;
    COutlineView view(list);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QFontMetrics system(QApplication::font(view.GetOutlineListBox()));
    const int mx = system.maxWidth() / 4;
    const int my = system.height() / 4;
    // With both margins zero, the checks below could not tell an inset list from one that fills
    // the view.
    ASSERT_GT(mx + my, 0);
    EXPECT_EQ(view.GetOutlineListBox()->geometry(), QRect(mx, my, 300 - 2 * mx, 200 - 2 * my));
    view.resize(500, 120);
    EXPECT_EQ(view.GetOutlineListBox()->geometry(), QRect(mx, my, 500 - 2 * mx, 120 - 2 * my));

    // The outline font changes the rows, not the inset.
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPixelSize(40);
    view.ApplyOutlineFont(big);
    EXPECT_EQ(view.GetOutlineListBox()->GetRowHeight(RowHeight::Cached), QFontMetrics(big).height());
    view.resize(300, 200);
    EXPECT_EQ(view.GetOutlineListBox()->geometry(), QRect(mx, my, 300 - 2 * mx, 200 - 2 * my));
}

TEST(OutlineViewTest, FocusOnTheViewGoesToTheList)
{
    VisibleList list;
    COutlineView view(list);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.activateWindow();
    view.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&view] { return view.GetOutlineListBox()->hasFocus(); }));
    EXPECT_EQ(view.GetOutlineListBox()->GetVisibleList(), &view.GetVisibleList());
}

TEST(OutlineViewTest, OutlineChangedBringsTheListUpToDate)
{
    VisibleList list;
    COutlineView view(list);
    view.resize(300, 120);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (int i = 0; i < 50; ++i)
        list.Insert(list.GetCount(), std::make_unique<COutlineListBoxItem>("Row", 0));
    // Rows and top row are set in the VisibleList alone; OutlineChanged has to carry them to the
    // scroll bar.
    list.SetTopRow(30);
    view.OutlineChanged();
    QScrollBar* bar = view.GetOutlineListBox()->verticalScrollBar();
    // The maximum is the last top row that still fills a page: with 6 rows to a page it would be
    // 44.
    EXPECT_EQ(bar->maximum(), 50 - view.GetOutlineListBox()->GetPageSize());
    EXPECT_EQ(bar->value(), 30);
    EXPECT_TRUE(bar->isEnabled());
}

} // namespace
} // namespace orlith
