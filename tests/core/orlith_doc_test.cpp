#include "model/orlith_doc.h"

#include "allocation_failure.h"
#include "document_test_support.h"
#include "model/arrangement_memory.h"
#include "model/document_path.h"
#include "model/expand_collapse.h"
#include "settings/memory_settings_store.h"
#include "settings/settings.h"
#include "special_files.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace orlith {
namespace {

using test::FillExpanded;
using test::OutlineFileBytes;
using test::ReadFileBytes;
using test::TempFolder;
using test::VisibleRows;
using test::WriteFileBytes;
namespace fs = std::filesystem;

struct Message {
    std::string text;
    MessageIcon icon;
    int helpContext;
};

struct SaveDialog {
    std::string proposedName;
    std::string title;
    std::string filter;
};

// Answers from a script and records everything it was shown. An unscripted question is a test
// failure, answered with Cancel.
class ScriptedUser final : public IDocumentUser {
public:
    UserAnswer AskYesNoCancel(const std::string& text) override
    {
        m_questions.push_back(text);
        if (m_onQuestion)
            m_onQuestion();
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return UserAnswer::Cancel;
        }
        const UserAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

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

    void ShowMessage(const std::string& text, MessageIcon icon, int helpContext) override
    {
        m_messages.push_back({text, icon, helpContext});
        if (m_onMessage)
            m_onMessage();
    }
    void BeginWaitCursor() override { ++m_nWaitDepth; }
    void EndWaitCursor() override { --m_nWaitDepth; }
    void BringMainWindowForward() override { ++m_nBroughtForward; }
    void AddToRecentFileList(const std::string& path) override { m_recentFiles.push_back(path); }
    void TitleChanged(const std::string& title) override { m_titles.push_back(title); }

    std::deque<UserAnswer> m_answers;
    std::deque<std::optional<std::string>> m_fileNames;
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

// The two panes: a real visible list, and a text pane that holds edited text for the selected
// item until StoreText copies it there.
class RecordingPanes final : public IDocumentPanes {
public:
    VisibleList* OutlineList() override { return m_bHasOutline ? &m_list : nullptr; }

    void StoreText() override
    {
        m_log.push_back("StoreText");
        COutlineListBoxItem* item = m_list.SelectedItem();
        if (m_pendingText && item && item->m_strText != *m_pendingText) {
            item->m_strText = *m_pendingText;
            m_pDoc->SetModifiedFlag();
        }
        m_pendingText.reset();
    }
    void ClearOutline() override
    {
        m_log.push_back("ClearOutline");
        orlith::ClearOutline(m_list);
    }
    void EmptyTextPane() override { m_log.push_back("EmptyTextPane"); }
    void BeginOutlineLoad() override
    {
        m_log.push_back("BeginOutlineLoad");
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

    COrlithDoc* m_pDoc = nullptr;
    VisibleList m_list;
    bool m_bHasOutline = true;
    std::optional<std::string> m_pendingText;
    std::function<void()> m_onLoad;
    std::function<void()> m_onProgress;

    std::vector<std::string> m_log;
    std::vector<std::string> m_progressTexts;
    bool m_bModifiedDuringLoad = false;
    bool m_bSerializingDuringLoad = false;
};

// Every tick is a second after the last, so every item of a load or save reports progress.
class SteppingClock final : public IClock {
public:
    std::uint32_t TickCount() override { return m_nTick += 1000; }

private:
    std::uint32_t m_nTick = 0;
};

// Passes the first `limit` bytes on, then fails as a full disk would, without an errno.
class FailingSink final : public IByteSink {
public:
    FailingSink(IByteSink& next, std::size_t limit) : m_next(next), m_nLeft(limit) {}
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

class OrlithDocTest : public ::testing::Test {
protected:
    OrlithDocTest() : m_doc(m_store, m_user, m_panes, m_clock)
    {
        m_panes.m_pDoc = &m_doc;
        m_doc.OnNewDocument();
        m_panes.m_log.clear();
    }

    // A file holding the fully expanded outline `spec`.
    std::string MakeFile(const std::string& name, const std::string& spec)
    {
        const std::string path = m_folder / name;
        WriteFileBytes(path, OutlineFileBytes(spec));
        return path;
    }

    // Opens the file, which must succeed without a question.
    void Open(const std::string& path)
    {
        ASSERT_TRUE(m_doc.OpenDocumentFile(path)) << path;
        ASSERT_EQ(m_doc.GetPathName(), path);
    }

    // Changes the outline as an editing command would.
    void Edit(const std::string& spec)
    {
        FillExpanded(m_panes.m_list, spec);
        m_doc.SetModifiedFlag();
    }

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

