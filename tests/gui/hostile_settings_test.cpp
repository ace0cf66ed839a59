// SPDX-License-Identifier: GPL-3.0-or-later
// Start-ups from a settings file written by hand, the way a damaged or hostile Orlith.conf
// reaches the program: through QSettingsStore, from the user's configuration folder.

#include "gui/app/orlith_app.h"

#include "core/commands/command_ids.h"
#include "core/document/recent_file_list.h"
#include "core/settings/log_font.h"
#include "gui/app/main_frame.h"
#include "gui/common/command_actions.h"
#include "gui/common/outline_splitter.h"
#include "gui/common/qsettings_store.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"
#include "startup_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace orlith {
namespace {

using test::ModalWatcher;
using test::PrivateEnvironment;
using test::RunEventLoop;
using test::WriteOutlineFile;

// Ten million characters: what froze the message box for minutes and the File menu for seconds.
const QByteArray& HugeName()
{
    // A function-local static is built once, on the first call, and handed out by reference, so
    // the tests share one copy of 10,000,005 bytes.
    static const QByteArray name = "/" + QByteArray(10'000'000, 'h') + ".orl";
    return name;
}

// A test calls WriteSettingsFile() first and Start() second, because Start() dereferences the
// store that WriteSettingsFile() creates.
class HostileSettingsTest : public ::testing::Test {
protected:
    // GoogleTest runs this after each test, and the splitter test also calls it between rounds. A
    // test that has shut the application down itself resets m_pApp, which makes this a no-op.
    void TearDown() override
    {
        if (m_pApp) {
            // Start() carries on after a failed InitInstance(), so the frame may not exist here.
            if (m_pApp->MainFrame())
                m_pApp->MainFrame()->close();
            m_pApp->ExitInstance();
        }
    }

    /// Writes Orlith.conf in the user's configuration folder, exactly as given.
    void WriteSettingsFile(const QByteArray& contents)
    {
        const QString path = m_env.Folder(QStringLiteral("home/.config/Tollenmark")) + "/Orlith.conf";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Closing flushes the bytes to disk before the store below is created on the same path.
        file.close();
        m_pStore = std::make_unique<QSettingsStore>(path);
    }

    COrlithApp& Start()
    {
        m_pApp = std::make_unique<COrlithApp>(*m_pStore, QStringList{QStringLiteral("orlith")});
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(m_pApp->InitInstance());
        // Gives events queued during InitInstance() a chance to run before the test looks at the
        // windows.
        RunEventLoop(50);
        return *m_pApp;
    }

    // The index counts from 0, while the text carries a number counted from 1: index 1 gives a
    // text starting with "&2 ".
    QString MenuText(int index) { return m_pApp->MainFrame()->Commands().Action(ID_FILE_MRU_FIRST + index)->text(); }

    // Members are destroyed in reverse order, so the application goes before the store it was
    // given, and the environment holding the settings file goes last.
    PrivateEnvironment m_env;
    std::unique_ptr<QSettingsStore> m_pStore;
    std::unique_ptr<COrlithApp> m_pApp;
};

TEST_F(HostileSettingsTest, HugeStartupFileNameIsAnInvalidPathShownShortened)
{
    WriteSettingsFile("[Settings]\nRadioButton=1\nStartupFileName=" + HugeName() + "\n");
    // Must exist before Start(), because the messages appear during start-up.
    ModalWatcher watcher;
    Start();
    // Fatal on a mismatch, since the lines below index both messages.
    ASSERT_EQ(watcher.messages.size(), 2u);
    const QString first = watcher.messages[0].text;
    // The failure output is cut to 400 characters too, or a failing check would print the ten
    // million.
    EXPECT_LT(first.size(), 300) << first.left(400).toStdString();
    EXPECT_TRUE(first.startsWith(QStringLiteral("/hhhh"))) << first.left(400).toStdString();
    EXPECT_TRUE(first.endsWith(QStringLiteral("hhh.orl contains an invalid path."))) << first.left(400).toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("..."))) << first.left(400).toStdString();
    EXPECT_EQ(watcher.messages[1].text, COrlithApp::InvalidStartupFileMessage());
    // The bad name leaves the document without a path, and start-up still ends with a visible
    // window.
    EXPECT_EQ(m_pApp->MainFrame()->Document().GetPathName(), "");
    EXPECT_TRUE(m_pApp->MainFrame()->isVisible());
}

