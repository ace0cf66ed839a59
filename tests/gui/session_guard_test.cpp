#include "gui/app/session_guard.h"

#include "core/document/disk_stamp.h"
#include "core/document/recovery_store.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/settings.h"
#include "gui/app/instance_server.h"
#include "gui/app/main_frame.h"
#include "gui/app/orlith_app.h"
#include "gui/common/out_of_memory.h"
#include "gui/common/qsettings_store.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"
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

#include <csignal>
#include <cstdint>
#include <cstdlib>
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

std::string ReadBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string OutlineBytes(const std::vector<std::string>& titles)
{
    std::vector<COutlineListBoxItem::Owned> rows;
    for (const std::string& title : titles) {
        auto item = std::make_unique<COutlineListBoxItem>(title, 0);
        item->m_nState = COutlineListBoxItem::stateLeaf;
        rows.push_back(std::move(item));
    }
    return EncodeOutlineRows(rows);
}

// The program itself, in the private environment, with a runtime folder of its own;
// `childSetup`, when given, runs in the child before the program starts.
class OrlithRun {
public:
    OrlithRun(const PrivateEnvironment& env, const QStringList& arguments, const std::function<void()>& childSetup = {})
        : m_runtimeFolder(env.Folder(QStringLiteral("run-child")))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeFolder);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            environment.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        if (childSetup)
            m_process.setChildProcessModifier(childSetup);
        m_process.start(QStringLiteral(ORLITH_PROGRAM_PATH), arguments);
        m_process.waitForStarted(20000);
        m_strServerPath =
            QDir(m_runtimeFolder).filePath(InstanceServer::Prefix() + QString::number(m_process.processId()));
    }
    ~OrlithRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    const QString& ServerPath() const { return m_strServerPath; }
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

class SessionGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_store = std::make_unique<QSettingsStore>(m_env.Path(QStringLiteral("Orlith.conf")));
        Settings(*m_store).SetSaveBackup(false);
        m_strPlan = m_env.Path(QStringLiteral("plan.orl"));
        WriteOutlineFile(m_strPlan, {"Original"});
    }
    void TearDown() override { Quit(); }

    QString StateFolder() const { return QString::fromStdString(RecoveryStore::DefaultFolder()); }
    QStringList RecoveryFiles() const
    {
        return QDir(StateFolder()).entryList({QStringLiteral("*.recovery")}, QDir::Files | QDir::Hidden | QDir::System);
    }

    // A recovery file outside the state folder, as if plan.orl had been edited to `titles`:
    // opening it gives a document with unsaved changes.
    QString UnsavedEdit(const std::vector<std::string>& titles)
    {
        const std::string seed = m_env.Folder(QStringLiteral("seed")).toStdString();
        RecoveryStore store(seed);
        VisibleList list;
        std::vector<COutlineListBoxItem::Owned> rows;
        auto item = std::make_unique<COutlineListBoxItem>(titles.front(), 0);
        item->m_nState = COutlineListBoxItem::stateLeaf;
        rows.push_back(std::move(item));
        EXPECT_EQ(store.Keep(rows, m_strPlan.toStdString(), DiskStamp::Of(m_strPlan.toStdString())), 0);
        return QString::fromStdString(store.OwnFile());
    }

    // Starts the application in this process, answering the recovery question with `button`.
    void Start(const QString& button)
    {
        ModalWatcher watcher;
        watcher.onMessageBox = [&](QMessageBox* box) {
            if (!box->text().startsWith(QStringLiteral("Orlith was ended before the changes to")))
                return false;
            m_questions.append(box->text());
            for (QAbstractButton* candidate : box->buttons())
                if (candidate->text() == button)
                    candidate->click();
            return true;
        };
        m_app = std::make_unique<COrlithApp>(*m_store, QStringList{QStringLiteral("orlith")});
        ASSERT_TRUE(m_app->InitInstance());
        RunEventLoop(50);
    }
    void Quit()
    {
        if (!m_app)
            return;
        if (m_app->MainFrame()) {
            m_app->MainFrame()->Document().SetModifiedFlag(false);
            m_app->MainFrame()->close();
        }
        m_app->ExitInstance();
        m_app.reset();
    }
    COrlithDoc& Document() { return m_app->MainFrame()->Document(); }

    // Ends a run with `signalNumber`; it must exit as a normal exit does, its socket removed.
    void EndWith(OrlithRun& run, int signalNumber)
    {
        ASSERT_EQ(::kill(static_cast<pid_t>(run.Process().processId()), signalNumber), 0);
        ASSERT_TRUE(run.Process().waitForFinished(20000));
        EXPECT_EQ(run.Process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.Process().exitCode(), 0);
        EXPECT_FALSE(QFileInfo::exists(run.ServerPath()));
    }

    PrivateEnvironment m_env;
    std::unique_ptr<QSettingsStore> m_store;
    std::unique_ptr<COrlithApp> m_app;
    QString m_strPlan;
    QStringList m_questions;
};