    void ExpectNoMessages() const { EXPECT_EQ(MessageTexts(), std::vector<std::string>{}); }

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
    Open(MakeFile("plan.orl", "A:0 B:1"));
    m_panes.m_log.clear();
    ASSERT_TRUE(m_doc.OnNewDocument());
    EXPECT_EQ(m_doc.GetTitle(), "Untitled");
    EXPECT_EQ(m_doc.GetPathName(), "");
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_panes.m_list.GetCount(), 0);
    EXPECT_EQ(m_panes.m_log, (Strings{"ClearOutline", "EmptyTextPane"}));
    EXPECT_EQ(m_user.m_titles.back(), "Untitled");
}

TEST_F(OrlithDocTest, FileNewAsksFirstAndCancelKeepsTheOutline)
{
    Edit("A:0");
    m_user.m_answers = {UserAnswer::Cancel};
    EXPECT_FALSE(m_doc.OnFileNew());
    EXPECT_EQ(m_user.m_questions, (Strings{"Save changes to Untitled?"}));
    EXPECT_EQ(VisibleRows(m_panes.m_list), "A:0");
    EXPECT_TRUE(m_doc.IsModified());

    m_user.m_answers = {UserAnswer::No};
    EXPECT_TRUE(m_doc.OnFileNew());
    EXPECT_EQ(m_panes.m_list.GetCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
}

// ---- Open ----

TEST_F(OrlithDocTest, OpenReadsTheFileCollapsedAndTakesItsName)
{
    const std::string path = MakeFile("plan.orl", "A:0 B:1 C:2 D:0");
    Open(path);
    EXPECT_EQ(VisibleRows(m_panes.m_list), "A:0+ D:0");
    EXPECT_EQ(test::SelectedRowList(m_panes.m_list), "0");
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetTitle(), "plan.orl");
    EXPECT_EQ(m_user.m_recentFiles, (Strings{path}));
    EXPECT_EQ(m_user.m_titles.back(), "plan.orl");
    EXPECT_EQ(m_panes.m_log,
              (Strings{"StoreText", "ClearOutline", "EmptyTextPane", "BeginOutlineLoad", "EndOutlineLoad"}));
    EXPECT_TRUE(m_panes.m_bModifiedDuringLoad);
    EXPECT_TRUE(m_panes.m_bSerializingDuringLoad);
    EXPECT_FALSE(m_doc.IsSerializing());
    EXPECT_EQ(m_panes.m_progressTexts.back(), "Press F1 for help");
    EXPECT_EQ(m_user.m_nWaitDepth, 0);
    ExpectNoMessages();
}

TEST_F(OrlithDocTest, OpenMakesTheRequestedNameAFullPath)
{
    const std::string path = MakeFile("plan.orl", "A:0");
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
    Edit("A:0");
    m_user.m_answers = {UserAnswer::No};
    Open(path);
    EXPECT_EQ(m_panes.m_list.GetCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetTitle(), "empty.orl");
    EXPECT_EQ(m_panes.m_log, (Strings{"StoreText", "ClearOutline", "EmptyTextPane"}));
}

TEST_F(OrlithDocTest, OpeningAMissingFileReportsItAndKeepsTheOutline)
{
    const std::string current = MakeFile("plan.orl", "A:0");
    Open(current);
    Edit("A:0 B:0");
    m_user.m_answers = {UserAnswer::No};
    const std::string missing = m_folder / "missing.orl";
    EXPECT_FALSE(m_doc.OpenDocumentFile(missing));
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_EQ(m_user.m_messages[0].text, missing + " was not found.");
    EXPECT_EQ(m_user.m_messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(VisibleRows(m_panes.m_list), "A:0 B:0");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetPathName(), current);
}

TEST_F(OrlithDocTest, OpeningAFolderIsRefusedAsAccessDeniedAndKeepsTheOutline)
{
    Edit("A:0");
    m_user.m_answers = {UserAnswer::No};
    const std::string folder = m_folder / "folder.orl";
    fs::create_directory(folder);
    EXPECT_FALSE(m_doc.OpenDocumentFile(folder));
    EXPECT_EQ(MessageTexts(), (Strings{"Access to " + folder + " was denied."}));
    EXPECT_EQ(VisibleRows(m_panes.m_list), "A:0");
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, AnythingButARegularFileIsRefusedAtOnceAndKeepsTheOutline)
{
    const test::SpecialFiles special(m_folder.Path());
    for (const std::string& path : special.All()) {
        Edit("A:0");
        m_user.m_messages.clear();
        m_user.m_answers = {UserAnswer::No};
        bool opened = true;
        ASSERT_TRUE(test::ReturnsInTime([&] { opened = m_doc.OpenDocumentFile(path); })) << path << " held the open";
        EXPECT_FALSE(opened) << path;
        EXPECT_EQ(MessageTexts(), (Strings{"Access to " + path + " was denied."}));
        EXPECT_EQ(VisibleRows(m_panes.m_list), "A:0") << path;
        EXPECT_TRUE(m_doc.IsModified()) << path;
    }
}

TEST_F(OrlithDocTest, AFileTooLargeForTheMemoryLeftIsRefusedAndTheProgramGoesOn)
{
    const std::string current = MakeFile("plan.orl", "A:0");
    Open(current);
    const std::string large = m_folder / "large.orl";
    WriteFileBytes(large, std::string(4 * 1024 * 1024, '\0'));
    {
        const auto failure = test::AllocationFailure::FromSize(1024 * 1024);
        EXPECT_FALSE(m_doc.OpenDocumentFile(large));
        EXPECT_TRUE(failure.Fired());
    }
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_EQ(m_user.m_messages[0].text, "Failed to open document.");
    EXPECT_EQ(m_user.m_messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(m_panes.m_list.GetCount(), 0);
    EXPECT_EQ(m_doc.GetTitle(), "Untitled");
    EXPECT_FALSE(m_doc.IsModified());
    // Nothing is broken: the next file opens.
    Open(current);
    EXPECT_EQ(VisibleRows(m_panes.m_list), "A:0");
}

TEST_F(OrlithDocTest, MemoryRunningOutAnywhereInAnOpenRefusesTheFile)
{
    // Each allocation an open makes fails in turn, until the open gets through.
    const std::string current = MakeFile("plan.orl", "A:0");
    const std::string other = MakeFile("other.orl", "X:0 Y:1 Z:2 W:0");
    bool opened = false;
    for (std::size_t n = 0; !opened; ++n) {
        Open(current);
        m_user.m_messages.clear();
        auto failure = test::AllocationFailure::AtAllocation(n);
        opened = m_doc.OpenDocumentFile(other);
        failure.Disarm();
        if (opened) {
            EXPECT_FALSE(failure.Fired());
            EXPECT_EQ(VisibleRows(m_panes.m_list), "X:0+ W:0");
            break;
        }
        ASSERT_TRUE(failure.Fired()) << n;
        EXPECT_EQ(MessageTexts(), (Strings{"Failed to open document."})) << n;
        // Either the current outline stayed, or it was put away and the document is new.
        if (m_doc.GetPathName().empty()) {
            EXPECT_EQ(m_panes.m_list.GetCount(), 0) << n;
            EXPECT_EQ(m_doc.GetTitle(), "Untitled") << n;
        } else {
            EXPECT_EQ(m_doc.GetPathName(), current) << n;
            EXPECT_EQ(VisibleRows(m_panes.m_list), "A:0") << n;
        }
        EXPECT_FALSE(m_doc.IsModified()) << n;
    }
}

std::string TooDeeplyNestedFile()
{
    // One row whose hidden branch nests deeper than any reader accepts.
    const int depth = kMaxNestingDepth + 2;
    std::string bytes("\x01\x00\x00\x00", 4);
    for (int level = 0; level < depth; ++level) {
        bytes += std::string("\x00\x00\x00\x00\x00\x00", 6); // title, text length, text
        bytes += std::string("\x00\x00\x01\x00", 4);         // level 0, one hidden element
        bytes += level == 0 ? std::string("\xFF\xFF\x01\x00\x13\x00", 6) + "COutlineListBoxItem"
                            : std::string("\x01\x80", 2);
    }
    bytes += std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00", 12);
    for (int level = 0; level < depth; ++level)
        bytes += std::string("\x00\x00", 2);
    return bytes;
}

TEST_F(OrlithDocTest, ADamagedFileIsReportedAndLeavesAnEmptyUntitledDocument)
{
    VisibleList collapsed;
    FillExpanded(collapsed, "A:0 B:1 C:0");
    CollapseAll(collapsed);
    const std::string good = EncodeOutlineRows(collapsed.Rows()); // with a class record for B
    std::string otherClass = good;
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string previous = MakeFile("previous.orl", "P:0 Q:1");
        Open(previous);
        m_user.m_messages.clear();
        const std::string damaged = m_folder / "damaged.orl";
        WriteFileBytes(damaged, c.bytes);
        EXPECT_FALSE(m_doc.OpenDocumentFile(damaged));
        EXPECT_EQ(MessageTexts(), (Strings{c.message}));
        EXPECT_EQ(m_panes.m_list.GetCount(), 0);
        EXPECT_EQ(m_doc.GetTitle(), "Untitled");
        EXPECT_EQ(m_doc.GetPathName(), "");
        EXPECT_FALSE(m_doc.IsModified());
        EXPECT_FALSE(m_doc.IsSerializing());
        EXPECT_EQ(m_panes.m_log.back(), "EmptyTextPane");
        EXPECT_EQ(m_panes.m_progressTexts.back(), "Press F1 for help");
        // The previous file's arrangement, stored when its outline was put away, survives.
        EXPECT_EQ(LoadArrangement(m_store, previous), ">");
    }
}

TEST_F(OrlithDocTest, AnAutoSaveWhileADamagedFileIsReportedFindsNothingToSave)
{
    const std::string previous = MakeFile("previous.orl", "P:0 Q:1");
    Open(previous);
    const std::string damaged = m_folder / "damaged.orl";
    WriteFileBytes(damaged, OutlineFileBytes("D:0 E:1").substr(0, 10));
    // The message box runs an event loop in which the auto-save timer can fire.
    m_user.m_onMessage = [&] {
        EXPECT_FALSE(m_doc.IsModified());
        m_doc.AutoSave();
    };
    EXPECT_FALSE(m_doc.OpenDocumentFile(damaged));
    EXPECT_TRUE(m_user.m_saveDialogs.empty());
    EXPECT_EQ(ReadFileBytes(previous), OutlineFileBytes("P:0 Q:1"));
}

TEST_F(OrlithDocTest, OpeningTheFileAlreadyOpenReadsAndAsksNothing)
{
    const std::string path = MakeFile("Plan.orl", "A:0");
    Open(path);
    Edit("A:0 Changed:0");
    const std::string spellings[] = {path, m_folder / "plan.orl", m_folder / "PLAN.ORL"};
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling);
        m_panes.m_log.clear();
        EXPECT_TRUE(m_doc.OpenDocumentFile(spelling));
        EXPECT_EQ(m_panes.m_log, Strings{});
        EXPECT_EQ(VisibleRows(m_panes.m_list), "A:0 Changed:0");
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_EQ(m_doc.GetPathName(), path);
    }
    EXPECT_EQ(m_user.m_nBroughtForward, 3);
    EXPECT_EQ(m_user.m_questions, Strings{});
}

TEST_F(OrlithDocTest, TwoFilesWhoseNamesDifferOnlyInCaseAreTwoDocuments)
{
    const std::string lower = MakeFile("plan.orl", "Lower:0");
    const std::string upper = MakeFile("PLAN.orl", "Upper:0");
    if (fs::equivalent(lower, upper))
        GTEST_SKIP() << "the temporary folder ignores case";
    Open(lower);
    Open(upper);
    EXPECT_EQ(VisibleRows(m_panes.m_list), "Upper:0");
    EXPECT_EQ(m_user.m_nBroughtForward, 0);
}

TEST_F(OrlithDocTest, CancelOnTheQuestionKeepsTheOutlineAndItsModifiedFlag)
{
    const std::string current = MakeFile("plan.orl", "A:0");
    const std::string other = MakeFile("other.orl", "O:0");
    Open(current);
    Edit("A:0 B:0");
    m_user.m_answers = {UserAnswer::Cancel};
    EXPECT_FALSE(m_doc.OpenDocumentFile(other));
    EXPECT_EQ(m_user.m_questions, (Strings{"Save changes to plan.orl?"}));
    EXPECT_EQ(VisibleRows(m_panes.m_list), "A:0 B:0");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetPathName(), current);
    EXPECT_EQ(ReadFileBytes(current), OutlineFileBytes("A:0"));
}

