// SPDX-License-Identifier: GPL-3.0-or-later
// Plain letters answer the program's button dialogs as Alt with the letter does.

#include "gui/common/button_mnemonics.h"

#include "core/editor/editor_user.h"
#include "gui/app/about_dlg.h"
#include "gui/common/message_box.h"
#include "gui/outline/confirm_delete_dlg.h"
#include "gui/outline/drop_dlg.h"
#include "gui/outline/paste_dlg.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace orlith {
namespace {

// Types `key` into the open modal dialog, to the control that has the focus, as the keyboard does.
void TypeIntoModal(Qt::Key key, std::function<void(QWidget*)> after = {})
{
    // The zero timer queues the typing, so call this before exec(): the lambda runs once the
    // dialog's own event loop turns. A failing ASSERT in it leaves the lambda, not the test.
    QTimer::singleShot(0, [key, after] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(focus, key);
        if (after)
            after(dialog);
        // A message box presses its button a moment later; a letter that did nothing must not
        // leave the test waiting for the dialog.
        QPointer<QWidget> shown(dialog);
        // done(-1) makes exec() return -1 for a dialog still open after a second, which the tests
        // read as a letter that closed nothing. The QPointer turns null if the dialog is destroyed
        // meanwhile.
        if (!QTest::qWaitFor([shown] { return !shown || !shown->isVisible(); }, 1000) && shown)
            qobject_cast<QDialog*>(shown.data())->done(-1);
    });
}

TEST(ButtonMnemonicsTest, ConfirmDeleteTakesYANAndCWithoutAlt)
{
    const std::pair<Qt::Key, DeleteAnswer> cases[] = {
        {Qt::Key_Y, DeleteAnswer::Yes},
        {Qt::Key_A, DeleteAnswer::YesToAll},
        {Qt::Key_N, DeleteAnswer::No},
        {Qt::Key_C, DeleteAnswer::Cancel},
    };
    for (const auto& [key, answer] : cases) {
        CConfirmDeleteDlg dialog(QStringLiteral("Delete \"A\"?"));
        TypeIntoModal(key);
        const int result = dialog.exec();
        // Tells an answer given by the letter from the -1 that TypeIntoModal forces, whatever
        // AnswerFor makes of that number.
        EXPECT_NE(result, -1) << key;
        EXPECT_EQ(CConfirmDeleteDlg::AnswerFor(result), answer) << key;
    }
    // A letter no button has does nothing.
    CConfirmDeleteDlg dialog(QStringLiteral("Delete \"A\"?"));
    // Nothing closes the dialog here, so this case takes the full second of the wait.
    TypeIntoModal(Qt::Key_Q);
    EXPECT_EQ(dialog.exec(), -1);
}

TEST(ButtonMnemonicsTest, PasteAndDropChoicesAndOkWithoutAlt)
{
    for (const bool drop : {false, true}) {
        std::unique_ptr<CPlacementDlg> dialog;
        if (drop)
            dialog = std::make_unique<CDropDlg>();
        else
            dialog = std::make_unique<CPasteDlg>();
        bool aboveMarked = false;
        // A must mark the radio button and leave the dialog open. The O typed here, before
        // TypeIntoModal starts to wait, is what accepts it; without it the dialog would end with
        // -1.
        TypeIntoModal(Qt::Key_A, [&aboveMarked](QWidget* shown) {
            auto* placement = static_cast<CPlacementDlg*>(shown);
            aboveMarked = placement->AboveButton()->isChecked() && shown->isVisible();
            QTest::keyClick(shown->focusWidget() ? shown->focusWidget() : shown, Qt::Key_O);
        });
        EXPECT_EQ(dialog->exec(), QDialog::Accepted) << drop;
        EXPECT_TRUE(aboveMarked) << drop;
        // The dialog is closed by now, so this checks that the marked choice reached the member
        // its caller reads.
        EXPECT_FALSE(dialog->m_bBelow) << drop;
    }
    CPasteDlg paste;
    TypeIntoModal(Qt::Key_C);
    EXPECT_EQ(paste.exec(), QDialog::Rejected);
}

TEST(ButtonMnemonicsTest, AboutClosesWithO)
{
    CAboutDlg about;
    TypeIntoModal(Qt::Key_O);
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

TEST(ButtonMnemonicsTest, SaveChangesBoxTakesPlainLetters)
{
    const std::pair<Qt::Key, UserAnswer> cases[] = {{Qt::Key_Y, UserAnswer::Yes}, {Qt::Key_N, UserAnswer::No}};
    for (const auto& [key, answer] : cases) {
        // AskYesNoCancel blocks until the box is answered and hands out no pointer to it, so the
        // letter is queued first and finds the box as the active modal widget.
        TypeIntoModal(key);
        EXPECT_EQ(MessageBox::AskYesNoCancel(nullptr, QStringLiteral("Save changes to Untitled?")), answer) << key;
    }
}

TEST(ButtonMnemonicsTest, ATextFieldKeepsItsLetters)
{
    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    auto* go = new QPushButton(QStringLiteral("&Go"), &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addWidget(go);
    InstallPlainMnemonics(&dialog);
    bool pressed = false;
    QObject::connect(go, &QPushButton::clicked, [&pressed] { pressed = true; });
    dialog.show();
    // keyClick sends to the widget it is given. The same G is therefore text when it goes to the
    // field and a press of &Go when it goes to the button below.
    QTest::keyClick(field, Qt::Key_G);
    EXPECT_EQ(field->text(), QStringLiteral("g"));
    EXPECT_FALSE(pressed);
    QTest::keyClick(go, Qt::Key_G);
    EXPECT_TRUE(pressed);
}

} // namespace
} // namespace orlith
