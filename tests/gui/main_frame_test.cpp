// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/main_frame.h"

#include "core/commands/command_ids.h"
#include "core/document/document_path.h"
#include "core/editor/outline_editor.h"
#include "core/format/outline_file.h"
#include "core/outline/item_arena.h"
#include "core/program_texts.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/settings.h"
#include "core/util/fill_placeholder.h"
#include "gui/app/main_status_bar.h"
#include "gui/common/command_actions.h"
#include "gui/common/outline_splitter.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/search/search_combo_box.h"
#include "gui/search/search_dlg.h"
#include "gui/search/search_results_dlg.h"
#include "gui/text/overwrite_mode.h"
#include "gui/text/text_view.h"
#include "main_frame_fixture.h"
#include "shown_window.h"
#include "when_modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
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
        ASSERT_TRUE(m_pFrame->OpenDocumentFile(m_path));
        QApplication::processEvents();
    }

    // The caption as the desktop draws it, with the modified mark resolved.
    QString ShownTitle() const { return m_pFrame->windowHandle()->title(); }

    /// The file as it is on disk, opened again without a question whatever happened to it.
    void ReopenUnmodified()
    {
        Text().document()->setModified(false);
        m_pFrame->Document().SetModifiedFlag(false);
        m_pFrame->Commands().Run(ID_FILE_NEW);
        ASSERT_TRUE(m_pFrame->OpenDocumentFile(m_path));
        QApplication::processEvents();
    }

    // Selects one row through the list itself. When this returns, the text pane has put its edits
    // back into the row that was selected before.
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
    // The caption holds the file name alone, although the path that was opened includes the
    // directory.
    EXPECT_EQ(ShownTitle(), QStringLiteral("plans.orl - Orlith"));
}

TEST_F(MainFrameTest, TheCaptionMarksUnsavedChangesAndNothingElse)
{
    Open();
    Text().setFocus();
    QTest::keyClicks(&Text(), QStringLiteral("more "));
    // Typing shows at once, before the text goes back into its item.
    EXPECT_EQ(ShownTitle(), QStringLiteral("plans.orl* - Orlith"));
    m_pFrame->Commands().Run(ID_FILE_SAVE);
    EXPECT_FALSE(m_pFrame->Document().IsModified());
    EXPECT_EQ(ShownTitle(), QStringLiteral("plans.orl - Orlith"));
    m_pFrame->Commands().Run(ID_OUTLINE_SORT_ALL);
    ASSERT_TRUE(m_pFrame->Document().IsModified());
    EXPECT_EQ(ShownTitle(), QStringLiteral("plans.orl* - Orlith"));
    m_pFrame->Commands().Run(ID_FILE_SAVE);
    m_pFrame->Commands().Run(ID_FILE_NEW);
    EXPECT_EQ(ShownTitle(), QStringLiteral("Untitled - Orlith"));

    // A name with the mark's own placeholder in it keeps it as text.
    const QString odd = m_dir.filePath(QStringLiteral("a[*]b.orl"));
    std::ofstream(odd.toStdString(), std::ios::binary) << SampleBytes();
    ASSERT_TRUE(m_pFrame->OpenDocumentFile(odd));
    EXPECT_EQ(ShownTitle(), QStringLiteral("a[*]b.orl - Orlith"));
    m_pFrame->Document().SetModifiedFlag(true);
    EXPECT_EQ(ShownTitle(), QStringLiteral("a[*]b.orl* - Orlith"));
    m_pFrame->Document().SetModifiedFlag(false);
}

TEST_F(MainFrameTest, OpeningShowsTheTopRowsAndBindsTheFirst)
{
    Open();
    ASSERT_EQ(List().GetCount(), 2);
    EXPECT_EQ(List().SelectedIndex(), 0);
    // The item holds CR LF and the pane gives one line feed for the same break. Text is therefore
    // converted on the way in and again on the way back.
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("first line\nsecond line"));
    EXPECT_TRUE(Text().isEnabled());
}

