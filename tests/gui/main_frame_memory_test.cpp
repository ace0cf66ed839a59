// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/main_frame.h"

#include "core/commands/command_ids.h"
#include "core/commands/command_table.h"
#include "core/document/recent_file_list.h"
#include "core/settings/settings.h"
#include "gui/app/main_status_bar.h"
#include "gui/common/command_actions.h"
#include "gui/common/outline_splitter.h"
#include "gui/common/qsettings_store.h"
#include "gui/outline/outline_view.h"
#include "startup_test_support.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QScreen>
#include <QToolBar>

#include <gtest/gtest.h>

namespace orlith {
namespace {

using test::ModalWatcher;
using test::RunEventLoop;
using test::WriteOutlineFile;

// Checks what the main window takes from the stored settings and what it writes back when it
// closes, then its auto-save, file drops, web site command and recent-file menu. A test typically
// stores a setting, builds a CMainFrame over the same store, drives it, and reads the window or
// the store again. The order matters: placement is looked at when a window is created and stored
// when it is closed, so the settings go in first and the results are read after close().
int ButtonCount(const QToolBar& bar)
{
    int count = 0;
    for (const QAction* action : bar.actions())
        count += action->isSeparator() ? 0 : 1;
    return count;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Each test gets its own settings file in a temporary directory, so nothing a window stores
// reaches the next test or the user's own settings.
class MainFrameMemoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_pStore = std::make_unique<QSettingsStore>(m_dir.filePath(QStringLiteral("Orlith.conf")));
        Settings(*m_pStore).SetSaveBackup(false);
    }

    QString FilePath(const QString& name) const { return m_dir.filePath(name); }
    // Makes a new Settings over the shared store on each call, so a test reads what a window has
    // written there and a window sees what the test stored.
    Settings Stored() { return Settings(*m_pStore); }

    // Runs the event loop for a moment after show(), so that the show and layout events are
    // handled before the test measures or moves the window. The caller owns the window and can
    // destroy it to start a second one over the same store.
    std::unique_ptr<CMainFrame> ShowFrame()
    {
        auto frame = std::make_unique<CMainFrame>(*m_pStore);
        frame->show();
        RunEventLoop(50);
        return frame;
    }

    void CheckPlacementRoundTrip();

    // Declared before the store, so that the store is destroyed first, while the directory holding
    // its file still exists.
    QTemporaryDir m_dir;
    std::unique_ptr<QSettingsStore> m_pStore;
};

TEST_F(MainFrameMemoryTest, PlacementAndSplitterRoundTrip)
{
    // The orientation is stored before the windows are built, and both windows of a round trip use
    // the same one; the splitter position is thus a width in one pass and a height in the other.
    for (bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "panes stacked" : "panes side by side");
        Stored().SetHorizontal(horizontal);
        CheckPlacementRoundTrip();
    }
}

TEST_F(MainFrameMemoryTest, MaximizedWindowStoresItsMaximizedRectangle)
{
    Stored().SetSaveSizeAndPosition(true);
    auto frame = ShowFrame();
    frame->setGeometry(40, 30, 300, 200);
    RunEventLoop(20);
    frame->showMaximized();
    RunEventLoop(50);
    ASSERT_TRUE(frame->isMaximized());
    const QRect maximized = frame->geometry();
    // Guards the checks below: if maximizing left the rectangle as it was, they could not tell the
    // maximized rectangle from the normal one.
    ASSERT_NE(maximized, QRect(40, 30, 300, 200));
    frame->close();
    EXPECT_TRUE(Stored().Maximized());
    EXPECT_EQ(Stored().WindowLeft(), maximized.left());
    EXPECT_EQ(Stored().WindowRight(), maximized.left() + maximized.width());
    // A maximized start is the show command's business; the rectangle is not applied.
    CMainFrame again(*m_pStore);
    EXPECT_FALSE(again.HasRestoredPlacement());
}

