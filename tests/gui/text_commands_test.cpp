// SPDX-License-Identifier: GPL-3.0-or-later
// The Edit menu's text commands in a real window, driven with their keys: inserting the date and
// time, Find and Replace through their dialog, and Insert Text File through its file dialog.
#include "gui/text/text_commands.h"

#include "core/commands/command_ids.h"
#include "core/outline/outline_list_box_item.h"
#include "core/program_texts.h"
#include "core/settings/memory_settings_store.h"
#include "core/text/inserted_text.h"
#include "gui/app/main_frame.h"
#include "gui/common/command_actions.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/find_replace_dlg.h"
#include "gui/text/text_view.h"
#include "main_frame_fixture.h"
#include "shown_window.h"
#include "support/allocation_failure.h"
#include "support/special_files.h"
#include "when_modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <stdlib.h>
#include <unistd.h>

namespace orlith {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Item = COutlineListBoxItem;

// Builds an unattached row on level 0 and hands its ownership to the caller, who moves it into the
// row array.
Item::Owned MakeItem(const char* title, const char* text)
{
    auto item = std::make_unique<Item>(title, 0);
    item->SetText(text);
    return item;
}

// Gives a test its own frame, a scratch folder and two rows: an empty one at index 0 and "Pets" at
// index 1. Offsets into the "Pets" text count its CRLF as one position, so "cat dog cats" fills 0
// to 12, the second line starts at 13 and its "cat" is 17 to 20. Changing that text means
// recomputing the selections expected below.
class TextCommandsTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string, and it holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "orlith-text-commands-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // A fatal assertion inside ShowFrame only returns from ShowFrame; this wrapper also ends
        // SetUp, so the lines below don't go on with a window that failed to show.
        ASSERT_NO_FATAL_FAILURE(ShowFrame());
        m_pFrame->activateWindow();
        ItemArray rows;
        rows.push_back(MakeItem("Empty", ""));
        rows.push_back(MakeItem("Pets", "cat dog cats\r\ndog cat"));
        List().ReplaceRows(std::move(rows));
        Select(0);
    }
    void TearDown() override
    {
        // The base class is torn down first, and the folder with the files a test inserted goes
        // last.
        MainFrameFixture::TearDown();
        fs::remove_all(m_dir);
    }

    // Makes a row the current one and leaves the keyboard focus in the text pane. The focus
    // matters because the text commands are disabled while the outline has it, and focus can
    // arrive late, hence the wait of up to 10 seconds.
    void Select(int index)
    {
        List().SelectOnly(index);
        m_pFrame->OutlineView().OutlineChanged();
        QApplication::processEvents();
        Text().setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Text().hasFocus(); }, 10000));
    }
    void SetCaret(int position)
    {
        QTextCursor cursor = Text().textCursor();
        cursor.setPosition(position);
        Text().setTextCursor(cursor);
    }
    // Start and end come in document order whichever way the selection was made; with nothing
    // selected both equal the caret position.
    std::pair<int, int> Selection()
    {
        return {Text().textCursor().selectionStart(), Text().textCursor().selectionEnd()};
    }
    // Opens the dialog by its Ctrl shortcut and looks it up among the frame's children. It can
    // return null after a recorded failure, so callers must check the result before using it.
    CFindReplaceDlg* OpenDialog(Qt::Key key)
    {
        QTest::keyClick(&Text(), key, Qt::ControlModifier);
        auto* dialog = m_pFrame->findChild<CFindReplaceDlg*>();
        // EXPECT is needed here, as the fatal ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 10000));
        }
        return dialog;
    }
    std::string WriteFile(const std::string& name, const std::string& bytes) const
    {
        const std::string path = (m_dir / name).string();
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned. Binary mode and the string's own length keep CRLF,
        // Ctrl-Z and zero bytes exactly as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    void InsertTextFile(const std::string& path)
    {
        // The answer must be arranged before the command runs, because the command stays inside
        // its modal dialog until something closes it.
        WhenModal<QFileDialog>([path](QFileDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Insert Text File"));
            EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
            dialog->selectFile(QString::fromStdString(path));
            // QFileDialog::accept is protected, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        ASSERT_TRUE(m_pFrame->Commands().Run(ID_TEXT_INSERT_FILE));
    }

    fs::path m_dir;
};

TEST_F(TextCommandsTest, DatesAndTimesComeInTheLocalesShortFormsWithoutSeconds)
{
    const QDate date(2026, 12, 22);
    const QTime time(9, 55, 41);
    const struct {
        const char* locale;
        std::string date;
        std::string time;
    } cases[] = {
        {"en_US", "12/22/26", "9:55"},
        {"de_DE", "22.12.26", "09:55"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.locale);
        const QLocale locale(QString::fromUtf8(testCase.locale));
        EXPECT_EQ(TextCommands::FormatDate(locale, date), testCase.date);
        const std::string formatted = TextCommands::FormatTime(locale, time);
        // Only the beginning is compared, which leaves room for what a locale puts after the
        // minutes, such as an AM/PM marker.
        EXPECT_EQ(formatted.substr(0, testCase.time.size()), testCase.time);
        EXPECT_EQ(formatted.find("41"), std::string::npos) << formatted;
    }
    // A format that shows seconds loses them with their separator.
    const QLocale english(QStringLiteral("en_US"));
    // In "9:55" the only colon is at index 1. Had the seconds stayed, "9:55:41" would have another
    // at index 4, which a search from index 3 finds.
    EXPECT_EQ(TextCommands::FormatTime(english, time).find(':', 3), std::string::npos);
}

TEST_F(TextCommandsTest, F3InAnEmptyPaneLeavesDateSpaceTimeAndTheCaretAtTheEnd)
{
    EXPECT_FALSE(Enabled(ID_TEXT_FIND));
    EXPECT_FALSE(Enabled(ID_TEXT_REPLACE));
    EXPECT_FALSE(Enabled(ID_TEXT_SELECT_ALL));
    EXPECT_TRUE(Enabled(ID_TEXT_INSERT_DATE));
    EXPECT_TRUE(Enabled(ID_TEXT_INSERT_FILE));
    // Puts the expected text together from the current time and the default locale, using the same
    // formatters that the first test checks.
    const auto expected = [] {
        const QDateTime now = QDateTime::currentDateTime();
        return DateAndTimeInsertion(TextCommands::FormatDate(QLocale(), now.date()),
                                    TextCommands::FormatTime(QLocale(), now.time()));
    };
    // The minute can change between computing the expectation and pressing the key, so it is taken
    // before and after, and a match with either one passes.
    const std::string before = expected();
    QTest::keyClick(&Text(), Qt::Key_F3);
    const std::string after = expected();
    const std::string text = Text().GetPlainText();
    EXPECT_TRUE(text == before || text == after) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), ' '), std::count(before.begin(), before.end(), ' '));
    // characterCount includes the document's closing paragraph separator, so the last caret
    // position is one less than the count.
    EXPECT_EQ(Text().textCursor().position(), Text().document()->characterCount() - 1);
    EXPECT_TRUE(Text().HasEdits());
    // Undo takes the insertion back: the widget could refuse it only by dropping all history.
    QTest::keyClick(&Text(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text().GetPlainText(), "");
}

