// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/orlith_app.h"

#include "core/commands/command_ids.h"
#include "core/document/recent_file_list.h"
#include "core/document/save_leftovers.h"
#include "core/document/temporary_file.h"
#include "core/settings/settings.h"
#include "gui/app/already_running_dlg.h"
#include "gui/app/instance_server.h"
#include "gui/app/main_frame.h"
#include "gui/app/main_status_bar.h"
#include "gui/common/command_actions.h"
#include "gui/common/outline_splitter.h"
#include "gui/common/qsettings_store.h"
#include "gui/outline/outline_view.h"
#include "startup_child.h"
#include "startup_test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace orlith {
namespace {

using test::ModalWatcher;
using test::PrivateEnvironment;
using test::RunEventLoop;
using test::WaitFor;
using test::WriteOutlineFile;

// Runs the application's start-up and exit inside a private environment, in this process and,
// where several instances matter, in real child processes. StartupTest keeps one settings store
// per test, and Start and Quit take an application object through InitInstance and ExitInstance
// over it, so what one run writes the next one reads. OrlithProcess launches the program, or this
// test binary, in a chosen runtime folder and follows it through its standard streams and its
// socket. StartupInstancesTest joins the two: it links the sockets of launched sessions into this
// process's folder, then runs CheckOtherInstances with a callback that presses the dialog's
// buttons. Settings a start depends on must be stored before Start, and after the Quit of the run
// before.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pStore = std::make_unique<QSettingsStore>(m_env.Path(QStringLiteral("Orlith.conf")));
        // No backup is wanted beside a saved document: one test compares a folder's whole listing
        // with the document's name alone.
        Settings(*m_pStore).SetSaveBackup(false);
    }

    // Also runs after a failed assertion, while the store and the folders still exist. Quit does
    // nothing when the test has already quit or never started.
    void TearDown() override { Quit(); }

    // Writes an outline with one row per title into the private environment and returns its full
    // path. The three default titles are the three rows that the selection tests count on.
    QString File(const QString& name, const std::vector<std::string>& titles = {"One", "Two", "Three"})
    {
        const QString path = m_env.Path(name);
        WriteOutlineFile(path, titles);
        return path;
    }

    /// Starts the application as the program would with these arguments after its name.
    COrlithApp& Start(const QStringList& arguments = {})
    {
        // The previous run has to write its recent files and arrangement before the next one reads
        // them, so it exits before the new object is made.
        Quit();
        m_pApp = std::make_unique<COrlithApp>(*m_pStore, QStringList{QStringLiteral("orlith")} + arguments);
        // Kept in a member because a start that the user cancels is a valid outcome, which tests
        // check through m_bRunning.
        m_bRunning = m_pApp->InitInstance();
        // Gives work posted during the start time to run before the test looks at the window. A
        // start that ended early has no window to wait for.
        if (m_bRunning)
            RunEventLoop(50);
        return *m_pApp;
    }

    // Closes the window, lets the application write its exit state, then destroys it. The reset at
    // the end makes a second call harmless, so tests may quit by themselves before TearDown does.
    void Quit()
    {
        if (!m_pApp)
            return;
        // There is no main frame when the start ended in the already-running dialog, but
        // ExitInstance is still called then.
        if (m_pApp->MainFrame())
            m_pApp->MainFrame()->close();
        m_pApp->ExitInstance();
        m_pApp.reset();
    }

    // Needs a run that has a main frame. An untitled document gives an empty string.
    std::string OpenPath() { return m_pApp->MainFrame()->Document().GetPathName(); }
    // A fresh view of the shared store, so a value set through it is there for the next Start, and
    // a value read through it is what the last exit left.
    Settings Stored() { return Settings(*m_pStore); }

    // Members are destroyed in reverse order: the application goes before the store it was given,
    // and the store before the environment that holds its file.
    PrivateEnvironment m_env;
    std::unique_ptr<QSettingsStore> m_pStore;
    std::unique_ptr<COrlithApp> m_pApp;
    bool m_bRunning = false;
};

// Stores a named file and a recent file together, so that the path opened shows which of the two
// the setting picked, or that it picked neither.
TEST_F(StartupTest, RadioButtonChoosesTheFileOpenedAtStartUp)
{
    const QString named = File(QStringLiteral("named.orl"));
    const QString recent = File(QStringLiteral("recent.orl"));
    Stored().SetStartupFileName(named.toStdString());
    struct Case {
        int radioButton;
        QString expected;
    };
    // Value 1 opens the named file and 2 the most recent one; 0 and the values from 3 to 7 start
    // with an empty document.
    const Case cases[] = {{0, QString()}, {1, named},     {2, recent},    {3, QString()},
                          {4, QString()}, {5, QString()}, {6, QString()}, {7, QString()}};
    for (const Case& c : cases) {
        // Start would quit the old run too, but only after the settings below were written, and
        // that exit would then write its own recent list over them.
        Quit();
        m_pStore->WriteProfileInt("Settings", "RadioButton", c.radioButton);
        // The previous run's exit rewrote the list; the most recent file is put back each time.
        Stored().SetRecentFile(1, recent.toStdString());
        Start();
        ASSERT_TRUE(m_bRunning);
        EXPECT_EQ(OpenPath(), c.expected.toStdString()) << "RadioButton " << c.radioButton;
        EXPECT_EQ(m_pApp->StartupFileName(), c.expected) << "RadioButton " << c.radioButton;
    }
}