// Closes a placed window, checks the stored numbers, then starts a second window and expects the
// same rectangle and splitter position from it.
void MainFrameMemoryTest::CheckPlacementRoundTrip()
{
    Stored().SetSaveSizeAndPosition(true);
    const QRect placed(40, 30, 560, 420);
    int splitterPosition = 0;
    {
        auto frame = ShowFrame();
        frame->setGeometry(placed);
        // The splitter fits the two sizes to the room it has, so the position is read back from it
        // instead of being taken as 150.
        frame->Splitter().setSizes({150, 300});
        RunEventLoop(50);
        int minimum = 0;
        frame->Splitter().GetPaneSize(Pane::Outline, splitterPosition, minimum);
        ASSERT_GT(splitterPosition, 0);
        frame->close();
    }
    // The right and bottom edges are stored as left plus width and top plus height, here 600 and
    // 450. QRect::right() and bottom() would give one less, 599 and 449.
    EXPECT_EQ(Stored().WindowLeft(), placed.left());
    EXPECT_EQ(Stored().WindowTop(), placed.top());
    EXPECT_EQ(Stored().WindowRight(), placed.left() + placed.width());
    EXPECT_EQ(Stored().WindowBottom(), placed.top() + placed.height());
    EXPECT_FALSE(Stored().Maximized());
    EXPECT_EQ(Stored().SplitterPosition(), splitterPosition);

    auto again = ShowFrame();
    EXPECT_TRUE(again->HasRestoredPlacement());
    EXPECT_EQ(again->geometry(), placed);
    int current = 0;
    int minimum = 0;
    again->Splitter().GetPaneSize(Pane::Outline, current, minimum);
    EXPECT_EQ(current, splitterPosition);
}

TEST_F(MainFrameMemoryTest, NothingWrittenWhileSizeAndPositionAreNotRemembered)
{
    {
        // Remembering is not turned on here, so the close must leave the values that are read when
        // nothing is stored: -1 for the left edge and 0 for the splitter.
        auto frame = ShowFrame();
        frame->setGeometry(40, 30, 560, 420);
        RunEventLoop(20);
        frame->close();
    }
    EXPECT_EQ(Stored().WindowLeft(), -1);
    EXPECT_EQ(Stored().SplitterPosition(), 0);
}

TEST_F(MainFrameMemoryTest, MinimizedThenClosedKeepsTheRectangleBeforeMinimizing)
{
    Stored().SetSaveSizeAndPosition(true);
    auto frame = ShowFrame();
    frame->setGeometry(50, 60, 500, 400);
    RunEventLoop(20);
    frame->showMinimized();
    RunEventLoop(20);
    ASSERT_TRUE(frame->isMinimized());
    // Where the window manager puts a minimized window says nothing about its real place.
    frame->setGeometry(0, 560, 160, 30);
    RunEventLoop(20);
    frame->close();
    // The edges come from the rectangle before minimizing: 50 + 500 = 550 and 60 + 400 = 460. The
    // minimized one would have given 0, 560, 160 and 590.
    EXPECT_EQ(Stored().WindowLeft(), 50);
    EXPECT_EQ(Stored().WindowTop(), 60);
    EXPECT_EQ(Stored().WindowRight(), 550);
    EXPECT_EQ(Stored().WindowBottom(), 460);
}

TEST_F(MainFrameMemoryTest, RectangleNotWhollyOnTheDesktopIsIgnored)
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    struct Case {
        QRect stored;
        bool restored;
    };
    // In turn: a rectangle reaching to 5000 by 4000, one whose last column lies 199 pixels beyond
    // the right edge of the desktop, one that stores -1 for all four edges, and one that starts 10
    // pixels inside the desktop and fits on it.
    const Case cases[] = {
        {QRect(10, 10, 4990, 3990), false},
        {QRect(desktop.right() - 100, 10, 300, 200), false},
        {QRect(-1, -1, 0, 0), false},
        {QRect(desktop.left() + 10, desktop.top() + 10, 300, 200), true},
    };
    Stored().SetSaveSizeAndPosition(true);
    for (const Case& c : cases) {
        Stored().SetWindowLeft(c.stored.left());
        Stored().SetWindowTop(c.stored.top());
        Stored().SetWindowRight(c.stored.left() + c.stored.width());
        Stored().SetWindowBottom(c.stored.top() + c.stored.height());
        // The window is never shown: restoring happens in the constructor, so the result can be
        // read at once.
        CMainFrame frame(*m_pStore);
        EXPECT_EQ(frame.HasRestoredPlacement(), c.restored) << c.stored.left() << "," << c.stored.width();
        if (c.restored) {
            EXPECT_EQ(frame.geometry(), c.stored);
        }
    }
}