TEST_F(OrlithDocTest, YesOnTheQuestionSavesBeforeTheOtherFileIsRead)
{
    const std::string current = MakeFile("plan.orl", "A:0");
    const std::string other = MakeFile("other.orl", "O:0");
    Open(current);
    Edit("A:0 B:0");
    m_user.m_answers = {UserAnswer::Yes};
    Open(other);
    EXPECT_EQ(ReadFileBytes(current), OutlineFileBytes("A:0 B:0"));
    EXPECT_EQ(VisibleRows(m_panes.m_list), "O:0");
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, ASaveThatFailsOnTheQuestionCancelsTheOpen)
{
    const std::string current = MakeFile("plan.orl", "A:0");
    const std::string other = MakeFile("other.orl", "O:0");
    Open(current);
    Edit("A:0 B:0");
    FailWritesAfter(0);
    m_user.m_answers = {UserAnswer::Yes};
    EXPECT_FALSE(m_doc.OpenDocumentFile(other));
    EXPECT_EQ(MessageTexts(), (Strings{"Failed to save document."}));
    EXPECT_EQ(VisibleRows(m_panes.m_list), "A:0 B:0");
    EXPECT_EQ(m_doc.GetPathName(), current);
}

// ---- The save-changes question ----

TEST_F(OrlithDocTest, TheQuestionIsAskedOnlyWhenModifiedAndPendingTextCountsAsAChange)
{
    Open(MakeFile("plan.orl", "A:0"));
    EXPECT_TRUE(m_doc.SaveModified());
    EXPECT_EQ(m_user.m_questions, Strings{});

    m_panes.m_pendingText = "typed";
    m_user.m_answers = {UserAnswer::No};
    EXPECT_TRUE(m_doc.SaveModified());
    EXPECT_EQ(m_user.m_questions, (Strings{"Save changes to plan.orl?"}));
    EXPECT_EQ(m_panes.m_list.ItemAt(0)->m_strText, "typed");
    EXPECT_FALSE(m_doc.IsInSaveModified());
}

