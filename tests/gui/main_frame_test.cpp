#include "gui/app/main_frame.h"

#include "core/commands/command_ids.h"
#include "core/document/document_path.h"
#include "core/editor/outline_editor.h"
#include "core/format/outline_file.h"
#include "core/outline/item_arena.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/settings.h"
#include "gui/app/main_status_bar.h"
#include "gui/common/command_actions.h"
#include "gui/common/outline_splitter.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/overwrite_mode.h"
#include "gui/text/text_view.h"
#include "main_frame_fixture.h"
#include "shown_window.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace orlith {
namespace {

// Plans (collapsed, hiding Budget) and Notes, with line breaks in Plans' text.
std::string SampleBytes()
{
    return PlansAndNotesBytes("first line\r\nsecond line", "notes");
}

class MainFrameTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("plans.orl"));
        std::ofstream(m_path.toStdString(), std::ios::binary) << SampleBytes();
        SaveWithoutBackup();
        ASSERT_NO_FATAL_FAILURE(ShowFrame());
    }

    void Open()
    {
        ASSERT_TRUE(m_frame->OpenDocumentFile(m_path));
        QApplication::processEvents();
    }

    // The caption as the desktop draws it, with the modified mark resolved.
    QString ShownTitle() const { return m_frame->windowHandle()->title(); }

    void SelectRow(int row)
    {
        List().SelectOnly(row);
        QApplication::processEvents();
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(MainFrameTest, TheWindowTitleFollowsTheDocument)
{
    EXPECT_EQ(ShownTitle(), QStringLiteral("Untitled - Orlith"));
    Open();
    EXPECT_EQ(ShownTitle(), QStringLiteral("plans.orl - Orlith"));
}

TEST_F(MainFrameTest, TheCaptionMarksUnsavedChangesAndNothingElse)
{
    Open();
    Text().setFocus();
    QTest::keyClicks(&Text(), QStringLiteral("more "));
    // Typing shows at once, before the text goes back into its item.
    EXPECT_EQ(ShownTitle(), QStringLiteral("plans.orl* - Orlith"));
    m_frame->Commands().Run(ID_FILE_SAVE);
    EXPECT_FALSE(m_frame->Document().IsModified());
    EXPECT_EQ(ShownTitle(), QStringLiteral("plans.orl - Orlith"));
    m_frame->Commands().Run(ID_OUTLINE_SORT_ALL);
    ASSERT_TRUE(m_frame->Document().IsModified());
    EXPECT_EQ(ShownTitle(), QStringLiteral("plans.orl* - Orlith"));
    m_frame->Commands().Run(ID_FILE_SAVE);
    m_frame->Commands().Run(ID_FILE_NEW);
    EXPECT_EQ(ShownTitle(), QStringLiteral("Untitled - Orlith"));

    // A name with the mark's own placeholder in it keeps it as text.
    const QString odd = m_dir.filePath(QStringLiteral("a[*]b.orl"));
    std::ofstream(odd.toStdString(), std::ios::binary) << SampleBytes();
    ASSERT_TRUE(m_frame->OpenDocumentFile(odd));
    EXPECT_EQ(ShownTitle(), QStringLiteral("a[*]b.orl - Orlith"));
    m_frame->Document().SetModifiedFlag(true);
    EXPECT_EQ(ShownTitle(), QStringLiteral("a[*]b.orl* - Orlith"));
    m_frame->Document().SetModifiedFlag(false);
}

TEST_F(MainFrameTest, OpeningShowsTheTopRowsAndBindsTheFirst)
{
    Open();
    ASSERT_EQ(List().GetCount(), 2);
    EXPECT_EQ(List().SelectedIndex(), 0);
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("first line\nsecond line"));
    EXPECT_TRUE(Text().isEnabled());
}

