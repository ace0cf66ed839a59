// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/edit_commands.h"

#include "core/commands/command_ids.h"
#include "core/editor/outline_editor.h"
#include "core/program_texts.h"
#include "core/settings/memory_settings_store.h"
#include "gui/app/main_frame.h"
#include "gui/common/command_actions.h"
#include "gui/common/message_box.h"
#include "gui/common/out_of_memory.h"
#include "gui/outline/confirm_delete_dlg.h"
#include "gui/outline/drop_dlg.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/outline/paste_dlg.h"
#include "gui/outline/title_dlg.h"
#include "gui/text/text_view.h"
#include "main_frame_fixture.h"
#include "shown_window.h"
#include "support/allocation_failure.h"
#include "support/outline_notation.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace orlith {
namespace {

using Item = COutlineListBoxItem;

// Runs `answer` on the modal dialog once it is up; the answer must close it.
void WhenModal(std::function<void(QDialog*)> answer)
{
    // The zero timer fires only when an event loop next runs, which is the nested loop of the
    // dialog's exec, so WhenModal has to be called before the key or command that opens the
    // dialog. The answer is copied into the lambda because WhenModal has long returned by then;
    // anything the answer captures by reference must still be alive.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

// Shows the main frame and drives its outline commands by key, by menu action or by button, then
// compares the rows with a short notation. In it a row is its title, its level and its state: l
// for a row without children, e for an open one, c for a collapsed one with its hidden rows in
// brackets. So "A0e B1l" is A with B showing beneath it, and "A0c[B1l]" is the same branch closed.
class EditCommandsTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        // A fatal failure inside ShowFrame returns only from ShowFrame; the wrapper makes SetUp
        // stop as well, before the frame is used.
        ASSERT_NO_FATAL_FAILURE(ShowFrame());
        // Qt matches window shortcuts only in the active window, so the frame is made active
        // before a test sends keys.
        m_pFrame->activateWindow();
    }

    QWidget* OutlinePane() { return m_pFrame->OutlineView().GetOutlineListBox(); }
    // The key is handled before keyClick returns, so a dialog it opens runs and closes inside this
    // call, and its answer has to be queued beforehand.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(OutlinePane(), key, modifiers); }
    void Menu(int nId)
    {
        // The tests change the list directly, so the enabled states are refreshed before one is
        // read.
        m_pFrame->Commands().UpdateEnabled();
        QAction* action = m_pFrame->Commands().Action(nId);
        // Triggering a disabled action does nothing in Qt; without this check a wrongly disabled
        // command would show up only as a puzzling outline mismatch.
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
    // Queues the answer to the next title dialog: it notes the title and caption first shown,
    // types the new title and presses OK. The pointers are copied, not what they point to, so the
    // strings must outlive the command; a null pointer skips that note.
    static void AnswerTitle(const QString& title, QString* shownTitle = nullptr, QString* caption = nullptr)
    {
        WhenModal([=](QDialog* dialog) {
            // The dialogs' controls are found by object name, so renaming the field breaks these
            // tests at run time, not when compiling.
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("edit1002"));
            ASSERT_NE(field, nullptr);
            // Read before setText below replaces what the dialog proposed.
            if (shownTitle)
                *shownTitle = field->text();
            if (caption)
                *caption = dialog->windowTitle();
            field->setText(title);
            ButtonWithText(dialog, texts::kOkButton)->click();
        });
    }
};

TEST_F(EditCommandsTest, AltInsertOnAnEmptyOutlineAddsTheFirstRowAndEnablesTheTextPane)
{
    QString caption;
    // An empty string would match the expected empty title even if the dialog never came up; this
    // start value makes the later check prove that the field was read.
    QString shown = QStringLiteral("unset");
    AnswerTitle(QStringLiteral("First"), &shown, &caption);
    Key(Qt::Key_Insert, Qt::AltModifier);
    EXPECT_EQ(caption, QStringLiteral("Add"));
    EXPECT_EQ(shown, QString());
    // With no row to add beside, the new row starts at level 0 and has no children.
    EXPECT_EQ(FormatList(List()), "First0l");
    EXPECT_EQ(List().SelectedIndex(), 0);
    EXPECT_TRUE(m_pFrame->TextView().isEnabled());
    EXPECT_TRUE(m_pFrame->Document().IsModified());
}