TEST_F(TextCommandsTest, TheCommandsAreUnavailableFromTheOutlinePane)
{
    Select(1);
    EXPECT_TRUE(Enabled(ID_TEXT_FIND));
    EXPECT_TRUE(Enabled(ID_TEXT_INSERT_DATE_AND_TIME));
    m_pFrame->OutlineView().GetOutlineListBox()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Text().hasFocus(); }, 10000));
    for (const int nId : {ID_TEXT_FIND, ID_TEXT_REPLACE, ID_TEXT_INSERT_DATE, ID_TEXT_INSERT_TIME,
                          ID_TEXT_INSERT_DATE_AND_TIME, ID_TEXT_INSERT_FILE, ID_TEXT_SELECT_ALL}) {
        SCOPED_TRACE(nId);
        EXPECT_FALSE(Enabled(nId));
    }
    // The key is sent to the outline itself, to show that F3 there leaves the text pane's contents
    // alone.
    QTest::keyClick(m_pFrame->OutlineView().GetOutlineListBox(), Qt::Key_F3);
    EXPECT_EQ(Text().GetPlainText(), "cat dog cats\r\ndog cat");
}

TEST_F(TextCommandsTest, TheCommandsOfTheTextPaneFollowItsTextSelectionAndTheClipboardAsTheyChange)
{
    // Nothing here asks for the enabled states (no menu opens, no rule is run by the test): the
    // actions, and so the buttons and menu entries, must follow by themselves.
    CommandActions& commands = m_pFrame->Commands();
    auto* toolbar = m_pFrame->findChild<QToolBar*>(QStringLiteral("toolBar59392"));
    ASSERT_NE(toolbar, nullptr);
    QWidget* dialButton = toolbar->widgetForAction(commands.Action(ID_TEXT_DIAL_PHONE));
    ASSERT_NE(dialButton, nullptr);
    // Reads the state straight from the action without asking for an update, so a state that
    // failed to follow the pane shows up as stale.
    const auto shown = [&](int nId) { return commands.Action(nId)->isEnabled(); };
    const int selectionCommands[] = {ID_TEXT_DIAL_PHONE, ID_EDIT_CUT, ID_EDIT_COPY};
    const int textCommands[] = {ID_WEB_VISIT_SITES, ID_TEXT_FIND, ID_TEXT_REPLACE, ID_TEXT_SELECT_ALL};
    // Text and selection are separate conditions: the find and select-all group needs a non-empty
    // pane, while dial, cut and copy need a selection. The toolbar button is checked too, as it
    // has to follow its action.
    const auto expectShown = [&](bool withText, bool withSelection) {
        for (const int nId : textCommands)
            EXPECT_EQ(shown(nId), withText) << nId;
        for (const int nId : selectionCommands)
            EXPECT_EQ(shown(nId), withSelection) << nId;
        EXPECT_EQ(dialButton->isEnabled(), withSelection);
    };
    ASSERT_EQ(Text().GetPlainText(), "");
    // One explicit update sets the starting state; from here on the changes must arrive through
    // typing, selecting and the clipboard alone.
    commands.UpdateEnabled();
    expectShown(false, false);
    EXPECT_FALSE(shown(ID_EDIT_UNDO));
    EXPECT_TRUE(shown(ID_TEXT_INSERT_DATE));

    QTest::keyClicks(&Text(), "call +49 30 1234 or www.example.org");
    expectShown(true, false);
    EXPECT_TRUE(shown(ID_EDIT_UNDO));
    // Shift+Home selects back to the start of the displayed row, so the typed text has to fit on
    // one row. Otherwise the Backspace further down would not empty the pane.
    QTest::keyClick(&Text(), Qt::Key_Home, Qt::ShiftModifier);
    expectShown(true, true);
    QTest::keyClick(&Text(), Qt::Key_Right); // to the end of the selection
    expectShown(true, false);
    QTest::keyClick(&Text(), Qt::Key_Home, Qt::ShiftModifier);
    expectShown(true, true);
    QTest::keyClick(&Text(), Qt::Key_Backspace);
    expectShown(false, false);

    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    EXPECT_TRUE(shown(ID_EDIT_PASTE));
    QApplication::clipboard()->clear();
    EXPECT_FALSE(shown(ID_EDIT_PASTE));
}

