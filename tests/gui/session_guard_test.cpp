// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/session_guard.h"

#include "core/commands/command_ids.h"
#include "core/document/disk_stamp.h"
#include "core/document/recovery_store.h"
#include "core/program_texts.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/settings.h"
#include "core/util/fill_placeholder.h"
#include "gui/app/continuous_recovery.h"
#include "gui/app/instance_server.h"
#include "gui/app/main_frame.h"
#include "gui/app/orlith_app.h"
#include "gui/common/command_actions.h"
#include "gui/common/out_of_memory.h"
#include "gui/common/qsettings_store.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"
#include "startup_child.h"
#include "startup_test_support.h"
#include "support/under_asan.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <sys/resource.h>

namespace orlith {
namespace {

using test::ModalWatcher;
using test::PrivateEnvironment;
using test::RunEventLoop;
using test::WaitFor;
using test::WriteOutlineFile;

// Binary mode keeps line endings and zero bytes as they are on disk, so two results can be
// compared byte for byte. A file that cannot be opened reads as an empty string, just as an empty
// file does.
std::string ReadBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds leaf rows that have a title and no text and runs them through EncodeOutlineRows. The
// result can be compared directly with a saved document's bytes or with the strOutline of a
// recovery file, so a test names the titles it expects and not a byte layout.
std::string OutlineBytes(const std::vector<std::string>& titles)
{
    ItemArray rows;
    for (const std::string& title : titles) {
        auto item = std::make_unique<COutlineListBoxItem>(title, 0);
        item->SetState(ItemState::Leaf);
        rows.push_back(std::move(item));
    }
    return EncodeOutlineRows(rows);
}

// The program itself, in the private environment, with a runtime folder of its own;
// `childSetup`, when given, runs in the child before the program starts.
class OrlithRun {
public:
    // m_runtimeFolder is set first because both the child's environment and the server path are
    // built from it. Environment, channel mode and child setup have to be in place before start(),
    // since QProcess applies them when it launches the program.
    OrlithRun(const PrivateEnvironment& env, const QStringList& arguments,
              const QString& program = QStringLiteral(ORLITH_PROGRAM_PATH),
              const std::function<void()>& childSetup = {})
        : m_runtimeFolder(env.Folder(QStringLiteral("run-child")))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeFolder);
        // The child gets this process's current values, so both sides resolve the same state
        // folder. That is how the fixture can list recovery files a child wrote, and how a later
        // Start() in this process finds them. Only the runtime folder differs.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            environment.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        // Qt runs this function in the child between fork and exec. It should therefore stay with
        // async-signal-safe calls such as setrlimit and neither allocate nor take locks.
        if (childSetup)
            m_process.setChildProcessModifier(childSetup);
        m_process.start(program, arguments);
        // The process number used for the server path below is 0 until the process has started, so
        // the start is waited for here, up to 20 seconds.
        m_process.waitForStarted(20000);
        // A start-up child waits for a line before it starts.
        m_process.write("go\n");
        // The path is the runtime folder, then the server's prefix directly followed by the
        // child's process number. With number 4321 the file name is the prefix and "4321".
        m_strServerPath =
            QDir(m_runtimeFolder).filePath(InstanceServer::Prefix() + QString::number(m_process.processId()));
    }
    // A run already ended by EndWith is left alone. The kill matters when a failed ASSERT leaves a
    // test early: the child is then ended and waited for, up to 5 seconds, before its QProcess is
    // destroyed and before the fixture's folders go.
    ~OrlithRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    /// This test program run as a start-up that edits as a user would (startup_child.h).
    static std::unique_ptr<OrlithRun> EditingChild(const PrivateEnvironment& env, const QString& file)
    {
        // The program started is this test executable itself. The switch selects the start-up
        // child, "edit" what it does, and the last argument is the document it opens.
        return std::make_unique<OrlithRun>(
            env, QStringList{QString::fromLatin1(test::kStartupChildSwitch), QStringLiteral("edit"), file},
            QCoreApplication::applicationFilePath());
    }

    const QString& ServerPath() const { return m_strServerPath; }
    // Asks the running program for its title until it equals `title` exactly. The socket file is
    // looked for first, so no request is sent before there is something to connect to, and a
    // failed request counts as an empty title. As the title carries a "*" for unsaved changes,
    // waiting for "plan.orl* - Orlith" confirms both that the document is open and that it is
    // modified.
    bool WaitForTitle(const QString& title) const
    {
        return WaitFor([&] {
            return QFileInfo::exists(m_strServerPath) &&
                   InstanceServer::Request(m_strServerPath, QStringLiteral("TITLE")).value_or(QString()) == title;
        });
    }
    QProcess& Process() { return m_process; }

private:
    QString m_runtimeFolder;
    QString m_strServerPath;
    QProcess m_process;
};