// The setting and the recent list both point at another file, so for values 1 and 2 a start that
// ignored the argument would open that one and fail the comparison.
TEST_F(StartupTest, FileOnTheCommandLineWinsOverTheSettings)
{
    const QString named = File(QStringLiteral("named.orl"));
    const QString argument = File(QStringLiteral("argument.orl"));
    Stored().SetStartupFileName(named.toStdString());
    Stored().SetRecentFile(1, named.toStdString());
    for (int radioButton : {1, 2, 3}) {
        m_pStore->WriteProfileInt("Settings", "RadioButton", radioButton);
        // The argument with the leading dash is not taken for a file name; the path after it is
        // the one opened.
        Start({QStringLiteral("-switch"), argument});
        EXPECT_EQ(OpenPath(), argument.toStdString()) << "RadioButton " << radioButton;
    }
}

TEST_F(StartupTest, MRUFilesSetsTheSizeOfTheRecentFileList)
{
    struct Case {
        int stored;
        int size;
    };
    // The limits 0 and 16 are taken as stored, while -1 and 17, one step outside them, give the
    // default of 4.
    for (const Case& c : {Case{-1, 4}, Case{0, 0}, Case{16, 16}, Case{17, 4}}) {
        m_pStore->WriteProfileInt("Settings", "MRUFiles", c.stored);
        Start();
        ASSERT_NE(m_pApp->RecentFiles(), nullptr);
        EXPECT_EQ(m_pApp->RecentFiles()->GetSize(), c.size) << "MRUFiles " << c.stored;
        // With no recent files the first entry is a disabled placeholder, whatever the size of the
        // list, even 0.
        QAction* first = m_pApp->MainFrame()->Commands().Action(ID_FILE_MRU_FIRST);
        EXPECT_EQ(first->text(), QStringLiteral("Recent File"));
        EXPECT_FALSE(first->isEnabled());
    }
}

TEST_F(StartupTest, RecentFileListIsWrittenAtExitAndReadAtTheNextStart)
{
    const QString first = File(QStringLiteral("first.orl"));
    const QString second = File(QStringLiteral("second.orl"));
    Start({first});
    // Opening the second file puts it at the front, so the exit writes second.orl as entry 1 and
    // first.orl as entry 2.
    m_pApp->MainFrame()->OpenDocumentFile(second);
    Quit();
    EXPECT_EQ(Stored().RecentFile(1), second.toStdString());
    EXPECT_EQ(Stored().RecentFile(2), first.toStdString());

    Start();
    ASSERT_EQ(m_pApp->RecentFiles()->GetCount(), 2);
    // Stored entries count from 1 but the commands from ID_FILE_MRU_FIRST, so entry 2, first.orl,
    // belongs to ID_FILE_MRU_FIRST + 1.
    EXPECT_TRUE(m_pApp->MainFrame()->Commands().Action(ID_FILE_MRU_FIRST + 1)->isEnabled());
    EXPECT_TRUE(
        m_pApp->MainFrame()->Commands().Action(ID_FILE_MRU_FIRST + 1)->text().endsWith(QStringLiteral("first.orl")));
}