TEST_F(TextCommandsTest, FindFromTheMiddleOfTheTextStartsAtTheBeginningAndSaysWhenNothingMoreIsFound)
{
    Select(1);
    // Position 10 lies inside "cats", past the first match. A search starting from the caret would
    // miss the "cat" at 0, so the selection (0, 0) after opening proves that the caret was moved
    // to the beginning.
    SetCaret(10);
    CFindReplaceDlg* dialog = OpenDialog(Qt::Key_F);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->ReplaceBox()->isVisible());
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    QTest::keyClicks(dialog->FindBox(), "cat");
    dialog->WholeWordBox()->setChecked(true);
    QTest::keyClick(dialog->FindBox(), Qt::Key_Return); // Find Next, the default button
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
    QTest::keyClick(dialog->FindBox(), Qt::Key_Return);
    EXPECT_EQ(Selection(), std::make_pair(17, 20)); // "cats" is no whole word "cat"
    QString message;
    // Set up before the key press, since the message is shown modally and its text is compared
    // right after the key press returns.
    WhenModal<QMessageBox>([&message](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    QTest::keyClick(dialog->FindBox(), Qt::Key_Return);
    EXPECT_EQ(message, QStringLiteral("Cannot find \"cat\"."));
    EXPECT_EQ(Selection(), std::make_pair(17, 20));
    // Upwards, with the case matched.
    dialog->UpButton()->setChecked(true);
    dialog->MatchCaseBox()->setChecked(true);
    // Going up from the match at 17, the search passes over "cats" at 8 because whole words are
    // still required, and lands on the "cat" at 0.
    EXPECT_TRUE(dialog->FindNext());
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
    EXPECT_FALSE(Text().HasEdits());
}

TEST_F(TextCommandsTest, ReplaceAllReplacesEveryMatchAsOneUndoableChange)
{
    Select(1);
    SetCaret(5);
    CFindReplaceDlg* dialog = OpenDialog(Qt::Key_R);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->ReplaceBox()->isVisible());
    // Upper case against lower-case text shows that case is ignored by default. Whole words are
    // not asked for either, so "cats" becomes "birds".
    QTest::keyClicks(dialog->FindBox(), "CAT");
    QTest::keyClicks(dialog->ReplaceBox(), "bird");
    QPushButton* replaceAll = nullptr;
    // The button is found by its label, including the mnemonic ampersand; changing the label
    // breaks this lookup.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Replace &All"))
            replaceAll = button;
    ASSERT_NE(replaceAll, nullptr);
    QTest::mouseClick(replaceAll, Qt::LeftButton);
    EXPECT_EQ(Text().GetPlainText(), "bird dog birds\r\ndog bird");
    EXPECT_TRUE(Text().HasEdits());
    Text().setFocus();
    // A single undo must bring back all three replacements, which shows that they were recorded as
    // one step.
    QTest::keyClick(&Text(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text().GetPlainText(), "cat dog cats\r\ndog cat");
    // Replace replaces the selected match and moves to the next.
    dialog->WholeWordBox()->setChecked(true);
    SetCaret(0);
    EXPECT_TRUE(dialog->FindNext());
    dialog->ReplaceCurrent();
    EXPECT_EQ(Text().GetPlainText(), "bird dog cats\r\ndog cat");
    // "bird" is one character longer than "cat", so the next whole-word match moves from 17 to 20
    // to 18 to 21.
    EXPECT_EQ(Selection(), std::make_pair(18, 21));
}

TEST_F(TextCommandsTest, InsertTextFileDropsATrailingCtrlZAndStopsAtAZeroByte)
{
    Select(1);
    SetCaret(3);
    // Only the Ctrl-Z at the very end is dropped; the one after "and" is ordinary content and
    // stays.
    InsertTextFile(WriteFile("eof.txt", " and\x1a mouse\x1a"));
    EXPECT_EQ(Text().GetPlainText(), "cat and\x1a mouse dog cats\r\ndog cat");
    SetCaret(0);
    // The s suffix makes a std::string that keeps the bytes after the zero; a plain literal would
    // be cut there and the test would prove nothing. The single byte E9 comes out as "é", which is
    // C3 A9 in UTF-8.
    InsertTextFile(WriteFile("zero.txt", "caf\xe9\r\n\0hidden"s));
    EXPECT_EQ(Text().GetPlainText(), "caf\xc3\xa9\r\ncat and\x1a mouse dog cats\r\ndog cat");
    EXPECT_TRUE(Text().HasEdits());
}

TEST_F(TextCommandsTest, InsertTextFileOfAnEmptyFileInsertsNothingAndAPipeIsRefused)
{
    Select(1);
    InsertTextFile(WriteFile("empty.txt", ""));
    EXPECT_EQ(Text().GetPlainText(), "cat dog cats\r\ndog cat");
    // An empty insertion must not mark the pane as edited either.
    EXPECT_FALSE(Text().HasEdits());
    // A named pipe is no file to read: it could hold the command up for ever.
    const std::string pipe = (m_dir / "pipe.txt").string();
    test::MakeFifo(pipe);
    QString message;
    WhenModal<QMessageBox>([&message](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    InsertTextFile(pipe);
    EXPECT_EQ(message, QStringLiteral("Cannot insert text file"));
    EXPECT_EQ(Text().GetPlainText(), "cat dog cats\r\ndog cat");
}

// A file far larger than the pane is refused from its size, and one whose text a zero byte ends
// early is inserted up to it; neither is read whole (no allocation of its size is allowed). The
// 2 GiB file is sparse: its zeros take no disk space.
TEST_F(TextCommandsTest, InsertTextFileOfAFileFarLargerThanThePaneReadsOnlyWhatItsTextCanBe)
{
    Select(1);
    SetCaret(0);
    // The 64 MiB string is built before the allocation limit is set, as the limit of 32 MiB would
    // stop the test's own allocation too.
    const std::string huge = WriteFile("huge.txt", std::string(std::size_t{64} << 20, 'x'));
    QString message;
    WhenModal<QMessageBox>([&message](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    {
        // Lives only to the end of this block, so the limit covers the insertion and not the
        // checks after it.
        auto failure = test::AllocationFailure::FromSize(std::size_t{32} << 20);
        InsertTextFile(huge);
    }
    ASSERT_EQ(message, QString::fromUtf8(texts::kTextFileTooLarge));
    EXPECT_EQ(Text().GetPlainText(), "cat dog cats\r\ndog cat");
    const std::string sparse = WriteFile("sparse.txt", "start ");
    // Extending a file with truncate fills it with zero bytes, so the text ends after the six
    // characters of "start ". The shift is done in off_t because 2 << 30 does not fit a 32-bit
    // int.
    ASSERT_EQ(::truncate(sparse.c_str(), off_t{2} << 30), 0);
    {
        auto failure = test::AllocationFailure::FromSize(std::size_t{32} << 20);
        InsertTextFile(sparse);
    }
    // The caret is still at 0 since the refused file changed nothing, so "start " lands in front
    // of "cat".
    EXPECT_EQ(Text().GetPlainText(), "start cat dog cats\r\ndog cat");
}

} // namespace
} // namespace orlith