// Each test first brings about kept work, either by ending a child program with a signal or by
// writing recovery files directly with KeepAsEnded. It then usually starts the application in this
// process with Start, which answers the recovery questions and records them, and checks the
// questions, the shown document, the file on disk and what remains in the state folder.
class SessionGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pStore = std::make_unique<QSettingsStore>(m_env.Path(QStringLiteral("Orlith.conf")));
        Settings(*m_pStore).SetSaveBackup(false);
        m_strPlan = m_env.Path(QStringLiteral("plan.orl"));
        WriteOutlineFile(m_strPlan, {"Original"});
    }
    // Quit returns at once when there is no application, so a test may quit or reset it itself
    // beforehand.
    void TearDown() override { Quit(); }

    QString StateFolder() const { return QString::fromStdString(RecoveryStore::DefaultFolder()); }
    // Hidden and system entries are included, so a name starting with a dot is counted too. A
    // missing folder gives an empty list. QDir sorts by name by default, which lets two results be
    // compared as whole lists.
    QStringList RecoveryFiles() const
    {
        return QDir(StateFolder()).entryList({QStringLiteral("*.recovery")}, QDir::Files | QDir::Hidden | QDir::System);
    }

    // A recovery file outside the state folder, as if plan.orl had been edited to `titles`:
    // opening it gives a document with unsaved changes.
    QString UnsavedEdit(const std::vector<std::string>& titles)
    {
        // The seed folder is separate from the state folder, so this file never shows up in
        // RecoveryFiles(). A count of one there means the program under test wrote that file.
        const std::string seed = m_env.Folder(QStringLiteral("seed")).toStdString();
        RecoveryStore store(seed);
        VisibleList list;
        ItemArray rows;
        auto item = std::make_unique<COutlineListBoxItem>(titles.front(), 0);
        // Only the first title becomes a row, so `titles` must not be empty.
        item->SetState(ItemState::Leaf);
        rows.push_back(std::move(item));
        // The stamp is taken from plan.orl as it is now, so the kept changes belong to the file's
        // present contents. Keep gives 0 on success. EXPECT is used because ASSERT cannot be used
        // in a function that returns a value.
        EXPECT_EQ(store.Keep(rows, m_strPlan.toStdString(), DiskStamp::Of(m_strPlan.toStdString())), 0);
        return QString::fromStdString(store.OwnFile());
    }

    // Starts the application in this process, answering the recovery question with `button`
    // (and a save-changes question with Yes).
    void Start(const QString& button)
    {
        // The watcher has to exist before InitInstance: the recovery question is a modal box that
        // comes up during the start, and the call would not return until somebody answered it.
        ModalWatcher watcher;
        watcher.onMessageBox = [&](QMessageBox* box) {
            // The save question is answered but not recorded, so the size of m_questions counts
            // recovery questions only. It comes up when a second recovered document is about to
            // replace a modified first one.
            if (box->text().startsWith(QStringLiteral("Save changes to"))) {
                box->button(QMessageBox::Yes)->click();
                return true;
            }
            if (!box->text().startsWith(QStringLiteral("Orlith was ended before the changes to")))
                return false;
            m_questions.append(box->text());
            // The button is found by its exact text, including the "&" that marks its shortcut, so
            // callers pass "&Recover" and not "Recover".
            for (QAbstractButton* candidate : box->buttons())
                if (candidate->text() == button)
                    candidate->click();
            return true;
        };
        // Only the program name is passed, no document. Whatever document is shown after the start
        // therefore comes from recovery or is the empty untitled one.
        m_pApp = std::make_unique<COrlithApp>(*m_pStore, QStringList{QStringLiteral("orlith")});
        // A failure here returns from Start only; the calling test goes on with its next line.
        ASSERT_TRUE(m_pApp->InitInstance());
        RunEventLoop(50);
    }
    // Ends the application without any question. The modified flag is cleared before close(), as a
    // modified document would bring up the save-changes box and no watcher is there to answer it.
    // ExitInstance runs while the application object still exists, and only then is it destroyed.
    void Quit()
    {
        if (!m_pApp)
            return;
        if (m_pApp->MainFrame()) {
            m_pApp->MainFrame()->Document().SetModifiedFlag(false);
            m_pApp->MainFrame()->close();
        }
        m_pApp->ExitInstance();
        m_pApp.reset();
    }
    COrlithDoc& Document() { return m_pApp->MainFrame()->Document(); }

    // A recovery file left by an ended process (the `n`th of this process's number), keeping
    // `path` edited to `titles`; set `age` seconds back in time.
    QString KeepAsEnded(int n, const QString& path, const std::vector<std::string>& titles, int age)
    {
        // The identity has this process's number but a start time shifted by `n` ticks, so it
        // describes another process that once had the same number. `n` must not be 0, which would
        // be this running process itself, and it must differ between files that are to exist side
        // by side.
        ProcessIdentity ended = ProcessIdentity::Current();
        ended.startTicks += static_cast<std::uint64_t>(n);
        RecoveryStore store(StateFolder().toStdString(), ended);
        ItemArray rows;
        for (const std::string& title : titles)
            rows.push_back(std::make_unique<COutlineListBoxItem>(title, 0));
        EXPECT_EQ(store.Keep(rows, path.toStdString(), DiskStamp::Of(path.toStdString())), 0);
        // The age decides the order in which files are offered. Files written one after the other
        // here would be almost equally old, so ages of 60 and 30 seconds make it certain that the
        // second is the newer.
        std::filesystem::last_write_time(store.OwnFile(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::seconds(age));
        return QString::fromStdString(store.OwnFile());
    }
    // The one recovery file there is as "title/text" of each row, joined by spaces; empty while
    // there is not exactly one that can be read.
    QString KeptRows() const
    {
        // No file, several files, an unreadable file and an outline that does not parse all give
        // an empty string, which suits a condition polled while another process is still writing.
        // Two rows, the first with the text "typed", read "Alpha/typed Beta/"; a row without text
        // ends in its slash.
        const QStringList files = RecoveryFiles();
        if (files.size() != 1)
            return QString();
        const auto kept = RecoveryStore::Read(QDir(StateFolder()).filePath(files.front()).toStdString());
        if (!kept)
            return QString();
        const auto rows = ParseOutlineRows(kept->strOutline);
        QStringList entries;
        if (rows.HasValue())
            for (const auto& row : rows.Value())
                entries.append(QString::fromStdString(std::string(row->Title()) + "/" + std::string(row->Text())));
        return entries.join(QLatin1Char(' '));
    }
    // Uses the same "title/text" form as KeptRows, so one expected string can check both the
    // recovery file and the outline on screen.
    QString ShownRows()
    {
        const VisibleList& list = m_pApp->MainFrame()->OutlineView().GetVisibleList();
        QStringList entries;
        for (int row = 0; row < list.GetCount(); ++row)
            entries.append(QString::fromStdString(std::string(list.ItemAt(row)->Title()) + "/" +
                                                  std::string(list.ItemAt(row)->Text())));
        return entries.join(QLatin1Char(' '));
    }
    // Types into the first row's text pane, as a user does, leaving it unstored.
    void TypeIntoFirstRow(const QString& typed)
    {
        VisibleList& list = m_pApp->MainFrame()->OutlineView().GetVisibleList();
        CTextView& text = m_pApp->MainFrame()->TextView();
        list.SelectOnly(0);
        // The pane has to be enabled and bound to row 0 before keys are sent. Typed earlier, the
        // keys could be lost or go to another row's text.
        ASSERT_TRUE(WaitFor([&] { return text.isEnabled() && text.BoundItem() == list.ItemAt(0); }));
        text.setFocus();
        QTest::keyClicks(&text, typed);
    }

    // Ends a run with `signalNumber`; it must exit as a normal exit does, its socket removed.
    void EndWith(OrlithRun& run, int signalNumber)
    {
        // Signal delivery is checked first, so a child that is already gone and reaped fails here
        // and not as a puzzling exit state below.
        ASSERT_EQ(::kill(static_cast<pid_t>(run.Process().processId()), signalNumber), 0);
        ASSERT_TRUE(run.Process().waitForFinished(20000));
        // QProcess reports CrashExit for a process that died of a signal. NormalExit with code 0
        // therefore shows that the program handled the signal and left through its own exit path.
        EXPECT_EQ(run.Process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.Process().exitCode(), 0);
        EXPECT_FALSE(QFileInfo::exists(run.ServerPath()));
    }

    // Members are destroyed in reverse order, so the application goes before the settings store it
    // was given, and the private environment goes last.
    PrivateEnvironment m_env;
    std::unique_ptr<QSettingsStore> m_pStore;
    std::unique_ptr<COrlithApp> m_pApp;
    QString m_strPlan;
    // Texts of the recovery questions in the order they were asked. They add up over several calls
    // of Start until a test clears them.
    QStringList m_questions;
};

