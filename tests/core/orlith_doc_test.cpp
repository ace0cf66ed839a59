// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/orlith_doc.h"

#include "core/document/arrangement_memory.h"
#include "core/document/background_recovery.h"
#include "core/document/document_path.h"
#include "core/document/recovery_store.h"
#include "core/outline/expand_collapse.h"
#include "core/program_texts.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/settings.h"
#include "core/util/end_request.h"
#include "document_test_support.h"
#include "support/allocation_failure.h"
#include "support/special_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace orlith {
namespace {

using test::OutlineFileBytes;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;
namespace fs = std::filesystem;

// One entry per message box shown, in order of appearance. OK/Cancel questions land in the same
// list as plain messages, so a test that counts messages counts those questions too.
struct Message {
    std::string text;
    MessageIcon icon;
    int helpContext;
};

// Arguments of one Save As dialog. The entry is made before an answer is looked up, so a cancelled
// dialog leaves a record just as an accepted one does.
struct SaveDialog {
    std::string proposedName;
    std::string title;
    std::string filter;
};

// Answers from a script and records everything it was shown. An unscripted question is a test
// failure, answered with Cancel.
class ScriptedUser final : public IDocumentUser {
public:
    // The question is recorded first, then the hook runs, and the answer is fetched last. A hook
    // can therefore call back into the document while this question still counts as open, which is
    // how the re-entrancy tests work. Without a scripted answer the test fails but still gets
    // Cancel, so the document takes the branch that changes least.
    UserAnswer AskYesNoCancel(const std::string& text) override
    {
        m_questions.push_back(text);
        if (m_onQuestion)
            m_onQuestion();
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return UserAnswer::Cancel;
        }
        // Copied out before pop_front(), because front() refers to the element that the pop
        // destroys.
        const UserAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    // Works like AskYesNoCancel but with its own queue and without a hook. A scenario that asks
    // both questions, such as Yes to saving and then Cancel on the changed file, can script each
    // one without minding the order between them.
    ChangedFileAnswer AskOverwriteChangedFile(const std::string& text) override
    {
        m_changedFileQuestions.push_back(text);
        if (m_changedFileAnswers.empty()) {
            ADD_FAILURE() << "unexpected changed-file question: " << text;
            return ChangedFileAnswer::Cancel;
        }
        const ChangedFileAnswer answer = m_changedFileAnswers.front();
        m_changedFileAnswers.pop_front();
        return answer;
    }

    // A cancelled dialog is the empty optional. The queue holds optionals as well, so a scripted
    // std::nullopt is a deliberate cancel that passes, while an empty queue returns the same value
    // but fails the test.
    std::optional<std::string> AskSaveFileName(const std::string& proposedName, const std::string& title,
                                               const std::string& filter) override
    {
        m_saveDialogs.push_back({proposedName, title, filter});
        if (m_onSaveDialog)
            m_onSaveDialog();
        if (m_fileNames.empty()) {
            ADD_FAILURE() << "unexpected Save As dialog proposing " << proposedName;
            return std::nullopt;
        }
        auto name = m_fileNames.front();
        m_fileNames.pop_front();
        return name;
    }

    // Recorded among the messages, with the icon a warning's question has.
    bool AskOkCancel(const std::string& text, int helpContext) override
    {
        // The interface passes no icon here, so the entry gets a fixed one. m_onMessage is not run
        // for these questions; that hook belongs to ShowMessage.
        m_messages.push_back({text, MessageIcon::Warning, helpContext});
        if (m_okCancelAnswers.empty()) {
            ADD_FAILURE() << "unexpected OK/Cancel question: " << text;
            return false;
        }
        const bool ok = m_okCancelAnswers.front();
        m_okCancelAnswers.pop_front();
        return ok;
    }

    void ShowMessage(const std::string& text, MessageIcon icon, int helpContext) override
    {
        // The entry is stored before the hook runs, so code in the hook already finds the message
        // in the list. The hook stands for whatever happens while a real message box is up.
        m_messages.push_back({text, icon, helpContext});
        if (m_onMessage)
            m_onMessage();
    }
    // Begin raises the depth and End lowers it. Tests expect 0 after an open or a save, including
    // failed ones, so an exit path that skips its End shows up as a positive depth.
    void BeginWaitCursor() override { ++m_nWaitDepth; }
    void EndWaitCursor() override { --m_nWaitDepth; }
    void BringMainWindowForward() override { ++m_nBroughtForward; }
    void AddToRecentFileList(const std::string& path) override { m_recentFiles.push_back(path); }
    void TitleChanged(const std::string& title) override { m_titles.push_back(title); }

    // The scripts are used up from the front. Tests assign a whole new queue instead of appending,
    // which also throws away an answer left over from a question that was not asked.
    std::deque<UserAnswer> m_answers;
    std::deque<ChangedFileAnswer> m_changedFileAnswers;
    std::deque<bool> m_okCancelAnswers;
    std::vector<std::string> m_changedFileQuestions;
    std::deque<std::optional<std::string>> m_fileNames;
    // Optional hooks, run inside the matching call. They let a test act while the document is in
    // the middle of an operation: a nested save, an auto-save, or a check of the state at that
    // moment.
    std::function<void()> m_onQuestion;
    std::function<void()> m_onSaveDialog;
    std::function<void()> m_onMessage;

    std::vector<std::string> m_questions;
    std::vector<SaveDialog> m_saveDialogs;
    std::vector<Message> m_messages;
    std::vector<std::string> m_recentFiles;
    std::vector<std::string> m_titles;
    int m_nWaitDepth = 0;
    int m_nBroughtForward = 0;
};

// The two panes over the document's outline: a text pane that holds edited text for the
// selected item until StoreText copies it there.
class RecordingPanes final : public IDocumentPanes {
public:
    // Puts the pending text into the selected item and raises the modified flag, but just when the
    // text really differs. Pending "typed" over an item with empty text stores it and marks the
    // document; pending text equal to the item's own leaves the flag alone.
    void StoreText() override
    {
        m_log.push_back("StoreText");
        COutlineListBoxItem* item = List().SelectedItem();
        if (m_pendingText && item && item->Text() != *m_pendingText) {
            item->SetText(*m_pendingText);
            m_pDoc->SetModifiedFlag();
        }
        // Dropped even if nothing was selected or the text was the same, so HasPendingEdits() is
        // false afterwards and a second StoreText() adds no more than a log entry.
        m_pendingText.reset();
    }
    // Hands out the edit together with the item it belongs to, without storing it. The background
    // recovery needs this form: it can include the typed text while the item, the pane and the
    // modified flag stay as they are.
    std::optional<PendingText> PendingEdits() override
    {
        if (!HasPendingEdits())
            return std::nullopt;
        return PendingText{List().SelectedItem(), *m_pendingText};
    }
    bool HasPendingEdits() override { return m_pendingText.has_value(); }
    // The row counts taken here and in EndOutlineClear() show on which side of the removal each
    // call came. Both start at -1, which no real count can be, so a call that did not happen can
    // be told from an empty list.
    void BeginOutlineClear() override
    {
        m_log.push_back("BeginOutlineClear");
        m_nRowsAtClearBegin = List().GetCount();
    }
    void EndOutlineClear() override
    {
        m_log.push_back("EndOutlineClear");
        m_nRowsAtClearEnd = List().GetCount();
    }
    void EmptyTextPane() override { m_log.push_back("EmptyTextPane"); }
    void BeginOutlineLoad() override
    {
        m_log.push_back("BeginOutlineLoad");
        // Both states are back to false once an open succeeds, so they have to be captured now for
        // the test to look at later. They are read before the hook runs, so nothing the hook does
        // can alter what was captured.
        m_bModifiedDuringLoad = m_pDoc->IsModified();
        m_bSerializingDuringLoad = m_pDoc->IsSerializing();
        if (m_onLoad)
            m_onLoad();
    }
    void EndOutlineLoad() override { m_log.push_back("EndOutlineLoad"); }
    void ShowProgressText(const std::string& text) override
    {
        m_progressTexts.push_back(text);
        if (m_onProgress)
            m_onProgress();
    }

    // Goes through m_pDoc on each call, so the pointer has to be set before the document first
    // calls the panes. The fixture's constructor sees to that.
    VisibleList& List() { return m_pDoc->Outline().GetVisibleList(); }

    COrlithDoc* m_pDoc = nullptr;
    std::optional<std::string> m_pendingText;
    std::function<void()> m_onLoad;
    std::function<void()> m_onProgress;

    std::vector<std::string> m_log;
    std::vector<std::string> m_progressTexts;
    bool m_bModifiedDuringLoad = false;
    bool m_bSerializingDuringLoad = false;
    int m_nRowsAtClearBegin = -1;
    int m_nRowsAtClearEnd = -1;
};

// Panes that are not there, as the main window's are once its views are gone: every call does
// nothing.
class AbsentPanes final : public IDocumentPanes {
public:
    // Seven of the calls are stubbed out. PendingEdits() and HasPendingEdits() are not overridden
    // here, so the interface's own versions answer for them.
    void StoreText() override {}
    void BeginOutlineClear() override {}
    void EndOutlineClear() override {}
    void EmptyTextPane() override {}
    void BeginOutlineLoad() override {}
    void EndOutlineLoad() override {}
    void ShowProgressText(const std::string& /*text*/) override {}
};

// Every tick is a second after the last, so every item of a load or save reports progress.
class SteppingClock final : public IClock {
public:
    // The first call returns 1000, the second 2000 and so on. Code that reports progress after a
    // certain time has passed therefore finds it passed at each item, and tests can rely on one
    // report per item.
    std::uint32_t TickCount() override { return m_nTick += 1000; }

private:
    std::uint32_t m_nTick = 0;
};

// Passes the first `limit` bytes on, then fails as a full disk would, without an errno.
class FailingSink final : public IByteSink {
public:
    // The limit is a budget for the whole life of the sink, not for one call. The sink keeps a
    // reference to the next one, which has to outlive it.
    FailingSink(IByteSink& next, std::size_t limit) : m_next(next), m_nLeft(limit) {}
    // A write is passed on whole or not at all. With a limit of 4, a write of 3 bytes goes through
    // and leaves 1; a following write of 2 is refused, nothing of it is passed on and the 1
    // remains. Testing the size first also keeps the unsigned subtraction from wrapping around.
    bool Write(const char* data, std::size_t size) override
    {
        if (size > m_nLeft)
            return false;
        m_nLeft -= size;
        return m_next.Write(data, size);
    }

private:
    IByteSink& m_next;
    std::size_t m_nLeft;
};

// Gives each test its own folder, settings, scripted user, recording panes, clock and document.
// The document talks to the others through references, so a test drives m_doc, scripts replies in
// m_user or m_panes beforehand, and then reads what they recorded along with the files on disk.
class OrlithDocTest : public ::testing::Test {
protected:
    OrlithDocTest() : m_doc(m_store, m_user, m_panes, m_clock)
    {
        // Has to come before OnNewDocument(), which clears the outline and so calls into the
        // panes, where List() follows this pointer. The log is emptied afterwards so a test sees
        // the calls it caused itself.
        m_panes.m_pDoc = &m_doc;
        m_doc.OnNewDocument();
        m_panes.m_log.clear();
    }

    // A file holding the outline `notation`.
    std::string MakeFile(const std::string& name, const std::string& notation)
    {
        const std::string path = m_folder / name;
        WriteFileBytes(path, OutlineFileBytes(notation));
        return path;
    }

    // Opens the file, which must succeed without a question.
    void Open(const std::string& path)
    {
        // An ASSERT leaves just this helper, so after a failed open the calling test still goes on
        // with its own checks. If the document has unsaved changes, the caller must script an
        // answer first, or ScriptedUser reports the question as unexpected.
        ASSERT_TRUE(m_doc.OpenDocumentFile(path)) << path;
        // Compares with the path exactly as given, so callers pass a path that is already full and
        // without quotes or dots.
        ASSERT_EQ(m_doc.GetPathName(), path);
    }

    VisibleList& List() { return m_doc.Outline().GetVisibleList(); }

    // Changes the outline as an editing command would.
    void Edit(const std::string& notation)
    {
        // The rows are filled straight into the list, without going through a command, so the
        // modified flag is raised separately. Callers can use this repeatedly; each call leaves
        // the document modified.
        FillList(List(), notation);
        m_doc.SetModifiedFlag();
    }

    // The filter stays in force for later saves until it is replaced or set to nullptr. It makes a
    // new FailingSink for each sink it is given, so each one starts with the full budget. The
    // count is captured by value because the lambda outlives this call.
    void FailWritesAfter(std::size_t bytes)
    {
        m_doc.SetSaveSinkFilter([bytes](IByteSink& file) { return std::make_unique<FailingSink>(file, bytes); });
    }

    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : m_user.m_messages)
            texts.push_back(message.text);
        return texts;
    }

    // Compares the texts, not their number, so a failing test prints which messages were shown.
    void ExpectNoMessages() const { EXPECT_EQ(MessageTexts(), std::vector<std::string>{}); }

    // The order matters: m_doc is built from references to the store, user, panes and clock, so it
    // is declared last. Members are built in this order and destroyed in reverse, so the document
    // goes before anything it refers to.
    TempFolder m_folder;
    MemorySettingsStore m_store;
    ScriptedUser m_user;
    RecordingPanes m_panes;
    SteppingClock m_clock;
    COrlithDoc m_doc;
};