TEST_F(EditCommandsTest, AltShiftInsertAddsAboveAndF2ChangesTheTitle)
{
    // B, at row 1, is selected. The new row takes B's place and its level 1, and B moves down to
    // row 2, still under A.
    Outline("A0e B1l", 1);
    AnswerTitle(QStringLiteral("N"));
    Key(Qt::Key_Insert, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(FormatList(List()), "A0e N1l B1l");

    QString shown;
    QString caption;
    // The surrounding spaces are there to show that the title is stored untrimmed. The field
    // should first show N, which proves that the row just added became the selected one.
    AnswerTitle(QStringLiteral(" Renamed "), &shown, &caption);
    Key(Qt::Key_F2, Qt::NoModifier);
    EXPECT_EQ(caption, QStringLiteral("Change Title"));
    EXPECT_EQ(shown, QStringLiteral("N"));
    EXPECT_EQ(List().ItemAt(1)->Title(), " Renamed ");
}

// The field takes 255 characters from the user, but an existing title may be longer. Such a title
// has to be shown whole and must not be cut merely because the dialog was opened.
TEST_F(EditCommandsTest, ChangeTitleKeepsATitleLongerThanTheFieldTakes)
{
    Outline("A0l", 0);
    const std::string longTitle(300, 'x');
    List().ItemAt(0)->SetTitle(longTitle + "yz");
    QString shown;
    WhenModal([&shown](QDialog* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("edit1002"));
        ASSERT_NE(field, nullptr);
        shown = field->text();
        // Typing cannot make it longer; taking characters away still works.
        field->end(false);
        // The title has 302 characters here, so Q is refused. The two Backspaces remove z and y
        // and leave 300, which is still above the limit, so the second Q is refused too and
        // exactly the 300 x remain.
        QTest::keyClick(field, Qt::Key_Q);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Q);
        ButtonWithText(dialog, texts::kOkButton)->click();
    });
    Key(Qt::Key_F2, Qt::NoModifier);
    EXPECT_EQ(shown.toStdString(), longTitle + "yz");
    EXPECT_EQ(List().ItemAt(0)->Title(), longTitle);

    // OK alone gives the title back as it was, however long.
    for (const size_t length : {size_t{256}, size_t{40000}}) {
        // 256 is one more than can be typed, and 40000 is far beyond it; both must come back
        // unchanged.
        const std::string title(length, 'w');
        List().ItemAt(0)->SetTitle(title);
        WhenModal([](QDialog* dialog) { ButtonWithText(dialog, texts::kOkButton)->click(); });
        Key(Qt::Key_F2, Qt::NoModifier);
        EXPECT_EQ(List().ItemAt(0)->Title(), title) << length;
    }
}

TEST_F(EditCommandsTest, ChangeTitleShowsAndKeepsALoneSurrogateAFileStored)
{
    Outline("A0l", 0);
    // The literal is split because a hex escape takes in every hex digit that follows and b is
    // one, so "\x80b" would be read as a single escape. The three bytes before it encode the
    // surrogate, which strict UTF-8 does not allow and an ordinary conversion would replace.
    const std::string title = "a\xED\xA0\x80"
                              "b"; // a, the lone high surrogate U+D800, b
    List().ItemAt(0)->SetTitle(title);
    QString shown;
    WhenModal([&shown](QDialog* dialog) {
        shown = dialog->findChild<QLineEdit*>(QStringLiteral("edit1002"))->text();
        ButtonWithText(dialog, texts::kOkButton)->click();
    });
    Key(Qt::Key_F2, Qt::NoModifier);
    // The field must hold the surrogate itself, not a replacement character, or OK would write a
    // different title back to the row.
    EXPECT_EQ(shown, QString::fromStdU16String(std::u16string{u'a', char16_t(0xD800), u'b'}));
    EXPECT_EQ(List().ItemAt(0)->Title(), title);
}