TEST_F(MainFrameTest, OutlineCommandsRunFromTheirKeysWhileTheTextPaneHasTheFocus)
{
    Open();
    Text().setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Text().hasFocus());
    QTest::keyClick(&Text(), Qt::Key_Up, Qt::AltModifier); // Expand
    ASSERT_EQ(List().GetCount(), 3);
    EXPECT_EQ(List().ItemAt(1)->m_strTitle, "Budget");
    QTest::keyClick(&Text(), Qt::Key_Down, Qt::AltModifier); // Collapse
    EXPECT_EQ(List().GetCount(), 2);
    // Expand is disabled on a leaf: its key does nothing.
    SelectRow(1);
    QTest::keyClick(Box(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(List().GetCount(), 2);
    EXPECT_FALSE(m_frame->Commands().IsEnabled(ID_OUTLINE_EXPAND));
}

TEST_F(MainFrameTest, TypedTextIsStoredWhenAnotherRowIsSelectedAndSavedExactly)
{
    Open();
    Text().setFocus();
    QTest::keyClick(&Text(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&Text(), QStringLiteral("!"));
    QTest::keyClick(&Text(), Qt::Key_Return);
    QTest::keyClicks(&Text(), QStringLiteral("third"));
    EXPECT_FALSE(m_frame->Document().IsModified());
    SelectRow(1);
    EXPECT_EQ(List().ItemAt(0)->m_strText, "first line\r\nsecond line!\r\nthird");
    EXPECT_TRUE(m_frame->Document().IsModified());

    QTest::keyClick(Box(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(m_frame->Document().IsModified());
    EXPECT_EQ(ReadFile(m_path), PlansAndNotesBytes("first line\r\nsecond line!\r\nthird", "notes"));
}

TEST_F(MainFrameTest, AnUnchangedTextSavesBackTheSameBytes)
{
    Open();
    SelectRow(1);
    SelectRow(0);
    m_frame->Commands().Run(ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(m_path), SampleBytes());
}

TEST_F(MainFrameTest, SeveralSelectedRowsEmptyAndDisableTheTextPane)
{
    Open();
    List().SetSelected(1, true);
    Box()->SelectionChanged();
    QApplication::processEvents();
    EXPECT_FALSE(Text().isEnabled());
    EXPECT_TRUE(Text().toPlainText().isEmpty());
}

TEST_F(MainFrameTest, MaximizeOutlineGivesTheTextPaneNothingAndTheFocusToTheList)
{
    Open();
    Text().setFocus();
    m_frame->Commands().Run(ID_VIEW_MAXIMIZE_OUTLINE);
    QApplication::processEvents();
    int current = -1, minimum = -1;
    m_frame->Splitter().GetPaneSize(Pane::Text, current, minimum);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(QApplication::focusWidget(), Box());
}

TEST_F(MainFrameTest, DisplayOutlineAndTextHalvesTheSpace)
{
    m_frame->Commands().Run(ID_VIEW_MAXIMIZE_TEXT);
    m_frame->Commands().Run(ID_VIEW_OUTLINE_AND_TEXT);
    int outline = 0, text = 0, minimum = 0;
    m_frame->Splitter().GetPaneSize(Pane::Outline, outline, minimum);
    m_frame->Splitter().GetPaneSize(Pane::Text, text, minimum);
    EXPECT_LE(std::abs(outline - text), 1);
    EXPECT_GT(outline, 0);
}

TEST_F(MainFrameTest, F6SwitchesBetweenTheOutlineListAndTheTextPane)
{
    Open();
    Box()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(Box(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), &Text());
    QTest::keyClick(&Text(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), Box());
}

// The pane that takes the focus is always one the user can see: switching to a hidden pane
// shows both panes again, as Display Outline and Text does.
TEST_F(MainFrameTest, F6IntoAMaximizedAwayPaneShowsItBeforeTypingReachesIt)
{
    const struct {
        int nMaximize;
        Pane hiddenPane;
    } cases[] = {{ID_VIEW_MAXIMIZE_OUTLINE, Pane::Text}, {ID_VIEW_MAXIMIZE_TEXT, Pane::Outline}};
    for (const auto& test : cases) {
        Open();
        m_frame->Commands().Run(test.nMaximize);
        QApplication::processEvents();
        int current = -1, minimum = -1;
        m_frame->Splitter().GetPaneSize(test.hiddenPane, current, minimum);
        ASSERT_EQ(current, 0) << test.nMaximize;

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QWidget* hidden = m_frame->Splitter().widget(static_cast<int>(test.hiddenPane));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == hidden || hidden->isAncestorOf(focus)) << test.nMaximize;
        m_frame->Splitter().GetPaneSize(test.hiddenPane, current, minimum);
        EXPECT_GT(current, 0) << test.nMaximize;
        int other = -1;
        m_frame->Splitter().GetPaneSize(OtherPane(test.hiddenPane), other, minimum);
        EXPECT_LE(std::abs(current - other), 1) << test.nMaximize;
    }
}

TEST_F(MainFrameTest, AnyFocusIntoAHiddenPaneShowsIt)
{
    Open();
    m_frame->Commands().Run(ID_VIEW_MAXIMIZE_TEXT);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &Text());
    // Expand All puts the focus into the outline list, as adding and opening do.
    m_frame->Commands().Run(ID_OUTLINE_EXPAND_ALL);
    ASSERT_EQ(QApplication::focusWidget(), Box());
    EXPECT_GT(m_frame->Splitter().sizes().value(0), 0);

    m_frame->Commands().Run(ID_VIEW_MAXIMIZE_OUTLINE);
    QApplication::processEvents();
    ASSERT_EQ(m_frame->Splitter().sizes().value(1), 0);
    Text().setFocus(Qt::TabFocusReason);
    EXPECT_GT(m_frame->Splitter().sizes().value(1), 0);
}

TEST_F(MainFrameTest, DraggingTheBarOverTheFocusedPaneTakesTheFocusToTheOther)
{
    Open();
    m_frame->Commands().Run(ID_VIEW_OUTLINE_AND_TEXT);
    Text().setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &Text());
    COutlineSplitter& splitter = m_frame->Splitter();
    QWidget* bar = splitter.handle(1);
    const QPoint grip = bar->rect().center();
    // Past the far end of the splitter, which closes the text pane.
    const QPoint gripInSplitter = bar->mapTo(&splitter, grip);
    const QPoint past = bar->mapFrom(&splitter, splitter.orientation() == Qt::Horizontal
                                                    ? QPoint(splitter.width() + 40, gripInSplitter.y())
                                                    : QPoint(gripInSplitter.x(), splitter.height() + 40));
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(bar, grip + QPoint(0, 10));
    QTest::mouseMove(bar, past);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, past);
    QApplication::processEvents();
    ASSERT_EQ(splitter.sizes().value(1), 0);
    // The bar stays where it was put; the keys go to the pane that can be seen.
    EXPECT_EQ(QApplication::focusWidget(), Box());
    EXPECT_EQ(splitter.sizes().value(1), 0);
}