TEST_F(MainFrameMemoryTest, ToolbarHasTwentyThreeOrTwentyEightButtons)
{
    // The boundary is inclusive: a screen 640 wide still gets the narrow toolbar, 641 the wide
    // one.
    EXPECT_EQ(CommandTable::ToolbarForScreenWidth(640), 128);
    EXPECT_EQ(CommandTable::ToolbarForScreenWidth(641), 129);
    CMainFrame frame(*m_pStore);
    // Built without a parent, so the test owns both bars.
    std::unique_ptr<QToolBar> narrow(frame.Commands().BuildToolBar(128, nullptr));
    std::unique_ptr<QToolBar> wide(frame.Commands().BuildToolBar(129, nullptr));
    EXPECT_EQ(ButtonCount(*narrow), 23);
    EXPECT_EQ(ButtonCount(*wide), 28);
    const int width = QGuiApplication::primaryScreen()->geometry().width();
    ASSERT_NE(frame.ToolBar(), nullptr);
    // The window chose its bar by the real screen, so the expected count follows the same 640
    // limit.
    EXPECT_EQ(ButtonCount(*frame.ToolBar()), width > 640 ? 28 : 23);
}

TEST_F(MainFrameMemoryTest, BarTurnedOffExistsHiddenAndDisabledUntilTurnedOn)
{
    Stored().SetShowToolbar(false);
    Stored().SetShowStatusbar(false);
    auto frame = ShowFrame();
    ASSERT_NE(frame->ToolBar(), nullptr);
    EXPECT_FALSE(frame->ToolBar()->isVisible());
    EXPECT_FALSE(frame->ToolBar()->isEnabled());
    EXPECT_FALSE(frame->MainStatusBar().isVisible());
    EXPECT_FALSE(frame->MainStatusBar().isEnabled());

    // Storing the setting is followed by ApplyBarSetting, which acts on the named bar alone: the
    // status bar stays hidden until its own call.
    Stored().SetShowToolbar(true);
    frame->ApplyBarSetting(Bar::ToolBar);
    EXPECT_TRUE(frame->ToolBar()->isVisible());
    EXPECT_TRUE(frame->ToolBar()->isEnabled());
    EXPECT_FALSE(frame->MainStatusBar().isVisible());
    Stored().SetShowStatusbar(true);
    frame->ApplyBarSetting(Bar::StatusBar);
    EXPECT_TRUE(frame->MainStatusBar().isVisible());
    EXPECT_TRUE(frame->MainStatusBar().isEnabled());
}

TEST_F(MainFrameMemoryTest, AutoSaveIntervalIsReadOnceAtCreation)
{
    struct Case {
        int stored;
        int minutes;
    };
    // Stored values outside 1 to 60 give 15 minutes, so 0 and 61 both become 900000 ms, while the
    // limits 1 and 60 are kept.
    for (const Case& c : {Case{0, 15}, Case{61, 15}, Case{1, 1}, Case{60, 60}}) {
        Stored().SetAutoSaveMinutes(c.stored);
        CMainFrame frame(*m_pStore);
        // Changed after the window exists; the interval must still be the one read at creation.
        Stored().SetAutoSaveMinutes(30);
        EXPECT_EQ(frame.AutoSaveInterval(), c.minutes * 60000) << c.stored;
    }
}

