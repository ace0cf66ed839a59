// SPDX-License-Identifier: GPL-3.0-or-later
// Spelling in a real window: the Options menu's entries, the text pane's context menu on a
// misspelt word (opened with the right button, its entries clicked), the languages dialog and
// the title dialog's field, with the real English and German dictionaries.
#include "gui/text/spelling_commands.h"

#include "core/commands/command_ids.h"
#include "core/commands/command_table.h"
#include "core/outline/outline_list_box_item.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/setting_names.h"
#include "gui/app/main_frame.h"
#include "gui/common/command_actions.h"
#include "gui/outline/outline_view.h"
#include "gui/outline/title_dlg.h"
#include "gui/spelling/spelling_languages_dlg.h"
#include "gui/spelling/spelling_line_edit.h"
#include "gui/spelling/text_spelling.h"
#include "gui/text/text_view.h"
#include "shown_window.h"
#include "spelling_test_support.h"
#include "when_modal.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace orlith {
namespace {

using namespace setting_names;
using Item = COutlineListBoxItem;

/// Runs `answer` once a popup menu is up; the answer must close it.
void WhenPopup(std::function<void(QMenu*)> answer)
{
    // The timer has no parent and outlives this call, which returns at once. Call it before the
    // step that opens the menu, since a menu keeps its opener waiting; the timer removes itself
    // after its last tick.
    auto* timer = new QTimer;
    timer->setInterval(5);
    // Counts ticks, not time: 4000 ticks of 5 ms give the menu at least 20 seconds. The count is
    // shared because the lambda is not mutable and could not lower a plain int it had copied.
    auto deadline = std::make_shared<int>(4000);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, deadline] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if ((menu == nullptr || !menu->isVisible()) && --*deadline > 0)
            return;
        // The timer is stopped before the answer runs, since the answer may process events and a
        // further tick would answer twice. deleteLater is needed as the timer is still emitting
        // this very signal.
        timer->stop();
        timer->deleteLater();
        ASSERT_NE(menu, nullptr) << "no popup menu";
        answer(menu);
    });
    timer->start();
}

// Keeps the order and shows separators as "-", so one comparison covers the grouping too;
// mnemonics and any shortcut after a tab stay in the texts.
QStringList EntryTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QAction* EntryWithText(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Clicks where the entry is drawn instead of calling trigger(), so the menu closes as it does for
// the user. A disabled entry is refused beforehand, as a click on it would leave the menu open.
void Click(QMenu* menu, QAction* action)
{
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// Counts clearly red pixels: (220, 40, 40) counts, while white fails on green and blue and black
// text fails on red. The bounds leave room for edges blended with the background.
int RedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 160 && c.green() < 110 && c.blue() < 110)
                ++count;
        }
    return count;
}