TEST_F(StartupTest, TheStartClearsWhatKilledSavesLeftAndTheExitWhatThisSessionLeft)
{
    // A session killed in a save, between naming its file and the rename: its process is gone,
    // its hidden copy and its note of the folder are left.
    const pid_t dead = ::fork();
    // The child leaves through _exit so that it runs none of the exit handlers or buffered output
    // it inherited from the test program.
    if (dead == 0)
        ::_exit(0);
    ASSERT_GT(dead, 0);
    // Until it is waited for, the ended child stays as a zombie and its id still counts as an
    // existing process. Reaping it makes the id that of a process that is gone.
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const QString folder = m_env.Folder(QStringLiteral("documents"));
    // The name carries the process space and the process id, which ties the leftover to the dead
    // child rather than to this test.
    const QString left = folder + "/" + QString::fromStdString(TemporaryFileName(ThisPidSpace(), dead, "Ab12Cd"));
    WriteOutlineFile(left, {"Unsaved"});
    const QString notes = QString::fromStdString(SaveLeftovers::DefaultNotesFolder());
    // Checked before anything is written or cleared there: the notes must lie within the private
    // environment and not in the real user's data folder.
    ASSERT_TRUE(notes.startsWith(m_env.Path(QString())));
    ASSERT_TRUE(QDir().mkpath(notes));
    // The note is named "<process space>-<process id>.folders", here with the id of the dead
    // child.
    const QString note = notes + "/" + QString::fromStdString(ThisPidSpace()) + "-" + QString::number(dead) +
                         ".folders";
    {
        QFile file(note);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The folder's path is ended by a zero byte, a character that no path can contain.
        file.write(folder.toUtf8() + QByteArray(1, '\0'));
    }
    // The start alone has to remove both the hidden copy and the note, as nothing has been saved
    // in this session yet.
    Start();
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_FALSE(QFileInfo::exists(note));

    // This session saves, and a file of its own is left beside the document as a save that
    // failed after naming it would leave it; the exit clears it and the session's note.
    m_pApp->MainFrame()->Document().OnSaveDocument((folder + "/saved.orl").toStdString());
    std::string own;
    // Made under this process's own id, so it belongs to the running session. The descriptor is
    // closed at once, and the file stays on disk.
    const auto created = CreateTemporaryFile(folder.toStdString(), own);
    ASSERT_TRUE(created);
    ::close(*created);
    Quit();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(own)));
    // Hidden entries are listed too, since a leftover temporary file would otherwise go unnoticed;
    // the saved document must be the one thing left.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("saved.orl")});
    EXPECT_EQ(QDir(notes).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The missing file is named once by the settings and once by the command line, and both ways must
// give the same two messages and a usable empty window.
TEST_F(StartupTest, MissingStartupFileGivesTheMessagesAndAnEmptyDocument)
{
    const QString missing = m_env.Path(QStringLiteral("gone.orl"));
    struct Case {
        bool onCommandLine;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        m_pStore->WriteProfileInt("Settings", "RadioButton", 1);
        Stored().SetStartupFileName(missing.toStdString());
        // Has to exist before Start, because the message boxes come up inside InitInstance and
        // would hold it until someone answered.
        ModalWatcher watcher;
        Start(c.onCommandLine ? QStringList{missing} : QStringList{});
        ASSERT_TRUE(m_bRunning);
        // Two boxes are expected in this order: one that names the missing file, then the general
        // one about the start-up file.
        ASSERT_EQ(watcher.messages.size(), 2u) << c.onCommandLine;
        EXPECT_TRUE(watcher.messages[0].text.contains(missing)) << watcher.messages[0].text.toStdString();
        EXPECT_EQ(watcher.messages[1].text, COrlithApp::InvalidStartupFileMessage());
        EXPECT_EQ(watcher.messages[1].icon, QMessageBox::Information);
        EXPECT_EQ(OpenPath(), "");
        EXPECT_TRUE(m_pApp->MainFrame()->isVisible());
        EXPECT_EQ(m_pApp->MainFrame()->OutlineView().GetVisibleList().GetCount(), 0);
    }
}

TEST_F(StartupTest, RememberedMaximizedWindowStartsMaximizedWithItsSplitterPosition)
{
    Stored().SetSaveSizeAndPosition(true);
    Stored().SetMaximized(true);
    Stored().SetSplitterPosition(100);
    Start();
    EXPECT_TRUE(m_pApp->StartsMaximized());
    EXPECT_TRUE(m_pApp->MainFrame()->isMaximized());
    // One more turn of the event loop, so that a posted command which moves the splitter would
    // have run before the position is read.
    RunEventLoop(50);
    int current = 0;
    int minimum = 0;
    // Equal panes would mean the command that shares the space out had been posted.
    m_pApp->MainFrame()->Splitter().GetPaneSize(Pane::Outline, current, minimum);
    EXPECT_EQ(current, 100);
}

TEST_F(StartupTest, PanesShareTheSpaceWhenSizeAndPositionAreNotRemembered)
{
    // The maximized flag is stored without SetSaveSizeAndPosition, so the start has to disregard
    // it.
    Stored().SetMaximized(true);
    Start();
    EXPECT_FALSE(m_pApp->MainFrame()->isMaximized());
    RunEventLoop(50);
    int outline = 0;
    int text = 0;
    int minimum = 0;
    m_pApp->MainFrame()->Splitter().GetPaneSize(Pane::Outline, outline, minimum);
    m_pApp->MainFrame()->Splitter().GetPaneSize(Pane::Text, text, minimum);
    // Two panes of no height would also count as equal, so the outline must have some size first.
    EXPECT_GT(outline, 0);
    // An odd number of pixels cannot be halved evenly: 401 gives 200 and 201, a difference of 1.
    EXPECT_LE(std::abs(outline - text), 1);
}

TEST_F(StartupTest, FirstRowIsSelectedUnlessAnArrangementIsRestored)
{
    const QString path = File(QStringLiteral("plans.orl"));
    Start({path});
    VisibleList& list = m_pApp->MainFrame()->OutlineView().GetVisibleList();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_TRUE(list.IsSelected(0));
    EXPECT_EQ(list.GetSelCount(), 1);
    // Moves the selection off the row a start picks by default, so that finding row 2 selected
    // next time proves the arrangement was restored.
    list.SelectOnly(2);
    Quit();

    Start({path});
    VisibleList& again = m_pApp->MainFrame()->OutlineView().GetVisibleList();
    EXPECT_TRUE(again.IsSelected(2));
    EXPECT_FALSE(again.IsSelected(0));
    // Ends the run while remembering is still on; the setting is changed between two runs, not
    // under a live one.
    Quit();

    Stored().SetRememberOutlineArrangement(false);
    Start({path});
    // Both earlier runs ended with row 2 selected, so row 0 here shows that the arrangement was
    // not applied.
    EXPECT_TRUE(m_pApp->MainFrame()->OutlineView().GetVisibleList().IsSelected(0));
}

TEST_F(StartupTest, RelativeNameOnTheCommandLineRestoresItsArrangement)
{
    const QString path = File(QStringLiteral("sample.orl"));
    // Back to the previous folder however the test ends.
    struct CurrentFolderGuard {
        // Taken when the guard is made, before the folder is changed; the destructor goes back to
        // it even if an assertion leaves the test early.
        QString folder = QDir::currentPath();
        ~CurrentFolderGuard() { QDir::setCurrent(folder); }
    } const restore;
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(path).absolutePath()));
    Start({QStringLiteral("sample.orl")});
    // The relative name has become a full path by now, the same on both starts, and so the second
    // start finds the arrangement that the first one left.
    EXPECT_EQ(m_pApp->StartupFileName(), path);
    EXPECT_EQ(OpenPath(), path.toStdString());
    m_pApp->MainFrame()->OutlineView().GetVisibleList().SelectOnly(2);
    Quit();

    Start({QStringLiteral("sample.orl")});
    RunEventLoop(50);
    const VisibleList& list = m_pApp->MainFrame()->OutlineView().GetVisibleList();
    EXPECT_TRUE(list.IsSelected(2));
    EXPECT_FALSE(list.IsSelected(0));
    Quit();
}