TEST_F(OrlithDocTest, YesOnANewDocumentAsksForANameAndCancellingThatCancels)
{
    Edit("A:0");
    m_user.m_answers = {UserAnswer::Yes};
    m_user.m_fileNames = {std::nullopt};
    EXPECT_FALSE(m_doc.SaveModified());
    ASSERT_EQ(m_user.m_saveDialogs.size(), 1u);
    EXPECT_EQ(m_user.m_saveDialogs[0].proposedName, "Untitled.ORL");
    EXPECT_EQ(m_user.m_saveDialogs[0].title, "Save As");
    EXPECT_EQ(m_user.m_saveDialogs[0].filter, "Orlith Files (*.orl)");
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, ASecondQuestionWhileOneIsOpenIsRefusedAndAutoSaveWaits)
{
    Edit("A:0");
    bool nested = true;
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
    const std::string path = MakeFile("plan.orl", "A:0");
    Open(path);
    Edit("A:0 B:1 C:0");
    m_panes.m_log.clear();
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("A:0 B:1 C:0"));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_FALSE(m_doc.IsSaving());
    EXPECT_FALSE(m_doc.IsSerializing());
    EXPECT_EQ(m_panes.m_log, (Strings{"StoreText"}));
    EXPECT_EQ(m_panes.m_progressTexts.back(), "Press F1 for help");
    EXPECT_EQ(m_user.m_nWaitDepth, 0);
    ExpectNoMessages();
}

