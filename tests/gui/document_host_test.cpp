/*
 * Checks what happens when a document with unsaved changes is saved after its file was changed on
 * disk. The fixture opens a file in a real main frame, marks the document modified, then
 * overwrites the file behind its back and keeps those bytes for comparison. From that state, a
 * save by command must ask first, while an automatic save must leave the file alone and report in
 * the status bar.
 */
#include "gui/app/document_host.h"

#include "core/commands/command_ids.h"
#include "core/format/outline_file.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/settings.h"
#include "gui/app/main_frame.h"
#include "gui/app/main_status_bar.h"
#include "gui/common/command_actions.h"
#include "startup_test_support.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace orlith {
namespace {

using test::ModalWatcher;
using test::WriteOutlineFile;

// Binary mode keeps the bytes as they are, so comparisons are exact; a file that cannot be opened
// gives an empty string.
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
        m_frame = std::make_unique<CMainFrame>(m_store);
        m_frame->show();
        ASSERT_TRUE(m_frame->OpenDocumentFile(m_path));
        // This session's change, then another session's save of the same file.
        m_frame->Document().SetModifiedFlag(true);
        WriteOutlineFile(m_path, {"Theirs", "More"});
        m_theirs = ReadFile(m_path);
    }
    void TearDown() override
    {
        m_frame->Document().SetModifiedFlag(false);
        // The frame goes while the settings store it was built over still exists.
        m_frame.reset();
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::string m_theirs;
    MemorySettingsStore m_store;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(DocumentHostTest, SavingOverAChangedFileAsksInPlainTextWithOverwriteSaveAsAndCancel)
{
    // The order matters: Cancel leaves both the file and the modified flag as they were, so the
    // second round meets the same conflict, which Overwrite then ends.
    for (const QString& answer : {QStringLiteral("&Cancel"), QStringLiteral("&Overwrite")}) {
        ModalWatcher watcher;
        QStringList buttons;
        QString text;
        // Starts as a value other than the expected one, so the check fails if no box appears.
        Qt::TextFormat format = Qt::AutoText;
        QString defaultButton;
        // Called while the box is open inside Run below, so everything needed later is copied out
        // before a button is clicked.
        watcher.onMessageBox = [&](QMessageBox* box) {
            text = box->text();
            format = box->textFormat();
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            for (QAbstractButton* button : box->buttons())
                buttons.append(button->text());
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer)
                    button->click();
            return true;
        };
        m_frame->Commands().Run(ID_FILE_SAVE);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_TRUE(text.startsWith(m_path + QStringLiteral("\n\nThis file has been changed on disk")))
            << text.toStdString();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Overwrite"), QStringLiteral("Save &As..."),
                                        QStringLiteral("&Cancel")}));
        EXPECT_EQ(defaultButton, QStringLiteral("&Cancel"));
        if (answer == QStringLiteral("&Cancel")) {
            EXPECT_EQ(ReadFile(m_path), m_theirs);
            EXPECT_TRUE(m_frame->Document().IsModified());
        } else {
            EXPECT_NE(ReadFile(m_path), m_theirs);
            EXPECT_FALSE(m_frame->Document().IsModified());
        }
    }
}

TEST_F(DocumentHostTest, AutoSaveLeavesAChangedFileAloneAndSaysSoInTheStatusBar)
{
    Settings(m_store).SetAutoSave(true);
    ModalWatcher watcher;
    // Called directly, so the test does not wait for the timer.
    m_frame->OnAutoSaveTimer();
    EXPECT_TRUE(watcher.messages.empty());
    EXPECT_EQ(ReadFile(m_path), m_theirs);
    // The flag must stay set, or this session's changes would no longer count as unsaved.
    EXPECT_TRUE(m_frame->Document().IsModified());
    // Names the file without its folder, unlike the message box, which begins with the full path.
    EXPECT_EQ(m_frame->MainStatusBar().MessageText(),
              QStringLiteral("Not saved automatically: plans.orl has been changed on disk by another program. Use "
                             "Save or Save As."));
}

} // namespace
} // namespace orlith