TEST_F(StartupTest, IdleHintStaysWhileTheOutlineIsEmpty)
{
    Start();
    CMainStatusBar& statusBar = m_pApp->MainFrame()->MainStatusBar();
    RunEventLoop(50);
    EXPECT_EQ(statusBar.MessageText(), COrlithApp::IdleHint());

    // What browsing a menu does to the pane: a prompt, then the prompt taken away.
    statusBar.SetMessageText(QStringLiteral("Open an existing document"));
    QStatusTipEvent prompt(QStringLiteral("Open an existing document"));
    QApplication::sendEvent(m_pApp->MainFrame(), &prompt);
    // An empty status tip is what Qt sends when a menu prompt is taken away. The hint has to
    // return after it, not the prompt or an empty pane.
    QStatusTipEvent cleared{QString()};
    QApplication::sendEvent(m_pApp->MainFrame(), &cleared);
    RunEventLoop(50);
    EXPECT_EQ(statusBar.MessageText(), COrlithApp::IdleHint());

    ASSERT_TRUE(m_pApp->MainFrame()->OpenDocumentFile(File(QStringLiteral("rows.orl"))));
    // With three rows in the outline, the idle work must leave a message alone, so the text set
    // here is still there after the event loop has run.
    statusBar.SetMessageText(QStringLiteral("Ready"));
    RunEventLoop(50);
    EXPECT_EQ(statusBar.MessageText(), QStringLiteral("Ready"));
}

TEST_F(StartupTest, IdleHintGoesOnceTheOutlineHasRows)
{
    Start();
    CMainFrame& frame = *m_pApp->MainFrame();
    CMainStatusBar& statusBar = frame.MainStatusBar();
    RunEventLoop(50);
    ASSERT_EQ(statusBar.MessageText(), COrlithApp::IdleHint());

    // Add Below on the empty outline, its title typed into the dialog.
    ModalWatcher watcher;
    // Called while Run below is held in the modal dialog. It finds the title field by its object
    // name, fills it in and accepts, which lets Run return with the row added.
    watcher.onDialog = [](QWidget* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("edit1002"));
        ASSERT_NE(field, nullptr);
        field->setText(QStringLiteral("First"));
        qobject_cast<QDialog*>(dialog)->accept();
    };
    frame.Commands().Run(ID_OUTLINE_ADD_BELOW);
    // Clears the mark of the added row, so that closing the window in Quit has no unsaved change
    // to ask about.
    frame.Document().SetModifiedFlag(false);
    ASSERT_EQ(frame.OutlineView().GetVisibleList().GetCount(), 1);
    RunEventLoop(50);
    EXPECT_EQ(statusBar.MessageText(), QStringLiteral("Press F1 for help"));
}

// Other instances are real runs of the program, each in a runtime folder of its own, so that
// none of them sees the others; this process then sees the ones linked into its own folder.
// A start-up child (startup_child.h) is this test program run as one start-up that reports.
class OrlithProcess {
public:
    // Starts the process without waiting for it; callers wait with WaitForTitle or WaitToSay. The
    // runtime folder decides which instances see each other, because the sockets are in it, while
    // the home folders are shared by the processes of one test.
    OrlithProcess(const PrivateEnvironment& env, const QString& runtimeFolder, const QStringList& arguments,
                  const QString& program = QStringLiteral(ORLITH_PROGRAM_PATH))
    {
        // The current environment is copied here, so a variable the test changes later does not
        // reach this process.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        environment.insert(QStringLiteral("HOME"), env.Folder(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), env.Folder(QStringLiteral("home/.config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), env.Folder(QStringLiteral("home/.local/share")));
        m_runtimeFolder = runtimeFolder;
        m_process.setProcessEnvironment(environment);
        // Error output goes straight to the test's own, which keeps standard output free for the
        // lines that Said reads.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, arguments);
    }
    ~OrlithProcess()
    {
        // A stopped process is let go on first, so that nothing of it stays behind stopped.
        Signal(SIGCONT);
        m_process.kill();
        // Waits for the end, five seconds at most, so that the process is normally gone before its
        // folders are removed.
        m_process.waitForFinished(5000);
    }