TEST_F(EditCommandsTest, AltRightIndentsAndAltLeftUnindents)
{
    Outline("A0l B0l C0l", 1);
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(FormatList(List()), "A0e B1l C0l");
    EXPECT_TRUE(m_pFrame->Document().IsModified());
    m_pFrame->Commands().UpdateEnabled();
    // B is already one level below A, the row above it, so there is no deeper level for it to go
    // to.
    EXPECT_FALSE(m_pFrame->Commands().Action(ID_OUTLINE_INDENT)->isEnabled());
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(FormatList(List()), "A0l B0l C0l");
    // The same two steps once more through the menu actions, which have to give the same rows as
    // the keys.
    Menu(ID_OUTLINE_INDENT);
    EXPECT_EQ(FormatList(List()), "A0e B1l C0l");
    Menu(ID_OUTLINE_UNINDENT);
    EXPECT_EQ(FormatList(List()), "A0l B0l C0l");
}

TEST_F(EditCommandsTest, AltShiftUpAndDownMoveTheSelectedBranchAndAreDisabledAtTheEnds)
{
    // B is selected and takes its child C along, so a move passes a whole sibling branch and never
    // splits B from C.
    Outline("A0l B0e C1l D0l", 1);
    QAction* up = m_pFrame->Commands().Action(ID_OUTLINE_MOVE_UP);
    QAction* down = m_pFrame->Commands().Action(ID_OUTLINE_MOVE_DOWN);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    // Qt shows what follows the tab as the shortcut, and the ampersand marks the mnemonic letter.
    EXPECT_EQ(up->text(), QStringLiteral("&Move Item Up\tAlt+Shift+Up Arrow"));
    m_pFrame->Commands().UpdateEnabled();
    EXPECT_TRUE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());

    Key(Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(FormatList(List()), "B0e C1l A0l D0l");
    EXPECT_EQ(SelectedRows(List()), "0");
    EXPECT_EQ(List().GetCaretRow(), 0);
    EXPECT_TRUE(m_pFrame->Document().IsModified());
    // B now heads the outline, so it has no sibling above to pass.
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());
    Key(Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier); // disabled: nothing happens
    EXPECT_EQ(FormatList(List()), "B0e C1l A0l D0l");

    // Two moves down, one by menu and one by key: the first passes A and gives "A0l B0e C1l D0l",
    // the second passes D. B ends at row 2 with C at row 3.
    Menu(ID_OUTLINE_MOVE_DOWN);
    Key(Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(FormatList(List()), "A0l D0l B0e C1l");
    EXPECT_EQ(SelectedRows(List()), "2");
    EXPECT_TRUE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());

    // A child moves only among its siblings.
    List().SelectOnly(3);
    m_pFrame->Commands().UpdateEnabled();
    // Row 3 is C, the only child of B. It has no sibling on either side, although there are other
    // rows above it.
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
}

