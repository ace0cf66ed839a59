// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/save_leftovers.h"

#include "core/document/atomic_save_file.h"
#include "core/document/save_calls.h"
#include "core/document/temporary_file.h"
#include "document_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace orlith {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;
namespace fs = std::filesystem;

// A child process that saves "new contents" to `path`, noting its folders in `notes`, and stops
// at the first call of the save that `stopAt` names for `path` itself, until it is killed there.
class SaverStoppedAt : public test::StoppedChild {
public:
    SaverStoppedAt(const std::string& path, const std::string& notes, SaveCall stopAt, bool unnamedFiles)
        : StoppedChild([&](int reportFd) { Save(path, notes, stopAt, unnamedFiles, reportFd); })
    {
    }

    bool IsStopped() const { return Report() == 'S'; }

private:
    static void Save(const std::string& path, const std::string& notes, SaveCall stopAt, bool unnamedFiles,
                     int reportFd)
    {
        SaveLeftovers::SetNotesFolder(notes);
        SetSaveCallHook([=](SaveCall call, const std::string& to) {
            if (!unnamedFiles && call == SaveCall::OpenUnnamed)
                return EOPNOTSUPP;
            if (call == stopAt && to == path) {
                (void)!::write(reportFd, "S", 1);
                WaitForTheEnd();
            }
            return 0;
        });
        auto file = AtomicSaveFile::Create(path);
        if (file) {
            (*file)->Sink().Write("new contents", 12);
            if ((*file)->Finish() == 0)
                (*file)->Commit();
        }
        (void)!::write(reportFd, "F", 1);
    }
};

bool OffersUnnamedFiles(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

class SaveLeftoversTest : public ::testing::Test {
protected:
    void TearDown() override { SaveLeftovers::SetNotesFolder(""); }

    TempFolder m_documents;
    TempFolder m_state;
};

TEST_F(SaveLeftoversTest, ANewFileIsLinkedInDirectlySoASaveKilledThereLeavesNothing)
{
    if (!OffersUnnamedFiles(m_documents.Path()))
        GTEST_SKIP() << "the temporary folder's file system has no unnamed files";
    const std::string path = m_documents / "new.orl";
    SaverStoppedAt saver(path, m_state / "saves", SaveCall::Link, true);
    ASSERT_TRUE(saver.IsStopped());
    // The file is written whole and is about to be linked at its own name; no other name has
    // been made for it.
    EXPECT_EQ(m_documents.Listing(), "");
    saver.Kill();
    EXPECT_EQ(m_documents.Listing(), "");

    // Unkilled, the same save gives the file its name and nothing else.
    auto file = AtomicSaveFile::Create(path);
    ASSERT_TRUE(file);
    (*file)->Sink().Write("new contents", 12);
    ASSERT_EQ((*file)->Finish(), 0);
    ASSERT_EQ((*file)->Commit(), 0);
    EXPECT_EQ(ReadFileBytes(path), "new contents");
    EXPECT_EQ(m_documents.Listing(), "new.orl");
}

TEST_F(SaveLeftoversTest, TheNextStartClearsWhatASaveKilledBeforeItsRenameLeftWhereverItSaved)
{
    const std::string notes = m_state / "saves";
    // With unnamed files the killed save had named its file already; without, it had made it.
    for (const bool unnamedFiles : {true, false}) {
        SCOPED_TRACE(unnamedFiles ? "unnamed files" : "named files");
        const std::string path = m_documents / "plan.orl";
        WriteFileBytes(path, "old contents");
        WriteFileBytes(m_documents / "notes.orl", "another document");
        {
            SaverStoppedAt saver(path, notes, SaveCall::Rename, unnamedFiles);
            ASSERT_TRUE(saver.IsStopped());
        }
        // Killed between naming its file and the rename: a hidden full copy of the new contents.
        std::string left;
        for (const auto& entry : fs::directory_iterator(m_documents.Path()))
            if (entry.path().filename().string().starts_with(".orlith-save-"))
                left = entry.path().string();
        ASSERT_FALSE(left.empty()) << m_documents.Listing();
        EXPECT_EQ(ReadFileBytes(left), "new contents");
        ASSERT_EQ(std::distance(fs::directory_iterator(notes), fs::directory_iterator()), 1);

        // The program's next start, which saves nothing into that folder.
        SaveLeftovers::SetNotesFolder(notes);
        SaveLeftovers::ClearAbandoned();
        EXPECT_EQ(m_documents.Listing(), "notes.orl plan.orl");
        EXPECT_EQ(ReadFileBytes(path), "old contents");
        EXPECT_EQ(std::distance(fs::directory_iterator(notes), fs::directory_iterator()), 0);
    }
}

TEST_F(SaveLeftoversTest, AtExitThisProcessRemovesItsOwnLeftoversAndNotesButNoOtherFile)
{
    const std::string notes = m_state / "saves";
    SaveLeftovers::SetNotesFolder(notes);
    // A temporary file this process made, as a save that went wrong after naming it would leave.
    std::string own;
    const auto created = CreateTemporaryFile(m_documents.Path(), own);
    ASSERT_TRUE(created);
    ::close(*created);
    const std::string live = TemporaryFileName(ThisPidSpace(), ::getppid(), "Ab12Cd");
    WriteFileBytes(m_documents / live, "a live process's");
    WriteFileBytes(m_documents / "plan.orl", "a document");
    ASSERT_TRUE(fs::exists(notes + "/" + ThisPidSpace() + "-" + std::to_string(::getpid()) + ".folders"));

    SaveLeftovers::ClearOwn();
    EXPECT_FALSE(fs::exists(own));
    EXPECT_EQ(ReadFileBytes(m_documents / live), "a live process's");
    EXPECT_EQ(ReadFileBytes(m_documents / "plan.orl"), "a document");
    EXPECT_EQ(std::distance(fs::directory_iterator(notes), fs::directory_iterator()), 0);
}

TEST_F(SaveLeftoversTest, NotesOfLiveProcessesAndForeignFilesStay)
{
    const std::string notes = m_state / "saves";
    fs::create_directories(notes);
    const std::string live = notes + "/" + ThisPidSpace() + "-" + std::to_string(::getppid()) + ".folders";
    WriteFileBytes(live, m_documents.Path() + std::string(1, '\0'));
    for (const std::string& name :
         {std::string("other-host-1.folders"), std::string("readme.txt"), ThisPidSpace() + "-01.folders"})
        WriteFileBytes(notes + "/" + name, "x");
    SaveLeftovers::SetNotesFolder(notes);
    SaveLeftovers::ClearAbandoned();
    EXPECT_EQ(std::distance(fs::directory_iterator(notes), fs::directory_iterator()), 4);
}

} // namespace
} // namespace orlith