TEST_F(OrlithDocTest, SaveStoresPendingTextBeforeWriting)
{
    const std::string path = MakeFile("plan.orl", "A:0");
    Open(path);
    m_panes.m_pendingText = "typed";
    m_doc.OnFileSave();
    m_doc.OnNewDocument();
    Open(path);
    EXPECT_EQ(m_panes.m_list.ItemAt(0)->m_strText, "typed");
}

TEST_F(OrlithDocTest, SaveOnANewDocumentAsksForANameAndTakesIt)
{
    Edit("A:0");
    const std::string chosen = m_folder / "new.orl";
    m_user.m_fileNames = {chosen};
    m_doc.OnFileSave();
    ASSERT_EQ(m_user.m_saveDialogs.size(), 1u);
    EXPECT_EQ(m_user.m_saveDialogs[0].proposedName, "Untitled.ORL");
    EXPECT_EQ(ReadFileBytes(chosen), OutlineFileBytes("A:0"));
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
    const std::string path = MakeFile("plan.orl", "A:0");
    Open(path);
    Edit("A:0 B:0");
    m_user.m_fileNames = {std::nullopt};
    m_doc.OnFileSaveAs();
    ASSERT_EQ(m_user.m_saveDialogs.size(), 1u);
    EXPECT_EQ(m_user.m_saveDialogs[0].proposedName, path);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("A:0"));
}

TEST_F(OrlithDocTest, SaveAsAndSaveAreRefusedWhileOneRuns)
{
    Edit("A:0");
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
    const std::string readOnly = MakeFile("readonly.orl", "A:0");
    Open(readOnly);
    ::chmod(readOnly.c_str(), 0444);
    Edit("A:0 B:0");
    m_user.m_fileNames = {std::nullopt};
    m_doc.OnFileSave();
    EXPECT_EQ(m_user.m_saveDialogs.size(), 1u);
    EXPECT_EQ(ReadFileBytes(readOnly), OutlineFileBytes("A:0"));

    const std::string gone = MakeFile("gone.orl", "G:0");
    m_user.m_answers = {UserAnswer::No};
    Open(gone);
    fs::remove(gone);
    Edit("G:0 H:0");
    m_user.m_fileNames = {std::nullopt};
    m_doc.OnFileSave();
    EXPECT_EQ(m_user.m_saveDialogs.size(), 2u);
    EXPECT_EQ(m_user.m_saveDialogs[1].proposedName, gone);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, SavingOverAReadOnlyFileChosenInSaveAsIsDenied)
{
    const std::string readOnly = MakeFile("readonly.orl", "R:0");
    ::chmod(readOnly.c_str(), 0444);
    Edit("A:0");
    m_user.m_fileNames = {readOnly};
    m_doc.OnFileSaveAs();
    EXPECT_EQ(MessageTexts(), (Strings{"Access to " + readOnly + " was denied."}));
    EXPECT_EQ(ReadFileBytes(readOnly), OutlineFileBytes("R:0"));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetPathName(), "");
}