// The folder and the store are declared before the frame and so outlive it. The environment
// variable is changed before the frame is built and put back after it is gone.
class SpellingCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_folder.Path().empty());
        // The personal word list goes to the configuration folder; here, a folder of the test's.
        m_strOldConfig = qEnvironmentVariable("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_folder.Path().string()));
        m_pFrame = std::make_unique<CMainFrame>(m_store);
        ASSERT_NO_FATAL_FAILURE(ShowForTest(*m_pFrame));
        // Keyboard focus counts only in the active window, and ShowText waits for it.
        m_pFrame->activateWindow();
        ItemArray rows;
        rows.push_back(std::make_unique<Item>("Notes", 0));
        List().ReplaceRows(std::move(rows));
    }
    void TearDown() override
    {
        m_pFrame->Document().SetModifiedFlag(false);
        m_pFrame.reset();
        // An unset variable reads as an empty string, so it is removed again rather than left
        // behind empty.
        if (m_strOldConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_strOldConfig.toUtf8());
    }

    VisibleList& List() { return m_pFrame->OutlineView().GetVisibleList(); }
    CTextView& Text() { return m_pFrame->TextView(); }
    CommandActions& Commands() { return m_pFrame->Commands(); }

    void ShowText(const std::string& text)
    {
        List().ItemAt(0)->SetText(text);
        // Unbinding the view makes the selection below bind the row afresh, with the new text, and
        // lets the wait at the end tell that this binding has happened.
        Text().BindItem(nullptr);
        List().SelectOnly(0);
        m_pFrame->OutlineView().OutlineChanged();
        QApplication::processEvents();
        Text().setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Text().hasFocus() && Text().BoundItem() != nullptr; }, 10000));
    }

    // Reads the marks from the view's extra selections, which lie over the document without being
    // part of it; selections with another underline style are passed over. The empty wait lets
    // pending events run before the marks are read.
    QStringList Underlined()
    {
        QTest::qWait(0);
        QStringList words;
        for (const QTextEdit::ExtraSelection& selection : Text().extraSelections())
            if (selection.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words.append(selection.cursor.selectedText());
        return words;
    }

    /// Presses the right button on the text at `position`, as the user opens the context menu.
    void RightClickAt(int position)
    {
        QTextCursor at(Text().document());
        at.setPosition(position);
        // cursorRect is the thin caret in front of the character at `position`, in viewport
        // coordinates; one pixel to the right puts the click on that character.
        const QPoint point = Text().cursorRect(at).center() + QPoint(1, 0);
        // Through the window, as the platform delivers a click, so Qt makes the context menu
        // event of it as it does for a real button.
        QTest::mouseClick(m_pFrame->windowHandle(), Qt::RightButton, {},
                          Text().viewport()->mapTo(m_pFrame.get(), point));
    }

    // Reads the file on disk, so it shows what has really been written. A file that cannot be
    // opened copies nothing and gives an empty string.
    std::string PersonalWords() const
    {
        std::stringstream words;
        words << std::ifstream(m_folder.Path() / "Tollenmark" / "Orlith.dic").rdbuf();
        return words.str();
    }

    SpellingFolder m_folder;
    QString m_strOldConfig;
    MemorySettingsStore m_store;
    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(SpellingCommandsTest, CheckSpellingIsACheckMarkInTheOptionsMenuThatTurnsSpellingOnAndOff)
{
    ORLITH_NEED_DICTIONARIES();
    ShowText("I saw teh cat.");
    QMenu* options = Commands().Popup(6);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(EntryTexts(*options), QStringList({"&Settings...", "-", "&Check Spelling", "Spelling &Languages..."}));
    QAction* check = Commands().Action(ID_OPTIONS_CHECK_SPELLING);
    Commands().UpdateEnabled();
    ASSERT_TRUE(check->isEnabled());
    EXPECT_TRUE(check->isCheckable());
    EXPECT_FALSE(check->isChecked());
    EXPECT_TRUE(Underlined().isEmpty());

    check->trigger();
    EXPECT_TRUE(check->isChecked());
    // The default of -1 differs from both on and off, so a setting that was never written cannot
    // pass for either.
    EXPECT_EQ(m_store.GetProfileInt(kSpellingSection, kCheckSpelling, -1), 1);
    EXPECT_EQ(Underlined(), QStringList{"teh"});

    check->trigger();
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(m_store.GetProfileInt(kSpellingSection, kCheckSpelling, -1), 0);
    EXPECT_TRUE(Underlined().isEmpty());
    // Turned on elsewhere (another instance), the mark shows it when the menu opens.
    Settings(m_store).SetCheckSpelling(true);
    // Emitted by hand, this is the signal a menu sends just before it is shown, so the mark is
    // brought up to date without opening it.
    emit options->aboutToShow();
    EXPECT_TRUE(check->isChecked());
    // The settings of the program's own sections are untouched.
    EXPECT_EQ(m_store.GetProfileInt(kSettingsSection, kCheckSpelling, -1), -1);
}

TEST_F(SpellingCommandsTest, ASuggestionFromTheContextMenuReplacesTheWordAsOneUndoableChange)
{
    ORLITH_NEED_DICTIONARIES();
    TurnSpellingOn(m_store, {"en_US", "de_DE"});
    ShowText("I saw teh cat.");
    ASSERT_EQ(Underlined(), QStringList{"teh"});
    QStringList shown;
    WhenPopup([&shown](QMenu* menu) {
        shown = EntryTexts(*menu);
        Click(menu, EntryWithText(*menu, QStringLiteral("the")));
    });
    // Position 7 lies inside "teh", which covers 6 to 8 in the sentence.
    RightClickAt(7);
    ASSERT_GE(shown.size(), 5);
    EXPECT_TRUE(shown.contains(QStringLiteral("the")));
    // Suggestions, then Add to Dictionary and Ignore, then the Edit menu as always.
    const qsizetype add = shown.indexOf(QStringLiteral("Add t&o Dictionary"));
    ASSERT_GT(add, 0);
    EXPECT_EQ(shown.at(add - 1), QStringLiteral("-"));
    EXPECT_EQ(shown.at(add + 1), QStringLiteral("I&gnore"));
    EXPECT_EQ(shown.at(add + 2), QStringLiteral("-"));
    EXPECT_EQ(shown.at(add + 3), QStringLiteral("&Undo\tCtrl+Z"));

    EXPECT_EQ(Text().toPlainText(), QStringLiteral("I saw the cat."));
    EXPECT_TRUE(Underlined().isEmpty());
    // The Edit menu is itself again.
    EXPECT_EQ(Commands().Popup(CommandTable::kEditMenuPosition)->actions().first(), Commands().Action(ID_EDIT_UNDO));
    // One undo must bring back the whole old word; a deletion and an insertion recorded as
    // separate steps would need two.
    ASSERT_TRUE(Commands().Run(ID_EDIT_UNDO));
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("I saw teh cat."));
}