TEST_F(SessionGuardTest, ASignalKeepsTheUnsavedDocumentAndTheNextStartRecoversIt)
{
    // Both signals must have the same effect. Each pass ends with an empty state folder and
    // plan.orl written back to "Original", so the second begins where the first did.
    for (int signalNumber : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        const std::string original = ReadBytes(m_strPlan);
        {
            OrlithRun run(m_env, {UnsavedEdit({"Edited"})});
            ASSERT_TRUE(run.WaitForTitle(QStringLiteral("plan.orl* - Orlith")));
            EndWith(run, signalNumber);
        }
        ASSERT_EQ(RecoveryFiles().size(), 1);
        const auto kept = RecoveryStore::Read(QDir(StateFolder()).filePath(RecoveryFiles().front()).toStdString());
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->strOriginalPath, m_strPlan.toStdString());
        EXPECT_EQ(kept->strOutline, OutlineBytes({"Edited"}));
        EXPECT_EQ(ReadBytes(m_strPlan), original); // never kept over the document itself
        // In Qt's permission flags the last two hex digits are group and others. A folder open to
        // its owner alone gives 0x7700, and masking with 0x0077 leaves 0; with mode 755 the result
        // would be 0x0055.
        EXPECT_EQ(QFileInfo(StateFolder()).permissions() & 0x0077, 0);

        // Without this the second pass would still count the question of the first.
        m_questions.clear();
        Start(QStringLiteral("&Recover"));
        ASSERT_EQ(m_questions.size(), 1);
        EXPECT_TRUE(m_questions[0].contains(m_strPlan)) << m_questions[0].toStdString();
        EXPECT_TRUE(Document().IsModified());
        EXPECT_EQ(Document().GetPathName(), m_strPlan.toStdString());
        EXPECT_EQ(m_pApp->MainFrame()->ShownTitle(), QStringLiteral("plan.orl* - Orlith"));
        const VisibleList& list = m_pApp->MainFrame()->OutlineView().GetVisibleList();
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.ItemAt(0)->Title(), "Edited");

        // Saved and ended normally: nothing is left to recover.
        Document().OnFileSave();
        EXPECT_EQ(ReadBytes(m_strPlan), OutlineBytes({"Edited"}));
        Quit();
        EXPECT_EQ(RecoveryFiles(), QStringList{});
        WriteOutlineFile(m_strPlan, {"Original"});
    }
}