TEST_F(EditCommandsTest, MovingARowPastALongBranchScrollsItIntoView)
{
    // X starts at row 0 and S with its 200 children fills rows 1 to 201. Moving X down once passes
    // that whole branch and puts X at row 201, far from where it was on screen.
    std::string rows = "X0l S0e";
    // The quotes keep the digits in a title such as c12 apart from the level that follows.
    for (int child = 0; child < 200; ++child)
        rows += " 'c" + std::to_string(child) + "'1l";
    Outline(rows, 0);
    Key(Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_EQ(List().IndexOf(List().SelectedItem()), 201);
    int first = 0;
    int last = 0;
    m_pFrame->OutlineView().GetOutlineListBox()->GetVisibleRange(first, last);
    // Row 201 must lie inside the visible range, so the range has to start at or before it and end
    // at or after it.
    EXPECT_LE(first, 201);
    EXPECT_GE(last, 201);
}

TEST_F(EditCommandsTest, ToolbarButtonsRunTheCommands)
{
    Outline("A0l B0l", 1);
    // Finds the button through the action it shares with the menu, so the test depends on neither
    // its position nor its icon. Hidden buttons are passed over, since a user could not click
    // them; null means that no visible one exists.
    auto button = [this](int nId) -> QToolButton* {
        for (QToolButton* candidate : m_pFrame->findChildren<QToolButton*>())
            if (candidate->defaultAction() == m_pFrame->Commands().Action(nId) && candidate->isVisible())
                return candidate;
        return nullptr;
    };
    m_pFrame->Commands().UpdateEnabled();
    ASSERT_NE(button(ID_OUTLINE_INDENT), nullptr);
    QTest::mouseClick(button(ID_OUTLINE_INDENT), Qt::LeftButton);
    EXPECT_EQ(FormatList(List()), "A0e B1l");
    ASSERT_NE(button(ID_OUTLINE_UNINDENT), nullptr);
    QTest::mouseClick(button(ID_OUTLINE_UNINDENT), Qt::LeftButton);
    EXPECT_EQ(FormatList(List()), "A0l B0l");
    ASSERT_NE(button(ID_OUTLINE_COPY_ITEMS), nullptr);
    QTest::mouseClick(button(ID_OUTLINE_COPY_ITEMS), Qt::LeftButton);
    // Copy opens no dialog, so the answer is queued only now, right before the click on Paste. OK
    // with nothing changed pastes below the selected row, which puts the copy after B.
    WhenModal([](QDialog* dialog) { ButtonWithText(dialog, texts::kOkButton)->click(); });
    ASSERT_NE(button(ID_OUTLINE_PASTE_ITEMS), nullptr);
    QTest::mouseClick(button(ID_OUTLINE_PASTE_ITEMS), Qt::LeftButton);
    EXPECT_EQ(FormatList(List()), "A0l B0l B0l");
}

TEST_F(EditCommandsTest, AltDeleteAsksForEachRowAndYesToAllDeletesTheRest)
{
    // D, A and B are selected. The questions go from the bottom row up: D is asked about first and
    // kept, then Yes to All at B deletes B with its child C, and A goes without a question.
    Outline("A0l B0e C1l D0l", 3);
    List().SetSelected(0, true);
    List().SetSelected(1, true);
    QStringList questions;
    std::function<void(QDialog*)> answerNo = [&questions](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Confirm Delete"));
        questions << dialog->findChild<QLabel*>(QStringLiteral("static1006"))->text();
        ButtonWithText(dialog, texts::kNoButton)->click();
    };
    // The second answer is queued from inside the first, after No has closed the first dialog, so
    // its timer finds the second dialog as the modal one.
    WhenModal([&](QDialog* dialog) {
        answerNo(dialog);
        WhenModal([&](QDialog* second) {
            questions << second->findChild<QLabel*>(QStringLiteral("static1006"))->text();
            ButtonWithText(second, texts::kYesToAllButton)->click();
        });
    });
    Key(Qt::Key_Delete, Qt::AltModifier);
    // Only two questions for three selected rows: A is not asked about after Yes to All. The
    // wording differs because B has a child and D has none.
    EXPECT_EQ(questions, (QStringList{QStringLiteral("Delete \"D\"?"),
                                      QStringLiteral("Delete \"B\" and all subordinate items?")}));
    EXPECT_EQ(FormatList(List()), "D0l");
    EXPECT_EQ(List().SelectedIndex(), 0);
}

TEST_F(EditCommandsTest, DeletingEveryRowEmptiesAndDisablesTheTextPane)
{
    Outline("A0l", 0);
    WhenModal([](QDialog* dialog) { ButtonWithText(dialog, texts::kYesButton)->click(); });
    Menu(ID_OUTLINE_DELETE_ITEMS);
    EXPECT_EQ(List().GetCount(), 0);
    // With no row left there is no text to edit, so the pane must neither take typing nor go on
    // showing the deleted row's text.
    EXPECT_FALSE(m_pFrame->TextView().isEnabled());
    EXPECT_TRUE(m_pFrame->TextView().toPlainText().isEmpty());
}

TEST_F(EditCommandsTest, CutAndPasteAboveFromTheMenuAndPasteSurvivesANewDocument)
{
    Outline("A0e B1l C0l", 0);
    m_pFrame->Commands().UpdateEnabled();
    // Nothing has been cut or copied yet, so there is nothing to paste.
    EXPECT_FALSE(m_pFrame->Commands().Action(ID_OUTLINE_PASTE_ITEMS)->isEnabled());
    // Cutting A takes its child B as well, and C becomes the selected row that the paste dialog
    // refers to.
    Menu(ID_OUTLINE_CUT_ITEMS);
    EXPECT_EQ(FormatList(List()), "C0l");

    WhenModal([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Paste"));
        auto* below = dialog->findChild<QRadioButton*>(QStringLiteral("radio1008"));
        auto* above = dialog->findChild<QRadioButton*>(QStringLiteral("radio1007"));
        // Below is the choice preset, so the test has to pick the other button to reach the paste
        // above.
        EXPECT_TRUE(below->isChecked());
        EXPECT_EQ(above->text(), QStringLiteral("Paste &above selected item"));
        above->setChecked(true);
        ButtonWithText(dialog, texts::kOkButton)->click();
    });
    Menu(ID_OUTLINE_PASTE_ITEMS);
    // The branch comes back collapsed: B was a visible row before the cut and is now hidden under
    // A.
    EXPECT_EQ(FormatList(List()), "A0c[B1l] C0l");

    Menu(ID_OUTLINE_COPY_ITEMS); // C, the selected row
    EXPECT_EQ(FormatList(List()), "A0c[B1l] C0l");
    // Clears the mark left by the cut and the first paste, so that the check at the end is met by
    // the paste into the new document alone.
    m_pFrame->Document().SetModifiedFlag(false);
    m_pFrame->Commands().Run(ID_FILE_NEW);
    EXPECT_EQ(List().GetCount(), 0);
    // No dialog answer is queued: in an empty outline there is no row to paste above or below, so
    // the rows go in without a question. C was copied before New and is still available after it.
    Menu(ID_OUTLINE_PASTE_ITEMS);
    EXPECT_EQ(FormatList(List()), "C0l");
    EXPECT_EQ(List().SelectedIndex(), 0);
    EXPECT_TRUE(m_pFrame->Document().IsModified());
}

TEST_F(EditCommandsTest, SortAllItemsFromTheMenu)
{
    // The selected row is b, a child of a. Sorting puts a before c and collapses it, which hides
    // b, so the selection moves up to a at row 0.
    Outline("c0l a0e b1l", 2);
    Menu(ID_OUTLINE_SORT_ALL);
    EXPECT_EQ(FormatList(List()), "a0c[b1l] c0l");
    EXPECT_EQ(List().SelectedIndex(), 0);
}

TEST_F(EditCommandsTest, DropOnTheFirstRowAsksAndIgnoresEscape)
{
    // C, at row 2, is the row being dropped. Dropping on the first row is ambiguous, as C may go
    // above or below A, hence the question.
    Outline("A0l B0l C0l", 2);
    bool stayedOpen = false;
    WhenModal([&stayedOpen](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Drop"));
        // The dialog offers no way out other than OK: it has no Cancel button, and Escape must
        // leave it open.
        EXPECT_EQ(ButtonWithText(dialog, texts::kCancelButton), nullptr);
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Noted before OK is pressed, because the dialog is closed by the time the test can check
        // it.
        stayedOpen = dialog->isVisible();
        auto* below = dialog->findChild<QRadioButton*>(QStringLiteral("radio1073"));
        EXPECT_TRUE(below->isChecked());
        dialog->findChild<QRadioButton*>(QStringLiteral("radio1072"))->setChecked(true);
        ButtonWithText(dialog, texts::kOkButton)->click();
    });
    // Calls the drop directly, without mouse movement, and returns only once the queued answer has
    // closed the dialog. Having chosen above, C lands before A and keeps the selection and the
    // caret.
    m_pFrame->Edit().DropSelectedOn(List().ItemAt(0));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(FormatList(List()), "C0l A0l B0l");
    EXPECT_EQ(List().SelectedIndex(), 0);
    EXPECT_EQ(List().GetCaretRow(), 0);
}

TEST(TitleDlgTest, TakesAtMost255CharactersAndKeepsSurroundingSpaces)
{
    CTitleDlg dialog(TitleCaption::Add, QString());
    // Add and Change Title share one dialog class, and the caption also decides which help topic
    // it gives.
    EXPECT_EQ(dialog.HelpContext(), 200);
    EXPECT_EQ(CTitleDlg(TitleCaption::ChangeTitle, QString()).HelpContext(), 201);
    dialog.show();
    // Types one character more than fits; the 256th is refused.
    QTest::keyClicks(dialog.TitleField(), QString(256, QLatin1Char('x')));
    EXPECT_EQ(dialog.TitleField()->text().size(), 255);
    // Pasted text is cut to fit, as typed text is.
    dialog.TitleField()->selectAll();
    // The selection is replaced, so the whole length is free again and 255 of the 300 characters
    // go in.
    dialog.TitleField()->insert(QString(300, QLatin1Char('p')));
    EXPECT_EQ(dialog.TitleField()->text(), QString(255, QLatin1Char('p')));
    dialog.TitleField()->setText(QStringLiteral("  spaced  "));
    // accept copies the field into m_strItemTitle, where the caller reads it; spaces around a
    // title that is not blank stay.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strItemTitle, QStringLiteral("  spaced  "));
}

TEST(TitleDlgTest, BlankTitleIsRefusedWithTheTextSelected)
{
    // Blank covers the empty title, spaces alone and the other ASCII white space, not just a
    // length of zero.
    const QString blanks[] = {QString(), QStringLiteral("   "), QStringLiteral("\t\n\v\f\r ")};
    for (const QString& blank : blanks) {
        CTitleDlg dialog(TitleCaption::Add, QString());
        dialog.show();
        dialog.TitleField()->setText(blank);
        QString message;
        // The click on OK below runs the message box in a nested loop, and this timer fires in it.
        // Had the dialog accepted the title there would be no box, and the message would stay
        // empty.
        QTimer::singleShot(0, [&message] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            message = box->text();
            box->accept();
        });
        ButtonWithText(&dialog, texts::kOkButton)->click();
        EXPECT_EQ(message, QStringLiteral("Title must be non-blank."));
        // The dialog stays open with the field focused and its text selected, so the next key
        // typed replaces the blanks.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.TitleField()->selectedText(), blank);
        EXPECT_EQ(dialog.focusWidget(), dialog.TitleField());
        // Closes the dialog before the next round opens a fresh one.
        dialog.reject();
    }
}