using Strings = std::vector<std::string>;

// ---- New ----

TEST_F(OrlithDocTest, NewDocumentIsAnEmptyUnmodifiedUntitled)
{
    // Starts from an open file so that there is a path, a title and an outline to reset; on the
    // fresh document of the fixture these checks would pass without any work being done. The log
    // is cleared because the open filled it.
    Open(MakeFile("plan.orl", "A0e B1l"));
    m_panes.m_log.clear();
    ASSERT_TRUE(m_doc.OnNewDocument());
    EXPECT_EQ(m_doc.GetTitle(), "Untitled");
    EXPECT_EQ(m_doc.GetPathName(), "");
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_EQ(m_panes.m_log, (Strings{"BeginOutlineClear", "EndOutlineClear", "EmptyTextPane"}));
    EXPECT_EQ(m_user.m_titles.back(), "Untitled");
}

TEST_F(OrlithDocTest, FileNewAsksFirstAndCancelKeepsTheOutline)
{
    Edit("A0l");
    m_user.m_answers = {UserAnswer::Cancel};
    EXPECT_FALSE(m_doc.OnFileNew());
    EXPECT_EQ(m_user.m_questions, (Strings{"Save changes to Untitled?"}));
    EXPECT_EQ(FormatList(List()), "A0l");
    EXPECT_TRUE(m_doc.IsModified());

    // The cancelled attempt left the edit and the modified flag in place, so this call asks again.
    // No throws the edit away and goes on.
    m_user.m_answers = {UserAnswer::No};
    EXPECT_TRUE(m_doc.OnFileNew());
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
}

// ---- Open ----

TEST_F(OrlithDocTest, OpenReadsTheFileCollapsedAndTakesItsName)
{
    // In the notation each row is a title, a level digit and a state: e for expanded, c for
    // collapsed, l for a row without children. Rows hidden under a collapsed one stand in
    // brackets. The file written expanded comes back as A with B inside it and C inside B, and D
    // beside A.
    const std::string path = MakeFile("plan.orl", "A0e B1e C2l D0l");
    Open(path);
    EXPECT_EQ(FormatList(List()), "A0c[B1c[C2l]] D0l");
    EXPECT_EQ(SelectedRows(List()), "0");
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetTitle(), "plan.orl");
    EXPECT_EQ(m_user.m_recentFiles, (Strings{path}));
    EXPECT_EQ(m_user.m_titles.back(), "plan.orl");
    // StoreText has to come first: it writes into the item selected in the old outline, which is
    // gone after the clear. The load calls come last, once the list is empty.
    EXPECT_EQ(m_panes.m_log, (Strings{"StoreText", "BeginOutlineClear", "EndOutlineClear", "EmptyTextPane",
                                      "BeginOutlineLoad", "EndOutlineLoad"}));
    // During the load the document counts as both modified and serializing. The second is what
    // holds an auto-save off until the rows are complete; both are false again by the end.
    EXPECT_TRUE(m_panes.m_bModifiedDuringLoad);
    EXPECT_TRUE(m_panes.m_bSerializingDuringLoad);
    EXPECT_FALSE(m_doc.IsSerializing());
    EXPECT_EQ(m_panes.m_progressTexts.back(), "Press F1 for help");
    EXPECT_EQ(m_user.m_nWaitDepth, 0);
    ExpectNoMessages();
}

TEST_F(OrlithDocTest, OpenMakesTheRequestedNameAFullPath)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    // The folder "sub" does not exist, so the name cannot be opened as it stands. It works because
    // the dots are removed from the text of the path, not followed on disk.
    const std::string quoted = "\"" + m_folder.Path() + "/sub/../plan.orl\"";
    Open(MakeFullPath(quoted));
    EXPECT_EQ(m_doc.GetPathName(), path);
    EXPECT_TRUE(m_doc.OpenDocumentFile(quoted)); // the same file: only brought forward
    EXPECT_EQ(m_user.m_nBroughtForward, 1);
}

TEST_F(OrlithDocTest, OpeningAZeroByteFileReadsNothingAndGivesAnEmptyDocument)
{
    const std::string path = m_folder / "empty.orl";
    WriteFileBytes(path, "");
    Edit("A0l");
    m_user.m_answers = {UserAnswer::No};
    Open(path);
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetTitle(), "empty.orl");
    // No BeginOutlineLoad or EndOutlineLoad: with nothing to read, the load step is skipped. The
    // old outline is still put away and the document still takes the file's name.
    EXPECT_EQ(m_panes.m_log, (Strings{"StoreText", "BeginOutlineClear", "EndOutlineClear", "EmptyTextPane"}));
}

TEST_F(OrlithDocTest, OpeningAMissingFileReportsItAndKeepsTheOutline)
{
    const std::string current = MakeFile("plan.orl", "A0l");
    Open(current);
    Edit("A0l B0l");
    // Answering No merely allows the open to go on; it does not discard anything yet. The missing
    // file is noticed before the outline is put away, so the edited rows, the modified flag and
    // the old path all survive.
    m_user.m_answers = {UserAnswer::No};
    const std::string missing = m_folder / "missing.orl";
    EXPECT_FALSE(m_doc.OpenDocumentFile(missing));
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_EQ(m_user.m_messages[0].text, missing + " was not found.");
    EXPECT_EQ(m_user.m_messages[0].icon, MessageIcon::Warning);
    // F1 in the message opens the help on the file messages.
    EXPECT_EQ(m_user.m_messages[0].helpContext, texts::kFileMessageHelp);
    EXPECT_EQ(FormatList(List()), "A0l B0l");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetPathName(), current);
}

TEST_F(OrlithDocTest, ANameLongerThanThePathLimitIsAnInvalidPathShownShortened)
{
    const std::string current = MakeFile("plan.orl", "A0l");
    Open(current);
    // Names of ordinary folders, so only the length makes the path invalid.
    std::string tooLong = m_folder.Path();
    // Each turn adds 201 bytes, a slash and a name of 200, until the path has reached the limit.
    while (tooLong.size() < kMaxPathBytes)
        tooLong += "/" + std::string(200, 'f');
    // The second name is a million characters longer than the first. Both must give a message of
    // bounded size, so the shortening cannot depend on how long the request was.
    for (const std::string& requested : {tooLong, tooLong + std::string(1'000'000, 'g')}) {
        m_user.m_messages.clear();
        EXPECT_FALSE(m_doc.OpenDocumentFile(requested));
        ASSERT_EQ(m_user.m_messages.size(), 1u);
        EXPECT_EQ(m_user.m_messages[0].text, ElidePathForDisplay(requested) + " contains an invalid path.");
        // The fixed words after the path take 26 characters, so 40 leaves some room beyond a path
        // shown at its greatest length.
        EXPECT_LT(m_user.m_messages[0].text.size(), kMaxDisplayedPathLength + 40);
        EXPECT_EQ(FormatList(List()), "A0l");
        EXPECT_EQ(m_doc.GetPathName(), current);
    }
}

TEST_F(OrlithDocTest, LongNamesInTheQuestionAndTheBackupWarningAreShortened)
{
    // A folder name of 250 characters, twice, and a long file name: real paths, too long to show.
    const std::string deep = m_folder.Path() + "/" + std::string(250, 'a') + "/" + std::string(250, 'b');
    fs::create_directories(deep);
    const std::string path = deep + "/" + std::string(240, 'c') + ".orl";
    WriteFileBytes(path, OutlineFileBytes("A0l"));
    Open(path);
    Edit("A0l B0l");
    m_user.m_answers = {UserAnswer::Cancel};
    m_doc.OnFileNew();
    ASSERT_EQ(m_user.m_questions.size(), 1u);
    // The question shows the shortened file name alone, while the backup warning below shows the
    // shortened path. Cancel keeps the edit, so the later OnFileSave() still has changes to write.
    EXPECT_EQ(m_user.m_questions[0], "Save changes to " + ElidePathForDisplay(DisplayNameOf(path)) + "?");

    // A folder in the way of the backup makes the renaming fail.
    Settings(m_store).SetSaveBackup(true);
    // Dereferenced without a check because this name has far more than four characters and does
    // not end in .bak, the two cases in which there is no backup path.
    const std::string backup = *BackupPathFor(path);
    fs::create_directories(backup + "/in the way");
    m_doc.OnFileSave();
    ASSERT_FALSE(m_user.m_messages.empty());
    const std::string warning = m_user.m_messages.back().text;
    EXPECT_EQ(warning, "Warning:  Cannot save backup file " + ElidePathForDisplay(backup) + ".");
    EXPECT_LT(warning.size(), kMaxDisplayedPathLength + 40);
}

TEST_F(OrlithDocTest, OpeningAFolderIsRefusedAsAFolderAndKeepsTheOutline)
{
    Edit("A0l");
    m_user.m_answers = {UserAnswer::No};
    const std::string folder = m_folder / "folder.orl";
    fs::create_directory(folder);
    EXPECT_FALSE(m_doc.OpenDocumentFile(folder));
    EXPECT_EQ(MessageTexts(), (Strings{folder + " is a folder, not a file."}));
    // The help number goes with the kind of refusal: 160 for a folder, and 161 for the other
    // special files in the next test.
    EXPECT_EQ(m_user.m_messages[0].helpContext, 160);
    EXPECT_EQ(FormatList(List()), "A0l");
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, AnythingButARegularFileIsRefusedAtOnceAndKeepsTheOutline)
{
    const test::SpecialFiles special(m_folder.Path());
    for (const std::string& path : special.All()) {
        Edit("A0l");
        m_user.m_messages.clear();
        m_user.m_answers = {UserAnswer::No};
        // Starts as true so that the check below passes just when OpenDocumentFile() really
        // returned false. The time limit matters for a named pipe: opening one to read normally
        // waits until some process opens it to write.
        bool opened = true;
        ASSERT_TRUE(test::ReturnsInTime([&] { opened = m_doc.OpenDocumentFile(path); })) << path << " held the open";
        EXPECT_FALSE(opened) << path;
        const bool folder = path == special.directory;
        EXPECT_EQ(MessageTexts(),
                  (Strings{folder ? path + " is a folder, not a file."
                                  : path + " is not a regular file: it is a device, a named pipe or a socket."}));
        EXPECT_EQ(m_user.m_messages[0].helpContext, folder ? 160 : 161);
        EXPECT_EQ(FormatList(List()), "A0l") << path;
        EXPECT_TRUE(m_doc.IsModified()) << path;
    }
}