// ---- Backup ----

TEST_F(OrlithDocTest, SavingKeepsThePreviousFileAsTheBackupEachTime)
{
    const std::string path = MakeFile("plan.orl", "First:0");
    Open(path);
    Edit("Second:0");
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(m_folder / "plan.BAK"), OutlineFileBytes("First:0"));
    Edit("Third:0");
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(m_folder / "plan.BAK"), OutlineFileBytes("Second:0"));
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Third:0"));
    EXPECT_EQ(m_folder.Listing(), "plan.BAK plan.orl");
    ExpectNoMessages();
}

TEST_F(OrlithDocTest, NoBackupWhenTheSettingIsOffOrTheDocumentIsABackup)
{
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
        TempFolder folder;
        const std::string path = folder / c.name;
        WriteFileBytes(path, OutlineFileBytes("Old:0"));
        Settings(m_store).SetSaveBackup(c.saveBackup);
        m_user.m_answers = {UserAnswer::No};
        Open(path);
        Edit("New:0");
        m_doc.OnFileSave();
        EXPECT_EQ(folder.Listing(), c.listing);
        EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("New:0"));
        ExpectNoMessages();
    }
}

TEST_F(OrlithDocTest, SavingANewFileLeavesAnOlderBackupOfThatNameAlone)
{
    // The backup of a document since deleted may be the last copy of it.
    WriteFileBytes(m_folder / "plan.BAK", "last copy");
    Edit("A:0");
    m_user.m_fileNames = {m_folder / "plan.orl"};
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(m_folder / "plan.BAK"), "last copy");
    EXPECT_EQ(ReadFileBytes(m_folder / "plan.orl"), OutlineFileBytes("A:0"));
    ExpectNoMessages();
}

TEST_F(OrlithDocTest, ABackupThatCannotBeReplacedIsReportedAndTheSaveGoesOn)
{
    const std::string path = MakeFile("plan.orl", "Old:0");
    // A folder of the backup's name, not empty, can be neither deleted nor renamed over.
    fs::create_directories(m_folder / "plan.BAK/inside");
    Open(path);
    Edit("New:0");
    m_doc.OnFileSave();
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_EQ(m_user.m_messages[0].text, "Warning:  Cannot save backup file " + m_folder / "plan.BAK" + ".");
    EXPECT_EQ(m_user.m_messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(m_user.m_messages[0].helpContext, 136);
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("New:0"));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(fs::is_directory(m_folder / "plan.BAK/inside"));
}

// ---- Saves that fail ----

TEST_F(OrlithDocTest, ASaveFailingPartWayLeavesTheFileAndBackupAsTheyWereAndNoTemporaryFile)
{
    const std::string path = MakeFile("plan.orl", "Old:0 Child:1");
    WriteFileBytes(m_folder / "plan.BAK", "older backup");
    Open(path);
    Edit("New:0 Longer:1 Outline:2 Here:0");
    for (const std::size_t limit : {0u, 4u, 20u}) {
        SCOPED_TRACE(limit);
        m_user.m_messages.clear();
        FailWritesAfter(limit);
        m_doc.OnFileSave();
        EXPECT_EQ(MessageTexts(), (Strings{"Failed to save document."}));
        EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("Old:0 Child:1"));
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
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("New:0 Longer:1 Outline:2 Here:0"));
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, ASaveThatRunsOutOfMemoryFailsWithNoHalfWrittenOrTemporaryFile)
{
    // Each allocation of a save fails in turn, until the save gets through.
    const std::string path = MakeFile("plan.orl", "Old:0 Child:1");
    Open(path);
    Edit("New:0 Longer:1 Outline:2 Here:0");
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
        EXPECT_TRUE(bytes == OutlineFileBytes("Old:0 Child:1") || bytes == OutlineFileBytes("New:0 Longer:1 Outline:2 Here:0"));
        const std::string listing = m_folder.Listing();
        EXPECT_TRUE(listing == "plan.orl" || listing == "plan.BAK plan.orl") << listing;
        if (!m_doc.IsModified())
            continue; // the allocation that failed came after the save was done with
        EXPECT_EQ(MessageTexts(), (Strings{"Failed to save document."}));
        EXPECT_FALSE(m_doc.IsSaving());
        EXPECT_FALSE(m_doc.IsSerializing());
        EXPECT_EQ(m_user.m_nWaitDepth, 0);
    }
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("New:0 Longer:1 Outline:2 Here:0"));
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(OrlithDocTest, AFailedSaveAsDoesNotDeleteTheFileTheUserChose)
{
    const std::string existing = MakeFile("existing.orl", "Keep:0");
    Edit("A:0");
    FailWritesAfter(8);
    m_user.m_fileNames = {existing};
    m_doc.OnFileSaveAs();
    EXPECT_EQ(MessageTexts(), (Strings{"Failed to save document."}));
    EXPECT_EQ(ReadFileBytes(existing), OutlineFileBytes("Keep:0"));
    EXPECT_EQ(m_folder.Listing(), "existing.orl");
    EXPECT_EQ(m_doc.GetPathName(), "");
}