TEST(ConfirmDeleteDlgTest, EachButtonEndsWithItsOwnAnswerAndClosingIsCancel)
{
    const std::pair<const char*, DeleteAnswer> cases[] = {
        {texts::kYesButton, DeleteAnswer::Yes},
        {texts::kYesToAllButton, DeleteAnswer::YesToAll},
        {texts::kNoButton, DeleteAnswer::No},
        {texts::kCancelButton, DeleteAnswer::Cancel},
    };
    for (const auto& [label, answer] : cases) {
        CConfirmDeleteDlg dialog(QStringLiteral("Delete \"A\"?"));
        // A structured binding cannot be captured by name before C++20, so its value is copied
        // into a variable of the lambda's own.
        WhenModal([label = label](QDialog* shown) { ButtonWithText(shown, label)->click(); });
        // exec returns a plain number, and AnswerFor turns it back into the answer that the caller
        // acts on.
        EXPECT_EQ(CConfirmDeleteDlg::AnswerFor(dialog.exec()), answer) << label;
    }
    CConfirmDeleteDlg dialog(QStringLiteral("Delete \"A\"?"));
    // Yes is the default button, so Enter confirms the deletion, while Escape ends as Cancel and
    // not as No.
    EXPECT_TRUE(ButtonWithText(&dialog, texts::kYesButton)->isDefault());
    WhenModal([](QDialog* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    EXPECT_EQ(CConfirmDeleteDlg::AnswerFor(dialog.exec()), DeleteAnswer::Cancel);
}

} // namespace
} // namespace orlith