TEST_F(MainFrameTest, MoveSplitMovesTheBarFromTheKeyboardAndEscapePutsItBack)
{
    Open();
    m_frame->Commands().Run(ID_VIEW_OUTLINE_AND_TEXT);
    Box()->setFocus();
    QApplication::processEvents();
    const QList<int> before = m_frame->Splitter().sizes();

    QTest::keyClick(Box(), Qt::Key_F4);
    ASSERT_TRUE(m_frame->Splitter().IsTracking());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(m_frame->Splitter().IsTracking());
    EXPECT_EQ(m_frame->Splitter().sizes(), before);
    EXPECT_EQ(QApplication::focusWidget(), Box());

    QTest::keyClick(Box(), Qt::Key_F4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(m_frame->Splitter().IsTracking());
    EXPECT_GT(m_frame->Splitter().sizes().value(0), before.value(0));
}

TEST_F(MainFrameTest, TheOvrIndicatorShowsExactlyWhileOverwriteIsOn)
{
    Open();
    Text().setFocus();
    EXPECT_TRUE(m_frame->MainStatusBar().IndicatorText(59140).isEmpty());
    QTest::keyClick(&Text(), Qt::Key_Insert);
    EXPECT_EQ(m_frame->MainStatusBar().IndicatorText(59140), QStringLiteral("OVR"));
    QTest::keyClick(&Text(), Qt::Key_Insert);
    EXPECT_TRUE(m_frame->MainStatusBar().IndicatorText(59140).isEmpty());
}

TEST_F(MainFrameTest, ExpandAllAndCollapseAllStorePendingTextFirst)
{
    Open();
    Text().setFocus();
    QTest::keyClicks(&Text(), QStringLiteral("X"));
    m_frame->Commands().Run(ID_OUTLINE_EXPAND_ALL);
    EXPECT_EQ(List().GetCount(), 3);
    EXPECT_EQ(List().ItemAt(0)->m_strText.substr(0, 1), "X");
    m_frame->Commands().Run(ID_OUTLINE_COLLAPSE_ALL);
    EXPECT_EQ(List().GetCount(), 2);
    EXPECT_EQ(List().SelectedIndex(), 0);
}

TEST_F(MainFrameTest, ADamagedFileLeavesAnEmptyUntitledDocument)
{
    std::ofstream(m_path.toStdString(), std::ios::binary | std::ios::trunc) << SampleBytes().substr(0, 20);
    // The message box is modal: answer it as a person would.
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(m_frame->OpenDocumentFile(m_path));
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_EQ(ShownTitle(), QStringLiteral("Untitled - Orlith"));
    EXPECT_FALSE(m_frame->Document().IsModified());
}

// The offscreen screen (800 x 600) is smaller than the window's first size, as a laptop screen is
// at a scale factor of 2.
// The application's window ends the process as it closes: the outline's items are then left to
// the end of the process instead of being destroyed one by one, after the arrangement of the rows
// was remembered as ever. Any other window's close destroys them.
TEST_F(MainFrameTest, ClosingTheWindowThatEndsTheProcessLeavesTheItemsToItsEnd)
{
    std::string arrangement;
    for (const bool endsProcess : {false, true}) {
        SCOPED_TRACE(endsProcess ? "ends the process" : "does not");
        if (endsProcess) {
            m_frame = std::make_unique<CMainFrame>(m_store);
            m_frame->show();
        }
        Open();
        // An item held beyond the close keeps the file's arena, and so its count of live items.
        COutlineListBoxItem::Owned held = List().Remove(1);
        m_frame->OutlineView().OutlineChanged();
        const ItemArena* arena = List().ItemAt(0)->Arena();
        ASSERT_NE(arena, nullptr);
        ASSERT_EQ(arena->LiveItems(), 3u);
        if (endsProcess)
            m_frame->SetEndsProcessOnClose();
        m_frame->CloseWithoutAsking();
        // Plans and its hidden Budget are kept, or gone; the held Notes keeps the arena.
        EXPECT_EQ(arena->LiveItems(), endsProcess ? 3u : 1u);
        held.reset();
        EXPECT_EQ(List().GetCount(), 0);
        const std::string stored = Settings(m_store).Configuration(MakeFullPath(m_path.toStdString()));
        EXPECT_FALSE(stored.empty());
        if (endsProcess) {
            EXPECT_EQ(stored, arrangement);
        }
        arrangement = stored;
    }
}

TEST(MainFramePlacementTest, TheFirstSizeFitsTheScreenTitleBarIncluded)
{
    MemorySettingsStore store;
    CMainFrame frame(store);
    ASSERT_FALSE(frame.HasRestoredPlacement());
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QRect available = frame.screen()->availableGeometry();
    // Once the window system has put its frame around the window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(frame.frameGeometry()); }, 5000))
        << frame.frameGeometry().width() << "x" << frame.frameGeometry().height();
}

TEST(MainFramePlacementTest, AStoredRectangleOnTheDesktopIsKeptAsItWas)
{
    MemorySettingsStore store;
    store.WriteProfileInt("Settings", "SaveSizeAndPosition", 1);
    const int kRect[] = {10, 20, 410, 320};
    const char* kNames[] = {"Left", "Top", "Right", "Bottom"};
    for (int i = 0; i < 4; ++i)
        store.WriteProfileInt("SizeAndPosition", kNames[i], kRect[i]);
    CMainFrame frame(store);
    ASSERT_TRUE(frame.HasRestoredPlacement());
    EXPECT_EQ(frame.geometry(), QRect(10, 20, 400, 300));
}

} // namespace
} // namespace orlith