TEST_F(SessionGuardTest, ASignalWhileAQuestionIsOpenAnswersItCancelAndKeepsTheWork)
{
    const QString other = m_env.Path(QStringLiteral("other.orl"));
    WriteOutlineFile(other, {"Other"});
    OrlithRun run(m_env, {UnsavedEdit({"Edited"})});
    ASSERT_TRUE(run.WaitForTitle(QStringLiteral("plan.orl* - Orlith")));
    // Opening another file asks "Save changes to plan.orl?" in a dialog of its own.
    ASSERT_TRUE(InstanceServer::OpenFile(run.ServerPath(), other));
    // The title still names plan.orl with its "*", so other.orl has not taken the place of the
    // unsaved document.
    ASSERT_TRUE(run.WaitForTitle(QStringLiteral("plan.orl* - Orlith")));
    EndWith(run, SIGTERM);
    ASSERT_EQ(RecoveryFiles().size(), 1);
    const auto kept = RecoveryStore::Read(QDir(StateFolder()).filePath(RecoveryFiles().front()).toStdString());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->strOriginalPath, m_strPlan.toStdString());
    // The edited outline is the one kept, so ending the program during the question neither
    // dropped the changes nor went on to other.orl.
    EXPECT_EQ(kept->strOutline, OutlineBytes({"Edited"}));
}