TEST_F(OrlithDocTest, FileErrorsOfASaveAreReportedWithTheFileName)
{
    fs::create_directory(m_folder / "folder.orl");
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {m_folder / "no such folder/plan.orl", m_folder / "no such folder/plan.orl was not found."},
        {m_folder / "folder.orl", "Access to " + m_folder / "folder.orl" + " was denied."},
    };
    Edit("A:0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        m_user.m_messages.clear();
        EXPECT_FALSE(m_doc.OnSaveDocument(c.path));
        EXPECT_EQ(MessageTexts(), (Strings{c.message}));
        EXPECT_TRUE(m_doc.IsModified());
    }
    EXPECT_EQ(m_folder.Listing(), "folder.orl");
}

// ---- What a save keeps ----

TEST_F(OrlithDocTest, SavingKeepsTheFilePermissions)
{
    const std::string path = MakeFile("plan.orl", "A:0");
    ::chmod(path.c_str(), 0640);
    Open(path);
    Edit("B:0");
    m_doc.OnFileSave();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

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
    const std::string target = MakeFile("real/target.orl", "Old:0");
    const std::string link = m_folder / "link.orl";
    fs::create_symlink("real/target.orl", link);
    Open(link);
    EXPECT_EQ(m_doc.GetTitle(), "link.orl");
    Edit("New:0");
    m_doc.OnFileSave();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), OutlineFileBytes("New:0"));
    EXPECT_EQ(ReadFileBytes(m_folder / "real/target.BAK"), OutlineFileBytes("Old:0"));
    EXPECT_EQ(m_folder.Listing(), "link.orl real");
    ExpectNoMessages();
}

// ---- Auto-save ----

TEST_F(OrlithDocTest, AutoSaveDoesNothingWhileTheDocumentIsUnmodified)
{
    const std::string path = MakeFile("plan.orl", "A:0");
    Open(path);
    struct stat before {};
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    m_doc.AutoSave();
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino); // a save would have put a new file in its place
    EXPECT_EQ(m_folder.Listing(), "plan.orl");
    EXPECT_EQ(m_panes.m_log.back(), "StoreText");
}

TEST_F(OrlithDocTest, AutoSaveStoresPendingTextSoTypingAloneIsSaved)
{
    const std::string path = MakeFile("plan.orl", "A:0");
    Open(path);
    m_panes.m_pendingText = "typed";
    m_doc.AutoSave();
    EXPECT_FALSE(m_doc.IsModified());
    m_doc.OnNewDocument();
    Open(path);
    EXPECT_EQ(m_panes.m_list.ItemAt(0)->m_strText, "typed");
}

TEST_F(OrlithDocTest, AutoSaveOfANewDocumentAsksEveryTimeUntilANameIsGiven)
{
    Edit("A:0");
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
    const std::string path = MakeFile("plan.orl", "A:0 B:1 C:0");
    Open(path);
    Edit("X:0 Y:1 Z:0");
    const auto autoSaveRefused = [&] {
        const bool wasModified = m_doc.IsModified();
        m_doc.AutoSave();
        EXPECT_EQ(m_doc.IsModified(), wasModified);
    };
    // Progress is reported for every item, with the save or load running.
    int reports = 0;
    m_panes.m_onProgress = [&] {
        ++reports;
        if (m_doc.IsSerializing())
            autoSaveRefused();
    };
    m_doc.OnFileSave();
    EXPECT_GT(reports, 1);
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("X:0 Y:1 Z:0"));

    Edit("Changed:0");
    m_user.m_answers = {UserAnswer::No};
    m_panes.m_onLoad = autoSaveRefused;
    Open(MakeFile("other.orl", "O:0"));
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("X:0 Y:1 Z:0"));
    EXPECT_TRUE(m_user.m_saveDialogs.empty());
}