    // Runs this test binary with the switch first and the mode second, the places RunStartupChild
    // reads them from. The rest becomes the command line of the start-up: switch, "held",
    // "gone.orl" reaches the application as the program name and "gone.orl".
    static std::unique_ptr<OrlithProcess> StartupChild(const PrivateEnvironment& env, const QString& runtimeFolder,
                                                       const QString& mode, const QStringList& arguments = {})
    {
        return std::make_unique<OrlithProcess>(
            env, runtimeFolder, QStringList{QString::fromLatin1(test::kStartupChildSwitch), mode} + arguments,
            QCoreApplication::applicationFilePath());
    }

    void Signal(int signal)
    {
        // QProcess gives 0 once the process is not running, and kill with 0 would signal the whole
        // process group, this test included.
        if (m_process.processId() > 0)
            ::kill(pid_t(m_process.processId()), signal);
    }
    /// Whether the kernel has the process stopped, after a SIGSTOP.
    bool IsStopped() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // The state follows the parenthesised command name.
        const QByteArray line = stat.readAll();
        // The name may itself contain a parenthesis, so the last one is looked for. In "42
        // (orlith) T 1" it is at index 10, and the state is two further on, at 12.
        const qsizetype close = line.lastIndexOf(')');
        return close >= 0 && line.mid(close + 2, 1) == "T";
    }
    /// The first line the process printed that starts with `start`; empty while there is none.
    QString Said(const QString& start)
    {
        // Takes whole lines only, so a half-written one waits for the next call; the newline is
        // cut off. Lines are kept in m_lines, so they can be asked for in any order and more than
        // once.
        while (m_process.canReadLine())
            m_lines.append(QString::fromUtf8(m_process.readLine()).chopped(1));
        for (const QString& line : m_lines) {
            if (line.startsWith(start))
                return line;
        }
        return QString();
    }
    // Also true at once for a line read earlier. To wait for a second line of the same kind,
    // `start` has to be long enough to tell it from the first.
    bool WaitToSay(const QString& start)
    {
        return WaitFor([&] { return !Said(start).isEmpty(); });
    }
    // The newline is what ends a line for the child's ReadLine. The wait pushes the bytes out
    // here, without needing the event loop.
    void Tell(const QByteArray& line)
    {
        m_process.write(line + '\n');
        m_process.waitForBytesWritten(5000);
    }

    /// The socket of the process, once it listens; empty until then.
    QString ServerPath() const
    {
        // The socket's name ends in the process id, which QProcess forgets when the process
        // finishes, so the path must be fetched while it runs.
        const QString path =
            QDir(m_runtimeFolder).filePath(InstanceServer::Prefix() + QString::number(m_process.processId()));
        return QFileInfo::exists(path) ? path : QString();
    }
    // A process that gives no answer yields an empty title, which WaitForTitle takes as not there
    // yet.
    QString Title() const { return InstanceServer::Request(ServerPath(), QStringLiteral("TITLE")).value_or(QString()); }
    bool WaitForTitle(const QString& title) const
    {
        // The path is tested first, so no request is made before the process listens.
        return WaitFor([&] { return !ServerPath().isEmpty() && Title() == title; });
    }
    QProcess& Process() { return m_process; }

private:
    QString m_runtimeFolder;
    QProcess m_process;
    QStringList m_lines;
};

// Adds child sessions and a recorded look at the already-running dialog. The processes are members
// of this class, so they are killed before the base class removes the environment they run in.
class StartupInstancesTest : public StartupTest {
protected:
    /// Two running sessions, "b.orl" started first, both visible to this process.
    void StartTwoSessions()
    {
        // "b" goes first so that the order of starting differs from the order of the titles, and a
        // list that was not sorted would show.
        StartSessions({QStringLiteral("b"), QStringLiteral("a")});
        ASSERT_EQ(m_sessions.size(), 2u);
        // Moved out in starting order, index 0 being "b". Two empty pointers stay behind in
        // m_sessions, so it must not be walked after this.
        m_pB = std::move(m_sessions[0]);
        m_pA = std::move(m_sessions[1]);
    }

    /// A running session for each name, on "<name>.orl", in that order, all visible to this process.
    void StartSessions(const QStringList& names)
    {
        // Launches the sessions together and waits for them in the second loop. With a folder
        // each, such as "run-b", none finds another and stops to ask.
        for (const QString& name : names) {
            m_sessions.push_back(std::make_unique<OrlithProcess>(m_env, m_env.Folder(QStringLiteral("run-") + name),
                                                                 QStringList{File(name + QStringLiteral(".orl"))}));
        }
        for (qsizetype i = 0; i < names.size(); ++i) {
            const OrlithProcess& process = *m_sessions[size_t(i)];
            ASSERT_TRUE(process.WaitForTitle(names[i] + QStringLiteral(".orl - Orlith")));
            // The link keeps the socket's file name, prefix and process id included, so the search
            // in this process's folder meets it under the usual name. It can be made only once the
            // session listens, as the path is empty before.
            const QString link = QDir(InstanceServer::Folder()).filePath(QFileInfo(process.ServerPath()).fileName());
            ASSERT_TRUE(QFile::link(process.ServerPath(), link));
        }
    }