TEST_F(OrlithDocTest, AFileTooLargeForTheMemoryLeftIsRefusedAndTheProgramGoesOn)
{
    const std::string current = MakeFile("plan.orl", "A0l");
    Open(current);
    // The file is read where it is mapped, so what needs the memory is its item's text.
    const std::string large = m_folder / "large.orl";
    ItemArray rows;
    rows.push_back(std::make_unique<COutlineListBoxItem>("big", 0));
    // The text of 4 MiB is built before the failure is armed, because building it needs the same
    // large allocation that is meant to fail later, inside the open.
    rows.back()->SetText(std::string(4 * 1024 * 1024, 'x'));
    WriteFileBytes(large, EncodeOutlineRows(rows));
    {
        // Aimed at requests from 1 MiB up, so the small allocations of the open succeed and the
        // one for the 4 MiB text fails. By then the old outline has been put away, which is why
        // the document ends up empty and untitled instead of keeping plan.orl. The block ends the
        // failure before the checks allocate.
        const auto failure = test::AllocationFailure::FromSize(1024 * 1024);
        EXPECT_FALSE(m_doc.OpenDocumentFile(large));
        EXPECT_TRUE(failure.Fired());
    }
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_EQ(m_user.m_messages[0].text, "Failed to open document.");
    EXPECT_EQ(m_user.m_messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_EQ(m_doc.GetTitle(), "Untitled");
    EXPECT_FALSE(m_doc.IsModified());
    // Nothing is broken: the next file opens.
    Open(current);
    EXPECT_EQ(FormatList(List()), "A0l");
}

// Told to end (a termination signal) while it reads or writes, the document gives up at the
// next item, so the end need not wait for it: an open leaves an empty untitled document, and a
// save leaves the file as it was and the document modified, for the end to keep its work.
TEST_F(OrlithDocTest, AnOpenOrASaveGivesUpAtTheNextItemOnceTheProgramIsToldToEnd)
{
    // The end request is global to the process. Clearing it in a destructor also covers an ASSERT
    // that leaves the test early; otherwise later tests would see their opens and saves given up.
    struct Forgotten {
        ~Forgotten() { ClearEndRequest(); }
    } const forgotten;
    const std::string plan = MakeFile("plan.orl", "A0l B0l C0l D0l");
    // The clock makes the first item report progress, so the request is made while that item is
    // being handled, and the document should stop before the next of the four.
    m_panes.m_onProgress = [] { RequestEnd(); };
    EXPECT_FALSE(m_doc.OpenDocumentFile(plan));
    EXPECT_EQ(MessageTexts(), (Strings{"Failed to open document."}));
    EXPECT_EQ(m_panes.m_progressTexts.size(), 2u); // the first item's report, then the idle text
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_EQ(m_doc.GetTitle(), "Untitled");
    EXPECT_FALSE(m_doc.IsModified());

    ClearEndRequest();
    m_panes.m_onProgress = nullptr;
    m_user.m_messages.clear();
    Open(plan);
    Edit("A0l B0l");
    const std::string before = ReadFileBytes(plan);
    m_panes.m_onProgress = [] { RequestEnd(); };
    m_doc.OnFileSave();
    EXPECT_EQ(MessageTexts(), (Strings{"Failed to save document."}));
    EXPECT_EQ(ReadFileBytes(plan), before);
    EXPECT_TRUE(m_doc.IsModified());
    // Counts the folder's entries. The single one is the document, so the abandoned save left
    // neither a temporary file nor a backup.
    const auto entries = std::distance(std::filesystem::directory_iterator(m_folder.Path()),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1) << "plan.orl and nothing left of the save";
}

// The format ignores what follows the last row, so a huge file holding one row and then
// zeros (sparse: it takes no disk space) is a one-row document, read as far as that row.
TEST_F(OrlithDocTest, AHugeFileWhoseRowsEndEarlyOpensWithThoseRows)
{
    const std::string path = MakeFile("sparse.orl", "A0e B1l");
    // 64 shifted by 30 is 64 GiB. The shift starts from an off_t because in a plain int it would
    // overflow.
    ASSERT_EQ(::truncate(path.c_str(), off_t{64} << 30), 0);
    Open(path);
    EXPECT_EQ(FormatList(List()), "A0c[B1l]");
    EXPECT_FALSE(m_doc.IsModified());
    ExpectNoMessages();
}

TEST_F(OrlithDocTest, MemoryRunningOutAnywhereInAnOpenRefusesTheFile)
{
    // Each allocation an open makes fails in turn, until the open gets through.
    const std::string current = MakeFile("plan.orl", "A0l");
    const std::string other = MakeFile("other.orl", "X0e Y1e Z2l W0l");
    bool opened = false;
    // n is the allocation that fails in this round: the first, then the second, and so on. The
    // loop has no fixed bound; it ends when n lies beyond the last allocation an open makes, so it
    // keeps covering each of them when the code changes.
    for (std::size_t n = 0; !opened; ++n) {
        Open(current);
        m_user.m_messages.clear();
        auto failure = test::AllocationFailure::AtAllocation(n);
        opened = m_doc.OpenDocumentFile(other);
        // Disarmed before any check, since the test's own strings and the test library allocate
        // too and could hit the failure.
        failure.Disarm();
        if (opened) {
            EXPECT_FALSE(failure.Fired());
            EXPECT_EQ(FormatList(List()), "X0c[Y1c[Z2l]] W0l");
            break;
        }
        // If an open failed without the planned failure having struck, the reason would be
        // something else and each further round could fail the same way. The ASSERT ends the test
        // then, so the loop cannot run on for good.
        ASSERT_TRUE(failure.Fired()) << n;
        EXPECT_EQ(MessageTexts(), (Strings{"Failed to open document."})) << n;
        // Either the current outline stayed, or it was put away and the document is new.
        if (m_doc.GetPathName().empty()) {
            EXPECT_EQ(List().GetCount(), 0) << n;
            EXPECT_EQ(m_doc.GetTitle(), "Untitled") << n;
        } else {
            EXPECT_EQ(m_doc.GetPathName(), current) << n;
            EXPECT_EQ(FormatList(List()), "A0l") << n;
        }
        EXPECT_FALSE(m_doc.IsModified()) << n;
    }
}

// As above with an arrangement remembered for the file: its replay, after the rows are read,
// runs out of memory too. The list never stays marked as rebuilt (the end of the session and
// the auto-save would wait for it for good).
TEST_F(OrlithDocTest, MemoryRunningOutWhileAnOpenRestoresTheArrangementRefusesTheFileAndLeavesTheListUsable)
{
    const std::string current = MakeFile("plan.orl", "A0l");
    const std::string other = MakeFile("other.orl", "X0e Y1e Z2l W0l");
    Open(other);
    // Expanding X and then opening another file makes the document store an arrangement for
    // other.orl. Each later open of it has one to replay, which adds allocations that the test
    // before this one does not reach.
    List().ItemAt(0)->Expand(List(), 0);
    Open(current);
    // Without a stored arrangement the replay would be skipped and the rounds below would prove
    // nothing about it.
    ASSERT_FALSE(LoadArrangement(m_store, other).empty());
    bool opened = false;
    for (std::size_t n = 0; !opened; ++n) {
        Open(current);
        m_user.m_messages.clear();
        auto failure = test::AllocationFailure::AtAllocation(n);
        opened = m_doc.OpenDocumentFile(other);
        failure.Disarm();
        EXPECT_FALSE(List().IsRebuilding()) << n;
        if (opened) {
            // X is expanded again by the replay, while Y stays collapsed as a file is first read.
            // Getting this result shows that the arrangement was really applied.
            EXPECT_EQ(FormatList(List()), "X0e Y1c[Z2l] W0l");
            break;
        }
        ASSERT_TRUE(failure.Fired()) << n;
        EXPECT_EQ(MessageTexts(), (Strings{"Failed to open document."})) << n;
        EXPECT_FALSE(m_doc.IsModified()) << n;
    }
}

std::string TooDeeplyNestedFile()
{
    // One row whose hidden branch nests deeper than any reader accepts.
    const int depth = kMaxNestingDepth + 2;
    // The lengths are given explicitly because the literals contain zero bytes; built from the
    // pointer alone, a string would end at the first of them.
    std::string bytes("\x01\x00\x00\x00", 4);
    for (int level = 0; level < depth; ++level) {
        bytes += std::string("\x00\x00\x00\x00\x00\x00", 6); // title, text length, text
        bytes += std::string("\x00\x00\x01\x00", 4);         // level 0, one hidden element
        // The outermost level spells the class out: the name has 19 characters, and 19 is the 0x13
        // just before it. Each deeper level writes two bytes in that place, which keeps the file
        // small however deep it goes.
        bytes += level == 0 ? std::string("\xFF\xFF\x01\x00\x13\x00", 6) + "COutlineListBoxItem"
                            : std::string("\x01\x80", 2);
    }
    bytes += std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00", 12);
    // Runs once per level again, because the two bytes that close a level come after the element
    // nested in it. They can be written only when the innermost element is complete.
    for (int level = 0; level < depth; ++level)
        bytes += std::string("\x00\x00", 2);
    return bytes;
}

TEST_F(OrlithDocTest, ADamagedFileIsReportedAndLeavesAnEmptyUntitledDocument)
{
    // Collapsing matters here: it moves B from a row of its own into A's hidden branch, and it is
    // the hidden element that brings the class name into the bytes. The foreign-class case needs
    // that name to be there.
    VisibleList collapsed;
    FillList(collapsed, "A0e B1l C0l");
    CollapseAll(collapsed);
    const std::string good = EncodeOutlineRows(collapsed.Rows()); // with a class record for B
    std::string otherClass = good;
    // The substitute also has 19 characters, so all lengths in the file still agree and the name
    // is the one thing wrong with it. Were the name not found, replace() would throw instead of
    // quietly testing an undamaged file.
    otherClass.replace(otherClass.find("COutlineListBoxItem"), 19, "CSomethingElseItem!");
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 3), "Unexpected file format."},
        {"foreign class", otherClass, "Unexpected file format."},
        {"too deep", TooDeeplyNestedFile(), "Failed to open document."},
    };
    // Each case starts from a document with an open file, so the checks show that the old outline,
    // title and path are gone and not merely that they were empty to begin with.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string previous = MakeFile("previous.orl", "P0e Q1l");
        Open(previous);
        m_user.m_messages.clear();
        const std::string damaged = m_folder / "damaged.orl";
        WriteFileBytes(damaged, c.bytes);
        EXPECT_FALSE(m_doc.OpenDocumentFile(damaged));
        EXPECT_EQ(MessageTexts(), (Strings{c.message}));
        EXPECT_EQ(List().GetCount(), 0);
        EXPECT_EQ(m_doc.GetTitle(), "Untitled");
        EXPECT_EQ(m_doc.GetPathName(), "");
        EXPECT_FALSE(m_doc.IsModified());
        EXPECT_FALSE(m_doc.IsSerializing());
        // The last call to the panes empties the text pane, so no text from a partly read outline
        // is left showing after the failure.
        EXPECT_EQ(m_panes.m_log.back(), "EmptyTextPane");
        EXPECT_EQ(m_panes.m_progressTexts.back(), "Press F1 for help");
        // The previous file's arrangement, stored when its outline was put away, survives.
        EXPECT_EQ(LoadArrangement(m_store, previous), ">");
    }
}

TEST_F(OrlithDocTest, AnAutoSaveWhileADamagedFileIsReportedFindsNothingToSave)
{
    const std::string previous = MakeFile("previous.orl", "P0e Q1l");
    Open(previous);
    const std::string damaged = m_folder / "damaged.orl";
    WriteFileBytes(damaged, OutlineFileBytes("D0e E1l").substr(0, 10));
    // The message box runs an event loop in which the auto-save timer can fire.
    m_user.m_onMessage = [&] {
        // Checked inside the message, not after it: the document must be reset before the user is
        // told. If it were still modified, AutoSave() would ask for a name or write a half-read
        // outline over previous.orl, and the two checks at the end look for just those results.
        EXPECT_FALSE(m_doc.IsModified());
        m_doc.AutoSave();
    };
    EXPECT_FALSE(m_doc.OpenDocumentFile(damaged));
    EXPECT_TRUE(m_user.m_saveDialogs.empty());
    EXPECT_EQ(ReadFileBytes(previous), OutlineFileBytes("P0e Q1l"));
}

TEST_F(OrlithDocTest, OpeningTheFileAlreadyOpenReadsAndAsksNothing)
{
    const std::string path = MakeFile("Plan.orl", "A0l");
    Open(path);
    Edit("A0l Changed0l");
    // Other spellings that reach the same file: dots, a link in another case, a hard link.
    fs::create_symlink(path, m_folder / "plan.orl");
    fs::create_hard_link(path, m_folder / "PLAN.ORL");
    // Four ways to reach the one file, hence the count of 4 below. The document is modified and no
    // answer is scripted, so asking to save would fail the test.
    const std::string spellings[] = {path, m_folder.Path() + "/./Plan.orl", m_folder / "plan.orl",
                                     m_folder / "PLAN.ORL"};
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling);
        m_panes.m_log.clear();
        EXPECT_TRUE(m_doc.OpenDocumentFile(spelling));
        // Not even StoreText is called: the name is recognized before anything else is done to the
        // document. The path keeps the spelling it was opened with.
        EXPECT_EQ(m_panes.m_log, Strings{});
        EXPECT_EQ(FormatList(List()), "A0l Changed0l");
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_EQ(m_doc.GetPathName(), path);
    }
    EXPECT_EQ(m_user.m_nBroughtForward, 4);
    EXPECT_EQ(m_user.m_questions, Strings{});
}

TEST_F(OrlithDocTest, TheOtherCaseOfARenamedFileIsAnotherDocument)
{
    const std::string upper = MakeFile("Plan.orl", "Old0l");
    Open(upper);
    // After the rename the open document's path names no file, so it cannot be compared on disk
    // with the new one. A likeness apart from case must not be enough: the new file would then not
    // be read at all.
    fs::rename(upper, m_folder / "archive.orl");
    const std::string lower = MakeFile("plan.orl", "New0l");
    EXPECT_TRUE(m_doc.OpenDocumentFile(lower));
    EXPECT_EQ(FormatList(List()), "New0l");
    EXPECT_EQ(m_doc.GetPathName(), lower);
    EXPECT_EQ(m_user.m_nBroughtForward, 0);
}

TEST_F(OrlithDocTest, TwoFilesWhoseNamesDifferOnlyInCaseAreTwoDocuments)
{
    const std::string lower = MakeFile("plan.orl", "Lower0l");
    const std::string upper = MakeFile("PLAN.orl", "Upper0l");
    // On a folder that ignores case the second MakeFile() reaches the first file, so there are no
    // two documents to tell apart.
    if (fs::equivalent(lower, upper))
        GTEST_SKIP() << "the temporary folder ignores case";
    Open(lower);
    Open(upper);
    EXPECT_EQ(FormatList(List()), "Upper0l");
    EXPECT_EQ(m_user.m_nBroughtForward, 0);
}

TEST_F(OrlithDocTest, CancelOnTheQuestionKeepsTheOutlineAndItsModifiedFlag)
{
    const std::string current = MakeFile("plan.orl", "A0l");
    const std::string other = MakeFile("other.orl", "O0l");
    Open(current);
    Edit("A0l B0l");
    m_user.m_answers = {UserAnswer::Cancel};
    EXPECT_FALSE(m_doc.OpenDocumentFile(other));
    EXPECT_EQ(m_user.m_questions, (Strings{"Save changes to plan.orl?"}));
    EXPECT_EQ(FormatList(List()), "A0l B0l");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetPathName(), current);
    EXPECT_EQ(ReadFileBytes(current), OutlineFileBytes("A0l"));
}