namespace orlith {
namespace {

// What a message box showed, with the help topic F1 asked for in it.
struct BoxSeen {
    QString text;
    bool warning = false;
    // Filled by the help handler, not by reading the box; 0 means that no help was asked for.
    int helpContext = 0;
};

// Records the message box once it is up, presses F1 in it and closes it.
void WhenMessageBox(BoxSeen& seen)
{
    // Only the reference is kept, so the record must live until the box has closed. F1 has to come
    // before accept, as the box takes keys only while it is up.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.text = box->text();
        seen.warning = box->icon() == QMessageBox::Warning;
        QTest::keyClick(box, Qt::Key_F1);
        box->accept();
    });
}

// Adds a help handler that notes the topic in m_seen, so that a test can tell which help an
// out-of-memory box offers.
class OutOfMemoryCommandsTest : public EditCommandsTest {
protected:
    void SetUp() override
    {
        EditCommandsTest::SetUp();
        MessageBox::SetHelpHandler([this](int helpContext) { m_seen.helpContext = helpContext; });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it is removed before the fixture is
        // destroyed.
        MessageBox::SetHelpHandler(nullptr);
        EditCommandsTest::TearDown();
    }

    BoxSeen m_seen;
};

TEST_F(OutOfMemoryCommandsTest, APasteThatRunsOutOfMemoryShowsOutOfMemoryAndLeavesTheOutline)
{
    // Two rows copied together leave the text pane out of it; A's text is too large to clone.
    Outline("A0l B0l", 0);
    // 16 MiB is well above the 8 MiB from which allocations are made to fail below, so cloning
    // this text fails while ordinary small requests go through.
    List().ItemAt(0)->SetText(std::string(16 * 1024 * 1024, 'x'));
    List().SetSelected(1, true);
    m_pFrame->OutlineView().OutlineChanged();
    // The copy is taken before the failure is armed; only the paste is to run out of memory.
    Menu(ID_OUTLINE_COPY_ITEMS);
    List().SelectOnly(1);
    QApplication::processEvents();
    // Clears the mark so that the check after the failed paste shows whether that paste set it.
    m_pFrame->Document().SetModifiedFlag(false);

    WhenModal([this](QDialog* dialog) {
        // Queued before OK is pressed: the paste begins once the dialog closes, and the message
        // box it raises is then the next modal loop to run the timer.
        WhenMessageBox(m_seen);
        ButtonWithText(dialog, texts::kOkButton)->click();
    });
    {
        // Large requests fail only while this object lives, so the block ends before the second
        // paste. The threshold leaves enough memory for building the message box itself.
        const auto failure = test::AllocationFailure::FromSize(8 * 1024 * 1024);
        Menu(ID_OUTLINE_PASTE_ITEMS);
        // Shows that a request was really refused; without it the test could pass on some other
        // error.
        EXPECT_TRUE(failure.Fired());
    }
    EXPECT_EQ(m_seen.text, QStringLiteral("Out of memory."));
    EXPECT_TRUE(m_seen.warning);
    EXPECT_EQ(m_seen.helpContext, 132);
    // A failed paste must be all or nothing: no half of the copied rows, the same selection and no
    // modified mark.
    EXPECT_EQ(FormatList(List()), "A0l B0l");
    EXPECT_EQ(List().SelectedIndex(), 1);
    EXPECT_FALSE(m_pFrame->Document().IsModified());
    // The window goes on: the next paste, with memory, works.
    WhenModal([](QDialog* dialog) { ButtonWithText(dialog, texts::kOkButton)->click(); });
    Menu(ID_OUTLINE_PASTE_ITEMS);
    EXPECT_EQ(FormatList(List()), "A0l B0l A0l B0l");
}

