// SPDX-License-Identifier: GPL-3.0-or-later
// The text pane's underlines of misspelt words: a real pane in a shown window, typed into with
// QTest, checked with the real English and German dictionaries.
#include "gui/spelling/text_spelling.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "core/settings/memory_settings_store.h"
#include "gui/spelling/spelling_service.h"
#include "gui/text/text_view.h"
#include "spelling_test_support.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orlith {
namespace {

class TextSpellingTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_window.resize(640, 400);
        auto* layout = new QHBoxLayout(&m_window);
        m_pView = new CTextView(&m_window);
        layout->addWidget(m_pView);
        m_pView->SetOutlineList(&m_outline);
        m_pService = std::make_unique<SpellingService>(m_store, m_folder.WordListPath());
        m_pView->EnableSpelling(*m_pService);
        auto item = std::make_unique<COutlineListBoxItem>("note", 0);
        m_pItem = item.get();
        m_outline.Insert(0, std::move(item));
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    void Load(const std::string& text)
    {
        m_pItem->SetText(text);
        m_pView->BindItem(nullptr);
        m_pView->BindItem(m_pItem);
        m_pView->Spelling()->CheckNow();
    }

    void Type(const QString& text)
    {
        QTextCursor cursor = m_pView->textCursor();
        cursor.movePosition(QTextCursor::End);
        m_pView->setTextCursor(cursor);
        // Key by key as a keyboard sends them; QTest's own table knows only ASCII.
        for (const QChar ch : text) {
            if (ch == u'\n')
                QTest::keyClick(m_pView, Qt::Key_Return);
            else if (ch.unicode() < 0x80)
                QTest::keyClick(m_pView, static_cast<char>(ch.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, m_pView, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    /// The words shown with the spell-check underline, waiting for the check after the events.
    QStringList Underlined()
    {
        QTest::qWait(0);
        QApplication::processEvents();
        QStringList words;
        for (const QTextEdit::ExtraSelection& selection : m_pView->extraSelections())
            if (selection.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
                EXPECT_EQ(selection.format.underlineColor(), QColor(Qt::red));
                words.append(selection.cursor.selectedText());
            }
        return words;
    }

    QWidget m_window;
    CTextView* m_pView = nullptr;
    VisibleList m_outline;
    COutlineListBoxItem* m_pItem = nullptr;
    MemorySettingsStore m_store;
    SpellingFolder m_folder;
    std::unique_ptr<SpellingService> m_pService;
};

TEST_F(TextSpellingTest, NothingIsUnderlinedWhileSpellingIsOff)
{
    ORLITH_NEED_DICTIONARIES();
    Load("I saw teh hosue.");
    EXPECT_TRUE(Underlined().isEmpty());
    m_pService->SetOn(true);
    EXPECT_EQ(Underlined(), QStringList({"teh", "hosue"}));
    m_pService->SetOn(false);
    EXPECT_TRUE(Underlined().isEmpty());
}

TEST_F(TextSpellingTest, TypedWordsAreUnderlinedOnceFinishedAndTheTextStaysAsTyped)
{
    ORLITH_NEED_DICTIONARIES();
    TurnSpellingOn(m_store, {"en_US", "de_DE"});
    Load("");
    Type("Das Haus and the hosue");
    // The word at the caret is being typed.
    EXPECT_TRUE(Underlined().isEmpty());
    Type(" ");
    EXPECT_EQ(Underlined(), QStringList({"hosue"}));
    Type("wiht Stra\u00dfe\nteh end");
    EXPECT_EQ(Underlined(), QStringList({"hosue", "wiht", "teh"}));
    // Moving the caret away finishes a word too.
    Type("x");
    EXPECT_EQ(Underlined(), QStringList({"hosue", "wiht", "teh"}));
    QTextCursor start = m_pView->textCursor();
    start.setPosition(0);
    m_pView->setTextCursor(start);
    EXPECT_EQ(Underlined(), QStringList({"hosue", "wiht", "teh", "endx"}));

    // The underline is no part of the text: stored back, the item holds what was typed.
    ASSERT_TRUE(m_pView->StoreText());
    EXPECT_EQ(m_pItem->Text(), "Das Haus and the hosue wiht Stra\xc3\x9f"
                               "e\r\nteh endx");
}

TEST_F(TextSpellingTest, TheMisspeltWordAtAPositionIsFoundFromItsStartToItsEnd)
{
    ORLITH_NEED_DICTIONARIES();
    TurnSpellingOn(m_store, {"en_US"});
    Load("a hosue here");
    TextSpelling& spelling = *m_pView->Spelling();
    for (int position : {2, 4, 7}) {
        const auto word = spelling.MisspeltWordAt(position);
        ASSERT_TRUE(word.has_value()) << position;
        EXPECT_EQ(word->nStart, 2);
        EXPECT_EQ(word->nEnd, 7);
        EXPECT_EQ(word->strWord, "hosue");
    }
    for (int position : {0, 1, 8, 12})
        EXPECT_FALSE(spelling.MisspeltWordAt(position).has_value()) << position;
}

TEST_F(TextSpellingTest, OnlyTheVisiblePartOfATenMegabyteTextIsChecked)
{
    ORLITH_NEED_DICTIONARIES();
    TurnSpellingOn(m_store, {"en_US"});
    // 10 MB of lines, each with one misspelt word.
    const std::string line = "the quick brown fox jumps ovr the lazy dog\r\n";
    std::string text;
    text.reserve(10'000'000 + line.size());
    while (text.size() < 10'000'000)
        text += line;
    Load(text);
    const int lines = m_pView->document()->blockCount();
    const QStringList top = Underlined();
    ASSERT_FALSE(top.isEmpty());
    // What is visible and a margin: a few dozen lines, never the text's hundreds of thousands.
    EXPECT_LT(top.size(), 100);
    EXPECT_EQ(top.count(QStringLiteral("ovr")), top.size());

    m_pView->verticalScrollBar()->setValue(m_pView->verticalScrollBar()->maximum() / 2);
    const QStringList middle = Underlined();
    ASSERT_FALSE(middle.isEmpty());
    EXPECT_LT(middle.size(), 100);
    const int firstBlock = m_pView->cursorForPosition(QPoint(0, 0)).blockNumber();
    for (const QTextEdit::ExtraSelection& selection : m_pView->extraSelections()) {
        const int block = selection.cursor.block().blockNumber();
        EXPECT_GE(block, firstBlock - 5);
        EXPECT_LE(block, firstBlock + 100);
    }
    EXPECT_GT(firstBlock, lines / 4);

    // Typing there checks the lines there.
    QTextCursor caret = m_pView->cursorForPosition(QPoint(0, 0));
    m_pView->setTextCursor(caret);
    QTest::keyClicks(m_pView, "Teh ");
    EXPECT_TRUE(Underlined().contains(QStringLiteral("Teh")));
}

} // namespace
} // namespace orlith