TEST_F(HostileSettingsTest, RecentFilesPastThePathLimitAreLeftOutAndLongOnesShortened)
{
    const QString real = m_env.Path(QStringLiteral("real.orl"));
    WriteOutlineFile(real, {"One"});
    // Under the path limit, so a name the list keeps, but far too long for a menu.
    const QByteArray longName = "/" + QByteArray(4000, 'l') + ".orl";
    // QSettings escapes a space in an INI group name as %20, so this is the group read below as
    // "Recent File List".
    WriteSettingsFile("[Recent%20File%20List]\nFile1=" + HugeName() + "\nFile2=" + real.toUtf8() +
                      "\nFile3=" + longName + "\n");
    Start();
    RecentFileList* list = m_pApp->RecentFiles();
    // File1 is dropped and the others move up: File2 becomes index 0 and File3 index 1.
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->File(0), real.toStdString());
    EXPECT_EQ(list->File(1), longName.toStdString());
    EXPECT_TRUE(MenuText(0).endsWith(QStringLiteral("real.orl"))) << MenuText(0).toStdString();
    // After the "&2 " prefix the name is 80 characters: 38 from its front, three dots, and the
    // last 39, which are 35 letters and ".orl". The leading slash is not shown.
    EXPECT_EQ(MenuText(1), QStringLiteral("&2 ") + QString(38, 'l') + "..." + QString(35, 'l') + ".orl");

    // The entry past the limit does not come back when the list is written at exit.
    m_pApp->MainFrame()->close();
    m_pApp->ExitInstance();
    m_pApp.reset();
    // The list is renumbered when written, so the real file, read as File2, is now File1.
    EXPECT_EQ(m_pStore->GetProfileString("Recent File List", "File1", ""), real.toStdString());
}

TEST_F(HostileSettingsTest, AMillionRecentFilesAreWrittenBackAsTheListAloneAtExit)
{
    // Each write used to rewrite the whole file, so File > Exit took its size times the writes.
    QByteArray contents = "[Settings]\nSaveSizeAndPosition=1\n[Recent%20File%20List]\n";
    for (int n = 1; n <= 1'000'000; ++n)
        contents += "File" + QByteArray::number(n) + "=/notes/" + QByteArray::number(n) + ".orl\n";
    WriteSettingsFile(contents);
    Start();
    const int size = m_pApp->RecentFiles()->GetSize();
    ASSERT_GT(size, 0);
    // The list is full but no longer than its capacity, however many entries the file holds.
    ASSERT_EQ(m_pApp->RecentFiles()->GetCount(), size);
    m_pApp->MainFrame()->Commands().Action(ID_APP_EXIT)->trigger();
    ASSERT_TRUE(test::WaitFor([&] { return !m_pApp->MainFrame()->isVisible(); }));
    m_pApp->ExitInstance();
    m_pApp.reset();

    QSettingsStore reread(m_pStore->FileName());
    // Entry n names /notes/n.orl, so the last entry kept must carry the list's own size as its
    // number.
    const std::string last = "File" + std::to_string(size);
    EXPECT_EQ(reread.GetProfileString("Recent File List", last, ""), "/notes/" + std::to_string(size) + ".orl");
    // Checks the first entry past the list and the very last one. The default "none" tells a
    // removed key from one left with an empty value.
    for (const std::string& gone : {"File" + std::to_string(size + 1), std::string("File1000000")})
        EXPECT_EQ(reread.GetProfileString("Recent File List", gone, "none"), "none") << gone;
    EXPECT_NE(reread.GetProfileInt("SizeAndPosition", "Maximized", -1), -1);
    // The file started at about 28.8 million bytes, so this small size shows that the surplus
    // entries were removed, not just ignored.
    EXPECT_LT(QFileInfo(m_pStore->FileName()).size(), 4096);
}