// The outline is the document's: the pane and its list draw the document's rows. A window
// destroyed without being closed takes its outline along, the document before the panes.
TEST_F(MainFrameTest, ThePaneShowsTheDocumentsOutline)
{
    Open();
    const VisibleList& outline = m_pFrame->Document().Outline().GetVisibleList();
    EXPECT_EQ(&List(), &outline);
    EXPECT_EQ(Box()->GetVisibleList(), &outline);
    ASSERT_EQ(outline.GetCount(), 2);
    Box()->setFocus();
    m_pFrame.reset();
}

TEST_F(MainFrameTest, OutlineCommandsRunFromTheirKeysWhileTheTextPaneHasTheFocus)
{
    Open();
    Text().setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Text().hasFocus());
    QTest::keyClick(&Text(), Qt::Key_Up, Qt::AltModifier); // Expand
    ASSERT_EQ(List().GetCount(), 3);
    EXPECT_EQ(List().ItemAt(1)->Title(), "Budget");
    QTest::keyClick(&Text(), Qt::Key_Down, Qt::AltModifier); // Collapse
    EXPECT_EQ(List().GetCount(), 2);
    // Expand is disabled on a leaf: its key does nothing.
    SelectRow(1);
    QTest::keyClick(Box(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(List().GetCount(), 2);
    EXPECT_FALSE(m_pFrame->Commands().IsEnabled(ID_OUTLINE_EXPAND));
}

TEST_F(MainFrameTest, TypedTextIsStoredWhenAnotherRowIsSelectedAndSavedExactly)
{
    Open();
    Text().setFocus();
    QTest::keyClick(&Text(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&Text(), QStringLiteral("!"));
    QTest::keyClick(&Text(), Qt::Key_Return);
    QTest::keyClicks(&Text(), QStringLiteral("third"));
    EXPECT_FALSE(m_pFrame->Document().IsModified());
    SelectRow(1);
    EXPECT_EQ(List().ItemAt(0)->Text(), "first line\r\nsecond line!\r\nthird");
    EXPECT_TRUE(m_pFrame->Document().IsModified());

    QTest::keyClick(Box(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(m_pFrame->Document().IsModified());
    EXPECT_EQ(ReadFile(m_path), PlansAndNotesBytes("first line\r\nsecond line!\r\nthird", "notes"));
}

TEST_F(MainFrameTest, AnUnchangedTextSavesBackTheSameBytes)
{
    Open();
    SelectRow(1);
    SelectRow(0);
    m_pFrame->Commands().Run(ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(m_path), SampleBytes());
}

TEST_F(MainFrameTest, SeveralSelectedRowsEmptyAndDisableTheTextPane)
{
    Open();
    // Opening has already selected row 0, so this makes two selected rows and leaves no single
    // item for the pane to show.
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
    m_pFrame->Commands().Run(ID_VIEW_MAXIMIZE_OUTLINE);
    QApplication::processEvents();
    int current = -1, minimum = -1;
    m_pFrame->Splitter().GetPaneSize(Pane::Text, current, minimum);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(QApplication::focusWidget(), Box());
}

TEST_F(MainFrameTest, DisplayOutlineAndTextHalvesTheSpace)
{
    m_pFrame->Commands().Run(ID_VIEW_MAXIMIZE_TEXT);
    m_pFrame->Commands().Run(ID_VIEW_OUTLINE_AND_TEXT);
    int outline = 0, text = 0, minimum = 0;
    m_pFrame->Splitter().GetPaneSize(Pane::Outline, outline, minimum);
    m_pFrame->Splitter().GetPaneSize(Pane::Text, text, minimum);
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
        m_pFrame->Commands().Run(test.nMaximize);
        QApplication::processEvents();
        int current = -1, minimum = -1;
        m_pFrame->Splitter().GetPaneSize(test.hiddenPane, current, minimum);
        ASSERT_EQ(current, 0) << test.nMaximize;

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QWidget* hidden = m_pFrame->Splitter().widget(static_cast<int>(test.hiddenPane));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == hidden || hidden->isAncestorOf(focus)) << test.nMaximize;
        m_pFrame->Splitter().GetPaneSize(test.hiddenPane, current, minimum);
        EXPECT_GT(current, 0) << test.nMaximize;
        int other = -1;
        m_pFrame->Splitter().GetPaneSize(OtherPane(test.hiddenPane), other, minimum);
        EXPECT_LE(std::abs(current - other), 1) << test.nMaximize;
    }
}

TEST_F(MainFrameTest, AnyFocusIntoAHiddenPaneShowsIt)
{
    Open();
    m_pFrame->Commands().Run(ID_VIEW_MAXIMIZE_TEXT);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &Text());
    // Expand All puts the focus into the outline list, as adding and opening do.
    m_pFrame->Commands().Run(ID_OUTLINE_EXPAND_ALL);
    ASSERT_EQ(QApplication::focusWidget(), Box());
    EXPECT_GT(m_pFrame->Splitter().sizes().value(0), 0);

    m_pFrame->Commands().Run(ID_VIEW_MAXIMIZE_OUTLINE);
    QApplication::processEvents();
    ASSERT_EQ(m_pFrame->Splitter().sizes().value(1), 0);
    Text().setFocus(Qt::TabFocusReason);
    EXPECT_GT(m_pFrame->Splitter().sizes().value(1), 0);
}

TEST_F(MainFrameTest, DraggingTheBarOverTheFocusedPaneTakesTheFocusToTheOther)
{
    Open();
    m_pFrame->Commands().Run(ID_VIEW_OUTLINE_AND_TEXT);
    Text().setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &Text());
    COutlineSplitter& splitter = m_pFrame->Splitter();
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
    m_pFrame->Commands().Run(ID_VIEW_OUTLINE_AND_TEXT);
    Box()->setFocus();
    QApplication::processEvents();
    const QList<int> before = m_pFrame->Splitter().sizes();

    QTest::keyClick(Box(), Qt::Key_F4);
    ASSERT_TRUE(m_pFrame->Splitter().IsTracking());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(m_pFrame->Splitter().IsTracking());
    EXPECT_EQ(m_pFrame->Splitter().sizes(), before);
    EXPECT_EQ(QApplication::focusWidget(), Box());

    QTest::keyClick(Box(), Qt::Key_F4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(m_pFrame->Splitter().IsTracking());
    EXPECT_GT(m_pFrame->Splitter().sizes().value(0), before.value(0));
}

TEST_F(MainFrameTest, TheOvrIndicatorShowsExactlyWhileOverwriteIsOn)
{
    Open();
    Text().setFocus();
    EXPECT_TRUE(m_pFrame->MainStatusBar().IndicatorText(59140).isEmpty());
    QTest::keyClick(&Text(), Qt::Key_Insert);
    EXPECT_EQ(m_pFrame->MainStatusBar().IndicatorText(59140), QStringLiteral("OVR"));
    QTest::keyClick(&Text(), Qt::Key_Insert);
    EXPECT_TRUE(m_pFrame->MainStatusBar().IndicatorText(59140).isEmpty());
}

TEST_F(MainFrameTest, ExpandAllAndCollapseAllStorePendingTextFirst)
{
    Open();
    Text().setFocus();
    QTest::keyClicks(&Text(), QStringLiteral("X"));
    m_pFrame->Commands().Run(ID_OUTLINE_EXPAND_ALL);
    EXPECT_EQ(List().GetCount(), 3);
    EXPECT_EQ(List().ItemAt(0)->Text().substr(0, 1), "X");
    m_pFrame->Commands().Run(ID_OUTLINE_COLLAPSE_ALL);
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
    EXPECT_FALSE(m_pFrame->OpenDocumentFile(m_path));
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_EQ(ShownTitle(), QStringLiteral("Untitled - Orlith"));
    EXPECT_FALSE(m_pFrame->Document().IsModified());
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
            m_pFrame = std::make_unique<CMainFrame>(m_store);
            m_pFrame->show();
        }
        Open();
        // An item held beyond the close keeps the file's arena, and so its count of live items.
        COutlineListBoxItem::Owned held = List().Remove(1);
        m_pFrame->OutlineView().OutlineChanged();
        const ItemArena* arena = List().ItemAt(0)->Arena();
        ASSERT_NE(arena, nullptr);
        ASSERT_EQ(arena->LiveItems(), 3u);
        if (endsProcess)
            m_pFrame->SetEndsProcessOnClose();
        m_pFrame->CloseWithoutAsking();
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
    // The available area leaves out space reserved by the desktop, while frameGeometry includes
    // the title bar and borders. Comparing the bare window geometry would miss a title bar pushed
    // off the screen.
    const QRect available = frame.screen()->availableGeometry();
    // Once the window system has put its frame around the window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(frame.frameGeometry()); }, 5000))
        << frame.frameGeometry().width() << "x" << frame.frameGeometry().height();
}