TEST_F(OrlithDocTest, YesOnTheQuestionSavesBeforeTheOtherFileIsRead)
{
    const std::string current = MakeFile("plan.orl", "A0l");
    const std::string other = MakeFile("other.orl", "O0l");
    Open(current);
    Edit("A0l B0l");
    m_user.m_answers = {UserAnswer::Yes};
    Open(other);
    // plan.orl holds the edited outline, so it was written before O replaced the rows. In the
    // other order it would hold the contents of other.orl.
    EXPECT_EQ(ReadFileBytes(current), OutlineFileBytes("A0l B0l"));
    EXPECT_EQ(FormatList(List()), "O0l");
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, ASaveThatFailsOnTheQuestionCancelsTheOpen)
{
    const std::string current = MakeFile("plan.orl", "A0l");
    const std::string other = MakeFile("other.orl", "O0l");
    Open(current);
    Edit("A0l B0l");
    // A limit of 0 refuses the first byte. The user chose Yes, so the edit is meant to be kept;
    // going on after the failed save would lose it, and the open is given up as if Cancel had been
    // pressed.
    FailWritesAfter(0);
    m_user.m_answers = {UserAnswer::Yes};
    EXPECT_FALSE(m_doc.OpenDocumentFile(other));
    EXPECT_EQ(MessageTexts(), (Strings{"Failed to save document."}));
    EXPECT_EQ(FormatList(List()), "A0l B0l");
    EXPECT_EQ(m_doc.GetPathName(), current);
}

// ---- The save-changes question ----

TEST_F(OrlithDocTest, TheQuestionIsAskedOnlyWhenModifiedAndPendingTextCountsAsAChange)
{
    Open(MakeFile("plan.orl", "A0l"));
    EXPECT_TRUE(m_doc.SaveModified());
    EXPECT_EQ(m_user.m_questions, Strings{});

    // The document is still unmodified at this point. The text must be stored before the flag is
    // looked at, or typing alone would be lost without a question.
    m_panes.m_pendingText = "typed";
    m_user.m_answers = {UserAnswer::No};
    EXPECT_TRUE(m_doc.SaveModified());
    EXPECT_EQ(m_user.m_questions, (Strings{"Save changes to plan.orl?"}));
    // No means not saving; it does not undo the edit, so the stored text remains in the item.
    EXPECT_EQ(List().ItemAt(0)->Text(), "typed");
    EXPECT_FALSE(m_doc.IsInSaveModified());
}

TEST_F(OrlithDocTest, YesOnANewDocumentAsksForANameAndCancellingThatCancels)
{
    Edit("A0l");
    m_user.m_answers = {UserAnswer::Yes};
    // Cancelling the name dialog counts as a save that did not happen. SaveModified() returns
    // false, so whatever asked for it stops, and the edit remains.
    m_user.m_fileNames = {std::nullopt};
    EXPECT_FALSE(m_doc.SaveModified());
    ASSERT_EQ(m_user.m_saveDialogs.size(), 1u);
    EXPECT_EQ(m_user.m_saveDialogs[0].proposedName, "Untitled.ORL");
    EXPECT_EQ(m_user.m_saveDialogs[0].title, "Save As");
    EXPECT_EQ(m_user.m_saveDialogs[0].filter, "Orlith Files (*.orl *.ORL)");
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, ASecondQuestionWhileOneIsOpenIsRefusedAndAutoSaveWaits)
{
    Edit("A0l");
    bool nested = true;
    // Runs while the first question is open. The nested SaveModified() must return false without
    // asking; if it asked, this hook would run again inside itself. AutoSave() must hold back too,
    // since for an untitled document it would open a Save As dialog.
    m_user.m_onQuestion = [&] {
        nested = m_doc.SaveModified();
        m_doc.AutoSave();
    };
    m_user.m_answers = {UserAnswer::No};
    EXPECT_TRUE(m_doc.SaveModified());
    EXPECT_FALSE(nested);
    EXPECT_EQ(m_user.m_questions.size(), 1u);
    EXPECT_TRUE(m_user.m_saveDialogs.empty());
}

// ---- Save and Save As ----

TEST_F(OrlithDocTest, SaveWritesTheWholeOutlineAndClearsTheModifiedFlag)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    Open(path);
    Edit("A0e B1l C0l");
    m_panes.m_log.clear();
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("A0e B1l C0l"));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_FALSE(m_doc.IsSaving());
    EXPECT_FALSE(m_doc.IsSerializing());
    // A save touches the panes once, to fetch pending text. It neither clears nor reloads the
    // outline, so the selection and the view stay as they are.
    EXPECT_EQ(m_panes.m_log, (Strings{"StoreText"}));
    EXPECT_EQ(m_panes.m_progressTexts.back(), "Press F1 for help");
    EXPECT_EQ(m_user.m_nWaitDepth, 0);
    ExpectNoMessages();
}

TEST_F(OrlithDocTest, SaveStoresPendingTextBeforeWriting)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    Open(path);
    m_panes.m_pendingText = "typed";
    m_doc.OnFileSave();
    // Leaves the file so that the next Open() reads it from disk. Without this the document would
    // recognize the file as already open, and the text in memory would prove nothing about what
    // was written.
    m_doc.OnNewDocument();
    Open(path);
    EXPECT_EQ(List().ItemAt(0)->Text(), "typed");
}

TEST_F(OrlithDocTest, SaveOnANewDocumentAsksForANameAndTakesIt)
{
    Edit("A0l");
    const std::string chosen = m_folder / "new.orl";
    m_user.m_fileNames = {chosen};
    m_doc.OnFileSave();
    ASSERT_EQ(m_user.m_saveDialogs.size(), 1u);
    EXPECT_EQ(m_user.m_saveDialogs[0].proposedName, "Untitled.ORL");
    EXPECT_EQ(ReadFileBytes(chosen), OutlineFileBytes("A0l"));
    // The document takes the chosen name only as part of a save that succeeds; the tests of failed
    // saves check that the path stays empty.
    EXPECT_EQ(m_doc.GetPathName(), chosen);
    EXPECT_EQ(m_doc.GetTitle(), "new.orl");
    EXPECT_EQ(m_user.m_recentFiles, (Strings{chosen}));
    EXPECT_FALSE(m_doc.IsModified());
    // A file that did not exist has nothing to back up, and no warning.
    EXPECT_EQ(m_folder.Listing(), "new.orl");
    ExpectNoMessages();
}

TEST_F(OrlithDocTest, SaveAsProposesTheCurrentPathAndCancelChangesNothing)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    Open(path);
    Edit("A0l B0l");
    m_user.m_fileNames = {std::nullopt};
    m_doc.OnFileSaveAs();
    ASSERT_EQ(m_user.m_saveDialogs.size(), 1u);
    // A document that has a file proposes its whole path, while an untitled one proposes a name
    // made from its title.
    EXPECT_EQ(m_user.m_saveDialogs[0].proposedName, path);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("A0l"));
}

TEST_F(OrlithDocTest, SaveAsAndSaveAreRefusedWhileOneRuns)
{
    Edit("A0l");
    // Runs with the dialog open. A nested save that was let through would open a dialog of its own
    // and run this hook again, so the single dialog counted below shows that all three calls were
    // turned away, and without any message.
    m_user.m_onSaveDialog = [&] {
        m_doc.OnFileSave();
        m_doc.OnFileSaveAs();
        m_doc.AutoSave();
    };
    m_user.m_fileNames = {m_folder / "new.orl"};
    m_doc.OnFileSaveAs();
    EXPECT_EQ(m_user.m_saveDialogs.size(), 1u);
    EXPECT_FALSE(m_doc.IsModified());
    ExpectNoMessages();
}

TEST_F(OrlithDocTest, SaveAsksForANameWhenTheFileIsReadOnlyOrGone)
{
    const std::string readOnly = MakeFile("readonly.orl", "A0l");
    Open(readOnly);
    ::chmod(readOnly.c_str(), 0444);
    Edit("A0l B0l");
    // The cancelled dialog leaves both the file and the edit alone. It shows that Save goes to
    // Save As for a file without write permission, before trying to write.
    m_user.m_fileNames = {std::nullopt};
    m_doc.OnFileSave();
    EXPECT_EQ(m_user.m_saveDialogs.size(), 1u);
    EXPECT_EQ(ReadFileBytes(readOnly), OutlineFileBytes("A0l"));

    const std::string gone = MakeFile("gone.orl", "G0l");
    // The cancelled save left the document modified, so opening the next file asks first.
    m_user.m_answers = {UserAnswer::No};
    Open(gone);
    fs::remove(gone);
    Edit("G0l H0l");
    m_user.m_fileNames = {std::nullopt};
    m_doc.OnFileSave();
    // The dialogs add up over the whole test, so the one for the deleted file is the second, at
    // index 1. It proposes the old place so that accepting it restores the file there.
    EXPECT_EQ(m_user.m_saveDialogs.size(), 2u);
    EXPECT_EQ(m_user.m_saveDialogs[1].proposedName, gone);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, SavingOverAReadOnlyFileChosenInSaveAsIsDenied)
{
    const std::string readOnly = MakeFile("readonly.orl", "R0l");
    ::chmod(readOnly.c_str(), 0444);
    Edit("A0l");
    m_user.m_fileNames = {readOnly};
    m_doc.OnFileSaveAs();
    // Replacing a file by a rename needs permission on its folder, not on the file, so the rename
    // alone would get past the read-only mark. The save therefore has to refuse by itself. The
    // document stays untitled because the name is taken after a success.
    EXPECT_EQ(MessageTexts(), (Strings{"Access to " + readOnly + " was denied."}));
    EXPECT_EQ(ReadFileBytes(readOnly), OutlineFileBytes("R0l"));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetPathName(), "");
}

// ---- Backup ----

TEST_F(OrlithDocTest, SavingKeepsThePreviousFileAsTheBackupEachTime)
{
    const std::string path = MakeFile("plan.orl", "First0l");
    Open(path);
    Edit("Second0l");
    m_doc.OnFileSave();
    // The backup is one version behind the file: First after the first save, Second after the
    // next, when First is gone. There is a single backup, not a series.
    EXPECT_EQ(ReadFileBytes(m_folder / "plan.BAK"), OutlineFileBytes("First0l"));
    Edit("Third0l");
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(m_folder / "plan.BAK"), OutlineFileBytes("Second0l"));
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Third0l"));
    EXPECT_EQ(m_folder.Listing(), "plan.BAK plan.orl");
    ExpectNoMessages();
}

TEST_F(OrlithDocTest, NoBackupWhenTheSettingIsOffOrTheDocumentIsABackup)
{
    // The backup name is made by cutting four characters, whatever they are. "abcd" leaves nothing
    // before .BAK and "notes" leaves the n. A document that is a backup itself gets none, whatever
    // the case of its extension.
    const struct {
        const char* name;
        bool saveBackup;
        const char* listing;
    } cases[] = {
        {"plan.orl", false, "plan.orl"},
        {"notes.bak", true, "notes.bak"},
        {"NOTES.Bak", true, "NOTES.Bak"},
        {"abc", true, "abc"}, // a name too short to cut would put the backup in the parent folder
        {"abcd", true, ".BAK abcd"},
        {"notes", true, "n.BAK notes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so the listing holds the document and at most its
        // backup, nothing from an earlier case.
        TempFolder folder;
        const std::string path = folder / c.name;
        WriteFileBytes(path, OutlineFileBytes("Old0l"));
        Settings(m_store).SetSaveBackup(c.saveBackup);
        m_user.m_answers = {UserAnswer::No};
        Open(path);
        Edit("New0l");
        m_doc.OnFileSave();
        EXPECT_EQ(folder.Listing(), c.listing);
        EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("New0l"));
        ExpectNoMessages();
    }
}

TEST_F(OrlithDocTest, SavingANewFileLeavesAnOlderBackupOfThatNameAlone)
{
    // The backup of a document since deleted may be the last copy of it.
    WriteFileBytes(m_folder / "plan.BAK", "last copy");
    Edit("A0l");
    m_user.m_fileNames = {m_folder / "plan.orl"};
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(m_folder / "plan.BAK"), "last copy");
    EXPECT_EQ(ReadFileBytes(m_folder / "plan.orl"), OutlineFileBytes("A0l"));
    ExpectNoMessages();
}

TEST_F(OrlithDocTest, ABackupThatCannotBeReplacedIsReportedAndTheSaveGoesOn)
{
    const std::string path = MakeFile("plan.orl", "Old0l");
    // A folder of the backup's name, not empty, can be neither deleted nor renamed over.
    fs::create_directories(m_folder / "plan.BAK/inside");
    Open(path);
    Edit("New0l");
    m_doc.OnFileSave();
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_EQ(m_user.m_messages[0].text, "Warning:  Cannot save backup file " + m_folder / "plan.BAK" + ".");
    EXPECT_EQ(m_user.m_messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(m_user.m_messages[0].helpContext, 136);
    // A missing backup does not stop the save: the new outline is written, the flag is cleared,
    // and the user gets a warning instead of a failure.
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("New0l"));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(fs::is_directory(m_folder / "plan.BAK/inside"));
}