TEST_F(SessionGuardTest, TextTypedIntoTheTextPaneIsStoredBeforeItIsKept)
{
    // Nothing is kept yet, so no question comes up and the button named here is not used.
    Start(QStringLiteral("&Recover"));
    ASSERT_TRUE(m_pApp->MainFrame()->OpenDocumentFile(m_strPlan));
    ASSERT_TRUE(WaitFor([&] { return m_pApp->MainFrame()->TextView().isEnabled(); }));
    m_pApp->MainFrame()->TextView().setFocus();
    QTest::keyClicks(&m_pApp->MainFrame()->TextView(), QStringLiteral("typed"));
    ASSERT_FALSE(Document().IsModified()); // still only in the pane
    int quits = 0;
    // The replaced action only counts. The session's end can then be observed without ending the
    // event loop of the test process.
    m_pApp->Session()->SetQuitAction([&] { ++quits; });
    m_pApp->Session()->EndSession();
    // The quit action may be called later from the event loop, so it is waited for and not checked
    // straight after EndSession.
    ASSERT_TRUE(WaitFor([&] { return quits == 1; }));
    EXPECT_FALSE(m_pApp->MainFrame()->isVisible()); // closed without the save-changes question
    const auto kept = RecoveryStore::Read(m_pApp->Session()->Store().OwnFile());
    ASSERT_TRUE(kept.has_value());
    const auto rows = ParseOutlineRows(kept->strOutline);
    ASSERT_TRUE(rows.HasValue());
    ASSERT_EQ(rows.Value().size(), 1u);
    EXPECT_EQ(rows.Value()[0]->Text(), "typed");
    // The typed text went into the recovery file alone; the document on disk still has its row
    // without text.
    EXPECT_EQ(ReadBytes(m_strPlan), OutlineBytes({"Original"}));
    // ExitInstance is called directly and not through Quit, which would first clear the modified
    // flag and close the window. The reset below then leaves TearDown with nothing to do.
    m_pApp->ExitInstance();
    EXPECT_EQ(RecoveryFiles().size(), 1); // an ended session's work stays for the next start
    m_pApp.reset();
}

TEST_F(SessionGuardTest, DiscardDeletesTheKeptDocument)
{
    {
        OrlithRun run(m_env, {UnsavedEdit({"Edited"})});
        ASSERT_TRUE(run.WaitForTitle(QStringLiteral("plan.orl* - Orlith")));
        EndWith(run, SIGTERM);
    }
    ASSERT_EQ(RecoveryFiles().size(), 1);
    Start(QStringLiteral("&Discard"));
    EXPECT_EQ(m_questions.size(), 1);
    EXPECT_EQ(RecoveryFiles(), QStringList{});
    // After a discard the start goes on with an empty untitled document, neither modified nor tied
    // to plan.orl.
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(Document().GetPathName(), "");
}

TEST_F(SessionGuardTest, ASignalWithoutUnsavedWorkEndsCleanlyAndKeepsNothing)
{
    // plan.orl itself is opened here, not a recovery file, so the title waited for has no "*".
    OrlithRun run(m_env, {m_strPlan});
    ASSERT_TRUE(run.WaitForTitle(QStringLiteral("plan.orl - Orlith")));
    EndWith(run, SIGTERM);
    EXPECT_EQ(RecoveryFiles(), QStringList{});
    Start(QStringLiteral("&Recover"));
    EXPECT_TRUE(m_questions.isEmpty());
}

TEST_F(SessionGuardTest, AKillDashNineAfterEditsLosesNothingAndTheNextStartRecoversThem)
{
    // The titles are written in reverse order, so the kept "Alpha/typed Beta/" can only come about
    // after the child has sorted them and typed into the row that is then first.
    WriteOutlineFile(m_strPlan, {"Beta", "Alpha"});
    const std::string original = ReadBytes(m_strPlan);
    {
        const auto run = OrlithRun::EditingChild(m_env, m_strPlan);
        // Kept without any signal: the sorted outline, and the text typed into the first row,
        // which is still only in the text pane.
        ASSERT_TRUE(WaitFor([&] { return KeptRows() == QStringLiteral("Alpha/typed Beta/"); }, 60000))
            << KeptRows().toStdString();
        // SIGKILL cannot be caught, so the program has no chance to write anything now. What the
        // next start finds is what was already kept while the program ran.
        ASSERT_EQ(::kill(static_cast<pid_t>(run->Process().processId()), SIGKILL), 0);
        ASSERT_TRUE(run->Process().waitForFinished(20000));
        EXPECT_EQ(run->Process().exitStatus(), QProcess::CrashExit);
    }
    EXPECT_EQ(ReadBytes(m_strPlan), original); // never kept over the document itself

    Start(QStringLiteral("&Recover"));
    ASSERT_EQ(m_questions.size(), 1);
    // The full text is compared because there are two questions. plan.orl has not changed since
    // the work was kept, so the plain one is expected and not the one for older changes.
    EXPECT_EQ(m_questions[0].toStdString(), FillPlaceholder(texts::kRecoveryQuestion, m_strPlan.toStdString()));
    EXPECT_EQ(ShownRows(), QStringLiteral("Alpha/typed Beta/"));
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(Document().GetPathName(), m_strPlan.toStdString());
}