TEST(MainFramePlacementTest, AStoredRectangleOnTheDesktopIsKeptAsItWas)
{
    MemorySettingsStore store;
    // The flag and the four edges must be in the store before the frame is constructed, since the
    // placement is checked straight after that, without a show.
    store.WriteProfileInt("Settings", "SaveSizeAndPosition", 1);
    const int kRect[] = {10, 20, 410, 320};
    const char* kNames[] = {"Left", "Top", "Right", "Bottom"};
    for (int i = 0; i < 4; ++i)
        store.WriteProfileInt("SizeAndPosition", kNames[i], kRect[i]);
    CMainFrame frame(store);
    ASSERT_TRUE(frame.HasRestoredPlacement());
    // Right and Bottom are edges, not sizes: 410 - 10 gives a width of 400 and 320 - 20 a height
    // of 300.
    EXPECT_EQ(frame.geometry(), QRect(10, 20, 400, 300));
}

} // namespace
} // namespace orlith

namespace orlith {
namespace {

// Answers every modal dialog as Cancel would, and counts the questions whether to save plans.orl.
class DialogCanceller {
public:
    /// With MessagesOnly, other dialogs are left to the test.
    enum class Answers { AllDialogs, MessagesOnly };
    explicit DialogCanceller(Answers answers = Answers::AllDialogs)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, answers] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (box->text().toStdString() == FillPlaceholder(texts::kSaveChangesTo, "plans.orl"))
                    ++m_nQuestions;
                if (QAbstractButton* cancel = box->button(QMessageBox::Cancel))
                    cancel->click();
                else
                    box->reject();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && answers == Answers::AllDialogs) {
                dialog->reject();
            }
        });
        m_timer.start();
    }
    int m_nQuestions = 0;