TEST_F(OrlithDocTest, ABackupNameRefusedAfterTheDocumentWasReplacedIsReportedAndLeavesTheOlderBackup)
{
    const std::string path = MakeFile("plan.orl", "Old0l");
    WriteFileBytes(m_folder / "plan.BAK", "older backup");
    Open(path);
    Edit("New0l");
    const std::string backupPath = m_folder / "plan.BAK";
    // The hook sees each file-system call of a save with its target. Returning an errno makes that
    // call fail with it; returning 0 lets it go ahead. Here just the rename onto the backup name
    // is refused, while the document's own rename succeeds. The hook lasts as long as this object.
    const test::ScopedSaveCallHook hook(
        [&](SaveCall call, const std::string& to) { return call == SaveCall::Rename && to == backupPath ? EIO : 0; });
    m_doc.OnFileSave();
    EXPECT_EQ(MessageTexts(), (Strings{"Warning:  Cannot save backup file " + backupPath + "."}));
    EXPECT_EQ(m_user.m_messages.at(0).helpContext, 136);
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("New0l"));
    EXPECT_EQ(ReadFileBytes(backupPath), "older backup");
    EXPECT_EQ(m_folder.Listing(), "plan.BAK plan.orl");
    EXPECT_FALSE(m_doc.IsModified());
}

// ---- Saves that fail ----

TEST_F(OrlithDocTest, ASaveFailingPartWayLeavesTheFileAndBackupAsTheyWereAndNoTemporaryFile)
{
    const std::string path = MakeFile("plan.orl", "Old0e Child1l");
    WriteFileBytes(m_folder / "plan.BAK", "older backup");
    Open(path);
    Edit("New0e Longer1e Outline2l Here0l");
    // With 0 the first write is refused; with 4 and 20 some bytes may reach the new file before
    // the failure. The edit stays unsaved through all three, so no round needs a new one.
    for (const std::size_t limit : {0u, 4u, 20u}) {
        SCOPED_TRACE(limit);
        m_user.m_messages.clear();
        FailWritesAfter(limit);
        m_doc.OnFileSave();
        EXPECT_EQ(MessageTexts(), (Strings{"Failed to save document."}));
        EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Old0e Child1l"));
        // The older backup must survive as well. If it were replaced before the new file was
        // complete, a failed save would cost the user the older version for nothing.
        EXPECT_EQ(ReadFileBytes(m_folder / "plan.BAK"), "older backup");
        EXPECT_EQ(m_folder.Listing(), "plan.BAK plan.orl");
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_FALSE(m_doc.IsSerializing());
        EXPECT_FALSE(m_doc.IsSaving());
        EXPECT_EQ(m_panes.m_progressTexts.back(), "Press F1 for help");
        EXPECT_EQ(m_user.m_nWaitDepth, 0);
    }
    // The next save starts afresh and writes the whole outline.
    m_doc.SetSaveSinkFilter(nullptr);
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("New0e Longer1e Outline2l Here0l"));
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, ASaveThatRunsOutOfMemoryFailsWithNoHalfWrittenOrTemporaryFile)
{
    // Each allocation of a save fails in turn, until the save gets through.
    const std::string path = MakeFile("plan.orl", "Old0e Child1l");
    Open(path);
    Edit("New0e Longer1e Outline2l Here0l");
    // Ends at the first n that no allocation of a save reaches, so each allocation gets its turn
    // to fail. No changed-file answer is scripted: a round that took the document's own new file
    // for another program's work would ask and so fail the test.
    for (std::size_t n = 0;; ++n) {
        SCOPED_TRACE(n);
        m_user.m_messages.clear();
        auto failure = test::AllocationFailure::AtAllocation(n);
        m_doc.OnFileSave();
        failure.Disarm();
        if (!failure.Fired())
            break;
        // No temporary file is left, and the file holds the one outline or the other, whole (an
        // allocation failing once the new file is in place still reports the save as failed).
        const std::string bytes = ReadFileBytes(path);
        EXPECT_TRUE(bytes == OutlineFileBytes("Old0e Child1l") ||
                    bytes == OutlineFileBytes("New0e Longer1e Outline2l Here0l"));
        const std::string listing = m_folder.Listing();
        // The backup may or may not exist yet, depending on how far the save got. Any other name
        // in the listing would be a temporary file left behind.
        EXPECT_TRUE(listing == "plan.orl" || listing == "plan.BAK plan.orl") << listing;
        if (!m_doc.IsModified())
            continue; // the allocation that failed came after the save was done with
        EXPECT_EQ(MessageTexts(), (Strings{"Failed to save document."}));
        EXPECT_FALSE(m_doc.IsSaving());
        EXPECT_FALSE(m_doc.IsSerializing());
        EXPECT_EQ(m_user.m_nWaitDepth, 0);
    }
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("New0e Longer1e Outline2l Here0l"));
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, ASaveOfATitleOrTextTooLongForTheFileIsRefusedBeforeAnythingIsReplaced)
{
    const std::string path = MakeFile("plan.orl", "Old0e Child1l");
    WriteFileBytes(m_folder / "plan.BAK", "older backup");
    Open(path);
    // The file's lengths are 32 bits; the limit comes down to 8 bytes so no test builds 4 GiB.
    m_doc.SetMaxStringBytes(8);
    struct Case {
        const char* outline;
        const char* text; // of the last row
    };
    // The string that does not fit is in the last row each time, after rows that do. It must be
    // found before the file or its backup is touched, not when the writing reaches it.
    const Case cases[] = {
        {"Fits0e Ninechars1l", ""},     // a title one byte too long
        {"Fits0e Fits1l", "123456789"}, // a text one byte too long
        // Five characters outside Windows-1252 take ten bytes in the 16-bit form.
        {"Fits0e \xC4\x80\xC4\x80\xC4\x80\xC4\x80\xC4\x80"
         "1l",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outline);
        m_user.m_messages.clear();
        Edit(c.outline);
        List().ItemAt(List().GetCount() - 1)->SetText(c.text);
        m_doc.OnFileSave();
        EXPECT_EQ(MessageTexts(), (Strings{"An item's title or text is too long to be saved."}));
        EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Old0e Child1l"));
        EXPECT_EQ(ReadFileBytes(m_folder / "plan.BAK"), "older backup");
        EXPECT_EQ(m_folder.Listing(), "plan.BAK plan.orl");
        EXPECT_TRUE(m_doc.IsModified());
    }
    // Eight bytes exactly fit, and so do eight accented letters of Windows-1252.
    m_user.m_messages.clear();
    // The limit applies to the form written to the file, not to the one in memory: eight accented
    // letters are 16 bytes of UTF-8 but eight in Windows-1252. The literal is split before the 1
    // because a hex escape takes in all hex digits that follow it.
    Edit("Eightchr0e \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "1l");
    m_doc.OnFileSave();
    ExpectNoMessages();
    EXPECT_EQ(ReadFileBytes(path),
              OutlineFileBytes("Eightchr0e \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                               "1l"));
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, AFailedSaveAsDoesNotDeleteTheFileTheUserChose)
{
    const std::string existing = MakeFile("existing.orl", "Keep0l");
    Edit("A0l");
    // Eight bytes get through before the failure, so this fails with the write begun. The chosen
    // file must keep its contents, and the document must not take its name.
    FailWritesAfter(8);
    m_user.m_fileNames = {existing};
    m_doc.OnFileSaveAs();
    EXPECT_EQ(MessageTexts(), (Strings{"Failed to save document."}));
    EXPECT_EQ(ReadFileBytes(existing), OutlineFileBytes("Keep0l"));
    EXPECT_EQ(m_folder.Listing(), "existing.orl");
    EXPECT_EQ(m_doc.GetPathName(), "");
}

TEST_F(OrlithDocTest, FileErrorsOfASaveAreReportedWithTheFileName)
{
    fs::create_directory(m_folder / "folder.orl");
    // In the first entry the folder is joined with the path and the rest of the message in one
    // string; in the others / is applied before +, so the path is complete before the words are
    // added.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {m_folder / "no such folder/plan.orl", m_folder / "no such folder/plan.orl was not found."},
        {m_folder / "folder.orl", m_folder / "folder.orl" + " is a folder, not a file."},
        {"/dev/null", "/dev/null is not a regular file: it is a device, a named pipe or a socket."},
        {m_folder / "pipe.orl",
         m_folder / "pipe.orl" + " is not a regular file: it is a device, a named pipe or a socket."},
    };
    ASSERT_EQ(::mkfifo((m_folder / "pipe.orl").c_str(), 0600), 0);
    Edit("A0l");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        m_user.m_messages.clear();
        // Called directly with the path, without a dialog, so that each kind of target reaches the
        // save itself.
        EXPECT_FALSE(m_doc.OnSaveDocument(c.path));
        EXPECT_EQ(MessageTexts(), (Strings{c.message}));
        EXPECT_TRUE(m_doc.IsModified());
    }
    // The named pipe and the device are still what they were, not files put in their place.
    struct stat info {};
    ASSERT_EQ(::stat((m_folder / "pipe.orl").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(m_folder.Listing(), "folder.orl pipe.orl");
}

TEST_F(OrlithDocTest, ARenameTheFolderRefusesSaysSoAndLeavesTheFileAsItWas)
{
    const std::string path = MakeFile("plan.orl", "Old0e Child1l");
    Open(path);
    Edit("New0l");
    // Both errors must give the same message, which tells the user that the old file is intact.
    // The hook refuses the rename onto the document and lets the rest run.
    for (const int refusal : {EBUSY, EPERM}) {
        SCOPED_TRACE(refusal);
        m_user.m_messages.clear();
        const test::ScopedSaveCallHook hook(
            [&](SaveCall call, const std::string& to) { return call == SaveCall::Rename && to == path ? refusal : 0; });
        m_doc.OnFileSave();
        EXPECT_EQ(MessageTexts(), (Strings{path + " could not be replaced: its folder refused the new name. The file "
                                                  "is as it was before the save."}));
        EXPECT_EQ(m_user.m_messages[0].helpContext, 162);
        EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Old0e Child1l"));
        // No plan.BAK either, although backups are on: a save that did not replace the document
        // must not leave a backup of it.
        EXPECT_EQ(m_folder.Listing(), "plan.orl");
        EXPECT_TRUE(m_doc.IsModified());
    }
}

TEST_F(OrlithDocTest, AFailedSaveLeavesTheDocumentAndThePreviousBackupAsTheyWere)
{
    // With hard links the backup is a second name of the old file; without, a copy of it.
    for (const bool hardLinks : {true, false}) {
        SCOPED_TRACE(hardLinks ? "hard links" : "no hard links");
        TempFolder folder;
        const std::string path = folder / "plan.orl";
        WriteFileBytes(path, OutlineFileBytes("Old0e Child1l"));
        WriteFileBytes(folder / "plan.BAK", "older backup");
        m_user.m_answers = {UserAnswer::No};
        Open(path);
        Edit("New0l");
        m_user.m_messages.clear();
        const test::ScopedSaveCallHook hook([&](SaveCall call, const std::string& to) {
            // Tested first, so the document's rename fails in both rounds. In the second round the
            // other calls also behave as on a file system without hard links or unnamed files,
            // which sends the save along its other path.
            if (call == SaveCall::Rename && to == path)
                return EIO;
            return hardLinks ? 0 : test::WithoutUnnamedFilesOrHardLinks(call, to);
        });
        m_doc.OnFileSave();
        EXPECT_EQ(MessageTexts(), (Strings{"A hardware I/O error was reported while accessing " + path + "."}));
        EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Old0e Child1l"));
        EXPECT_EQ(ReadFileBytes(folder / "plan.BAK"), "older backup");
        EXPECT_EQ(folder.Listing(), "plan.BAK plan.orl");
        EXPECT_TRUE(m_doc.IsModified());
    }
}

// ---- Where the file system or the folder refuses a call ----

TEST_F(OrlithDocTest, WithoutHardLinksTheBackupIsACopyAndTheDocumentNameAlwaysHoldsAWholeFile)
{
    const std::string path = MakeFile("plan.orl", "Old0e Child1l");
    const std::string oldBytes = ReadFileBytes(path);
    const std::string newBytes = OutlineFileBytes("New0e Longer1l");
    // An old time set for both access and change. A copy made during the test would normally carry
    // the present time, so finding this one on the backup later shows that the copy took the time
    // over.
    const struct timespec written[2] = {{978307200, 0}, {978307200, 0}}; // 2001-01-01, as a renamed file would keep it
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), written, 0), 0);
    Open(path);
    Edit("New0e Longer1l");
    // A crash may come between any two steps of the save; at each rename the document's name
    // must hold the old file or the new one.
    std::vector<std::string> heldAtRename;
    // Runs before the rename it is told about, so it records what a crash at that moment would
    // leave under the document's name. A save that moved the old file away first would be caught
    // here, with contents that match neither version.
    const test::ScopedSaveCallHook hook([&](SaveCall call, const std::string& to) {
        if (call == SaveCall::Rename)
            heldAtRename.push_back(ReadFileBytes(path));
        return test::WithoutUnnamedFilesOrHardLinks(call, to);
    });
    m_doc.OnFileSave();
    ExpectNoMessages();
    ASSERT_FALSE(heldAtRename.empty());
    for (const std::string& held : heldAtRename)
        EXPECT_TRUE(held == oldBytes || held == newBytes) << "the document held " << held.size() << " bytes";
    EXPECT_EQ(ReadFileBytes(path), newBytes);
    EXPECT_EQ(ReadFileBytes(m_folder / "plan.BAK"), oldBytes);
    struct stat backup {};
    ASSERT_EQ(::stat((m_folder / "plan.BAK").c_str(), &backup), 0);
    EXPECT_EQ(backup.st_mtim.tv_sec, written[1].tv_sec);
    EXPECT_EQ(m_folder.Listing(), "plan.BAK plan.orl");
    EXPECT_FALSE(m_doc.IsModified());
}