TEST_F(SessionGuardTest, ASignalKeepsTheUnsavedDocumentAndTheNextStartRecoversIt)
{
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
        EXPECT_EQ(QFileInfo(StateFolder()).permissions() & 0x0077, 0);

        m_questions.clear();
        Start(QStringLiteral("&Recover"));
        ASSERT_EQ(m_questions.size(), 1);
        EXPECT_TRUE(m_questions[0].contains(m_strPlan)) << m_questions[0].toStdString();
        EXPECT_TRUE(Document().IsModified());
        EXPECT_EQ(Document().GetPathName(), m_strPlan.toStdString());
        EXPECT_EQ(m_app->MainFrame()->ShownTitle(), QStringLiteral("plan.orl* - Orlith"));
        const VisibleList& list = m_app->MainFrame()->OutlineView().GetVisibleList();
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.ItemAt(0)->m_strTitle, "Edited");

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
    ASSERT_TRUE(run.WaitForTitle(QStringLiteral("plan.orl* - Orlith")));
    EndWith(run, SIGTERM);
    ASSERT_EQ(RecoveryFiles().size(), 1);
    const auto kept = RecoveryStore::Read(QDir(StateFolder()).filePath(RecoveryFiles().front()).toStdString());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->strOriginalPath, m_strPlan.toStdString());
    EXPECT_EQ(kept->strOutline, OutlineBytes({"Edited"}));
}

TEST_F(SessionGuardTest, TextTypedIntoTheTextPaneIsStoredBeforeItIsKept)
{
    Start(QStringLiteral("&Recover"));
    ASSERT_TRUE(m_app->MainFrame()->OpenDocumentFile(m_strPlan));
    ASSERT_TRUE(WaitFor([&] { return m_app->MainFrame()->TextView().isEnabled(); }));
    m_app->MainFrame()->TextView().setFocus();
    QTest::keyClicks(&m_app->MainFrame()->TextView(), QStringLiteral("typed"));
    ASSERT_FALSE(Document().IsModified()); // still only in the pane
    int quits = 0;
    m_app->Session()->SetQuitAction([&] { ++quits; });
    m_app->Session()->EndSession();
    ASSERT_TRUE(WaitFor([&] { return quits == 1; }));
    EXPECT_FALSE(m_app->MainFrame()->isVisible()); // closed without the save-changes question
    const auto kept = RecoveryStore::Read(m_app->Session()->Store().OwnFile());
    ASSERT_TRUE(kept.has_value());
    const auto rows = ParseOutlineRows(kept->strOutline);
    ASSERT_TRUE(rows.HasValue());
    ASSERT_EQ(rows.Value().size(), 1u);
    EXPECT_EQ(rows.Value()[0]->m_strText, "typed");
    EXPECT_EQ(ReadBytes(m_strPlan), OutlineBytes({"Original"}));
    m_app->ExitInstance();
    EXPECT_EQ(RecoveryFiles().size(), 1); // an ended session's work stays for the next start
    m_app.reset();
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
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(Document().GetPathName(), "");
}

TEST_F(SessionGuardTest, ASignalWithoutUnsavedWorkEndsCleanlyAndKeepsNothing)
{
    OrlithRun run(m_env, {m_strPlan});
    ASSERT_TRUE(run.WaitForTitle(QStringLiteral("plan.orl - Orlith")));
    EndWith(run, SIGTERM);
    EXPECT_EQ(RecoveryFiles(), QStringList{});
    Start(QStringLiteral("&Recover"));
    EXPECT_TRUE(m_questions.isEmpty());
}

// A document file of `rows` leaf rows, each with a title and a text of `textBytes` bytes,
// written a block at a time.
void WriteLargeOutlineFile(const QString& path, int rows, int textBytes)
{
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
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
        block += static_cast<char>(text.size()) + text + le(0, 2) + le(0, 2) + le(COutlineListBoxItem::stateLeaf, 2);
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
    WriteLargeOutlineFile(big, 1'000'000, 200);
    for (const rlim_t limit : {rlim_t{1200} << 20, rlim_t{700} << 20}) {
        SCOPED_TRACE(limit);
        OrlithRun run(m_env, {big}, [limit] {
            const struct rlimit bound {
                limit, limit
            };
            ::setrlimit(RLIMIT_AS, &bound);
        });
        // Opened, or refused with "Failed to open document." in a box; either way it answers.
        QString title;
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && run.Process().state() == QProcess::Running) {
            if (QFileInfo::exists(run.ServerPath()))
                title = InstanceServer::Request(run.ServerPath(), QStringLiteral("TITLE")).value_or(QString());
            if (title == QStringLiteral("big.orl - Orlith") || title == QStringLiteral("Untitled - Orlith"))
                break;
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
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from its start: it takes the parent's private environment,
    // XDG_STATE_HOME included, from the variables it inherited.
    constexpr const char* kFolderVariable = "ORLITH_TEST_FATAL_OUT_OF_MEMORY_FOLDER";
    std::optional<PrivateEnvironment> env;
    QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty()) {
        env.emplace();
        folder = env->Folder(QStringLiteral("documents"));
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
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->accept();
            });
            TerminateOnFatalOutOfMemory(nullptr);
        },
        ::testing::ExitedWithCode(kFatalOutOfMemoryExitCode), "");
    qunsetenv(kFolderVariable);
    const QDir state(QString::fromStdString(RecoveryStore::DefaultFolder()));
    const QStringList kept = state.entryList({QStringLiteral("*.recovery")}, QDir::Files | QDir::Hidden | QDir::System);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(state.entryList(QDir::Files | QDir::Hidden | QDir::System), kept); // no temporary file left
    const auto document = RecoveryStore::Read(state.filePath(kept.front()).toStdString());
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->strOriginalPath, plan.toStdString());
    EXPECT_EQ(document->strOutline, OutlineBytes({"Unsaved"}));
}

} // namespace
} // namespace orlith
