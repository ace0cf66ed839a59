// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/document_host.h"

#include "core/commands/command_ids.h"
#include "core/document/save_calls.h"
#include "core/format/outline_file.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/settings.h"
#include "gui/app/main_frame.h"
#include "gui/app/main_status_bar.h"
#include "gui/common/command_actions.h"
#include "gui/outline/outline_view.h"
#include "startup_test_support.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace orlith {
namespace {

using test::ModalWatcher;
using test::WriteOutlineFile;

// Tests what opening, saving and autosaving do when the file on disk has changed, cannot be
// replaced or is no regular file. The fixture opens a document, marks it modified and then
// rewrites the file behind it, so a test starts in that conflict unless it opens a file of its
// own. ModalWatcher handles the message boxes, and SetSaveCallHook makes chosen steps of a save
// fail. Outcomes are judged by the message, the exact bytes on disk, read here in binary mode, and
// the modified flag.
std::string ReadFile(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DocumentHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("plans.orl"));
        WriteOutlineFile(m_path, {"Mine"});
        Settings(m_store).SetSaveBackup(false);
        m_pFrame = std::make_unique<CMainFrame>(m_store);
        m_pFrame->show();
        // Opening must come before the second write below: the frame has to know the file's first
        // state for the later one to count as a change by somebody else.
        ASSERT_TRUE(m_pFrame->OpenDocumentFile(m_path));
        // This session's change, then another session's save of the same file.
        m_pFrame->Document().SetModifiedFlag(true);
        WriteOutlineFile(m_path, {"Theirs", "More"});
        // Kept byte for byte, so that a test can tell whether the other session's save survived.
        m_theirs = ReadFile(m_path);
    }
    void TearDown() override
    {
        // Clears the flag first, so that the frame is destroyed with no unsaved change pending.
        m_pFrame->Document().SetModifiedFlag(false);
        m_pFrame.reset();
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::string m_theirs;
    // Declared before the frame, which is built on it, so the store outlives the frame.
    MemorySettingsStore m_store;
    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(DocumentHostTest, SavingOverAChangedFileAsksInPlainTextWithOverwriteSaveAsAndCancel)
{
    // Cancel comes first because it must leave the conflict as it was; the second round then meets
    // the same question and overwrites.
    for (const QString& answer : {QStringLiteral("&Cancel"), QStringLiteral("&Overwrite")}) {
        ModalWatcher watcher;
        QStringList buttons;
        QString text;
        // Starts as a value the check below rejects, so a box that never appeared cannot pass for
        // a plain text one.
        Qt::TextFormat format = Qt::AutoText;
        QString defaultButton;
        watcher.onMessageBox = [&](QMessageBox* box) {
            text = box->text();
            format = box->textFormat();
            // A box without a default button gives an empty string, which fails the comparison
            // later instead of dereferencing null.
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            for (QAbstractButton* button : box->buttons())
                buttons.append(button->text());
            // A second loop, so that all labels are collected before a click ends the box.
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer)
                    button->click();
            return true;
        };
        m_pFrame->Commands().Run(ID_FILE_SAVE);
        // The text holds a file path. Under AutoText, Qt could take characters in it for markup.
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_TRUE(text.startsWith(m_path + QStringLiteral("\n\nThis file has been changed on disk")))
            << text.toStdString();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Overwrite"), QStringLiteral("Save &As..."),
                                        QStringLiteral("&Cancel")}));
        EXPECT_EQ(defaultButton, QStringLiteral("&Cancel"));
        if (answer == QStringLiteral("&Cancel")) {
            EXPECT_EQ(ReadFile(m_path), m_theirs);
            EXPECT_TRUE(m_pFrame->Document().IsModified());
        } else {
            EXPECT_NE(ReadFile(m_path), m_theirs);
            EXPECT_FALSE(m_pFrame->Document().IsModified());
        }
    }
}

// Fails the calls a folder that takes no new file refuses, while it lives.
class FolderTakingNoNewFile {
public:
    FolderTakingNoNewFile()
    {
        // The hook returns the errno a call is to fail with, or 0 to let it go ahead. Only the two
        // ways of making a new file fail, so writing into the existing one remains possible.
        SetSaveCallHook([](SaveCall call, const std::string&) {
            return call == SaveCall::OpenUnnamed || call == SaveCall::CreateNamed ? EACCES : 0;
        });
    }
    // The hook is global, so it would go on failing saves in later tests if it were left set.
    ~FolderTakingNoNewFile() { SetSaveCallHook(nullptr); }
    // A copy's destructor would remove the hook while the original still relies on it.
    FolderTakingNoNewFile(const FolderTakingNoNewFile&) = delete;
    FolderTakingNoNewFile& operator=(const FolderTakingNoNewFile&) = delete;
};