// Written in place, a save given up part-way would leave the document's file cut short, so it
// goes on to its end when the program is told to end meanwhile.
TEST_F(OrlithDocTest, ASaveInPlaceFinishesWhenTheProgramIsToldToEndMeanwhile)
{
    struct Forgotten {
        ~Forgotten() { ClearEndRequest(); }
    } const forgotten;
    const std::string path = MakeFile("plan.orl", "Old0l");
    Open(path);
    // Refusing both ways of creating a file leaves the save nothing to write into except the
    // document itself.
    const test::ScopedSaveCallHook hook([](SaveCall call, const std::string&) {
        return call == SaveCall::OpenUnnamed || call == SaveCall::CreateNamed ? EACCES : 0;
    });
    Edit("A0l B0l C0l D0l");
    // The request comes with the first item's report, as in the test where an open and a save give
    // up, but here all four rows have to reach the file.
    m_panes.m_onProgress = [] { RequestEnd(); };
    m_user.m_okCancelAnswers = {true}; // write over the file where it is
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("A0l B0l C0l D0l"));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_user.m_messages.size(), 1u); // the in-place question only
}

TEST_F(OrlithDocTest, InAFolderThatTakesNoNewFileTheDocumentIsWrittenInPlaceAfterAWarning)
{
    const std::string path = MakeFile("plan.orl", "Old0e Child1l Longer1e Outline2l");
    const std::string oldBytes = ReadFileBytes(path);
    WriteFileBytes(m_folder / "plan.BAK", "older backup");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    Open(path);
    const test::ScopedSaveCallHook hook([](SaveCall call, const std::string&) {
        return call == SaveCall::OpenUnnamed || call == SaveCall::CreateNamed ? EACCES : 0;
    });
    // Built once because all three cases compare with it. It has to match word for word, since it
    // is where the user learns that this kind of save can leave the file incomplete.
    const std::string question =
        "Warning:  Cannot save backup file " + m_folder / "plan.BAK" +
        ".\n\nThe folder takes no new file, so the document can only be written over where it is: if that write "
        "fails, the file is left incomplete.\n\nPress OK to write over it, or Cancel to leave it as it is.";
    const struct {
        bool ok;
        std::size_t failAfter; // 0: the write succeeds
        Strings messages;
        bool modified;
    } cases[] = {
        {false, 0, {question}, true},
        {true, 0, {question}, false},
        {true, 20, {question, "Failed to save document."}, true},
    };
    // The order of the cases matters: Cancel is tried first, while the file still holds its old
    // bytes to compare with. The last case checks no contents, because a write cut off in place
    // leaves the file incomplete, as the question says.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failAfter);
        m_user.m_messages.clear();
        m_user.m_okCancelAnswers = {c.ok};
        Edit("New0e Longer1l");
        if (c.failAfter != 0)
            FailWritesAfter(c.failAfter);
        else
            m_doc.SetSaveSinkFilter(nullptr);
        m_doc.OnFileSave();
        EXPECT_EQ(MessageTexts(), c.messages);
        ASSERT_FALSE(m_user.m_messages.empty());
        EXPECT_EQ(m_user.m_messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(m_user.m_messages[0].helpContext, 136);
        EXPECT_EQ(m_doc.IsModified(), c.modified);
        if (!c.modified) {
            EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("New0e Longer1l"));
        }
        if (!c.ok) {
            // Cancel: not a byte written, the document still to be saved.
            EXPECT_EQ(ReadFileBytes(path), oldBytes);
            // An empty queue shows that the scripted Cancel was used, so the file was spared by
            // the answer and not because nothing was asked.
            EXPECT_TRUE(m_user.m_okCancelAnswers.empty());
        }
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        // The same inode means that the file was written where it is. A new file renamed over it
        // would have another.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(ReadFileBytes(m_folder / "plan.BAK"), "older backup");
        EXPECT_EQ(m_folder.Listing(), "plan.BAK plan.orl");
    }
}

// ---- What a save keeps ----

TEST_F(OrlithDocTest, SavingKeepsExtendedAttributesAndTheAccessControlList)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    const std::string note = "kept";
    // An access list giving user 4242 read access: version 2, then tag, permissions, id.
    std::string acl;
    // Appends the value with its lowest byte first. 4242 is 0x1092, so with four bytes it becomes
    // 92 10 00 00. The list is thus 4 bytes of version and five entries of 2 + 2 + 4 bytes, 44 in
    // all.
    const auto put = [&acl](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    put(2, 4);
    for (const auto& [tag, perm, id] :
         {std::tuple{0x01u, 6u, ~0u}, std::tuple{0x02u, 4u, 4242u}, std::tuple{0x04u, 4u, ~0u},
          std::tuple{0x10u, 4u, ~0u}, std::tuple{0x20u, 0u, ~0u}}) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    }
    if (::setxattr(path.c_str(), "user.orlith.note", note.data(), note.size(), 0) != 0 ||
        ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "the temporary folder takes no extended attributes or access lists";
    // getxattr() returns -1 for an attribute that is missing, which gives an empty string here. A
    // lost attribute then fails the comparison without a check of its own. The 256 bytes hold both
    // values with room to spare.
    const auto attribute = [](const std::string& file, const char* name) {
        std::string value(256, '\0');
        const ssize_t size = ::getxattr(file.c_str(), name, value.data(), value.size());
        value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
        return value;
    };
    // Read back from the file instead of comparing with the bytes passed in, so the test does not
    // depend on the system returning them unchanged.
    const std::string storedAcl = attribute(path, "system.posix_acl_access");
    ASSERT_FALSE(storedAcl.empty());
    Open(path);
    // The second save is made where the backup has to be a copy.
    for (const bool hardLinks : {true, false}) {
        SCOPED_TRACE(hardLinks ? "hard links" : "no hard links");
        // An empty hook refuses nothing, so the first round runs as on an ordinary file system.
        const test::ScopedSaveCallHook hook(hardLinks ? SaveCallHook() : test::WithoutUnnamedFilesOrHardLinks);
        Edit(hardLinks ? "B0l" : "C0l");
        m_doc.OnFileSave();
        ExpectNoMessages();
        // Both files are checked: the document is a new file that must be given the attributes,
        // and the backup must have kept them whether it is a second name of the old file or a
        // copy.
        for (const std::string& file : {path, m_folder / "plan.BAK"}) {
            SCOPED_TRACE(file);
            EXPECT_EQ(attribute(file, "user.orlith.note"), note);
            EXPECT_EQ(attribute(file, "system.posix_acl_access"), storedAcl);
        }
    }
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("C0l"));
    EXPECT_EQ(ReadFileBytes(m_folder / "plan.BAK"), OutlineFileBytes("B0l"));
}

TEST_F(OrlithDocTest, SavingKeepsTheFilePermissions)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    ::chmod(path.c_str(), 0640);
    Open(path);
    Edit("B0l");
    m_doc.OnFileSave();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file-type bits and leaves the permissions. A save that replaces the file
    // has to copy them, as the new file would otherwise get whatever mode it was created with.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // Fixed so that the result does not depend on who runs the test: 0666 without 022 is 0644. The
    // mask belongs to the whole process, so the old one is put back straight after the save.
    const mode_t mask = ::umask(022);
    m_user.m_fileNames = {m_folder / "new.orl"};
    m_doc.OnFileSaveAs();
    ::umask(mask);
    ASSERT_EQ(::stat((m_folder / "new.orl").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(OrlithDocTest, SavingThroughASymbolicLinkReplacesTheFileItNames)
{
    fs::create_directory(m_folder / "real");
    const std::string target = MakeFile("real/target.orl", "Old0l");
    const std::string link = m_folder / "link.orl";
    // The target is relative and so is resolved from the link's own folder.
    fs::create_symlink("real/target.orl", link);
    Open(link);
    EXPECT_EQ(m_doc.GetTitle(), "link.orl");
    Edit("New0l");
    m_doc.OnFileSave();
    // A rename onto the link's path would replace the link by a regular file and leave the target
    // with the old outline. The save must therefore work on the file behind it, and that is also
    // where the backup belongs, as the listing below confirms.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), OutlineFileBytes("New0l"));
    EXPECT_EQ(ReadFileBytes(m_folder / "real/target.BAK"), OutlineFileBytes("Old0l"));
    EXPECT_EQ(m_folder.Listing(), "link.orl real");
    ExpectNoMessages();
}

// ---- Auto-save ----

TEST_F(OrlithDocTest, AutoSaveDoesNothingWhileTheDocumentIsUnmodified)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    Open(path);
    struct stat before {};
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    m_doc.AutoSave();
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino); // a save would have put a new file in its place
    EXPECT_EQ(m_folder.Listing(), "plan.orl");
    // AutoSave() fetches the pending text before it looks at the modified flag, even when it then
    // finds nothing to save. The next test depends on that order.
    EXPECT_EQ(m_panes.m_log.back(), "StoreText");
}

TEST_F(OrlithDocTest, AutoSaveStoresPendingTextSoTypingAloneIsSaved)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    Open(path);
    m_panes.m_pendingText = "typed";
    m_doc.AutoSave();
    EXPECT_FALSE(m_doc.IsModified());
    // As after a normal save, the file has to be left first, or the next Open() would not read it.
    m_doc.OnNewDocument();
    Open(path);
    EXPECT_EQ(List().ItemAt(0)->Text(), "typed");
}

TEST_F(OrlithDocTest, AutoSaveOfANewDocumentAsksEveryTimeUntilANameIsGiven)
{
    Edit("A0l");
    // Cancelling the dialog leaves the document modified and untitled, so the next auto-save asks
    // again. Two calls give two dialogs, and the second one supplies the name.
    m_user.m_fileNames = {std::nullopt};
    m_doc.AutoSave();
    EXPECT_TRUE(m_doc.IsModified());
    m_user.m_fileNames = {m_folder / "named.orl"};
    m_doc.AutoSave();
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_user.m_saveDialogs.size(), 2u);
    EXPECT_EQ(m_doc.GetPathName(), m_folder / "named.orl");
}

TEST_F(OrlithDocTest, AutoSaveIsRefusedDuringALoadOrASave)
{
    const std::string path = MakeFile("plan.orl", "A0e B1l C0l");
    Open(path);
    Edit("X0e Y1l Z0l");
    // A save that ran would clear the modified flag, so an unchanged flag shows that the call was
    // turned away. The same check serves the save and the load, where the flag is raised too.
    const auto autoSaveRefused = [&] {
        const bool wasModified = m_doc.IsModified();
        m_doc.AutoSave();
        EXPECT_EQ(m_doc.IsModified(), wasModified);
    };
    // Progress is reported for every item, with the save or load running.
    int reports = 0;
    m_panes.m_onProgress = [&] {
        ++reports;
        // The idle text shown at the end arrives through the same call. The condition leaves out
        // reports made when nothing is being read or written and an auto-save would be allowed.
        if (m_doc.IsSerializing())
            autoSaveRefused();
    };
    m_doc.OnFileSave();
    EXPECT_GT(reports, 1);
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("X0e Y1l Z0l"));

    Edit("Changed0l");
    m_user.m_answers = {UserAnswer::No};
    // Now the auto-save is tried at the start of a load, when the list does not yet hold the
    // file's rows. Written out then, it would replace a good file with an incomplete outline.
    m_panes.m_onLoad = autoSaveRefused;
    Open(MakeFile("other.orl", "O0l"));
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("X0e Y1l Z0l"));
    EXPECT_TRUE(m_user.m_saveDialogs.empty());
}

TEST_F(OrlithDocTest, AutoSaveWaitsWhileACommandHasTheRowsOutToRebuildThem)
{
    const std::string path = MakeFile("plan.orl", "A0e B1l C0l");
    Open(path);
    Edit("X0e Y1l Z0l");
    // A delete asking its question holds the rows outside the list: what the list shows then is
    // not the outline.
    ItemArray held = List().RemoveAll();
    List().SetRebuilding(true);
    m_doc.AutoSave();
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("A0e B1l C0l"));

    // The rows go back before the mark is taken off; the other way round there would be a moment
    // when the empty list passed for the outline.
    List().ReplaceRows(std::move(held));
    List().SetRebuilding(false);
    m_doc.AutoSave();
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("X0e Y1l Z0l"));
}

// ---- A file changed on disk by another program ----

// What another session or program does to the file between this document's open and its save.
struct DiskChangeCase {
    const char* name;
    std::function<void(const std::string& path)> change;
};

void RewriteInPlace(const std::string& path)
{
    // Writes other contents under the same name. These rows are also what later tests look for to
    // see that the other program's version survived.
    WriteFileBytes(path, OutlineFileBytes("Theirs0l More0l"));
}