TEST_F(HostileSettingsTest, HugeSearchHistoryQueriesShowCutToWhatTheQueryBoxHolds)
{
    // Twenty remembered queries of a million characters each: the box holds 32,767 of one.
    QByteArray contents = "[Search]\n";
    // Each query gets its own letter, from 'b' for item 1 to 'u' for item 20. The doubled
    // backslash writes \n as two characters, which QSettings turns into a line break when reading.
    for (int n = 1; n <= 20; ++n)
        contents += "MRUSearchItem" + QByteArray::number(n) + "=\"" +
                    QByteArray(1'000'000, static_cast<char>('a' + n)) + " z\\n1062\\n1012\\n0\\n0\\n1053\"\n";
    WriteSettingsFile(contents);
    Start();
    const QString real = m_env.Path(QStringLiteral("real.orl"));
    WriteOutlineFile(real, {"One"});
    ASSERT_TRUE(m_pApp->MainFrame()->OpenDocumentFile(real));
    ModalWatcher watcher;
    QString query;
    int rows = 0;
    // Set before the command runs, because the dialog is modal: the handler reads the box while it
    // is open, then rejects it so that Run() can return.
    watcher.onDialog = [&](QWidget* dialog) {
        if (auto* box = dialog->findChild<QComboBox*>()) {
            query = box->currentText();
            rows = box->count();
        }
        qobject_cast<QDialog*>(dialog)->reject();
    };
    m_pApp->MainFrame()->Commands().Run(ID_SEARCH_SEARCH);
    EXPECT_EQ(rows, 20);
    // Item 1 is the current text. The cut falls inside its million letters, so the " z" at the end
    // is gone.
    EXPECT_EQ(query, QString(32767, 'b'));
    // Cancel saves the history as it stands: the remembered queries whole.
    EXPECT_EQ(QSettingsStore(m_pStore->FileName()).GetProfileString("Search", "MRUSearchItem20", ""),
              std::string(1'000'000, 'a' + 20) + " z\n1062\n1012\n0\n0\n1053");
}

TEST_F(HostileSettingsTest, NegativeSplitterPositionGivesBothPanesHalfTheSpace)
{
    // The second value is the lowest 32-bit integer, which has no positive counterpart, so simply
    // negating it would overflow.
    for (const char* position : {"-50", "-2147483648"}) {
        SCOPED_TRACE(position);
        WriteSettingsFile(QByteArray("[Settings]\nSaveSizeAndPosition=1\n[SizeAndPosition]\nSplitterPosition=") +
                          position + "\n");
        Start();
        int outline = 0;
        int text = 0;
        int minimum = 0;
        m_pApp->MainFrame()->Splitter().GetPaneSize(Pane::Outline, outline, minimum);
        m_pApp->MainFrame()->Splitter().GetPaneSize(Pane::Text, text, minimum);
        EXPECT_GT(outline, 0);
        // An odd width can't be split evenly: 601 would give 300 and 301.
        EXPECT_LE(std::abs(outline - text), 1);
        // Shuts this round's application down before the next round replaces its store. The reset
        // also keeps the fixture's final TearDown() from closing it again.
        TearDown();
        m_pApp.reset();
    }
}

TEST_F(HostileSettingsTest, FontHeightsAreClampedToASaneSize)
{
    WriteSettingsFile("[OutlineFont]\nHeight=-5000\n[TextFont]\nHeight=-2147483648\n");
    Start();
    CMainFrame& frame = *m_pApp->MainFrame();
    const int rowHeight = frame.OutlineView().GetOutlineListBox()->GetRowHeight(RowHeight::Cached);
    // A row must hold the clamped font and may add some spacing, so its height is checked as a
    // range, while the text font's pixel size must match the limit exactly.
    EXPECT_GE(rowHeight, LogFont::kMaxHeight);
    EXPECT_LT(rowHeight, 2 * LogFont::kMaxHeight);
    EXPECT_EQ(frame.TextView().font().pixelSize(), LogFont::kMaxHeight);
}

} // namespace
} // namespace orlith