TEST_F(SessionGuardTest, ARecoveredDocumentOnceSavedIsNotOfferedAgain)
{
    {
        OrlithRun run(m_env, {UnsavedEdit({"Edited"})});
        ASSERT_TRUE(run.WaitForTitle(QStringLiteral("plan.orl* - Orlith")));
        EndWith(run, SIGTERM);
    }
    Start(QStringLiteral("&Recover"));
    // The later steps save and extend this document, so the test stops here if recovery did not
    // bring it back.
    ASSERT_EQ(ShownRows(), QStringLiteral("Edited/"));
    CommandActions& commands = m_pApp->MainFrame()->Commands();
    commands.Run(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(m_strPlan), OutlineBytes({"Edited"}));
    // Saved: the recovered file is gone, so a kill -9 now would leave nothing to offer.
    EXPECT_TRUE(WaitFor([&] { return RecoveryFiles().isEmpty(); })) << RecoveryFiles().join(' ').toStdString();

    // More work is kept as it is done, and goes again with the next save.
    TypeIntoFirstRow(QStringLiteral("more"));
    EXPECT_TRUE(WaitFor([&] { return KeptRows() == QStringLiteral("Edited/more"); })) << KeptRows().toStdString();
    commands.Run(ID_FILE_SAVE);
    // The look after the save takes the file from its name before it returns; its blocks are
    // freed in the background, and no other name of it stays.
    m_pApp->Session()->Keeper().Check();
    EXPECT_TRUE(RecoveryFiles().isEmpty()) << RecoveryFiles().join(' ').toStdString();
    // The whole folder is looked at, not just "*.recovery", so a file left under some other or
    // hidden name would fail the test too.
    const QDir folder(StateFolder());
    EXPECT_TRUE(WaitFor([&] {
        return folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    })) << folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
               .join(' ')
               .toStdString();
}

TEST_F(SessionGuardTest, KeptChangesOlderThanTheirFileSaySoAndComeBackUntitled)
{
    {
        OrlithRun run(m_env, {UnsavedEdit({"Edited"})});
        ASSERT_TRUE(run.WaitForTitle(QStringLiteral("plan.orl* - Orlith")));
        EndWith(run, SIGTERM);
    }
    // Saved since, by another session.
    WriteOutlineFile(m_strPlan, {"Newer"});
    Start(QStringLiteral("&Recover"));
    ASSERT_EQ(m_questions.size(), 1);
    // The kept changes carry the stamp of plan.orl as "Original". Writing "Newer" changed the file
    // under them, which is what selects this question.
    EXPECT_EQ(m_questions[0].toStdString(), FillPlaceholder(texts::kOlderRecoveryQuestion, m_strPlan.toStdString()));
    EXPECT_EQ(ShownRows(), QStringLiteral("Edited/"));
    EXPECT_TRUE(Document().IsModified());
    // The recovered work has no path, so a plain save cannot write the old changes over the newer
    // plan.orl.
    EXPECT_EQ(Document().GetPathName(), "");
    EXPECT_EQ(m_pApp->MainFrame()->ShownTitle(), QStringLiteral("Untitled* - Orlith"));
    EXPECT_EQ(ReadBytes(m_strPlan), OutlineBytes({"Newer"}));
}

