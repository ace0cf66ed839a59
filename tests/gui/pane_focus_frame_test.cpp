// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/pane_focus_frame.h"

#include "core/commands/command_ids.h"
#include "core/settings/memory_settings_store.h"
#include "gui/app/main_frame.h"
#include "gui/common/command_actions.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"
#include "main_frame_fixture.h"
#include "shown_window.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orlith {
namespace {

// Checks the coloured edge that marks which of the outline and text panes has the keyboard focus.
// Each test moves the focus with FocusAndWait, then EdgeIsHighlighted draws a pane into an image
// and compares sample pixels with the palette's highlight colour. SetUp has to show and activate
// the window first, because a widget gets the keyboard focus only inside an active window.
class PaneFocusFrameTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShowFrame());
        m_pFrame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
        // Both panes in view; the text pane takes the focus only while it shows an item.
        QApplication::processEvents();
        ASSERT_TRUE(m_pFrame->Commands().Run(ID_VIEW_OUTLINE_AND_TEXT));
        ASSERT_GT(m_pFrame->TextView().width(), 100);
        m_pFrame->TextView().setEnabled(true);
    }

    // Whether the pane, as drawn, has a highlight-coloured edge all round.
    static bool EdgeIsHighlighted(QWidget& pane)
    {
        const QImage image = pane.grab().toImage();
        const QRgb highlight = pane.palette().color(QPalette::Active, QPalette::Highlight).rgb();
        // A grab on a scaled screen has more pixels than the pane has units, so sizes are brought
        // back to units here and each point is scaled up again before its pixel is read.
        const int w = image.width() / qRound(image.devicePixelRatio());
        const int h = image.height() / qRound(image.devicePixelRatio());
        // A 200 by 100 pane is sampled at (0, 50), (199, 50), (100, 0) and (100, 99). The point
        // (1, 1) also demands an edge more than one unit thick at the corner.
        const QPoint kEdges[] = {{0, h / 2}, {w - 1, h / 2}, {w / 2, 0}, {w / 2, h - 1}, {1, 1}};
        for (const QPoint& point : kEdges) {
            const QPoint device = point * qRound(image.devicePixelRatio());
            if (image.pixel(device) != highlight)
                return false;
        }
        return true;
    }

    void FocusAndWait(QWidget* widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, 5000));
    }
};

TEST_F(PaneFocusFrameTest, ThePaneWithTheKeyboardFocusHasAHighlightBorderAndTheOtherNone)
{
    QWidget& outline = m_pFrame->OutlineView();
    QWidget& text = m_pFrame->TextView();
    FocusAndWait(m_pFrame->OutlineView().GetOutlineListBox());
    EXPECT_TRUE(EdgeIsHighlighted(outline));
    EXPECT_FALSE(EdgeIsHighlighted(text));

    FocusAndWait(&text);
    EXPECT_FALSE(EdgeIsHighlighted(outline));
    EXPECT_TRUE(EdgeIsHighlighted(text));
}

TEST_F(PaneFocusFrameTest, TheBorderFollowsThePanesSizeAndLetsClicksThrough)
{
    QWidget& text = m_pFrame->TextView();
    FocusAndWait(&text);
    m_pFrame->resize(640, 480);
    QApplication::processEvents();
    EXPECT_TRUE(EdgeIsHighlighted(text));
    // A click on the pane's edge reaches the pane's own widgets, not the border.
    const QPoint edge(text.width() / 2, 0);
    QWidget* hit = text.childAt(edge);
    // No child at the point and a child of another type both give null, so the check fails only if
    // the frame itself is hit.
    EXPECT_EQ(hit == nullptr ? nullptr : qobject_cast<PaneFocusFrame*>(hit), nullptr);
}

} // namespace
} // namespace orlith
