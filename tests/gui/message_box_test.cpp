// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/message_box.h"

#include "core/help/help_topics.h"
#include "core/settings/memory_settings_store.h"
#include "gui/app/document_host.h"
#include "gui/app/main_frame.h"
#include "gui/outline/confirm_delete_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace orlith {
namespace {

// Checks that titles which look like HTML reach the user letter by letter, both in message boxes
// and in the delete question. A message box blocks its caller while it is up, so each case queues
// a reader first, then shows the box. The reader runs inside the box, copies the label's format
// and text into the caller's variables and closes the box, which lets the case go on to compare
// them.
const QString kHtmlTitle = QStringLiteral("Use <b>bold</b> tags & <i>more</i>");

// The label a modal message box shows its text in, read once the box is up; then the box closes.
void ReadMessageLabelWhileModal(Qt::TextFormat& format, QString& text)
{
    // The zero timer fires only when an event loop runs, here the modal box's own. It must
    // therefore be queued before the box is shown, and both references must stay valid until the
    // box has closed.
    QTimer::singleShot(0, [&format, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        format = label->textFormat();
        text = label->text();
        box->reject();
    });
}

TEST(MessageBoxTest, TextsWithTitlesThatLookLikeHtmlAreShownAsPlainText)
{
    MemorySettingsStore store;
    CMainFrame frame(store);
    DocumentHost host(&frame);
    const QString question = QStringLiteral("Save changes to %1.orl?").arg(kHtmlTitle);
    const std::function<void()> kShows[] = {
        [&] { MessageBox::Show(&frame, kHtmlTitle, MessageIcon::Warning, kHelpCannotInsertTextFile); },
        [&] { MessageBox::Show(&frame, kHtmlTitle, MessageIcon::Information, 0); },
        [&] { MessageBox::AskYesNoCancel(&frame, kHtmlTitle); },
        // The document's own question, with the file's name in it.
        [&] { host.AskYesNoCancel(question.toStdString()); },
    };
    // Paired by index with kShows: the first three show the bare title, the last the whole
    // question.
    const QString kExpected[] = {kHtmlTitle, kHtmlTitle, kHtmlTitle, question};
    for (size_t i = 0; i < std::size(kShows); ++i) {
        SCOPED_TRACE(i);
        // Starts as something other than PlainText, so a reader that never ran fails the check.
        Qt::TextFormat format = Qt::AutoText;
        QString text;
        ReadMessageLabelWhileModal(format, text);
        kShows[i]();
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(text, kExpected[i]);
    }
}

TEST(MessageBoxTest, TheDeleteQuestionShowsTheTitleAsPlainText)
{
    const QString question = QStringLiteral("Delete \"%1\"?").arg(kHtmlTitle);
    CConfirmDeleteDlg dialog(question);
    // The label exists once the dialog is constructed, so it is read without showing anything
    // modal.
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("static1006"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), question);
}

} // namespace
} // namespace orlith