// The notation of `count` hidden leaves "h" at level 1.
std::string HiddenLeaves(int count)
{
    // Rows are parted by single spaces with none at either end, so 2 gives "h1l h1l" and 0 gives
    // an empty string.
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += i == 0 ? "h1l" : " h1l";
    return rows;
}

TEST_F(OutOfMemoryCommandsTest, AnExpandAllThatRunsOutOfMemoryShowsOutOfMemoryAndLeavesTheOutline)
{
    Outline("A0c B0l", 1);
    // Enough rows that even one 8-byte pointer for each takes about 1.6 million bytes, more than
    // the 1 MiB at which requests start to fail, while each row on its own stays small.
    constexpr int kHidden = 200'000;
    Item& owner = *List().ItemAt(0);
    for (int i = 0; i < kHidden; ++i)
        owner.AddHiddenItem(std::make_unique<Item>("h", 1));
    WhenMessageBox(m_seen);
    {
        // Room for every row of the expanded outline cannot be had.
        const auto failure = test::AllocationFailure::FromSize(1024 * 1024);
        Menu(ID_OUTLINE_EXPAND_ALL);
        EXPECT_TRUE(failure.Fired());
    }
    EXPECT_EQ(m_seen.text, QStringLiteral("Out of memory."));
    EXPECT_TRUE(m_seen.warning);
    EXPECT_EQ(m_seen.helpContext, 132);
    EXPECT_EQ(FormatList(List()), "A0c[" + HiddenLeaves(kHidden) + "] B0l");
    EXPECT_EQ(List().ItemAt(0)->HiddenItems().size(), static_cast<size_t>(kHidden));
    EXPECT_EQ(List().SelectedIndex(), 1);
    // A list left hidden or with its updates switched off would look empty to the user even though
    // its rows are intact.
    EXPECT_TRUE(m_pFrame->OutlineView().GetOutlineListBox()->isVisible());
    EXPECT_TRUE(m_pFrame->OutlineView().GetOutlineListBox()->updatesEnabled());
    // With memory back the same command succeeds: the 200,000 hidden rows join A and B in the
    // list.
    Menu(ID_OUTLINE_EXPAND_ALL);
    EXPECT_EQ(List().GetCount(), kHidden + 2);
}

