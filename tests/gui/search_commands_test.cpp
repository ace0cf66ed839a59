// SPDX-License-Identifier: GPL-3.0-or-later
// The Search menu in a real window, driven with its keys: the Search dialog and its refusals, the
// history in the settings, the results dialog, going to a hidden item and stepping through words
// and items.
#include "gui/search/search_commands.h"

#include "core/commands/command_ids.h"
#include "core/program_texts.h"
#include "core/search/run_search.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/settings.h"
#include "gui/app/main_frame.h"
#include "gui/common/command_actions.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/search/search_combo_box.h"
#include "gui/search/search_dlg.h"
#include "gui/search/search_results_dlg.h"
#include "gui/text/text_view.h"
#include "main_frame_fixture.h"
#include "shown_window.h"
#include "support/allocation_failure.h"
#include "when_modal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orlith {
namespace {

using Item = COutlineListBoxItem;

// Answers the next message box with OK and keeps its text.
void AnswerMessage(QString& text)
{
    // Call this before the key press or click that raises the box, because a modal box holds up
    // the caller until it is closed. The text is filled in later through the reference, so the
    // string must outlive the box.
    WhenModal<QMessageBox>([&text](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
}

template <typename T>
T* Child(QWidget* parent, const char* name)
{
    // Looks through all levels below the parent and gives null if either the object name or the
    // type T does not match.
    T* child = parent->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The level is the item's depth in the outline. The caller owns the item until it is moved into
// the rows or into a parent's hidden items.
Item::Owned MakeItem(const char* title, int level, const char* text = "")
{
    auto item = std::make_unique<Item>(title, level);
    item->SetText(text);
    return item;
}

// Shows a main frame with a small outline in which "roses" has three hits. In outline order they
// are the text of the hidden item Roses (result 0), the text of Notes (1) and the title Alpha
// roses (2). Only Projects, Notes and Alpha roses are rows at the start.
class SearchCommandsTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        // An ASSERT that fails inside ShowFrame returns only from that function. The macro ends
        // SetUp too, so the lines below do not run without a frame.
        ASSERT_NO_FATAL_FAILURE(ShowFrame());
        m_pFrame->activateWindow();
        // Projects hides Garden, which hides Roses; then the rows Notes and Alpha roses.
        auto garden = MakeItem("Garden", 1);
        garden->SetState(ItemState::Collapsed);
        garden->AddHiddenItem(MakeItem("Roses", 2, "Prune roses in March.\r\nRoses need sun."));
        auto projects = MakeItem("Projects", 0);
        projects->SetState(ItemState::Collapsed);
        // Garden is moved only after it has received Roses, as the pointer is empty from here on.
        projects->AddHiddenItem(std::move(garden));
        ItemArray rows;
        rows.push_back(std::move(projects));
        rows.push_back(MakeItem("Notes", 0, "roses"));
        rows.push_back(MakeItem("Alpha roses", 0));
        ReplaceOutline(std::move(rows));
        // Selects Notes, so tests start with a selection unless they clear it.
        List().SelectOnly(1);
        m_pFrame->OutlineView().OutlineChanged();
        QApplication::processEvents();
        // Comes after the pending events, so that none of them can move the focus away again.
        OutlinePane()->setFocus();
    }

    /// Replaces the outline as opening a file does: the text pane first lets go of its item,
    /// which is destroyed with the old rows.
    void ReplaceOutline(ItemArray rows)
    {
        Text().ForgetItem(Text().BoundItem());
        List().ReplaceRows(std::move(rows));
        m_pFrame->OutlineView().OutlineChanged();
    }
    SearchSession& Session() { return m_pFrame->Document().Outline().GetSearchSession(); }
    QWidget* OutlinePane() { return m_pFrame->OutlineView().GetOutlineListBox(); }
    // The window's focus widget: after a dialog the window system need not activate the window again.
    QWidget* Focused() { return m_pFrame->focusWidget(); }
    void Key(Qt::Key key)
    {
        // Falls back to the outline pane when no widget in the window has the focus, so a key
        // always has a target.
        QWidget* target = Focused() ? Focused() : OutlinePane();
        QTest::keyClick(target, key);
    }
    // Runs the search directly on the list, with no dialog, so a test can start from finished
    // results. The scope is all items, so the current selection does not limit the hits.
    void SearchFor(const char* word)
    {
        SearchQuery query;
        query.m_words = {word};
        RunSearch(List(), query, SearchScope::AllItems, Session());
    }
    std::string Titles()
    {
        std::string titles;
        // Lists only the rows now in the list. Items hidden under a collapsed parent are absent,
        // so the string also shows what has been expanded.
        for (const auto& row : List().Rows())
            titles += (titles.empty() ? "" : " ") + row->Title();
        return titles;
    }
    // The underlines of the text pane as "start-end" in pane positions.
    std::string Underlines()
    {
        std::string text;
        // Each range ends with a space, and the ranges stay in the order in which the pane holds
        // them, so a word underlined twice appears twice.
        for (const QTextEdit::ExtraSelection& underline : Text().extraSelections())
            text += std::to_string(underline.cursor.selectionStart()) + "-" +
                    std::to_string(underline.cursor.selectionEnd()) + " ";
        return text;
    }
};

TEST_F(SearchCommandsTest, F7SearchesAndGoToItemExpandsTwoCollapsedLevelsAndFocusesTheText)
{
    EXPECT_FALSE(Enabled(ID_SEARCH_PREVIOUS_RESULTS));
    QString label;
    QStringList rows;
    QString current;
    // The handlers are nested in the order the dialogs open, and each is set before the key that
    // opens its dialog. Key(F7) below does not return until the Search dialog has closed.
    WhenModal<CSearchDlg>([&](CSearchDlg* dialog) {
        QTest::keyClicks(dialog->QueryBox()->lineEdit(), "roses");
        WhenModal<CSearchResultsDlg>([&](CSearchResultsDlg* results) {
            label = Child<QLabel>(results, "static1059")->text();
            for (int row = 0; row < results->Model().rowCount(); ++row)
                rows << results->Model().index(row).data().toString();
            current = results->List()->currentIndex().data().toString();
            QTest::keyClick(results->List(), Qt::Key_Return); // the default button: Go To Item
        });
        QTest::keyClick(dialog->QueryBox()->lineEdit(), Qt::Key_Return);
    });
    Key(Qt::Key_F7);

    EXPECT_EQ(label, QStringLiteral("&Items Found (3):"));
    EXPECT_EQ(rows, (QStringList{"Alpha roses", "Notes", "Projects/Garden/Roses"}));
    // After a new search the first hit in outline order is selected, wherever it sorts.
    EXPECT_EQ(current, QStringLiteral("Projects/Garden/Roses"));
    EXPECT_EQ(Titles(), "Projects Garden Roses Notes Alpha roses");
    // With both levels expanded, Projects is row 0, Garden row 1 and Roses row 2.
    EXPECT_EQ(List().SelectedIndex(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == &Text(); }, 10000));
    EXPECT_EQ(Text().GetPlainText(), "Prune roses in March.\r\nRoses need sun.");
    // The current result counts in outline order, so Roses is 0 although it is the last row of the
    // sorted list.
    EXPECT_EQ(Session().m_nCurrentResult, 0);
    EXPECT_TRUE(Enabled(ID_SEARCH_PREVIOUS_RESULTS));
    // A history entry is the query followed by five lines: 1062 for all items or 1063 for the
    // selected ones, 1011 for titles only or 1012, whole words, match case, and 1054 for any word
    // or 1053.
    EXPECT_EQ(Settings(m_store).MRUSearchItem(1), "roses\n1062\n1012\n0\n0\n1053");
}

TEST_F(SearchCommandsTest, EmptyQueriesAndSearchesThatFindNothingKeepTheDialogOpenWithTheQuerySelected)
{
    QString noWords;
    QString noItems;
    bool stayedOpen = false;
    QString selected;
    WhenModal<CSearchDlg>([&](CSearchDlg* dialog) {
        QLineEdit* field = dialog->QueryBox()->lineEdit();
        // Spaces around an empty pair of quotes: the field is not empty, yet it holds no word to
        // search for.
        QTest::keyClicks(field, " \"\" ");
        AnswerMessage(noWords);
        QTest::keyClick(field, Qt::Key_Return);
        // Selects the old query, so that typing replaces it instead of adding to it.
        field->selectAll();
        QTest::keyClicks(field, "zebra");
        AnswerMessage(noItems);
        QTest::keyClick(field, Qt::Key_Return);
        // Both values are taken before Cancel, as the dialog cannot be asked once it has closed.
        stayedOpen = dialog->isVisible();
        selected = field->selectedText();
        // The dialog stays open after both messages, so it must be closed here or the F7 call
        // would not return.
        ButtonWithText(dialog, texts::kCancelButton)->click();
    });
    Key(Qt::Key_F7);
    EXPECT_EQ(noWords, QString::fromUtf8(texts::kNoSearchWords));
    EXPECT_EQ(noItems, QString::fromUtf8(texts::kNoItemsFound));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(selected, QStringLiteral("zebra"));
    EXPECT_TRUE(Session().m_results.IsEmpty());
    EXPECT_FALSE(Enabled(ID_SEARCH_PREVIOUS_RESULTS));
    // Only the search that ran is remembered, although it found nothing.
    EXPECT_EQ(Settings(m_store).MRUSearchItem(1), "zebra\n1062\n1012\n0\n0\n1053");
    EXPECT_EQ(Settings(m_store).MRUSearchItem(2), "");
}

TEST_F(SearchCommandsTest, TheHistoryRestoresItsOptionsAndAllItemsStandsInWithoutASelection)
{
    Settings(m_store).SetMRUSearchItem(1, "alpha beta\n1063\n1011\n1\n1\n1054");
    // This entry has 0 where a radio button code is expected, so it selects neither button of a
    // pair.
    Settings(m_store).SetMRUSearchItem(2, "q\n0\n0\n0\n0\n0");
    // Clears the selection made by SetUp, which leaves "selected items" with nothing to search.
    List().SetSelected(1, false);
    struct Shown {
        QString text;
        bool all, selectedEnabled, titles, whole, matchCase, anyWord, multiWord;
    };
    // Takes a snapshot of the dialog's state while it is open, so it can be checked after the
    // dialog has gone. The values must follow the order of the fields in Shown, because most of
    // them are bools and a swap would compile.
    auto read = [](CSearchDlg* dialog) {
        return Shown{dialog->QueryBox()->currentText(),
                     Child<QRadioButton>(dialog, "radio1062")->isChecked(),
                     Child<QRadioButton>(dialog, "radio1063")->isEnabled(),
                     Child<QRadioButton>(dialog, "radio1011")->isChecked(),
                     Child<QCheckBox>(dialog, "check1013")->isChecked(),
                     Child<QCheckBox>(dialog, "check1014")->isChecked(),
                     Child<QRadioButton>(dialog, "radio1054")->isChecked(),
                     Child<QGroupBox>(dialog, "group1057")->isEnabled()};
    };
    // The braces set the bools to false, so they have defined values even if the dialog does not
    // open.
    Shown opened{}, picked{}, oneTerm{}, phrase{};
    WhenModal<CSearchDlg>([&](CSearchDlg* dialog) {
        opened = read(dialog);
        QLineEdit* field = dialog->QueryBox()->lineEdit();
        QTest::keyClick(field, Qt::Key_Down); // row 0
        QTest::keyClick(field, Qt::Key_Down); // row 1, stored with codes of 0
        picked = read(dialog);
        field->selectAll();
        // One word is a single term, so the group that chooses between any word and all words has
        // nothing to decide and is disabled.
        QTest::keyClicks(field, "one");
        oneTerm = read(dialog);
        // Adds a quoted phrase, which counts as one term, so the query now has two and the group
        // is enabled again.
        QTest::keyClicks(field, " \"two three\"");
        phrase = read(dialog);
        ButtonWithText(dialog, texts::kCancelButton)->click();
    });
    Key(Qt::Key_F7);
    EXPECT_EQ(opened.text, QStringLiteral("alpha beta"));
    EXPECT_TRUE(opened.all); // stored 1063, but nothing is selected
    EXPECT_FALSE(opened.selectedEnabled);
    EXPECT_TRUE(opened.titles && opened.whole && opened.matchCase && opened.anyWord && opened.multiWord);
    EXPECT_EQ(picked.text, QStringLiteral("q"));
    EXPECT_TRUE(picked.all);
    // Codes of 0 leave each option at its plain choice: all items, not titles only, no whole
    // words, no case matching, not any word. The group is disabled as "q" is a single term.
    EXPECT_FALSE(picked.titles || picked.whole || picked.matchCase || picked.anyWord || picked.multiWord);
    EXPECT_FALSE(oneTerm.multiWord);
    EXPECT_TRUE(phrase.multiWord);
    // Cancelling saves the rows as they stand.
    EXPECT_EQ(Settings(m_store).MRUSearchItem(1), "alpha beta\n1063\n1011\n1\n1\n1054");
    EXPECT_EQ(Settings(m_store).MRUSearchItem(2), "q\n0\n0\n0\n0\n0");
}

TEST_F(SearchCommandsTest, WhatIsTypedRunsWithTheOptionsAsSetWhateverTheHistoryHolds)
{
    ItemArray rows;
    // "needle" stands only in texts and in two different cases, so the search for NEEDLE finds two
    // items only if it looks beyond titles and ignores case.
    rows.push_back(MakeItem("Pins", 0, "one needle here"));
    rows.push_back(MakeItem("Sewing", 0, "NEEDLE and thread"));
    rows.push_back(MakeItem("cod liver", 0));
    rows.push_back(MakeItem("Other", 0, "nothing"));
    ReplaceOutline(std::move(rows));
    List().SelectOnly(0);
    m_pFrame->OutlineView().OutlineChanged();
    QApplication::processEvents();
    OutlinePane()->setFocus();
    // Remembered: a search for titles only, whole words, matching case; and one for "codes0".
    Settings(m_store).SetMRUSearchItem(1, "Needle\n1062\n1011\n1\n1\n1053");
    Settings(m_store).SetMRUSearchItem(2, "codes0\n1062\n1012\n0\n0\n1053");
    // The cases run in order and share the history. The second sets no options and relies on those
    // the first one left in the newest entry.
    const struct {
        const char* typed;
        std::function<void(CSearchDlg*)> setOptions;
        std::string found;
        std::string remembered;
    } cases[] = {
        {"NEEDLE",
         [](CSearchDlg* dialog) {
             // The dialog opens with the options of the newest entry, so these clicks switch
             // titles only, whole words and match case off, not on.
             Child<QRadioButton>(dialog, "radio1012")->click();
             Child<QCheckBox>(dialog, "check1013")->click();
             Child<QCheckBox>(dialog, "check1014")->click();
         },
         "&Items Found (2):", "NEEDLE\n1062\n1012\n0\n0\n1053"},
        {"cod", [](CSearchDlg*) {}, "&Items Found (1):", "cod\n1062\n1012\n0\n0\n1053"},
    };
    // A search that finds nothing answers with a message and keeps the dialog open: both are
    // closed, so that the case fails rather than waits.
    QStringList messages;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&messages] {
        // The timer also fires inside the event loops of the modal dialogs. The cast gives null
        // for the Search and results dialogs, so only message boxes are closed.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages << box->text();
            box->accept();
        }
    });
    closer.start();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        QString found;
        QString typed;
        WhenModal<CSearchDlg>([&](CSearchDlg* dialog) {
            QLineEdit* field = dialog->QueryBox()->lineEdit();
            field->selectAll();
            QTest::keyClicks(field, testCase.typed);
            // Read before the search starts, to catch a completion that changed what was typed.
            typed = field->text();
            testCase.setOptions(dialog);
            WhenModal<CSearchResultsDlg>([&](CSearchResultsDlg* results) {
                found = Child<QLabel>(results, "static1059")->text();
                results->reject();
            });
            QTest::keyClick(field, Qt::Key_Return);
            // Still visible means that the search found nothing; without this click the F7 call
            // would not return.
            if (dialog->isVisible())
                ButtonWithText(dialog, texts::kCancelButton)->click();
        });
        Key(Qt::Key_F7);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(typed.toStdString(), testCase.typed);
        EXPECT_EQ(found.toStdString(), testCase.found);
        EXPECT_EQ(Settings(m_store).MRUSearchItem(1), testCase.remembered);
    }
}