void TouchOneSecondLater(const std::string& path)
{
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The access time is passed back as it was and the modification time moves by a whole second,
    // which shows even where times are kept in seconds. Contents and identity stay the same, so
    // the time is the one sign of a change.
    struct timespec times[2] = {info.st_atim, info.st_mtim};
    times[1].tv_sec += 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

void ReplaceByRename(const std::string& path)
{
    // The same bytes in a new file renamed over it, as another session's atomic save does.
    const std::string bytes = ReadFileBytes(path);
    // The contents stay equal, so comparing bytes would find nothing; the name now belongs to
    // another file. The .new name disappears with the rename and does not disturb the listings.
    WriteFileBytes(path + ".new", bytes);
    ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
}

const DiskChangeCase kDiskChanges[] = {
    {"another write", RewriteInPlace},
    {"a touch with another time", TouchOneSecondLater},
    {"a replace by rename", ReplaceByRename},
};

// Shared by the tests that expect this question, which compare the whole text, path included.
std::string ChangedOnDiskQuestion(const std::string& path)
{
    return path + "\n\nThis file has been changed on disk since Orlith opened or last saved it, perhaps by another "
                  "Orlith session or another program. Saving now would replace those changes with this document.\n\n"
                  "Overwrite the file, save this document under another name, or cancel the save?";
}

TEST_F(OrlithDocTest, SavingOverAFileChangedOnDiskAsksAndCancelLeavesItAlone)
{
    for (const DiskChangeCase& c : kDiskChanges) {
        SCOPED_TRACE(c.name);
        // Leaves the file of the round before, so that Open() reads plan.orl again and records its
        // present state instead of finding it already open.
        m_doc.OnNewDocument();
        m_user.m_changedFileQuestions.clear();
        const std::string path = MakeFile("plan.orl", "A0l");
        Open(path);
        Edit("Mine0l");
        c.change(path);
        // Read after the change, because two of the three changes leave the bytes as they were and
        // one does not.
        const std::string theirs = ReadFileBytes(path);
        m_user.m_changedFileAnswers = {ChangedFileAnswer::Cancel};
        m_doc.OnFileSave();
        EXPECT_EQ(m_user.m_changedFileQuestions, (Strings{ChangedOnDiskQuestion(path)}));
        EXPECT_EQ(ReadFileBytes(path), theirs);
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_EQ(m_folder.Listing(), "plan.orl"); // no backup, no temporary file
        m_user.m_answers = {UserAnswer::No};
    }
}

// Passes everything on; before the first bytes, another program saves the file.
class ChangeOnDiskSink final : public IByteSink {
public:
    ChangeOnDiskSink(IByteSink& next, std::string path) : m_next(next), m_strPath(std::move(path)) {}
    bool Write(const char* data, std::size_t size) override
    {
        // The flag limits this to the first write of the sink. By then the save has passed its
        // check at the start, so only a second comparison just before the replacement can notice
        // the change.
        if (!m_bChanged) {
            m_bChanged = true;
            RewriteInPlace(m_strPath);
        }
        return m_next.Write(data, size);
    }

private:
    IByteSink& m_next;
    std::string m_strPath;
    bool m_bChanged = false;
};

TEST_F(OrlithDocTest, AFileChangedWhileTheSaveIsWritingIsComparedAgainBeforeItIsReplaced)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    for (const bool autoSave : {false, true}) {
        SCOPED_TRACE(autoSave ? "auto-save" : "Save");
        m_doc.OnNewDocument();
        // Puts the original contents back, since the round before left the other program's rows in
        // the file.
        WriteFileBytes(path, OutlineFileBytes("A0l"));
        Open(path);
        Edit("Mine0l");
        m_doc.SetSaveSinkFilter([&](IByteSink& file) { return std::make_unique<ChangeOnDiskSink>(file, path); });
        m_user.m_changedFileQuestions.clear();
        m_panes.m_progressTexts.clear();
        // A timer cannot expect an answer, so auto-save gives up with a line in the status bar,
        // while Save asks. Both leave the other program's version in place and remove what they
        // had written.
        if (autoSave) {
            m_doc.AutoSave();
            EXPECT_EQ(m_user.m_changedFileQuestions, Strings{});
            EXPECT_EQ(m_panes.m_progressTexts.back(),
                      "Not saved automatically: plan.orl has been changed on disk by another program. Use Save or "
                      "Save As.");
        } else {
            m_user.m_changedFileAnswers = {ChangedFileAnswer::Cancel};
            m_doc.OnFileSave();
            EXPECT_EQ(m_user.m_changedFileQuestions, (Strings{ChangedOnDiskQuestion(path)}));
        }
        EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Theirs0l More0l"));
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_EQ(m_folder.Listing(), "plan.orl");
        // The filter refers to this test's local path, so it is taken off once its save is done.
        m_doc.SetSaveSinkFilter(nullptr);
        m_user.m_answers = {UserAnswer::No};
    }
}

TEST_F(OrlithDocTest, OverwriteSavesOverTheChangedFileAndLaterSavesDoNotAskAgain)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    Open(path);
    Edit("Mine0l");
    RewriteInPlace(path);
    m_user.m_changedFileAnswers = {ChangedFileAnswer::Overwrite};
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Mine0l"));
    EXPECT_FALSE(m_doc.IsModified());
    // What this document wrote is its own: saving it again needs no question.
    Edit("Mine0l Again0l");
    // The document must have recorded the state of the file it wrote. If it still compared with
    // the state from the open, this save would ask again, and no second answer is scripted.
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Mine0l Again0l"));
    EXPECT_EQ(m_user.m_changedFileQuestions.size(), 1u);
}

TEST_F(OrlithDocTest, SaveAsOnTheChangedFileQuestionSavesUnderTheChosenNameOnly)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    Open(path);
    Edit("Mine0l");
    RewriteInPlace(path);
    m_user.m_changedFileAnswers = {ChangedFileAnswer::SaveAs};
    m_user.m_fileNames = {m_folder / "mine.orl"};
    m_doc.OnFileSave();
    ASSERT_EQ(m_user.m_saveDialogs.size(), 1u);
    // The dialog opens from the question and proposes the old path, as Save As does elsewhere. The
    // changed file stays with the other program's rows and the document moves to the new name.
    EXPECT_EQ(m_user.m_saveDialogs[0].proposedName, path);
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Theirs0l More0l"));
    EXPECT_EQ(ReadFileBytes(m_folder / "mine.orl"), OutlineFileBytes("Mine0l"));
    EXPECT_EQ(m_doc.GetPathName(), m_folder / "mine.orl");
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, CancelOnTheChangedFileQuestionCancelsTheOperationThatAskedToSave)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    Open(path);
    Edit("Mine0l");
    TouchOneSecondLater(path);
    // Two questions in a row: Yes to saving, then Cancel on the changed file. The Cancel has to
    // travel back through the save to OnFileNew(), or the unsaved outline would be cleared.
    m_user.m_answers = {UserAnswer::Yes};
    m_user.m_changedFileAnswers = {ChangedFileAnswer::Cancel};
    EXPECT_FALSE(m_doc.OnFileNew());
    EXPECT_EQ(FormatList(List()), "Mine0l");
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, AutoSaveLeavesAChangedFileAloneAndSaysSoInTheStatusBar)
{
    for (const DiskChangeCase& c : kDiskChanges) {
        SCOPED_TRACE(c.name);
        m_doc.OnNewDocument();
        const std::string path = MakeFile("plan.orl", "A0l");
        Open(path);
        Edit("Mine0l");
        c.change(path);
        const std::string theirs = ReadFileBytes(path);
        m_panes.m_progressTexts.clear();
        m_doc.AutoSave();
        EXPECT_EQ(m_user.m_changedFileQuestions, Strings{});
        EXPECT_TRUE(m_user.m_saveDialogs.empty());
        EXPECT_EQ(ReadFileBytes(path), theirs);
        EXPECT_TRUE(m_doc.IsModified());
        // The whole list is compared, so no item reported progress, which means that no writing
        // began, and the idle text did not come afterwards to hide the notice.
        EXPECT_EQ(m_panes.m_progressTexts,
                  (Strings{"Not saved automatically: plan.orl has been changed on disk by another program. Use Save "
                           "or Save As."}));
        ExpectNoMessages();
        m_user.m_answers = {UserAnswer::No};
    }
}

TEST_F(OrlithDocTest, AFileDeletedSinceOpeningIsSavedWithoutTheChangedFileQuestion)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    Open(path);
    Edit("Mine0l");
    // With the file gone there are no changes of another program to lose, so the question would be
    // pointless.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    // A missing file is saved through Save As, which proposes where it was.
    m_user.m_fileNames = {path};
    m_doc.OnFileSave();
    EXPECT_EQ(m_user.m_changedFileQuestions, Strings{});
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Mine0l"));
    EXPECT_FALSE(m_doc.IsModified());
}

// ---- Recovery of a session that was ended ----

TEST_F(OrlithDocTest, KeepingInRecoveryWritesOnlyADocumentWithUnsavedChanges)
{
    RecoveryStore store(m_folder / "recovery");
    const std::string path = MakeFile("plan.orl", "A0l");
    Open(path);
    // Having nothing to keep counts as success, so the result is 0 and no recovery file appears.
    EXPECT_EQ(m_doc.KeepInRecovery(store), 0);
    EXPECT_FALSE(fs::exists(store.OwnFile()));

    // Pending text belongs to the selected item, so a row has to be selected for the edit to land
    // somewhere.
    List().SelectOnly(0);
    m_panes.m_pendingText = "typed"; // the text pane's edit counts, as at a save
    EXPECT_EQ(m_doc.KeepInRecovery(store), 0);
    const auto kept = RecoveryStore::Read(store.OwnFile());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->strOriginalPath, path);
    // The state of the file as this document last knew it is kept with the outline. A later
    // session can then tell whether the file was changed in between.
    EXPECT_EQ(kept->diskStamp, m_doc.RecordedDiskStamp());
    EXPECT_EQ(kept->strOutline, EncodeOutlineRows(List().Rows()));
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("A0l")); // never over the document itself

    // Saved since: nothing is left to recover.
    m_doc.OnFileSave();
    // On an unmodified document the call also removes the recovery file kept before. Otherwise
    // work that was already saved would be offered for recovery again.
    EXPECT_EQ(m_doc.KeepInRecovery(store), 0);
    EXPECT_FALSE(fs::exists(store.OwnFile()));
}

TEST_F(OrlithDocTest, KeepingInRecoveryWaitsWhileACommandHasTheRowsOut)
{
    RecoveryStore store(m_folder / "recovery");
    Edit("A0l");
    ItemArray held = List().RemoveAll();
    List().SetRebuilding(true);
    // EAGAIN tells the caller to try again later. Keeping the empty list now would store an
    // outline without its rows as if it were the user's work.
    EXPECT_EQ(m_doc.KeepInRecovery(store), EAGAIN);
    EXPECT_FALSE(fs::exists(store.OwnFile()));
    List().ReplaceRows(std::move(held));
    List().SetRebuilding(false);
    EXPECT_EQ(m_doc.KeepInRecovery(store), 0);
    EXPECT_TRUE(fs::exists(store.OwnFile()));
}

TEST_F(OrlithDocTest, KeepingInTheBackgroundTakesThePendingTextAndChangesNothing)
{
    RecoveryStore store(m_folder / "recovery");
    BackgroundRecovery writer(store);
    const std::string path = MakeFile("plan.orl", "A0l B0l");
    Open(path);
    EXPECT_FALSE(m_doc.HasUnsavedWork());
    List().SelectOnly(1);
    m_panes.m_pendingText = "typed";
    // HasUnsavedWork() takes in the pane's edit, while IsModified() stays false until the text is
    // stored. Asking the flag alone would miss someone who has just typed.
    EXPECT_TRUE(m_doc.HasUnsavedWork()); // the text pane's edit is work, not yet a change
    m_panes.m_log.clear();
    // A result of 0 means that the writer took the work over; whether the writing succeeded is
    // what Wait() returns. The file is read only after that.
    ASSERT_EQ(m_doc.KeepInRecoveryInBackground(writer), 0);
    EXPECT_EQ(writer.Wait(), 0);

    const auto kept = RecoveryStore::Read(store.OwnFile());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->strOriginalPath, path);
    EXPECT_EQ(kept->diskStamp, m_doc.RecordedDiskStamp());
    // Built separately from the document, because the text is not in the document's own item. The
    // second row gets "typed", as the item was selected when the edit was pending.
    auto expected = ParseOutline("A0l B0l");
    expected[1]->SetText("typed");
    EXPECT_EQ(kept->strOutline, EncodeOutlineRows(expected));
    // Nothing was stored: the item, the pane and the modified flag are as they were.
    EXPECT_EQ(m_panes.m_log, Strings{});
    EXPECT_EQ(std::string(List().ItemAt(1)->Text()), "");
    EXPECT_EQ(m_panes.m_pendingText, "typed");
    EXPECT_FALSE(m_doc.IsModified());

    // Not while a command has the rows out.
    ItemArray held = List().RemoveAll();
    List().SetRebuilding(true);
    EXPECT_EQ(m_doc.KeepInRecoveryInBackground(writer), EAGAIN);
    EXPECT_FALSE(writer.IsWriting());
    List().ReplaceRows(std::move(held));
    List().SetRebuilding(false);
}

TEST_F(OrlithDocTest, EveryChangeIsCountedAlsoWhileTheDocumentIsModified)
{
    const std::uint64_t before = m_doc.ChangeCount();
    m_doc.SetModifiedFlag();
    m_doc.SetModifiedFlag();
    m_doc.SetModifiedFlag(false);
    // Two raises count as two although the flag was already up for the second, and clearing it
    // counts as none. A caller comparing counts can thus notice new work that the flag alone would
    // not show.
    EXPECT_EQ(m_doc.ChangeCount(), before + 2);
}