TEST_F(OrlithDocTest, AutoSaveWaitsWhileACommandHasTheRowsOutToRebuildThem)
{
    const std::string path = MakeFile("plan.orl", "A:0 B:1 C:0");
    Open(path);
    Edit("X:0 Y:1 Z:0");
    // A delete asking its question holds the rows outside the list: what the list shows then is
    // not the outline.
    std::vector<COutlineListBoxItem::Owned> held = m_panes.m_list.RemoveAll();
    m_panes.m_list.SetRebuilding(true);
    m_doc.AutoSave();
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("A:0 B:1 C:0"));

    m_panes.m_list.ReplaceRows(std::move(held));
    m_panes.m_list.SetRebuilding(false);
    m_doc.AutoSave();
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(ReadFileBytes(path), OutlineFileBytes("X:0 Y:1 Z:0"));
}

// ---- Arrangement, close and the absent views ----

TEST_F(OrlithDocTest, TheArrangementIsRememberedWhenTheOutlineIsPutAwayAndRestoredOnReading)
{
    const std::string path = MakeFile("plan.orl", "A:0 A1:1 B:0 B1:1 C:0");
    const std::string other = MakeFile("other.orl", "O:0");
    Open(path);
    VisibleList& list = m_panes.m_list;
    list.ItemAt(1)->Expand(list, 1); // B
    list.SelectOnly(2);
    list.SetTopRow(1);
    Open(other);
    Open(path);
    EXPECT_EQ(VisibleRows(list), "A:0+ B:0 B1:1 C:0");
    EXPECT_EQ(test::SelectedRowList(list), "2");
    EXPECT_EQ(list.GetTopRow(), 1);
}

TEST_F(OrlithDocTest, ClosingRemembersTheArrangementAndEmptiesThePanes)
{
    const std::string path = MakeFile("plan.orl", "A:0 A1:1 B:0");
    Open(path);
    m_panes.m_list.ItemAt(0)->Expand(m_panes.m_list, 0);
    m_panes.m_log.clear();
    m_doc.OnCloseDocument();
    EXPECT_EQ(LoadArrangement(m_store, path), "?00");
    EXPECT_EQ(m_panes.m_log, (Strings{"ClearOutline", "EmptyTextPane"}));
    EXPECT_EQ(m_panes.m_list.GetCount(), 0);
}

TEST_F(OrlithDocTest, WithoutTheViewsOpenAndSaveStillWork)
{
    const std::string path = MakeFile("plan.orl", "A:0 B:1");
    m_panes.m_bHasOutline = false;
    Open(path);
    m_doc.SetModifiedFlag();
    m_doc.OnFileSave();
    EXPECT_EQ(ReadFileBytes(path), std::string(4, '\0'));
    EXPECT_FALSE(m_doc.IsModified());
}

// ---- Names ----

TEST(DocumentPathTest, TheProposedNameIsTheTitleCutAtTheFirstDubiousCharacter)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Untitled", "Untitled.ORL"}, {"My plan", "My.ORL"}, {"a#b", "a.ORL"}, {"50%", "50.ORL"},
        {"x;y", "x.ORL"}, {"p/q", "p.ORL"}, {"p\\q", "p.ORL"}, {"", ".ORL"}, {" lead", ".ORL"},
    };
    for (const auto& [title, proposed] : cases)
        EXPECT_EQ(ProposedSaveName(title), proposed) << title;
}

TEST(DocumentPathTest, TheBackupNameReplacesTheLastFourCharacters)
{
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
    const std::pair<std::string, std::string> cases[] = {
        {"\"/d/x.orl\"", "/d/x.orl"},
        {"/d/./e/../x.orl", "/d/x.orl"},
        {"x.orl", cwd + "/x.orl"},
        {"\"\"", ""},
    };
    for (const auto& [requested, full] : cases)
        EXPECT_EQ(MakeFullPath(requested), full) << requested;
}

TEST(DocumentPathTest, SameDocumentIgnoresCaseUnlessTheNamesAreTwoFiles)
{
    EXPECT_TRUE(IsSameDocumentFile("/d/Plan.orl", "/d/Plan.orl"));
    EXPECT_TRUE(IsSameDocumentFile("/nowhere/Plan.orl", "/NOWHERE/plan.ORL"));
    EXPECT_TRUE(IsSameDocumentFile("/nowhere/\xC3\x89t\xC3\xA9.orl", "/nowhere/\xC3\xA9t\xC3\xA9.orl"));
    EXPECT_FALSE(IsSameDocumentFile("/nowhere/a.orl", "/nowhere/b.orl"));
    EXPECT_FALSE(IsSameDocumentFile("", ""));
}

} // namespace
} // namespace orlith