TEST_F(SearchCommandsTest, F9AndF10UnderlineTheNearestWordAndStepThroughTheText)
{
    SearchFor("roses");
    // Goes to Roses, which opens its collapsed parents and moves the focus to its text. The focus
    // then goes back to the outline pane, because the first keys are tested from there.
    m_pFrame->Search().GoToResult(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == &Text(); }, 10000));
    OutlinePane()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Enabled(ID_SEARCH_PREVIOUS_WORD));
    Key(Qt::Key_F10); // from the outline pane nothing lies before the caret
    // No underline shows that the key did nothing.
    EXPECT_EQ(Underlines(), "");

    Key(Qt::Key_F9); // from the outline pane: the first occurrence, and the text pane takes the focus
    // "Prune" and a space take positions 0 to 5, so "roses" covers 6 to 11.
    EXPECT_EQ(Underlines(), "6-11 ");
    EXPECT_EQ(Text().textCursor().position(), 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == &Text(); }, 10000));
    Key(Qt::Key_F9); // "Roses" on the second line: one pane position for CR LF
    // The first line has 21 characters and its line break takes position 21, so the second line
    // starts at 22. Counting CR and LF separately would give 23.
    EXPECT_EQ(Underlines(), "6-11 22-27 ");
    Key(Qt::Key_F9); // nothing further
    // The caret stays at the start of the last occurrence, since there is no wrapping to the top.
    EXPECT_EQ(Text().textCursor().position(), 22);
    Key(Qt::Key_F10);
    EXPECT_EQ(Text().textCursor().position(), 6);
    Key(Qt::Key_F10);
    EXPECT_EQ(Text().textCursor().position(), 6);
    // Underlines and caret moves must not count as edits: the document stays unmodified and
    // StoreText has nothing to store.
    EXPECT_FALSE(m_pFrame->Document().IsModified());
    EXPECT_FALSE(Text().StoreText());

    // An occurrence typed after the search is found too.
    QTextCursor end = Text().textCursor();
    // Puts the caret behind the last character, so the typed word becomes the last occurrence and
    // the caret ends up after it.
    end.movePosition(QTextCursor::End);
    Text().setTextCursor(end);
    QTest::keyClicks(&Text(), " ROSES");
    Key(Qt::Key_F10);
    // The old text ends at 22 + 15 = 37. The typed space takes position 37, so "ROSES" covers 38
    // to 43.
    EXPECT_EQ(Text().textCursor().position(), 38);
    // Each successful step adds one underline to the list. The second 6-11 comes from stepping
    // back with F10, while the steps that found nothing added none.
    EXPECT_EQ(Underlines(), "6-11 22-27 6-11 38-43 ");

    // A row the search did not find: the command is enabled and does nothing.
    List().SelectOnly(0);
    QApplication::processEvents();
    OutlinePane()->setFocus();
    ASSERT_TRUE(Enabled(ID_SEARCH_NEXT_WORD));
    Key(Qt::Key_F9);
    QApplication::processEvents();
    // The focus would have moved to the text pane if a word had been found.
    EXPECT_EQ(Focused(), OutlinePane());
    EXPECT_EQ(Underlines(), "");
}