private:
    QTimer m_timer;
};

TEST_F(MainFrameTest, TheCaptionsMarkIsWhetherExitWouldAskAfterEveryCommand)
{
    DialogCanceller canceller;
    const auto wouldAsk = [&] {
        const int before = canceller.m_nQuestions;
        m_pFrame->Document().SaveModified();
        return canceller.m_nQuestions > before;
    };
    // Each command from the outline pane, from the text pane with a word selected, and from the
    // text pane after typing a word and erasing it again (edits that change nothing).
    enum class Start { OutlineFocused, TextFocused, TextTypedAndErased };
    int checked = 0;
    for (const Start start : {Start::OutlineFocused, Start::TextFocused, Start::TextTypedAndErased}) {
        for (const Command& command : CommandTable::Commands()) {
            const int nId = command.nId;
            // Exit is the question itself; context help and moving the bar wait for the mouse or
            // the keys.
            if (nId == ID_APP_EXIT || nId == ID_CONTEXT_HELP || nId == ID_WINDOW_SPLIT)
                continue;
            ReopenUnmodified();
            QApplication::processEvents();
            SelectRow(0);
            if (start == Start::OutlineFocused) {
                Box()->setFocus();
            } else {
                Text().setFocus();
                if (start == Start::TextTypedAndErased) {
                    QTest::keyClicks(&Text(), QStringLiteral("word"));
                    for (int n = 0; n < 4; ++n)
                        QTest::keyClick(&Text(), Qt::Key_Backspace);
                }
                QTextCursor cursor = Text().textCursor();
                cursor.setPosition(0);
                cursor.setPosition(5, QTextCursor::KeepAnchor);
                Text().setTextCursor(cursor);
            }
            QApplication::processEvents();
            m_pFrame->Commands().UpdateEnabled();
            if (!m_pFrame->Commands().IsEnabled(nId))
                continue;
            // The command, then going back over its edit and forward again where it made one.
            for (const int nRun : {nId, ID_OUTLINE_UNDO, ID_OUTLINE_REDO}) {
                if (nRun != nId && !m_pFrame->Commands().IsEnabled(nRun))
                    continue;
                m_pFrame->Commands().Run(nRun);
                for (int n = 0; n < 5; ++n)
                    QApplication::processEvents();
                SCOPED_TRACE(testing::Message()
                             << "command " << nId << " then " << nRun << ", start " << static_cast<int>(start));
                const bool mark = m_pFrame->isWindowModified();
                const bool asks = wouldAsk();
                EXPECT_EQ(mark, asks);
                ++checked;
                // The question's StoreText took the pane's edits into the item: the mark stays.
                EXPECT_EQ(m_pFrame->isWindowModified(), asks);
            }
        }
    }
    // Most commands of the menus ran from each start, and their undo and redo where they edited.
    EXPECT_GT(checked, 150);
}