TEST_F(MainFrameMemoryTest, AutoSaveTickDoesNothingWhileAutoSaveIsOff)
{
    const QString path = FilePath(QStringLiteral("plans.orl"));
    WriteOutlineFile(path, {"One", "Two"});
    const std::string before = ReadBytes(path);
    auto frame = ShowFrame();
    ASSERT_TRUE(frame->OpenDocumentFile(path));
    // Makes the document differ from its file, so that a save shows in the bytes and not just in
    // the modified flag.
    frame->OutlineView().GetVisibleList().ItemAt(0)->SetTitle("Changed");
    frame->Document().SetModifiedFlag(true);

    frame->OnAutoSaveTimer();
    EXPECT_TRUE(frame->Document().IsModified());
    EXPECT_EQ(ReadBytes(path), before);

    // Unlike the interval, this setting is looked up at each tick: the same window saves as soon
    // as it is on.
    Stored().SetAutoSave(true);
    frame->OnAutoSaveTimer();
    EXPECT_FALSE(frame->Document().IsModified());
    EXPECT_NE(ReadBytes(path), before);
}

TEST_F(MainFrameMemoryTest, AutoSaveTickDuringAnAutoSaveStartsNoSecond)
{
    const QString path = FilePath(QStringLiteral("gone.orl"));
    WriteOutlineFile(path, {"One"});
    auto frame = ShowFrame();
    ASSERT_TRUE(frame->OpenDocumentFile(path));
    frame->Document().SetModifiedFlag(true);
    // With its file gone, the save asks for a name and pumps events while it asks.
    QFile::remove(path);
    Stored().SetAutoSave(true);

    int dialogs = 0;
    // Starts as true, so the check below also fails if the dialog never appears.
    bool idleDuringSave = true;
    ModalWatcher watcher;
    // Runs while the first save is waiting in its dialog. The nested tick must return without
    // saving; a second save would ask for a name too and raise the count to 2. The dialog is
    // rejected later by a timer, after this callback has returned.
    watcher.onDialog = [&](QWidget* dialog) {
        ++dialogs;
        idleDuringSave = frame->IsAutoSaveIdle();
        frame->OnAutoSaveTimer();
        QTimer::singleShot(50, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
    };
    frame->OnAutoSaveTimer();
    RunEventLoop(100);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(idleDuringSave);
    EXPECT_TRUE(frame->IsAutoSaveIdle());
    // The dialog was cancelled, so nothing was saved and the changes still count as unsaved.
    EXPECT_TRUE(frame->Document().IsModified());
}

TEST_F(MainFrameMemoryTest, DroppingThreeFilesOpensOnlyTheFirst)
{
    QList<QUrl> urls;
    for (const char* name : {"first.orl", "second.orl", "third.orl"}) {
        // Each file holds one row named after it, so opening more than one into the outline would
        // show in the row count.
        WriteOutlineFile(FilePath(QString::fromLatin1(name)), {name});
        urls.append(QUrl::fromLocalFile(FilePath(QString::fromLatin1(name))));
    }
    auto frame = ShowFrame();
    frame->DragAcceptFiles();
    EXPECT_TRUE(frame->acceptDrops());

    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    // A drag carrying only text must be refused on entering, before any drop.
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData files;
    files.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &drop);
    RunEventLoop(50);
    EXPECT_EQ(frame->Document().GetPathName(), FilePath(QStringLiteral("first.orl")).toStdString());
    EXPECT_EQ(frame->OutlineView().GetVisibleList().GetCount(), 1);
}

TEST_F(MainFrameMemoryTest, ADroppedFileOfAnotherOutlinerOpensAsANewUntitledModifiedDocument)
{
    const QString path = FilePath(QStringLiteral("notes.md"));
    {
        // The block closes the file, which flushes the text to disk before the window reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# Plans\nthe text\n- Budget\n# Notes\n");
    }
    auto frame = ShowFrame();
    frame->DragAcceptFiles();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &drop);
    const VisibleList& list = frame->OutlineView().GetVisibleList();
    // The open is queued after the drop.
    const QDeadlineTimer deadline(10000);
    // Polls instead of waiting a fixed time: it ends as soon as two rows are visible and gives up
    // after ten seconds, when the assertion below reports the failure.
    while (list.GetCount() != 2 && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.ItemAt(0)->Title(), "Plans");
    EXPECT_EQ(list.ItemAt(0)->Text(), "the text");
    // The two headings become the visible rows; the list entry under the first becomes its child,
    // hidden because the row is collapsed.
    ASSERT_EQ(list.ItemAt(0)->HiddenItems().size(), 1u);
    EXPECT_EQ(list.ItemAt(0)->HiddenItems()[0]->Title(), "Budget");
    EXPECT_TRUE(frame->Document().GetPathName().empty());
    EXPECT_TRUE(frame->Document().IsModified());
}