TEST_F(SearchCommandsTest, F11AndF12StopAtTheEndsAndDeletingTheFoundItemsDisablesTheCommands)
{
    SearchFor("roses");
    // Right after a search the current result is already the first one, so there is nothing before
    // it, and the first F11 goes to the second hit, Notes.
    EXPECT_FALSE(Enabled(ID_SEARCH_PREVIOUS_ITEM));
    Key(Qt::Key_F11);
    EXPECT_EQ(List().SelectedItem()->Title(), "Notes");
    Key(Qt::Key_F11);
    EXPECT_EQ(List().SelectedItem()->Title(), "Alpha roses");
    EXPECT_FALSE(Enabled(ID_SEARCH_NEXT_ITEM));
    Key(Qt::Key_F11);
    // Pressing F11 at the last hit leaves the current result at 2 instead of running past the end.
    EXPECT_EQ(Session().m_nCurrentResult, 2);
    Key(Qt::Key_F12);
    EXPECT_EQ(List().SelectedItem()->Title(), "Notes");
    EXPECT_EQ(Session().m_nCurrentResult, 1);

    // Projects (hiding Roses), Notes and Alpha roses go: no result is left.
    OutlinePane()->setFocus();
    // Roses was not gone to, so Projects is still collapsed at row 0 and takes the hidden items
    // with it when it is deleted.
    List().SelectOnly(0);
    List().SetSelected(1, true);
    List().SetSelected(2, true);
    // Several rows are selected, so one answer has to cover all of them.
    WhenModal<QDialog>([](QDialog* confirm) { ButtonWithText(confirm, texts::kYesToAllButton)->click(); });
    QTest::keyClick(OutlinePane(), Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(Titles(), "");
    EXPECT_TRUE(Session().m_results.IsEmpty());
    // With no items left there is nothing to search either, so the Search command itself is
    // disabled along with the commands that need results.
    for (const int nId : {ID_SEARCH_PREVIOUS_RESULTS, ID_SEARCH_NEXT_WORD, ID_SEARCH_PREVIOUS_WORD, ID_SEARCH_NEXT_ITEM,
                          ID_SEARCH_PREVIOUS_ITEM, ID_SEARCH_SEARCH})
        EXPECT_FALSE(Enabled(nId)) << nId;
}

TEST_F(SearchCommandsTest, DeletingSomeFoundItemsTakesThemOutOfTheNextResultList)
{
    SearchFor("roses");
    // Row 1 is Notes, the second hit; Projects above it is still collapsed.
    List().SelectOnly(1);
    WhenModal<QDialog>([](QDialog* confirm) { ButtonWithText(confirm, texts::kYesButton)->click(); });
    QTest::keyClick(OutlinePane(), Qt::Key_Delete, Qt::AltModifier);
    QStringList rows;
    WhenModal<CSearchResultsDlg>([&](CSearchResultsDlg* results) {
        for (int row = 0; row < results->Model().rowCount(); ++row)
            rows << results->Model().index(row).data().toString();
        ButtonWithText(results, texts::kCloseButton)->click();
    });
    Key(Qt::Key_F8);
    // The remaining hits keep their sorted order, with Notes gone.
    EXPECT_EQ(rows, (QStringList{"Alpha roses", "Projects/Garden/Roses"}));
}

TEST_F(SearchCommandsTest, ANewDocumentEmptiesTheResults)
{
    SearchFor("roses");
    ASSERT_TRUE(Enabled(ID_SEARCH_PREVIOUS_RESULTS));
    QTest::keyClick(OutlinePane(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(Session().m_results.IsEmpty());
    EXPECT_FALSE(Enabled(ID_SEARCH_PREVIOUS_RESULTS));
}

TEST_F(SearchCommandsTest, NewSearchClosesTheResultsAndOpensTheSearchDialog)
{
    SearchFor("roses");
    // Sets the last result by hand, as if Notes had been gone to, to show that reopening the list
    // selects it and not the first hit.
    Session().m_nCurrentResult = 1;
    QString current;
    bool searchOpened = false;
    WhenModal<CSearchResultsDlg>([&](CSearchResultsDlg* results) {
        current = results->List()->currentIndex().data().toString();
        // Set before the click, so the Search dialog is answered whether it opens during the click
        // or only after the results have closed.
        WhenModal<CSearchDlg>([&](CSearchDlg* dialog) {
            searchOpened = true;
            dialog->reject();
        });
        ButtonWithText(results, texts::kNewSearchButton)->click();
    });
    Key(Qt::Key_F8);
    EXPECT_EQ(current, QStringLiteral("Notes")); // the result last gone to
    // Waits, because the Search dialog may come up only after the F8 call has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return searchOpened; }, 10000));
}

TEST_F(SearchCommandsTest, MemoryRunningOutDuringTheSearchEndsTheCommandWithItsMessage)
{
    // Enough hits that the result list needs a block larger than the failure's threshold.
    ItemArray rows;
    // Even at four bytes a hit, 300,000 hits need 1,200,000 bytes, more than the threshold of
    // 1,048,576.
    for (int i = 0; i < 300'000; ++i)
        rows.push_back(MakeItem("hit", 0));
    ReplaceOutline(std::move(rows));
    List().SelectOnly(0);
    QString message;
    bool fired = false;
    WhenModal<CSearchDlg>([&](CSearchDlg* dialog) {
        QTest::keyClicks(dialog->QueryBox()->lineEdit(), "hit");
        AnswerMessage(message);
        // Created last, after the typing and the message handler are done, so that the failure
        // meets the search itself. It ends with this block.
        auto failure = test::AllocationFailure::FromSize(1024 * 1024);
        QTest::keyClick(dialog->QueryBox()->lineEdit(), Qt::Key_Return);
        // Shows that a large allocation was really refused; without it the test could pass with
        // nothing having failed.
        fired = failure.Fired();
    });
    // No button of the Search dialog is clicked in this test: the command must end on its own
    // after the message, or this call would not return.
    Key(Qt::Key_F7);
    EXPECT_TRUE(fired);
    EXPECT_EQ(message, QString::fromUtf8(texts::kOutOfMemory));
    EXPECT_TRUE(Session().m_results.IsEmpty());
    EXPECT_FALSE(Enabled(ID_SEARCH_PREVIOUS_RESULTS));
    // The search failed, but the outline keeps all its rows.
    EXPECT_EQ(List().GetCount(), 300'000);
}

TEST_F(SearchCommandsTest, ToolbarButtonsAndMenuEntriesRunTheCommands)
{
    SearchFor("roses");
    auto button = [this](int nId) -> QToolButton* {
        // A button is matched by its action and not by its text, and hidden ones are passed over
        // because a click has to reach a visible button.
        for (QToolButton* candidate : m_pFrame->findChildren<QToolButton*>())
            if (candidate->defaultAction() == m_pFrame->Commands().Action(nId) && candidate->isVisible())
                return candidate;
        return nullptr;
    };
    // SearchFor does not go through the commands, so their state is refreshed here; a disabled
    // button would ignore the click.
    m_pFrame->Commands().UpdateEnabled();
    for (const int nId : {ID_SEARCH_SEARCH, ID_SEARCH_PREVIOUS_RESULTS, ID_SEARCH_NEXT_WORD, ID_SEARCH_PREVIOUS_WORD,
                          ID_SEARCH_NEXT_ITEM, ID_SEARCH_PREVIOUS_ITEM})
        ASSERT_NE(button(nId), nullptr) << nId;
    QTest::mouseClick(button(ID_SEARCH_NEXT_ITEM), Qt::LeftButton);
    EXPECT_EQ(List().SelectedItem()->Title(), "Notes");
    bool opened = false;
    WhenModal<CSearchResultsDlg>([&](CSearchResultsDlg* results) {
        opened = true;
        results->reject();
    });
    QTest::mouseClick(button(ID_SEARCH_PREVIOUS_RESULTS), Qt::LeftButton);
    EXPECT_TRUE(opened);
    QAction* previous = m_pFrame->Commands().Action(ID_SEARCH_PREVIOUS_ITEM);
    EXPECT_EQ(previous->text(), QStringLiteral("Previous Search &Item\tF12"));
    // The current result has moved from Roses to Notes, which makes the previous item available.
    // trigger() does nothing on a disabled action, so the state must be refreshed first.
    m_pFrame->Commands().UpdateEnabled();
    previous->trigger();
    EXPECT_EQ(List().SelectedItem()->Title(), "Roses");
    // Going back to Roses opened both of its collapsed parents.
    EXPECT_EQ(Titles(), "Projects Garden Roses Notes Alpha roses");
}

TEST_F(SearchCommandsTest, AHundredThousandHitsAreListedWithTheWidestRowsExtent)
{
    ItemArray rows;
    for (int i = 0; i < 100'000; ++i)
        rows.push_back(MakeItem(i == 777 ? "hit with the longest title of all" : "hit", 0));
    ReplaceOutline(std::move(rows));
    SearchFor("hit");
    int count = 0;
    int extent = 0;
    int widest = 0;
    WhenModal<CSearchResultsDlg>([&](CSearchResultsDlg* results) {
        count = results->Model().rowCount();
        extent = results->Model().ListExtent();
        // The expected extent is the widest title plus the width of one "X" as a margin.
        widest = QFontMetrics(results->List()->font()).horizontalAdvance("hit with the longest title of allX");
        results->reject();
    });
    Key(Qt::Key_F8);
    EXPECT_EQ(count, 100'000);
    EXPECT_EQ(extent, widest);
}

// Opened with F8, the results show every row whole where the screen has room: the dialog is as
// wide as the widest row needs, never narrower than before nor wider than the screen, and a row
// wider than the screen is drawn in the list's width, elided in its middle.
TEST_F(SearchCommandsTest, TheResultsOpenWideEnoughForTheWidestRowAndWhollyOnTheScreen)
{
    // 300 letters "w" behind the prefix make a row that is meant to exceed the width of a screen.
    const QString longTitle = QStringLiteral("Item number 00045 ") + QString(300, QLatin1Char('w'));
    const struct {
        const char* pszCase;
        QString strTitle;
        bool bFitsTheScreen;
    } kCases[] = {
        {"short rows", QStringLiteral("Item"), true},
        {"rows wider than the old size", QStringLiteral("Item number 00045 of the notes on the garden and its roses"),
         true},
        {"a row wider than the screen", longTitle, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        ItemArray rows;
        // Each chapter holds one item, so "Item" has 40 hits, and each is listed with its chapter
        // in front. The chapter titles themselves do not match.
        for (int nChapter = 0; nChapter < 40; ++nChapter) {
            rows.push_back(
                MakeItem(QStringLiteral("Chapter %1").arg(nChapter, 6, 10, QLatin1Char('0')).toUtf8().constData(), 0));
            rows.push_back(MakeItem(c.strTitle.toUtf8().constData(), 1));
        }
        ReplaceOutline(std::move(rows));
        SearchFor("Item");
        QRect frame;
        QRect available;
        int nLeastWidth = 0;
        int nViewport = 0;
        int nWidestText = 0;
        // Starts at -1, so the 0 expected below can only come from the dialog.
        int nScrollRange = -1;
        QRect widestRect;
        Qt::TextElideMode elide = Qt::ElideNone;
        WhenModal<CSearchResultsDlg>([&](CSearchResultsDlg* results) {
            frame = results->frameGeometry();
            available = results->screen()->availableGeometry();
            // The lower limit for the width is 60 average characters of the dialog's font.
            nLeastWidth = QFontMetrics(results->font()).averageCharWidth() * 60;
            QListView* list = results->List();
            nViewport = list->viewport()->width();
            // The rows differ only in the chapter number, which is padded to six digits, so they
            // are about equally wide and the first can stand for the widest.
            const QModelIndex widest = list->model()->index(0, 0);
            // The delegate leaves a margin on either side of the text.
            nWidestText = QFontMetrics(list->font()).horizontalAdvance(widest.data().toString()) +
                          2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            widestRect = list->visualRect(widest);
            nScrollRange = list->horizontalScrollBar()->maximum();
            elide = list->textElideMode();
            results->reject();
        });
        Key(Qt::Key_F8);
        // The frame geometry includes the title bar and borders, so the whole window must lie on
        // the free part of the screen.
        EXPECT_TRUE(available.contains(frame)) << QDebug::toString(frame).toStdString();
        EXPECT_GE(frame.width(), nLeastWidth);
        // Each row is drawn in the list's width; none is scrolled off to the side.
        EXPECT_EQ(nScrollRange, 0);
        EXPECT_LE(widestRect.right(), nViewport);
        EXPECT_EQ(elide, Qt::ElideMiddle);
        // The text with its margins must fit in the row for the first two cases and must not fit
        // for the third, which shows that the long title really tests eliding.
        EXPECT_EQ(nWidestText <= widestRect.width(), c.bFitsTheScreen) << nWidestText << " in " << widestRect.width();
        if (!c.bFitsTheScreen) {
            // A row that cannot fit makes the dialog take the full available width, and no more.
            EXPECT_EQ(frame.width(), available.width());
        }
    }
}

} // namespace
} // namespace orlith