TEST_F(DocumentHostTest, SavingInPlaceAsksWithOkAndCancelAndCancelLeavesTheFileUntouched)
{
    // A file of this session's own, then a change to save.
    m_pFrame->Document().SetModifiedFlag(false);
    m_path = m_dir.filePath(QStringLiteral("mine.orl"));
    WriteOutlineFile(m_path, {"Mine"});
    ASSERT_TRUE(m_pFrame->OpenDocumentFile(m_path));
    const std::string before = ReadFile(m_path);
    m_pFrame->Document().SetModifiedFlag(true);
    // The new title is what the OK round looks for in the file afterwards.
    m_pFrame->OutlineView().GetVisibleList().ItemAt(0)->SetTitle("Changed");
    // In force only from here, after the file has been written and opened.
    const FolderTakingNoNewFile folder;
    // Cancel first again: the document stays modified and the file untouched, so OK faces the same
    // save.
    for (const QString& answer : {QStringLiteral("&Cancel"), QStringLiteral("&OK")}) {
        SCOPED_TRACE(answer.toStdString());
        ModalWatcher watcher;
        QStringList buttons;
        QString defaultButton;
        watcher.onMessageBox = [&](QMessageBox* box) {
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            for (QAbstractButton* button : box->buttons())
                buttons.append(button->text());
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer)
                    button->click();
            return true;
        };
        m_pFrame->Commands().Run(ID_FILE_SAVE);
        ASSERT_EQ(watcher.messages.size(), 1u);
        EXPECT_TRUE(watcher.messages[0].text.startsWith(QStringLiteral("Warning:  Cannot save backup file ")))
            << watcher.messages[0].text.toStdString();
        EXPECT_EQ(watcher.messages[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(buttons.contains(QStringLiteral("&OK")) && buttons.contains(QStringLiteral("&Cancel")))
            << buttons.join(' ').toStdString();
        EXPECT_EQ(defaultButton, QStringLiteral("&Cancel"));
        if (answer == QStringLiteral("&Cancel")) {
            EXPECT_EQ(ReadFile(m_path), before);
            EXPECT_TRUE(m_pFrame->Document().IsModified());
        } else {
            // Finding the new title shows that the content was really written, not just that the
            // flag was cleared.
            EXPECT_NE(ReadFile(m_path).find("Changed"), std::string::npos);
            EXPECT_FALSE(m_pFrame->Document().IsModified());
        }
    }
}

TEST_F(DocumentHostTest, OpeningAFolderAPipeOrADeviceSaysWhatItIs)
{
    const QString folder = m_dir.filePath(QStringLiteral("folder.orl"));
    const QString pipe = m_dir.filePath(QStringLiteral("pipe.orl"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Opening a named pipe for reading normally blocks until a writer appears, so the kind of file
    // has to be found out before any such open.
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    m_pFrame->Document().SetModifiedFlag(false);
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {folder, folder + QStringLiteral(" is a folder, not a file.")},
        {pipe, pipe + QStringLiteral(" is not a regular file: it is a device, a named pipe or a socket.")},
        {QStringLiteral("/dev/null"),
         QStringLiteral("/dev/null is not a regular file: it is a device, a named pipe or a socket.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ModalWatcher watcher;
        EXPECT_FALSE(m_pFrame->OpenDocumentFile(c.path));
        ASSERT_EQ(watcher.messages.size(), 1u);
        EXPECT_EQ(watcher.messages[0].text, c.message);
        // A refused open leaves the earlier document in place, under its own path.
        EXPECT_EQ(m_pFrame->Document().GetPathName(), m_path.toStdString());
    }
    struct stat info {};
    ASSERT_EQ(::stat(pipe.toLocal8Bit().constData(), &info), 0);
    // The pipe must still be a pipe, not replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(DocumentHostTest, ARefusedRenameSaysTheFolderRefusedTheNewName)
{
    m_pFrame->Document().SetModifiedFlag(false);
    // Removes the fixture's file so that the folder listing at the end can be compared with a
    // single name.
    ASSERT_TRUE(QFile::remove(m_path));
    m_path = m_dir.filePath(QStringLiteral("mine.orl"));
    WriteOutlineFile(m_path, {"Mine"});
    ASSERT_TRUE(m_pFrame->OpenDocumentFile(m_path));
    const std::string before = ReadFile(m_path);
    m_pFrame->Document().SetModifiedFlag(true);
    const std::string target = m_path.toStdString();
    // Only a rename onto the document itself fails, with EBUSY; every other step of the save goes
    // ahead. The lambda holds target by reference, so the hook is removed right after the save,
    // before an ASSERT could return and leave it dangling.
    SetSaveCallHook(
        [&](SaveCall call, const std::string& to) { return call == SaveCall::Rename && to == target ? EBUSY : 0; });
    ModalWatcher watcher;
    m_pFrame->Commands().Run(ID_FILE_SAVE);
    SetSaveCallHook(nullptr);
    ASSERT_EQ(watcher.messages.size(), 1u);
    EXPECT_EQ(watcher.messages[0].text,
              m_path + QStringLiteral(" could not be replaced: its folder refused the new name. The file is as it was "
                                      "before the save."));
    EXPECT_EQ(ReadFile(m_path), before);
    // Hidden files are listed too, so a temporary file left behind by the failed save would show.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("mine.orl")});
    EXPECT_TRUE(m_pFrame->Document().IsModified());
}

TEST_F(DocumentHostTest, AutoSaveLeavesAChangedFileAloneAndSaysSoInTheStatusBar)
{
    Settings(m_store).SetAutoSave(true);
    ModalWatcher watcher;
    // Calls the timer's handler directly, so the test need not wait for an interval. The fixture's
    // conflict is still in place.
    m_pFrame->OnAutoSaveTimer();
    // Autosave must not interrupt with a box; the status bar carries the message instead.
    EXPECT_TRUE(watcher.messages.empty());
    EXPECT_EQ(ReadFile(m_path), m_theirs);
    EXPECT_TRUE(m_pFrame->Document().IsModified());
    EXPECT_EQ(m_pFrame->MainStatusBar().MessageText(),
              QStringLiteral("Not saved automatically: plans.orl has been changed on disk by another program. Use "
                             "Save or Save As."));
}

} // namespace
} // namespace orlith