    /// Runs the first start-up step with `choose` pressing a button of the dialog.
    bool CheckOthers(const QStringList& arguments, const std::function<void(CAlreadyRunningDlg&)>& choose)
    {
        ModalWatcher watcher;
        // Records what the dialog shows before `choose` runs, because that normally closes it.
        // `choose` has to end the dialog, or CheckOtherInstances would not return.
        watcher.onDialog = [&](QWidget* widget) {
            auto* dialog = qobject_cast<CAlreadyRunningDlg*>(widget);
            ASSERT_NE(dialog, nullptr);
            m_titles.clear();
            m_chosable.clear();
            for (int row = 0; row < dialog->SessionList()->count(); ++row) {
                m_titles.append(dialog->SessionList()->item(row)->text());
                // Sessions that do not answer are listed as disabled items, so this flag tells
                // which entries can be gone to.
                m_chosable.append(dialog->SessionList()->item(row)->flags().testFlag(Qt::ItemIsEnabled));
            }
            m_nPreselected = dialog->SessionList()->currentRow();
            m_strCaption = dialog->windowTitle();
            choose(*dialog);
        };
        COrlithApp app(*m_pStore, QStringList{QStringLiteral("orlith")} + arguments);
        // True means that this start goes on as a new session; false means that it ends, either
        // cancelled or handed to another session. No window is made, as InitInstance is not run.
        return app.CheckOtherInstances();
    }

    std::vector<std::unique_ptr<OrlithProcess>> m_sessions;
    std::unique_ptr<OrlithProcess> m_pA;
    std::unique_ptr<OrlithProcess> m_pB;
    QStringList m_titles;
    QList<bool> m_chosable;
    // -1 is also what the list gives when no row is preselected.
    int m_nPreselected = -1;
    QString m_strCaption;
};

TEST_F(StartupInstancesTest, NoOtherInstanceNoDialog)
{
    bool asked = false;
    EXPECT_TRUE(CheckOthers({}, [&](CAlreadyRunningDlg&) { asked = true; }));
    EXPECT_FALSE(asked);
}

TEST_F(StartupInstancesTest, DialogListsTitlesSortedWithTheFirstPreselected)
{
    StartTwoSessions();
    EXPECT_FALSE(CheckOthers({}, [](CAlreadyRunningDlg& dialog) { dialog.CancelButton()->click(); }));
    EXPECT_EQ(m_strCaption, QStringLiteral("Orlith is Already Running"));
    EXPECT_EQ(m_titles, (QStringList{QStringLiteral("a.orl - Orlith"), QStringLiteral("b.orl - Orlith")}));
    EXPECT_EQ(m_nPreselected, 0);
}

TEST_F(StartupInstancesTest, GoToNewSessionStartsThisOne)
{
    StartTwoSessions();
    EXPECT_TRUE(CheckOthers({}, [](CAlreadyRunningDlg& dialog) { dialog.GoToNewButton()->click(); }));
}

TEST_F(StartupInstancesTest, CancelEndsWithoutAWindow)
{
    StartTwoSessions();
    // CheckOthers is not used here, because the whole of InitInstance has to run to show that a
    // cancelled start creates no main frame.
    ModalWatcher watcher;
    watcher.onDialog = [](QWidget* widget) { static_cast<CAlreadyRunningDlg*>(widget)->CancelButton()->click(); };
    Start();
    EXPECT_FALSE(m_bRunning);
    EXPECT_EQ(m_pApp->MainFrame(), nullptr);
}

TEST_F(StartupInstancesTest, GoToExistingSessionWithAFileOpensItThere)
{
    StartTwoSessions();
    const QString file = File(QStringLiteral("c.orl"));
    // Row 0 is preselected and is a.orl, so the file has to arrive there while session b keeps its
    // own document.
    EXPECT_FALSE(CheckOthers({file}, [](CAlreadyRunningDlg& dialog) { dialog.GoToExistingButton()->click(); }));
    EXPECT_TRUE(m_pA->WaitForTitle(QStringLiteral("c.orl - Orlith")));
    EXPECT_EQ(m_pB->Title(), QStringLiteral("b.orl - Orlith"));
}

TEST_F(StartupInstancesTest, DoubleClickGoesToThatSession)
{
    StartTwoSessions();
    const QString file = File(QStringLiteral("c.orl"));
    EXPECT_FALSE(CheckOthers({file}, [](CAlreadyRunningDlg& dialog) {
        QListWidget* list = dialog.SessionList();
        // Row 1 is b.orl, not the preselected row, so the file can reach session b only if the
        // double-click chose it. The rectangle is in viewport coordinates, hence the events go to
        // the viewport.
        const QRect second = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    }));
    EXPECT_TRUE(m_pB->WaitForTitle(QStringLiteral("c.orl - Orlith")));
    EXPECT_EQ(m_pA->Title(), QStringLiteral("a.orl - Orlith"));
}