TEST_F(SessionGuardTest, EveryKeptDocumentIsOfferedOneAfterTheOther)
{
    const QString other = m_env.Path(QStringLiteral("other.orl"));
    WriteOutlineFile(other, {"Other"});
    // This file is older, 60 seconds against 30, so although it is written first it is offered
    // second.
    KeepAsEnded(1, m_strPlan, {"Plan edited"}, 60);
    KeepAsEnded(2, other, {"Other edited"}, 30);
    Start(QStringLiteral("&Recover"));
    // Newest first; recovering the second asks about saving the first, which Yes saves.
    ASSERT_EQ(m_questions.size(), 2);
    EXPECT_TRUE(m_questions[0].contains(other)) << m_questions[0].toStdString();
    EXPECT_TRUE(m_questions[1].contains(m_strPlan)) << m_questions[1].toStdString();
    // The Yes to the save question wrote the first recovered document to its own file. Plan
    // edited, recovered last, is the one still open and unsaved.
    EXPECT_EQ(ReadBytes(other), OutlineBytes({"Other edited"}));
    EXPECT_EQ(Document().GetPathName(), m_strPlan.toStdString());
    EXPECT_EQ(ShownRows(), QStringLiteral("Plan edited/"));
    EXPECT_TRUE(Document().IsModified());
    // Both files were left by other process identities. An empty list shows that each was dealt
    // with and none would be offered again.
    EXPECT_EQ(m_pApp->Session()->Store().Orphans(), std::vector<std::string>{});
}

TEST_F(SessionGuardTest, AStartEndedBeforeTheQuestionIsAnsweredKeepsEveryKeptDocument)
{
    // Both files keep changes to the same plan.orl. They stay apart through their different `n`,
    // so two files are expected and not one replacing the other.
    KeepAsEnded(1, m_strPlan, {"Plan edited"}, 60);
    KeepAsEnded(2, m_strPlan, {"Again"}, 30);
    const QStringList kept = RecoveryFiles();
    ASSERT_EQ(kept.size(), 2);
    {
        // The child is started without a document, finds the kept files and is ended before
        // anybody answers it.
        OrlithRun run(m_env, {});
        ASSERT_TRUE(run.WaitForTitle(QStringLiteral("Untitled - Orlith")));
        EndWith(run, SIGTERM);
    }
    // The names must be the same as before: an unanswered question deletes nothing, and the
    // untitled document adds no file of its own.
    EXPECT_EQ(RecoveryFiles(), kept);
}

// A document file of `rows` leaf rows, each with a title and a text of `textBytes` bytes,
// written a block at a time.
void WriteLargeOutlineFile(const QString& path, int rows, int textBytes)
{
    // The file starts with a four-byte row count. Each row has a one-byte title length and the
    // title, a four-byte text length, a one-byte text length and the text, two zero two-byte
    // fields and a two-byte state. "Item 0" with 200 bytes of text takes 1 + 6 + 4 + 1 + 200 + 6 =
    // 218 bytes. The one-byte length means `textBytes` must stay within 255.
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    // Writes the lowest byte first whatever the machine's own order: le(200, 4) gives C8 00 00 00.
    const auto le = [](std::uint32_t value, int bytes) {
        std::string little;
        for (int i = 0; i < bytes; ++i)
            little += static_cast<char>((value >> (8 * i)) & 0xFF);
        return little;
    };
    out << le(static_cast<std::uint32_t>(rows), 4);
    const std::string text(static_cast<std::size_t>(textBytes), 't');
    std::string block;
    for (int row = 0; row < rows; ++row) {
        const std::string title = "Item " + std::to_string(row);
        block += static_cast<char>(title.size()) + title + le(static_cast<std::uint32_t>(text.size()), 4);
        block += static_cast<char>(text.size()) + text + le(0, 2) + le(0, 2) +
                 le(static_cast<std::uint32_t>(ItemState::Leaf), 2);
        // Collected rows are written once they pass 1 MiB, so the test holds little more than that
        // in memory however many rows are asked for.
        if (block.size() > (1u << 20)) {
            out << block;
            block.clear();
        }
    }
    out << block;
    ASSERT_TRUE(out.good());
}