TEST_F(OrlithDocTest, ARecoveredDocumentIsModifiedUnderItsOriginalNameAndSavesThere)
{
    RecoveryStore store(m_folder / "recovery");
    const std::string path = MakeFile("plan.orl", "A0l");
    Open(path);
    Edit("Mine0e B1l");
    ASSERT_EQ(m_doc.KeepInRecovery(store), 0);
    const auto kept = RecoveryStore::Read(store.OwnFile());
    ASSERT_TRUE(kept.has_value());

    m_user.m_answers = {UserAnswer::No};
    m_doc.OnNewDocument();
    // The document takes its name, title and rows from the kept record without reading plan.orl,
    // which still holds the old outline. It must be modified, since its contents are nowhere but
    // in the recovery file until it is saved.
    ASSERT_TRUE(m_doc.OpenRecovered(*kept));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetPathName(), path);
    EXPECT_EQ(m_doc.GetTitle(), "plan.orl");
    // The arrangement the outline had when it was put away comes back with it.
    EXPECT_EQ(FormatList(List()), "Mine0e B1l");
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Mine0e B1l"));
    EXPECT_TRUE(m_user.m_saveDialogs.empty());
}

// A recovered document is read to its end even when the program is told to end meanwhile:
// its work exists nowhere else, and the end keeps it again. An open after it gives up again.
TEST_F(OrlithDocTest, ARecoveredDocumentIsReadWholeWhenTheProgramIsToldToEndMeanwhile)
{
    struct Forgotten {
        ~Forgotten() { ClearEndRequest(); }
    } const forgotten;
    RecoveryStore store(m_folder / "recovery");
    const std::string path = MakeFile("plan.orl", "A0l");
    Open(path);
    Edit("Mine0l B0l C0l D0l");
    ASSERT_EQ(m_doc.KeepInRecovery(store), 0);
    const auto kept = RecoveryStore::Read(store.OwnFile());
    ASSERT_TRUE(kept.has_value());
    m_user.m_answers = {UserAnswer::No};
    m_doc.OnNewDocument();
    m_panes.m_onProgress = [] { RequestEnd(); };
    ASSERT_TRUE(m_doc.OpenRecovered(*kept));
    EXPECT_EQ(FormatList(List()), "Mine0l B0l C0l D0l");
    EXPECT_TRUE(m_doc.IsModified());
    ASSERT_EQ(m_doc.KeepInRecovery(store), 0);
    // The same bytes again: nothing was lost between recovering the outline and keeping it once
    // more.
    EXPECT_EQ(RecoveryStore::Read(store.OwnFile())->strOutline, kept->strOutline);

    m_user.m_answers = {UserAnswer::No};
    // The request to end still stands. An ordinary file is safe on disk, so reading it may be
    // given up, and the exception made for the recovered document must not carry over to this
    // open.
    EXPECT_FALSE(m_doc.OpenDocumentFile(MakeFile("other.orl", "X0l Y0l")));
    EXPECT_EQ(MessageTexts(), (Strings{"Failed to open document."}));
}

TEST_F(OrlithDocTest, ARecoveredDocumentWhoseFileChangedSinceAsksBeforeSaving)
{
    RecoveryStore store(m_folder / "recovery");
    const std::string path = MakeFile("plan.orl", "A0l");
    Open(path);
    Edit("Mine0l");
    ASSERT_EQ(m_doc.KeepInRecovery(store), 0);
    m_user.m_answers = {UserAnswer::No};
    m_doc.OnNewDocument();
    // Changed after the outline was kept. The recorded state comes back with the recovered
    // document, so the save compares with the file of the earlier session. Recording the present
    // state at recovery would hide the change.
    RewriteInPlace(path);
    ASSERT_TRUE(m_doc.OpenRecovered(*RecoveryStore::Read(store.OwnFile())));
    m_user.m_changedFileAnswers = {ChangedFileAnswer::Cancel};
    m_doc.OnFileSave();
    EXPECT_EQ(m_user.m_changedFileQuestions, (Strings{ChangedOnDiskQuestion(path)}));
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Theirs0l More0l"));
}

TEST_F(OrlithDocTest, AnUntitledDocumentIsRecoveredUntitledAndOpeningARecoveryFileRecoversIt)
{
    RecoveryStore store(m_folder / "recovery");
    Edit("Draft0l");
    ASSERT_EQ(m_doc.KeepInRecovery(store), 0);
    m_user.m_answers = {UserAnswer::No};
    m_doc.OnNewDocument();
    // The ordinary open recognizes a recovery file and recovers what is in it. The document does
    // not take that file's path as its own; otherwise Save would write into the recovery folder.
    ASSERT_TRUE(m_doc.OpenDocumentFile(store.OwnFile()));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetPathName(), "");
    EXPECT_EQ(m_doc.GetTitle(), "Untitled");
    EXPECT_EQ(FormatList(List()), "Draft0l");
    // Save asks for a name, as for any new document.
    m_user.m_fileNames = {m_folder / "draft.orl"};
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(m_folder / "draft.orl"), OutlineFileBytes("Draft0l"));
    ExpectNoMessages();
}

TEST_F(OrlithDocTest, ADamagedRecoveryFileIsRefusedLikeADamagedDocument)
{
    RecoveryStore store(m_folder / "recovery");
    Edit("Draft0l");
    ASSERT_EQ(m_doc.KeepInRecovery(store), 0);
    const std::string bytes = ReadFileBytes(store.OwnFile());
    // The first file ends after 30 bytes. The second lacks just its last byte, so the damage is at
    // the far end. Both must be refused with the message that a damaged document gets.
    WriteFileBytes(m_folder / "cut.recovery", bytes.substr(0, 30));
    WriteFileBytes(m_folder / "bad-outline.recovery", bytes.substr(0, bytes.size() - 1));
    for (const char* name : {"cut.recovery", "bad-outline.recovery"}) {
        m_user.m_answers = {UserAnswer::No};
        m_user.m_messages.clear();
        EXPECT_FALSE(m_doc.OpenDocumentFile(m_folder / name)) << name;
        EXPECT_EQ(MessageTexts(), Strings{"Unexpected file format."}) << name;
        EXPECT_FALSE(m_doc.IsModified());
        EXPECT_EQ(m_doc.GetTitle(), "Untitled");
        // The refused open left an empty, unmodified document. Editing it again gives the next
        // round something to ask about.
        Edit("Draft0l");
    }
}

// ---- Arrangement, close and the absent views ----

TEST_F(OrlithDocTest, TheArrangementIsRememberedWhenTheOutlineIsPutAwayAndRestoredOnReading)
{
    // Titles that contain a digit are quoted, so that the 1 in A1 is not taken for the level.
    const std::string path = MakeFile("plan.orl", "A0e 'A1'1l B0e 'B1'1l C0l");
    const std::string other = MakeFile("other.orl", "O0l");
    Open(path);
    VisibleList& list = List();
    // Collapsed, the rows are A, B and C, so B has index 1. Once it is expanded its child becomes
    // row 2, and that is the row selected next. Index 2 would have been C if the expansion were
    // not restored.
    list.ItemAt(1)->Expand(list, 1); // B
    list.SelectOnly(2);
    list.SetTopRow(1);
    Open(other);
    Open(path);
    // Expansion, selection and the first visible row all come back. The list is the same object
    // throughout, so the reference taken before the two opens remains valid.
    EXPECT_EQ(FormatList(list), "A0c['A1'1l] B0e 'B1'1l C0l");
    EXPECT_EQ(SelectedRows(list), "2");
    EXPECT_EQ(list.GetTopRow(), 1);
}

TEST_F(OrlithDocTest, ClosingRemembersTheArrangementAndEmptiesThePanes)
{
    const std::string path = MakeFile("plan.orl", "A0e 'A1'1l B0l");
    Open(path);
    List().ItemAt(0)->Expand(List(), 0);
    m_panes.m_log.clear();
    m_doc.OnCloseDocument();
    EXPECT_EQ(LoadArrangement(m_store, path), "?00");
    EXPECT_EQ(m_panes.m_log, (Strings{"BeginOutlineClear", "EndOutlineClear", "EmptyTextPane"}));
    EXPECT_EQ(List().GetCount(), 0);
    // The panes let go of the items while they are still rows, and see the outline empty after.
    EXPECT_EQ(m_panes.m_nRowsAtClearBegin, 3);
    EXPECT_EQ(m_panes.m_nRowsAtClearEnd, 0);
}

TEST_F(OrlithDocTest, WithoutTheViewsOpenAndSaveStillWork)
{
    const std::string path = MakeFile("plan.orl", "A0e B1l");
    AbsentPanes absent;
    // A second document beside the fixture's, with the same settings and user but without panes.
    // It is declared after them and so is destroyed first.
    COrlithDoc doc(m_store, m_user, absent, m_clock);
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    // The outline is the document's own: read and saved whether or not a pane shows it.
    EXPECT_EQ(FormatList(doc.Outline().GetVisibleList()), "A0c[B1l]");
    doc.SetModifiedFlag();
    doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("A0c[B1l]"));
    EXPECT_FALSE(doc.IsModified());
}

// ---- Names ----

TEST(DocumentPathTest, TheProposedNameIsTheTitleCutAtTheFirstDubiousCharacter)
{
    // The title is kept up to the first space, #, %, semicolon, slash or backslash, and .ORL is
    // added. If such a character comes first, or the title is empty, just the extension is left.
    const std::pair<const char*, const char*> cases[] = {
        {"Untitled", "Untitled.ORL"},
        {"My plan", "My.ORL"},
        {"a#b", "a.ORL"},
        {"50%", "50.ORL"},
        {"x;y", "x.ORL"},
        {"p/q", "p.ORL"},
        {"p\\q", "p.ORL"},
        {"", ".ORL"},
        {" lead", ".ORL"},
    };
    for (const auto& [title, proposed] : cases)
        EXPECT_EQ(ProposedSaveName(title), proposed) << title;
}

TEST(DocumentPathTest, TheBackupNameReplacesTheLastFourCharacters)
{
    // Characters are counted, not bytes: the last entry drops four letters of two bytes each and
    // keeps the a. Cutting four bytes would leave two of the accented letters. A name of three
    // characters, or one ending in .bak in any case, has no backup path.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"/d/notes.orl", "/d/notes.BAK"},
        {"/d/notes.ORL", "/d/notes.BAK"},
        {"/d/notes.txt", "/d/notes.BAK"},
        {"/d/notes", "/d/n.BAK"},
        {"/d/abcd", "/d/.BAK"},
        {"/d/abc", std::nullopt},
        {"/d/x.bak", std::nullopt},
        {"/d/x.BaK", std::nullopt},
        {"/d/\xC3\xA9t\xC3\xA9.orl", "/d/\xC3\xA9t\xC3\xA9.BAK"},
        {"/d/a\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "/d/a.BAK"}, // four characters, eight bytes
    };
    for (const auto& [path, backup] : cases)
        EXPECT_EQ(BackupPathFor(path), backup) << path;
}

TEST(DocumentPathTest, FullPathsLoseQuotesAndDotsAndBecomeAbsolute)
{
    const std::string cwd = fs::current_path().string();
    // Empty quotes give an empty path, not the current folder. The name of 5000 letters is
    // returned as it came, without the folder in front, so an overlong name remains as the user
    // gave it.
    const std::pair<std::string, std::string> cases[] = {
        {"\"/d/x.orl\"", "/d/x.orl"},
        {"/d/./e/../x.orl", "/d/x.orl"},
        {"x.orl", cwd + "/x.orl"},
        {"\"\"", ""},
        {std::string(5000, 'a'), std::string(5000, 'a')},
    };
    for (const auto& [requested, full] : cases)
        EXPECT_EQ(MakeFullPath(requested), full) << requested;
}

TEST(DocumentPathTest, SameDocumentOnlyWhenEqualOrOneFileOnDisk)
{
    const test::TempFolder folder;
    const fs::path dir = folder.Path();
    const std::string file = (dir / "Plan.orl").string();
    WriteFileBytes(file, "x");
    fs::create_symlink(file, dir / "link.orl");
    WriteFileBytes((dir / "other.orl").string(), "x");
    // Names alone decide when no file exists, and then case counts. The entry for plan.orl asks
    // the disk what to expect, as a folder that ignores case reaches the same file by it. Equal
    // contents do not make two files one, and two empty paths are not the same document, since
    // neither names a file.
    const struct {
        std::string a;
        std::string b;
        bool same;
    } cases[] = {
        {"/nowhere/Plan.orl", "/nowhere/Plan.orl", true},
        {file, (dir / "link.orl").string(), true},
        {"/nowhere/Plan.orl", "/NOWHERE/plan.ORL", false},
        {"/nowhere/\xC3\x89t\xC3\xA9.orl", "/nowhere/\xC3\xA9t\xC3\xA9.orl", false},
        {file, (dir / "plan.orl").string(), fs::exists(dir / "plan.orl")},
        {file, (dir / "other.orl").string(), false},
        {"/nowhere/a.orl", "/nowhere/b.orl", false},
        {"", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSameDocumentFile(c.a, c.b), c.same) << c.a << " / " << c.b;
}

} // namespace
} // namespace orlith