TEST_F(SpellingCommandsTest, AddToDictionaryKeepsTheWordInThePersonalListAndIgnoreOnlyForTheSession)
{
    ORLITH_NEED_DICTIONARIES();
    TurnSpellingOn(m_store, {"en_US"});
    ShowText("Orlithian notes by Zorbly");
    ASSERT_EQ(Underlined(), QStringList({"Orlithian", "Zorbly"}));

    WhenPopup([](QMenu* menu) { Click(menu, EntryWithText(*menu, QStringLiteral("Add t&o Dictionary"))); });
    // Position 3 is inside "Orlithian", and 22 further down inside "Zorbly", which starts at 19.
    RightClickAt(3);
    EXPECT_EQ(Underlined(), QStringList{"Zorbly"});
    EXPECT_NE(PersonalWords().find("Orlithian\n"), std::string::npos);

    WhenPopup([](QMenu* menu) { Click(menu, EntryWithText(*menu, QStringLiteral("I&gnore"))); });
    RightClickAt(22);
    EXPECT_TRUE(Underlined().isEmpty());
    EXPECT_EQ(PersonalWords().find("Zorbly"), std::string::npos);
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("Orlithian notes by Zorbly"));
    // Both flags are checked because neither command may count as an edit: the program's document
    // and the text widget's own document each keep one.
    EXPECT_FALSE(m_pFrame->Document().IsModified());
    EXPECT_FALSE(Text().document()->isModified());
}

TEST_F(SpellingCommandsTest, OnAWordSpeltRightTheContextMenuIsTheEditMenu)
{
    ORLITH_NEED_DICTIONARIES();
    TurnSpellingOn(m_store, {"en_US"});
    ShowText("I saw teh cat.");
    QMenu* edit = Commands().Popup(CommandTable::kEditMenuPosition);
    // Taken before the right click, to compare the menu with itself: on a word spelt right no
    // suggestion, Add or Ignore entry may join it.
    const QStringList before = EntryTexts(*edit);
    QStringList shown;
    WhenPopup([&shown](QMenu* menu) {
        shown = EntryTexts(*menu);
        menu->close();
    });
    RightClickAt(3);
    EXPECT_EQ(shown, before);
    Commands().UpdateEnabled();
    EXPECT_FALSE(Commands().Action(ID_SPELLING_ADD_WORD)->isEnabled());
    EXPECT_FALSE(Commands().Action(ID_SPELLING_IGNORE_WORD)->isEnabled());
}