TEST_F(StartupInstancesTest, GoToExistingWithNothingSelectedStartsANewSession)
{
    StartTwoSessions();
    EXPECT_TRUE(CheckOthers({}, [](CAlreadyRunningDlg& dialog) {
        // Takes away the preselection; the button then has no session to go to, and the result is
        // true, as for a new session.
        dialog.SessionList()->clearSelection();
        dialog.GoToExistingButton()->click();
    }));
}

TEST_F(StartupInstancesTest, SecondInstanceFindsTheFirstAndWaitsInTheDialog)
{
    // Both processes share this process's own runtime folder, so the second one meets the first
    // without any link.
    const QString run = InstanceServer::Folder();
    OrlithProcess first(m_env, run, {File(QStringLiteral("a.orl"))});
    ASSERT_TRUE(first.WaitForTitle(QStringLiteral("a.orl - Orlith")));
    OrlithProcess second(m_env, run, {File(QStringLiteral("b.orl"))});
    // A second instance that found none would be listening within this time; it asks instead.
    RunEventLoop(1500);
    EXPECT_EQ(second.Process().state(), QProcess::Running);
    // Running without a socket means that it is held before it listens, at the question. For the
    // same reason FindOthers below reports one instance, not two.
    EXPECT_TRUE(second.ServerPath().isEmpty());
    const QList<InstanceServer::Instance> found = InstanceServer::FindOthers();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].title, QStringLiteral("a.orl - Orlith"));
}

TEST_F(StartupInstancesTest, SocketOfACrashedInstanceIsRemoved)
{
    auto crashed = std::make_unique<OrlithProcess>(m_env, InstanceServer::Folder(), QStringList{});
    ASSERT_TRUE(crashed->WaitForTitle(QStringLiteral("Untitled - Orlith")));
    // Fetched before the kill, since afterwards ServerPath has no process id to build the name
    // from.
    const QString socket = crashed->ServerPath();
    crashed->Process().kill();
    crashed->Process().waitForFinished(5000);
    // A killed process cannot tidy up, so its socket is still there; without this check the last
    // expectation could pass for nothing.
    ASSERT_TRUE(QFileInfo::exists(socket));
    // The search does two things here: it leaves the dead instance out and removes its socket.
    EXPECT_TRUE(InstanceServer::FindOthers().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(socket));
}

TEST_F(StartupInstancesTest, UnderAGermanLocaleTheProgramStartsInGerman)
{
    // The program chooses its language from the user's locale, as a desktop session sets it.
    const QByteArray lang = qgetenv("LANG");
    // Needs to hold just while the OrlithProcess is constructed, because that copies the
    // environment. It is put back at once, so the second process starts under the locale the tests
    // run in.
    qputenv("LANG", "de_DE.UTF-8");
    OrlithProcess german(m_env, m_env.Folder(QStringLiteral("run-german")), QStringList{});
    qputenv("LANG", lang);
    EXPECT_TRUE(german.WaitForTitle(QStringLiteral("Unbenannt - Orlith")));
    OrlithProcess english(m_env, m_env.Folder(QStringLiteral("run-english")), QStringList{});
    EXPECT_TRUE(english.WaitForTitle(QStringLiteral("Untitled - Orlith")));
}

TEST_F(StartupInstancesTest, InstanceHeldInItsStartUpIsFoundAndOpensTheFileWhenItIsDone)
{
    // Its start-up file is missing, and the message box that says so waits for this test.
    std::unique_ptr<OrlithProcess> first = OrlithProcess::StartupChild(
        m_env, InstanceServer::Folder(), QStringLiteral("held"), {m_env.Path(QStringLiteral("gone.orl"))});
    ASSERT_TRUE(first->WaitToSay(QStringLiteral("READY")));
    first->Tell("go");
    ASSERT_TRUE(first->WaitToSay(QStringLiteral("BOX\t")));

    const QString file = File(QStringLiteral("c.orl"));
    // The file is handed over while the first instance is still held by its message box. The false
    // result shows that the request was accepted and this start ends.
    EXPECT_FALSE(CheckOthers({file}, [](CAlreadyRunningDlg& dialog) { dialog.GoToExistingButton()->click(); }));
    EXPECT_EQ(m_titles, QStringList{QStringLiteral("Untitled - Orlith")});
    // Busy as it is, it comes to the front with its message box.
    EXPECT_TRUE(InstanceServer::BringToFront(first->ServerPath()));

    first->Tell("answer");
    // Waits for the text of the second box as well: the first "BOX" line is still kept, and the
    // bare word would match it immediately.
    ASSERT_TRUE(first->WaitToSay(QStringLiteral("BOX\t") + COrlithApp::InvalidStartupFileMessage()));
    first->Tell("answer");
    ASSERT_TRUE(first->WaitToSay(QStringLiteral("STARTED")));
    // The file sent earlier is opened only now that the start-up is over, which the changed title
    // shows.
    EXPECT_TRUE(first->WaitForTitle(QStringLiteral("c.orl - Orlith")));
}