TEST_F(MainFrameTest, GoingToAHiddenItemFoundBySearchMarksTheCaptionAsExitWouldAsk)
{
    DialogCanceller canceller(DialogCanceller::Answers::MessagesOnly);
    enum class Start { OutlineFocused, TextTypedAndErased, TextTyped };
    for (const Start start : {Start::OutlineFocused, Start::TextTypedAndErased, Start::TextTyped}) {
        SCOPED_TRACE(static_cast<int>(start));
        ReopenUnmodified();
        m_pFrame->Commands().Run(ID_OUTLINE_COLLAPSE_ALL); // as the file was stored, whatever was opened since
        ASSERT_EQ(List().GetCount(), 2);
        SelectRow(1);
        if (start == Start::OutlineFocused) {
            Box()->setFocus();
        } else {
            Text().setFocus();
            QTest::keyClicks(&Text(), QStringLiteral("word"));
            if (start == Start::TextTypedAndErased) {
                for (int n = 0; n < 4; ++n)
                    QTest::keyClick(&Text(), Qt::Key_Backspace);
            }
        }
        QApplication::processEvents();
        // F7, "money" (the text of Budget, hidden under Plans), Enter, and Go To Item.
        WhenModal<CSearchDlg>([](CSearchDlg* dialog) {
            dialog->QueryBox()->lineEdit()->selectAll();
            QTest::keyClicks(dialog->QueryBox()->lineEdit(), "money");
            WhenModal<CSearchResultsDlg>(
                [](CSearchResultsDlg* results) { QTest::keyClick(results->List(), Qt::Key_Return); });
            QTest::keyClick(dialog->QueryBox()->lineEdit(), Qt::Key_Return);
        });
        QTest::keyClick(m_pFrame->focusWidget(), Qt::Key_F7);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Text().GetPlainText() == "money" && m_pFrame->focusWidget() == &Text(); }, 10000));
        ASSERT_EQ(List().GetCount(), 3);
        for (const int row : {-1, 0}) {
            if (row >= 0)
                SelectRow(row); // the next selection change
            const bool mark = m_pFrame->isWindowModified();
            const int before = canceller.m_nQuestions;
            m_pFrame->Document().SaveModified();
            EXPECT_EQ(mark, canceller.m_nQuestions > before) << "after selecting row " << row;
        }
    }
}

} // namespace
} // namespace orlith