// QDesktopServices calls its handler by slot name through the meta-object, hence Q_OBJECT here and
// the moc include at the end.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void Catch(const QUrl& url) { urls.append(url); }
};

TEST_F(MainFrameMemoryTest, VisitOurWebSiteOpensTheAddressOfTheSetting)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Catch");
    CMainFrame frame(*m_pStore);
    EXPECT_TRUE(frame.Commands().Run(ID_HELP_VISIT_OUR_SITE));
    // Stored between the two runs on the same window: the address is read each time the command
    // runs, and the first run shows the one used when none is set.
    m_pStore->WriteProfileString("Settings", "WebSiteAddress", "https://example.org/orlith-news");
    EXPECT_TRUE(frame.Commands().Run(ID_HELP_VISIT_OUR_SITE));
    // The handler is global to the process, so it is removed before the first ASSERT can leave the
    // test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0], QUrl(QStringLiteral("https://www.tollenmark.example/orlith")));
    EXPECT_EQ(catcher.urls[1], QUrl(QStringLiteral("https://example.org/orlith-news")));
}

TEST_F(MainFrameMemoryTest, RecentFileEntriesFillTheFileMenuAndOpenTheirFile)
{
    const QString first = FilePath(QStringLiteral("first.orl"));
    const QString second = FilePath(QStringLiteral("second.orl"));
    WriteOutlineFile(first, {"A"});
    WriteOutlineFile(second, {"B", "C"});
    // Declared before the window, which is given its address, so that the list outlives it.
    RecentFileList list(4);
    auto frame = ShowFrame();
    frame->SetRecentFileList(&list);
    QAction* entry1 = frame->Commands().Action(ID_FILE_MRU_FIRST);
    QAction* entry2 = frame->Commands().Action(ID_FILE_MRU_FIRST + 1);
    // With an empty list the first entry stays as a disabled placeholder and the further ones are
    // hidden.
    EXPECT_EQ(entry1->text(), QStringLiteral("Recent File"));
    EXPECT_FALSE(entry1->isEnabled());
    EXPECT_FALSE(entry2->isVisible());

    // The newest file goes to the front: after second and then first, entry 1 is first.orl and
    // entry 2 is second.orl.
    ASSERT_TRUE(frame->OpenDocumentFile(second));
    ASSERT_TRUE(frame->OpenDocumentFile(first));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.File(0), first.toStdString());
    EXPECT_TRUE(entry1->text().startsWith(QStringLiteral("&1 ")));
    EXPECT_TRUE(entry2->text().startsWith(QStringLiteral("&2 ")));
    EXPECT_TRUE(entry2->text().endsWith(QStringLiteral("second.orl")));
    EXPECT_TRUE(entry2->isVisible());
    EXPECT_FALSE(frame->Commands().Action(ID_FILE_MRU_FIRST + 2)->isVisible());

    entry2->trigger();
    EXPECT_EQ(frame->Document().GetPathName(), second.toStdString());
    // Opening a file from the menu moves it to the front as well.
    EXPECT_EQ(list.File(0), second.toStdString());
}

TEST_F(MainFrameMemoryTest, RecentFileThatCannotBeOpenedLeavesTheList)
{
    RecentFileList list(4);
    // The file is never created, so opening it must fail.
    list.Add(FilePath(QStringLiteral("missing.orl")).toStdString());
    auto frame = ShowFrame();
    frame->SetRecentFileList(&list);
    ModalWatcher watcher;
    frame->Commands().Action(ID_FILE_MRU_FIRST)->trigger();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(watcher.messages.size(), 1u);
    // Once its only file is dropped, the menu returns to the placeholder.
    EXPECT_EQ(frame->Commands().Action(ID_FILE_MRU_FIRST)->text(), QStringLiteral("Recent File"));
}

} // namespace
} // namespace orlith

#include "main_frame_memory_test.moc"