// Memory running out during an open, under an address-space limit, ends the open with its
// message and the program goes on, answering and ending on a signal. Painting while memory is
// short once waited for good on a painter thread that could not be created.
TEST_F(SessionGuardTest, UnderAnAddressSpaceLimitAnOpenEndsAndASignalEndsTheProgram)
{
#ifdef ORLITH_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here leaves";
#endif
    const QString big = m_env.Path(QStringLiteral("big.orl"));
    // A million rows of about 223 bytes each make a file of roughly 223 MB, which the program has
    // to hold as separate rows on top of its own address space.
    WriteLargeOutlineFile(big, 1'000'000, 200);
    // The shift by 20 turns MiB into bytes: 1200 MiB is 1,258,291,200 and 700 MiB is 734,003,200.
    for (const rlim_t limit : {rlim_t{1200} << 20, rlim_t{700} << 20}) {
        SCOPED_TRACE(limit);
        OrlithRun run(m_env, {big}, QStringLiteral(ORLITH_PROGRAM_PATH), [limit] {
            // Soft and hard limit are both set, so the program cannot simply raise the soft one
            // again. The limit is set in the child and survives exec; the test process stays
            // unlimited.
            const struct rlimit bound {
                limit, limit
            };
            ::setrlimit(RLIMIT_AS, &bound);
        });
        // Opened, or refused with "Failed to open document." in a box; either way it answers.
        QString title;
        const QDeadlineTimer deadline(60000);
        // WaitForTitle accepts one title only, while here either outcome of the open is allowed.
        // The loop also stops as soon as the child is no longer running, so an early death does
        // not use up the full minute.
        while (!deadline.hasExpired() && run.Process().state() == QProcess::Running) {
            if (QFileInfo::exists(run.ServerPath()))
                title = InstanceServer::Request(run.ServerPath(), QStringLiteral("TITLE")).value_or(QString());
            if (title == QStringLiteral("big.orl - Orlith") || title == QStringLiteral("Untitled - Orlith"))
                break;
            // Running the event loop lets QProcess notice that the child has ended; without it the
            // state checked above would stay at Running.
            RunEventLoop(25);
        }
        EXPECT_TRUE(title == QStringLiteral("big.orl - Orlith") || title == QStringLiteral("Untitled - Orlith"))
            << title.toStdString();
        EndWith(run, SIGTERM);
    }
    EXPECT_EQ(RecoveryFiles(), QStringList{});
}

TEST(SessionGuardDeathTest, MemoryRunningOutKeepsTheUnsavedDocumentBeforeTheProgramEnds)
{
    // In this style the death test starts the test executable afresh instead of continuing in a
    // forked copy of a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from its start: it takes the parent's private environment,
    // XDG_STATE_HOME included, from the variables it inherited.
    constexpr const char* kFolderVariable = "ORLITH_TEST_FATAL_OUT_OF_MEMORY_FOLDER";
    // Filled in the parent only. It lives until the end of the test, so the folders still exist
    // when the parent looks at what its child kept.
    std::optional<PrivateEnvironment> env;
    QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty()) {
        env.emplace();
        folder = env->Folder(QStringLiteral("documents"));
        // Must be set before EXPECT_EXIT, as the child inherits it. Finding it set is what tells
        // the child to use the parent's folder and not make one of its own.
        qputenv(kFolderVariable, folder.toLocal8Bit());
    }
    const QString plan = QDir(folder).filePath(QStringLiteral("plan.orl"));
    WriteOutlineFile(plan, {"Unsaved"});
    EXPECT_EXIT(
        {
            MemorySettingsStore settings;
            CMainFrame frame(settings);
            if (!frame.OpenDocumentFile(plan))
                std::_Exit(98);
            frame.Document().SetModifiedFlag(true);
            SessionGuard guard(frame);
            guard.KeepWorkOnFatalOutOfMemory();
            QTimer::singleShot(0, [] {
                // The timer is queued before the terminating call and fires inside the event loop
                // of the message box, which it accepts. Without it the child would wait at that
                // box. With no modal widget the cast gives null and nothing is done.
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->accept();
            });
            TerminateOnFatalOutOfMemory(nullptr);
        },
        ::testing::ExitedWithCode(kFatalOutOfMemoryExitCode), "");
    // A repeated run of this test in the same process then makes its own folder and does not take
    // this one for an inherited folder.
    qunsetenv(kFolderVariable);
    const QDir state(QString::fromStdString(RecoveryStore::DefaultFolder()));
    const QStringList kept = state.entryList({QStringLiteral("*.recovery")}, QDir::Files | QDir::Hidden | QDir::System);
    ASSERT_EQ(kept.size(), 1);
    // Both lists are sorted by name, so they are equal only when the folder holds nothing but the
    // recovery file.
    EXPECT_EQ(state.entryList(QDir::Files | QDir::Hidden | QDir::System), kept); // no temporary file left
    const auto document = RecoveryStore::Read(state.filePath(kept.front()).toStdString());
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->strOriginalPath, plan.toStdString());
    EXPECT_EQ(document->strOutline, OutlineBytes({"Unsaved"}));
}

} // namespace
} // namespace orlith