TEST_F(SpellingCommandsTest, SpellingLanguagesListsTheInstalledDictionariesAndRemembersTheChoice)
{
    ORLITH_NEED_DICTIONARIES();
    TurnSpellingOn(m_store, {"en_US"});
    ShowText("Das Haus is big.");
    // With English alone the two German words are marked; after German is added below, none is
    // left.
    ASSERT_EQ(Underlined(), QStringList({"Das", "Haus"}));
    WhenModal<CSpellingLanguagesDlg>([](CSpellingLanguagesDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Spelling Languages"));
        QListWidget* list = dialog->List();
        QListWidgetItem* english = nullptr;
        QListWidgetItem* german = nullptr;
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if (item->text() == QStringLiteral("English, United States (en_US)"))
                english = item;
            if (item->text() == QStringLiteral("German, Germany (de_DE)"))
                german = item;
            // This also holds while `english` is still null, since no row is null; the check
            // follows the assignment, so the English row compares with itself.
            EXPECT_EQ(item->checkState() == Qt::Checked, item == english) << item->text().toStdString();
        }
        ASSERT_TRUE(english && german);
        english->setCheckState(Qt::Unchecked);
        // With no language ticked OK is off; ticking German and then English again turns it on.
        EXPECT_FALSE(dialog->OkButton()->isEnabled());
        german->setCheckState(Qt::Checked);
        english->setCheckState(Qt::Checked);
        ASSERT_TRUE(dialog->OkButton()->isEnabled());
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(Commands().Run(ID_OPTIONS_SPELLING_LANGUAGES));
    EXPECT_EQ(m_store.GetProfileString(kSpellingSection, kSpellingLanguages, ""), "de_DE en_US");
    EXPECT_TRUE(Underlined().isEmpty());

    // Cancel keeps the choice.
    WhenModal<CSpellingLanguagesDlg>([](CSpellingLanguagesDlg* dialog) {
        dialog->List()->item(0)->setCheckState(Qt::Checked);
        dialog->reject();
    });
    ASSERT_TRUE(Commands().Run(ID_OPTIONS_SPELLING_LANGUAGES));
    EXPECT_EQ(m_store.GetProfileString(kSpellingSection, kSpellingLanguages, ""), "de_DE en_US");
}

TEST_F(SpellingCommandsTest, TheTitleDialogsFieldUnderlinesMisspeltWordsWhileSpellingIsOn)
{
    ORLITH_NEED_DICTIONARIES();
    TurnSpellingOn(m_store, {"en_US", "de_DE"});
    List().SelectOnly(0);
    m_pFrame->OutlineView().OutlineChanged();
    QApplication::processEvents();
    QList<std::pair<int, int>> typing;
    QList<std::pair<int, int>> typed;
    int redWhileMisspelt = 0;
    int redWhenRight = -1;
    WhenModal<CTitleDlg>([&](CTitleDlg* dialog) {
        auto* field = qobject_cast<SpellingLineEdit*>(dialog->TitleField());
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, "Haus and hosue");
        typing = field->Misspelt();
        // While the word at the cursor is still being typed it is not reported. The space ends it,
        // and "hosue" is then given as start 9 and end 14, the end being one past its last letter.
        QTest::keyClick(field, Qt::Key_Space);
        typed = field->Misspelt();
        redWhileMisspelt = RedPixels(field->grab().toImage());
        // The same field with the word put right must have no red at all, which shows that the red
        // counted before came from the underline.
        field->setText(QStringLiteral("Haus and house"));
        redWhenRight = RedPixels(field->grab().toImage());
        dialog->reject();
    });
    ASSERT_TRUE(Commands().Run(ID_OUTLINE_ADD_BELOW));
    EXPECT_TRUE(typing.isEmpty());
    EXPECT_EQ(typed, (QList<std::pair<int, int>>{{9, 14}}));
    EXPECT_GT(redWhileMisspelt, 0);
    EXPECT_EQ(redWhenRight, 0);

    // Change Title shows a stored title's misspelt words at once; with spelling off, none.
    List().ItemAt(0)->SetTitle("Teh Notes");
    QList<std::pair<int, int>> opened;
    WhenModal<CTitleDlg>([&opened](CTitleDlg* dialog) {
        // Read without a key pressed: the stored "Teh Notes" gives start 0 and end 3 as the dialog
        // opens.
        opened = qobject_cast<SpellingLineEdit*>(dialog->TitleField())->Misspelt();
        dialog->reject();
    });
    ASSERT_TRUE(Commands().Run(ID_OUTLINE_CHANGE_TITLE));
    EXPECT_EQ(opened, (QList<std::pair<int, int>>{{0, 3}}));
    Settings(m_store).SetCheckSpelling(false);
    WhenModal<CTitleDlg>([&opened](CTitleDlg* dialog) {
        opened = qobject_cast<SpellingLineEdit*>(dialog->TitleField())->Misspelt();
        dialog->reject();
    });
    ASSERT_TRUE(Commands().Run(ID_OUTLINE_CHANGE_TITLE));
    // `opened` still held the pair from the run before, so it is empty only because the last
    // dialog reported nothing.
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
} // namespace orlith