TEST_F(StartupInstancesTest, TwoStartedTogetherGiveOneDialog)
{
    const QString run = m_env.Folder(QStringLiteral("run-together"));
    std::unique_ptr<OrlithProcess> starts[] = {OrlithProcess::StartupChild(m_env, run, QStringLiteral("start")),
                                               OrlithProcess::StartupChild(m_env, run, QStringLiteral("start"))};
    // Both children are brought to the point of waiting before either is told to go, so that their
    // start-ups really overlap.
    for (auto& start : starts)
        ASSERT_TRUE(start->WaitToSay(QStringLiteral("READY")));
    for (auto& start : starts)
        start->Tell("go");
    // The two words exclude each other: a child that says DIALOG cancels it and goes on to say
    // ENDED, not STARTED. An empty result means undecided so far.
    const auto outcome = [](OrlithProcess& start) {
        return !start.Said(QStringLiteral("STARTED")).isEmpty()  ? QStringLiteral("started")
               : !start.Said(QStringLiteral("DIALOG")).isEmpty() ? QStringLiteral("dialog")
                                                                 : QString();
    };
    ASSERT_TRUE(WaitFor([&] { return !outcome(*starts[0]).isEmpty() && !outcome(*starts[1]).isEmpty(); }, 60000));
    QStringList outcomes{outcome(*starts[0]), outcome(*starts[1])};
    // Either child may win the race, so the outcomes are compared sorted, without regard to which
    // is which.
    outcomes.sort();
    EXPECT_EQ(outcomes, (QStringList{QStringLiteral("dialog"), QStringLiteral("started")}));
    // The dialog lists the one that started.
    for (auto& start : starts) {
        const QString dialog = start->Said(QStringLiteral("DIALOG"));
        if (!dialog.isEmpty()) {
            // A tab stands before each listed session, so one tab means one entry: "DIALOG", a
            // tab, then the title of the other child.
            EXPECT_EQ(dialog.count(QLatin1Char('\t')), 1) << dialog.toStdString();
        }
    }
}

TEST_F(StartupInstancesTest, StoppedInstancesAreListedAsNotAnswering)
{
    StartSessions({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    ASSERT_EQ(m_sessions.size(), 3u);
    QStringList expected;
    for (auto& session : m_sessions) {
        session->Signal(SIGSTOP);
        // The signal takes effect some time after it is sent; a session not yet stopped could
        // still answer and be listed with its title.
        ASSERT_TRUE(WaitFor([&] { return session->IsStopped(); }));
        // A stopped session cannot give its title, so the expected entry is built from the process
        // id alone, by the dialog's own function.
        InstanceServer::Instance instance;
        instance.bAnswering = false;
        instance.processId = session->Process().processId();
        expected.append(CAlreadyRunningDlg::EntryText(instance));
    }
    bool stillOpen = false;
    // A not-answering entry cannot be gone to: a double-click on it leaves the dialog open, and
    // with nothing chosen, Go To Existing starts a new session.
    EXPECT_TRUE(CheckOthers({}, [&](CAlreadyRunningDlg& dialog) {
        QListWidget* list = dialog.SessionList();
        const QRect first = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
        // Noted before the next click closes the dialog, to tell that the double-click had no
        // effect.
        stillOpen = dialog.isVisible();
        dialog.GoToExistingButton()->click();
    }));
    EXPECT_TRUE(stillOpen);
    // Both lists are sorted, because the test sets no order for entries that differ by process id.
    QStringList titles = m_titles;
    titles.sort();
    expected.sort();
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(m_chosable, (QList<bool>{false, false, false}));
    EXPECT_EQ(m_nPreselected, -1);
    // They were left alone: let go on, each answers again.
    for (auto& session : m_sessions)
        session->Signal(SIGCONT);
    const char* const names[] = {"a", "b", "c"};
    for (size_t i = 0; i < m_sessions.size(); ++i)
        EXPECT_TRUE(m_sessions[i]->WaitForTitle(QString::fromLatin1(names[i]) + QStringLiteral(".orl - Orlith")));
}

TEST_F(StartupInstancesTest, StartupLockOfADeadProcessIsTakenOver)
{
    // Mode "check" takes the start-up lock and keeps it until its input ends, so killing it now
    // leaves the lock held by a dead process.
    std::unique_ptr<OrlithProcess> holder = OrlithProcess::StartupChild(m_env, InstanceServer::Folder(),
                                                                        QStringLiteral("check"));
    ASSERT_TRUE(holder->WaitToSay(QStringLiteral("READY")));
    holder->Tell("go");
    ASSERT_TRUE(holder->WaitToSay(QStringLiteral("LOCKED")));
    holder->Process().kill();
    holder->Process().waitForFinished(5000);
    // Makes sure that the lock file outlived its owner; otherwise the next steps would show an
    // ordinary locking and not a takeover.
    ASSERT_TRUE(QFileInfo::exists(InstanceServer::StartupLockPath()));

    COrlithApp app(*m_pStore, {QStringLiteral("orlith")});
    EXPECT_TRUE(app.CheckOtherInstances());
    EXPECT_TRUE(app.Server().HoldsStartupLock());
    // The lock covers the time from the search for others to listening. Once this instance
    // listens, later starts find it by its socket, so the lock is given up and its file removed.
    app.Server().Listen();
    EXPECT_FALSE(app.Server().HoldsStartupLock());
    EXPECT_FALSE(QFileInfo::exists(InstanceServer::StartupLockPath()));
}

} // namespace
} // namespace orlith