TEST_F(OutOfMemoryCommandsTest, EnterOnARowThatCannotBeOpenedForLackOfMemoryShowsOutOfMemory)
{
    Outline("A0c B0l", 0);
    constexpr int kHidden = 200'000;
    Item& owner = *List().ItemAt(0);
    for (int i = 0; i < kHidden; ++i)
        owner.AddHiddenItem(std::make_unique<Item>("h", 1));
    OutlinePane()->setFocus();
    WhenMessageBox(m_seen);
    {
        const auto failure = test::AllocationFailure::FromSize(1024 * 1024);
        // Return on the collapsed row A opens it, so all its hidden rows need room in the list at
        // once. The failure has to be reported from a key press just as from a menu command.
        Key(Qt::Key_Return, Qt::NoModifier);
        EXPECT_TRUE(failure.Fired());
    }
    EXPECT_EQ(m_seen.text, QStringLiteral("Out of memory."));
    EXPECT_EQ(m_seen.helpContext, 132);
    EXPECT_EQ(FormatList(List()), "A0c[" + HiddenLeaves(kHidden) + "] B0l");
    // The hidden rows must still belong to A; a failure halfway must not lose those already on
    // their way into the list.
    EXPECT_EQ(List().ItemAt(0)->HiddenItems().size(), static_cast<size_t>(kHidden));
}

TEST(FatalOutOfMemoryDeathTest, KeepsTheUnsavedWorkFirstThenShowsTheMessageAndEnds)
{
    // Runs the test program anew for the child process instead of going on in a bare fork, which
    // is unreliable once Qt has threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so the parent sees only its exit code and stderr. Each
    // step prints a line, and the pattern requires them in order: the work is kept, then the box
    // is shown, then F1 opens topic 133.
    EXPECT_EXIT(
        {
            SetUnsavedWorkKeeper([] { std::fprintf(stderr, "kept the unsaved work\n"); });
            MessageBox::SetHelpHandler([](int helpContext) { std::fprintf(stderr, "help %d\n", helpContext); });
            QTimer::singleShot(0, [] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                // Without a box the child ends at once with a code that does not match the
                // expected one, so the test fails instead of hanging.
                if (!box)
                    std::_Exit(99);
                std::fprintf(stderr, "box [%s] %s\n", box->text().toUtf8().constData(),
                             box->icon() == QMessageBox::Warning ? "warning" : "other");
                QTest::keyClick(box, Qt::Key_F1);
                box->accept();
            });
            TerminateOnFatalOutOfMemory(nullptr);
        },
        ::testing::ExitedWithCode(kFatalOutOfMemoryExitCode),
        "kept the unsaved work\n.*box \\[Fatal Error\\.  Out of memory\\.\\] warning\n.*help 133\n");
}

} // namespace
} // namespace orlith
