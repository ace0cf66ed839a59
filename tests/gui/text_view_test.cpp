// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/text/text_view.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "core/text/pane_text.h"
#include "gui/text/overwrite_mode.h"
#include "gui/text/selection_strip.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace orlith {
namespace {

// A text pane beside a line edit in a shown window, bound to items of a real outline.
class TextViewTest : public testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so the tests can rely on an
    // exposed window, a view attached to the outline and two items. No item is bound yet; each
    // test binds what it needs.
    void SetUp() override
    {
        m_window.resize(640, 400);
        auto* layout = new QHBoxLayout(&m_window);
        m_pView = new CTextView(&m_window);
        m_pOther = new QLineEdit(&m_window);
        layout->addWidget(m_pView);
        layout->addWidget(m_pOther);
        m_pView->SetModifiedFlagHandler([this] { ++m_nModifiedCalls; });
        m_pView->SetOutlineList(&m_outline);
        m_pFirst = AddItem("first", "Alpha");
        m_pSecond = AddItem("second", "Beta\r\nGamma");
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // Appends an item at index GetCount(). The outline takes ownership and the caller gets a
    // borrowed pointer, valid for as long as the item itself lives.
    COutlineListBoxItem* AddItem(const std::string& title, const std::string& text)
    {
        auto item = std::make_unique<COutlineListBoxItem>(title, 0);
        item->SetText(text);
        // The pointer has to be taken before the move, which leaves the unique_ptr empty.
        COutlineListBoxItem* raw = item.get();
        m_outline.Insert(m_outline.GetCount(), std::move(item));
        return raw;
    }

    // textCursor() returns a copy, so the moved cursor must be set again before the view's caret
    // follows.
    void MoveCaretToEnd()
    {
        QTextCursor cursor = m_pView->textCursor();
        cursor.movePosition(QTextCursor::End);
        m_pView->setTextCursor(cursor);
    }

    // Sends real key events rather than changing the document directly, so the view's own key
    // handling, the modified flag and the undo stack all take part.
    void TypeAtEnd(const QString& text)
    {
        MoveCaretToEnd();
        QTest::keyClicks(m_pView, text);
    }

    // The flag of the pane's document. It is separate from m_nModifiedCalls, and several tests
    // expect the two to differ.
    bool IsModified() const { return m_pView->document()->isModified(); }

    // Where the viewport sits inside the frame; with short texts no scroll bar takes room.
    QMargins TextInset() const
    {
        const QRect area = m_pView->contentsRect();
        const QRect text = m_pView->viewport()->geometry();
        return QMargins(text.left() - area.left(), text.top() - area.top(), area.right() - text.right(),
                        area.bottom() - text.bottom());
    }

    // Owns the view, the line edit and the layout through Qt's parent links, so none of them is
    // deleted by hand.
    QWidget m_window;
    CTextView* m_pView = nullptr;
    QLineEdit* m_pOther = nullptr;
    // Owns the items that m_pFirst and m_pSecond point to.
    VisibleList m_outline;
    COutlineListBoxItem* m_pFirst = nullptr;
    COutlineListBoxItem* m_pSecond = nullptr;
    // Counts the calls of the modified handler, which is how the view reports a change to the
    // document that holds the outline.
    int m_nModifiedCalls = 0;
};

TEST_F(TextViewTest, BindingShowsTheItemTextUneditedWithNoUndoHistory)
{
    // Typing into the first item leaves a set flag and an undo step behind, so the checks after
    // the second bind have something to find cleared.
    m_pView->BindItem(m_pFirst);
    TypeAtEnd("x");
    m_pView->BindItem(m_pSecond);

    EXPECT_EQ(m_pView->BoundItem(), m_pSecond);
    EXPECT_TRUE(m_pView->isEnabled());
    // The item holds CR LF, which the pane shows as one line break.
    EXPECT_EQ(m_pView->toPlainText(), "Beta\nGamma");
    EXPECT_FALSE(IsModified());
    EXPECT_FALSE(m_pView->document()->isUndoAvailable());
}

TEST_F(TextViewTest, TypingThenBindingAnotherItemStoresTheTypedText)
{
    m_pView->BindItem(m_pFirst);
    TypeAtEnd(" one");
    EXPECT_TRUE(IsModified());

    m_pView->BindItem(m_pSecond);

    EXPECT_EQ(m_pFirst->Text(), "Alpha one");
    EXPECT_EQ(m_nModifiedCalls, 1);
}

// Binding the same item again is neither a reload nor a store: the pane keeps "Alpha!" while the
// item still holds "Alpha" and no change is reported.
TEST_F(TextViewTest, BindingTheItemAlreadyShownKeepsTheEditsInThePane)
{
    m_pView->BindItem(m_pFirst);
    TypeAtEnd("!");
    m_pView->BindItem(m_pFirst);

    EXPECT_EQ(m_pView->toPlainText(), "Alpha!");
    EXPECT_TRUE(IsModified());
    EXPECT_EQ(m_pFirst->Text(), "Alpha");
    EXPECT_EQ(m_nModifiedCalls, 0);
}

TEST_F(TextViewTest, StoreTextReportsAndMarksOnlyAChangedText)
{
    // Typing "xy" and deleting it again brings the text back to "Alpha", but the deletions are
    // edits too, so the document's flag stays set. StoreText must therefore decide by the text and
    // not by the flag.
    m_pView->BindItem(m_pFirst);
    TypeAtEnd("xy");
    QTest::keyClick(m_pView, Qt::Key_Backspace);
    QTest::keyClick(m_pView, Qt::Key_Backspace);

    EXPECT_FALSE(m_pView->StoreText());
    EXPECT_EQ(m_nModifiedCalls, 0);
    EXPECT_TRUE(IsModified()) << "an unchanged text leaves the widget's flag as it was";

    TypeAtEnd("z");
    EXPECT_TRUE(m_pView->StoreText());
    EXPECT_EQ(m_pFirst->Text(), "Alphaz");
    EXPECT_EQ(m_nModifiedCalls, 1);
    EXPECT_FALSE(IsModified());
}

TEST_F(TextViewTest, AStoredTextMovesTheOutlineRevisionAndAnUnchangedOneDoesNot)
{
    m_pView->BindItem(m_pFirst);
    // Read after the bind, so that the comparison covers nothing but the edits that follow.
    const std::uint64_t bound = m_outline.Revision();
    TypeAtEnd("x");
    QTest::keyClick(m_pView, Qt::Key_Backspace);
    EXPECT_FALSE(m_pView->StoreText());
    EXPECT_EQ(m_outline.Revision(), bound);

    TypeAtEnd("z");
    EXPECT_TRUE(m_pView->StoreText());
    const std::uint64_t stored = m_outline.Revision();
    EXPECT_GT(stored, bound);

    // Binding another item stores the edits through the outline too.
    TypeAtEnd("!");
    m_pView->BindItem(m_pSecond);
    EXPECT_EQ(m_pFirst->Text(), "Alphaz!");
    EXPECT_GT(m_outline.Revision(), stored);
}

// Unlike StoreText, which reports nothing for an unchanged text, moving to another item reports an
// edited pane even when the text is back to "Alpha".
TEST_F(TextViewTest, MovingOnAfterTypingAndDeletingMarksTheDocumentAlthoughTheTextIsUnchanged)
{
    m_pView->BindItem(m_pFirst);
    TypeAtEnd("x");
    QTest::keyClick(m_pView, Qt::Key_Backspace);

    m_pView->BindItem(m_pSecond);

    EXPECT_EQ(m_pFirst->Text(), "Alpha");
    EXPECT_EQ(m_nModifiedCalls, 1);
}

TEST_F(TextViewTest, LosingTheFocusToAnotherWindowStoresTheText)
{
    // A widget gets the keyboard focus only in an active window, so without this the focus events
    // the test depends on would not come.
    QApplication::setActiveWindow(&m_window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    m_pView->BindItem(m_pFirst);
    m_pView->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pView->HasFocus(); }));
    TypeAtEnd(" typed");

    m_pOther->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pOther->hasFocus(); }));

    EXPECT_FALSE(m_pView->HasFocus());
    EXPECT_EQ(m_pFirst->Text(), "Alpha typed");
    EXPECT_EQ(m_nModifiedCalls, 1);
}

// The event is sent straight to the view and the focus is not moved, so the store can be traced to
// the activation change alone.
TEST_F(TextViewTest, AnActivationChangeStoresTheText)
{
    m_pView->BindItem(m_pSecond);
    TypeAtEnd("!");

    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(m_pView, &activation);

    EXPECT_EQ(m_pSecond->Text(), "Beta\r\nGamma!");
    EXPECT_EQ(m_nModifiedCalls, 1);
}

TEST_F(TextViewTest, TextsReadBackUnchangedAreNotModified)
{
    // Two literals are split because a hex escape takes in every hex digit after it: the "b" of
    // "break" and the "a" of "and" would otherwise become part of the byte before them.
    const std::string texts[] = {
        "one\r\ntwo\r\n\r\nthree\r\n",
        "lone\rcarriage return",
        "lone\nline feed\n",
        "mixed\r\n\r\n\n\r",
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 no\xC2\xA0"
        "break",
        "separators\xE2\x80\xA8kept\xE2\x80\xA9"
        "and broken",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        COutlineListBoxItem* item = AddItem("t", text);
        m_pView->BindItem(item);
        // The pane has one kind of line break, so the mix of CR LF, lone CR and lone LF can come
        // back only with the help of the loaded text.
        EXPECT_EQ(m_pView->GetPlainText(), text);
        EXPECT_FALSE(m_pView->StoreText());
        EXPECT_EQ(item->Text(), text);
    }
    // Each bind in the loop also leaves the item before it, so this covers the moves between items
    // as well as the explicit stores.
    EXPECT_EQ(m_nModifiedCalls, 0);
}

// Breaks that were loaded as lone LF stay so, while the one typed with Return is stored as CR LF.
// The result mixes both: "first\nsecond\nthird\r\n".
TEST_F(TextViewTest, AnEditKeepsTheLoneLineBreaksItDidNotTouch)
{
    COutlineListBoxItem* item = AddItem("unix", "first\nsecond\n");
    m_pView->BindItem(item);
    TypeAtEnd("third");
    QTest::keyClick(m_pView, Qt::Key_Return);

    ASSERT_TRUE(m_pView->StoreText());
    EXPECT_EQ(item->Text(), "first\nsecond\nthird\r\n");
}

TEST_F(TextViewTest, LoneSurrogatesAFileStoredSurviveThePaneAndAnEditBesideThem)
{
    // U+D800 and U+DFFF alone, each as its 3-byte form.
    const std::string text = "x\xED\xA0\x80y\xED\xBF\xBF";
    COutlineListBoxItem* item = AddItem("t", text);
    m_pView->BindItem(item);
    EXPECT_EQ(m_pView->toPlainText(),
              QString::fromStdU16String(std::u16string{u'x', char16_t(0xD800), u'y', char16_t(0xDFFF)}));
    EXPECT_FALSE(m_pView->StoreText());
    // The edit makes the view build a new text, which must still carry both surrogates as the
    // bytes they were loaded from.
    TypeAtEnd("z");
    ASSERT_TRUE(m_pView->StoreText());
    EXPECT_EQ(item->Text(), text + "z");
    // A lone surrogate that arrives in the pane (here replacing the whole text) is kept too.
    QTextCursor cursor = m_pView->textCursor();
    // With the whole document selected, insertText replaces everything, so no loaded byte is left
    // to copy and U+DC00 has to be encoded afresh as ED B0 80.
    cursor.select(QTextCursor::Document);
    cursor.insertText(QString::fromStdU16String(std::u16string{u'q', char16_t(0xDC00)}));
    ASSERT_TRUE(m_pView->StoreText());
    EXPECT_EQ(item->Text(), "q\xED\xB0\x80");
}

// What reading the whole pane back gives: the text from the item's, and whether storing it
// would change the item.
std::string WholeReadBack(const CTextView& view, const std::string& loaded)
{
    // toPlainText would turn no-break spaces into spaces and line separators into line feeds. The
    // raw text keeps both, so paragraph separators are the one thing left to replace.
    QString raw = view.document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return ItemTextFromPane(raw.toStdU16String(), loaded);
}

// Compares the view's answers with WholeReadBack, which converts the complete pane text and knows
// nothing of single edits. The two must agree after each key, and WouldStoreChange must agree with
// a plain comparison of the texts.
TEST_F(TextViewTest, EditsReadBackAsTheWholePaneReadsBackAtEveryStep)
{
    std::string longText;
    // Bytes and pane positions drift apart here: "café 😀 " takes 11 bytes but 8 UTF-16 units, and
    // CR LF takes 2 bytes but 1 position. An offset mixed up between the two shows soon in a text
    // of 2000 such pieces.
    for (int i = 0; i < 2000; ++i)
        longText += i % 9 == 0 ? "line\r\n" : "caf\xC3\xA9 \xF0\x9F\x98\x80 ";
    const std::string texts[] = {longText,        "short\r\ntext",          "lone\nline\rfeeds\n",
                                 "bad \xFF byte", "lone \xED\xA0\x80 half", ""};
    // Each step: a key in the middle of the text, the caret moved first by `right` characters.
    struct Step {
        // Negative values move the caret left, and 0 leaves it where the last key put it.
        int right;
        Qt::Key key;
        // Serves as the label in the failure trace; the key press itself comes from `key`.
        const char* text;
    };
    const Step steps[] = {
        {0, Qt::Key_X, "x"},        {0, Qt::Key_Backspace, ""}, {0, Qt::Key_Return, "\r"}, {0, Qt::Key_Backspace, ""},
        {1, Qt::Key_Delete, ""},    {0, Qt::Key_Y, "y"},        {-3, Qt::Key_Z, "z"},      {1, Qt::Key_Backspace, ""},
        {0, Qt::Key_Backspace, ""}, {2, Qt::Key_Backspace, ""},
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 30));
        COutlineListBoxItem* item = AddItem("t", text);
        m_pView->BindItem(item);
        m_pView->setFocus();
        QTextCursor cursor = m_pView->textCursor();
        // characterCount() includes the final paragraph separator. The empty text therefore counts
        // 1 and gives position 0, and "short\r\ntext" counts 11 and gives position 5, right before
        // the line break.
        cursor.setPosition(m_pView->document()->characterCount() / 2);
        m_pView->setTextCursor(cursor);
        // An ASSERT leaves just the lambda it stands in, so callers wrap check in
        // ASSERT_NO_FATAL_FAILURE to end the test as well. It compares with the text first loaded
        // and so holds only until StoreText sets a new base.
        const auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            const std::string whole = WholeReadBack(*m_pView, text);
            ASSERT_EQ(m_pView->GetPlainText(), whole);
            ASSERT_EQ(m_pView->WouldStoreChange(), whole != text);
        };
        for (const Step& step : steps) {
            QTextCursor moved = m_pView->textCursor();
            moved.movePosition(step.right < 0 ? QTextCursor::Left : QTextCursor::Right, QTextCursor::MoveAnchor,
                               std::abs(step.right));
            m_pView->setTextCursor(moved);
            QTest::keyClick(m_pView, step.key, Qt::NoModifier);
            ASSERT_NO_FATAL_FAILURE(check(step.text));
        }
        // Overwriting keeps the length; Undo takes every edit back.
        m_pView->setOverwriteMode(true);
        QTest::keyClicks(m_pView, "qq");
        ASSERT_NO_FATAL_FAILURE(check("overwritten"));
        m_pView->setOverwriteMode(false);
        // Undoing step by step until nothing is left must lead back to the loaded text, after
        // which there is nothing to store.
        while (m_pView->document()->isUndoAvailable())
            m_pView->document()->undo();
        ASSERT_NO_FATAL_FAILURE(check("undone"));
        EXPECT_FALSE(m_pView->WouldStoreChange());
        // Stored, the text is the new base of the next edits.
        QTest::keyClicks(m_pView, "ab");
        m_pView->StoreText();
        QTest::keyClick(m_pView, Qt::Key_Backspace);
        // The base is now what StoreText put into the item, so the reference is built from
        // item->Text() and no longer from `text`.
        EXPECT_EQ(m_pView->GetPlainText(), WholeReadBack(*m_pView, item->Text()));
        // Brings the widget back in line with the shared flag, which the direct calls above
        // bypassed.
        m_pView->setOverwriteMode(g_bOverwrite);
    }
}

// QTextEdit by itself inserts a line separator (U+2028) for Shift+Enter, which would stay inside
// the paragraph. The pane must start a new paragraph instead, so that CR LF is stored.
TEST_F(TextViewTest, ShiftEnterStartsANewLineLikeEnter)
{
    m_pView->BindItem(m_pFirst);
    MoveCaretToEnd();
    QTest::keyClick(m_pView, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(m_pView, "b");

    ASSERT_TRUE(m_pView->StoreText());
    EXPECT_EQ(m_pFirst->Text(), "Alpha\r\nb");
}

TEST_F(TextViewTest, AForgottenItemIsNeverWritten)
{
    m_pView->BindItem(m_pFirst);
    TypeAtEnd(" lost");

    // Forgetting cuts the link without a store. The edited text stays visible, but neither
    // StoreText nor the next bind may write it to the item or report it.
    m_pView->ForgetItem(m_pFirst);
    EXPECT_EQ(m_pView->BoundItem(), nullptr);
    EXPECT_TRUE(m_pView->isEnabled()) << "detached: the text stays until the next load";
    EXPECT_EQ(m_pView->toPlainText(), "Alpha lost");
    EXPECT_FALSE(m_pView->StoreText());

    m_pView->BindItem(m_pSecond);
    EXPECT_EQ(m_pFirst->Text(), "Alpha");
    EXPECT_EQ(m_nModifiedCalls, 0);
    EXPECT_EQ(m_pView->toPlainText(), "Beta\nGamma");
}

TEST_F(TextViewTest, ForgettingAnotherItemKeepsTheBinding)
{
    m_pView->BindItem(m_pFirst);
    m_pView->ForgetItem(m_pSecond);
    EXPECT_EQ(m_pView->BoundItem(), m_pFirst);
}

TEST_F(TextViewTest, DisablingForTheOutlineStoresEditsThenEmptiesAndDisables)
{
    m_pView->BindItem(m_pFirst);
    TypeAtEnd("?");

    // The edits must reach the item before the pane is emptied and the binding dropped, or
    // "Alpha?" would be lost.
    m_pView->EnableForOutline(false);

    EXPECT_EQ(m_pFirst->Text(), "Alpha?");
    EXPECT_EQ(m_nModifiedCalls, 1);
    EXPECT_EQ(m_pView->BoundItem(), nullptr);
    EXPECT_FALSE(m_pView->isEnabled());
    EXPECT_TRUE(m_pView->toPlainText().isEmpty());
    EXPECT_FALSE(m_pView->StoreText());

    // Enabling again binds nothing, so the pane comes back empty.
    m_pView->EnableForOutline(true);
    EXPECT_TRUE(m_pView->isEnabled());
    EXPECT_TRUE(m_pView->toPlainText().isEmpty());
}

TEST_F(TextViewTest, BindingNullEmptiesAndDisables)
{
    m_pView->BindItem(m_pSecond);
    m_pView->BindItem(nullptr);

    EXPECT_EQ(m_pView->BoundItem(), nullptr);
    EXPECT_FALSE(m_pView->isEnabled());
    EXPECT_TRUE(m_pView->toPlainText().isEmpty());
}

TEST_F(TextViewTest, DeletingTheContentsWritesNothingIntoAnEmptiedOutline)
{
    m_pView->BindItem(m_pFirst);
    TypeAtEnd(" unsaved");
    // Ownership of the items passes to `removed`. They are out of the outline but still alive, so
    // m_pFirst can be read below to show that nothing was written to it.
    ItemArray removed = m_outline.RemoveAll();

    m_pView->DeleteContents();

    EXPECT_EQ(m_pFirst->Text(), "Alpha");
    EXPECT_EQ(m_nModifiedCalls, 1) << "the control was edited, so the document is marked";
    EXPECT_FALSE(m_pView->isEnabled());
    EXPECT_TRUE(m_pView->toPlainText().isEmpty());
    EXPECT_EQ(m_pView->BoundItem(), nullptr);
    // Comes last because it ends the life of the items that m_pFirst and m_pSecond point to.
    DestroyItems(std::move(removed));
}

TEST_F(TextViewTest, InitialUpdateEnablesExactlyWhenOneRowIsSelected)
{
    m_pView->OnInitialUpdate();
    EXPECT_FALSE(m_pView->isEnabled());
    EXPECT_NE(m_pView->TextFont(), nullptr);

    // Changes the selection in the list itself; the view learns of it when OnInitialUpdate looks.
    m_outline.SelectOnly(1);
    m_pView->OnInitialUpdate();
    EXPECT_TRUE(m_pView->isEnabled());
    EXPECT_TRUE(m_pView->toPlainText().isEmpty()) << "no text is loaded before the selection change";
}

TEST_F(TextViewTest, InsertTogglesTheOverwriteFlagAndTheWidgetMode)
{
    // The flag is global and outlives the test, so the test compares with its starting value and
    // ends with a second plain Insert that restores it.
    const bool before = g_bOverwrite;
    QSignalSpy changes(&OverwriteMode::Instance(), &OverwriteMode::Changed);
    m_pView->BindItem(m_pFirst);
    QTextCursor cursor = m_pView->textCursor();
    // The caret goes to the start so that there are characters to overwrite: "ZZ" takes the place
    // of "Al" and gives "ZZpha".
    cursor.setPosition(0);
    m_pView->setTextCursor(cursor);

    QTest::keyClick(m_pView, Qt::Key_Insert);
    EXPECT_EQ(g_bOverwrite, !before);
    EXPECT_EQ(m_pView->overwriteMode(), g_bOverwrite);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toBool(), g_bOverwrite);

    // If overwriting was on at the start, the first Insert switched it off, and typing would
    // insert instead.
    if (!before) {
        QTest::keyClicks(m_pView, "ZZ");
        EXPECT_EQ(m_pView->toPlainText(), "ZZpha");
    }

    QTest::keyClick(m_pView, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(m_pView, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(g_bOverwrite, !before) << "Insert with a modifier is a command, not the mode key";

    QTest::keyClick(m_pView, Qt::Key_Insert);
    EXPECT_EQ(g_bOverwrite, before);
    EXPECT_EQ(m_pView->overwriteMode(), before);
    // Two plain presses give two signals; the presses with Ctrl and Shift add none.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(TextViewTest, PastedRichTextArrivesAsPlainText)
{
    m_pView->BindItem(m_pFirst);
    MoveCaretToEnd();
    auto* mime = new QMimeData;
    mime->setHtml("<b>bold</b> and <i>italic</i>");
    mime->setText("bold and italic\r\nline");
    // The clipboard takes ownership of the mime data, so the test must not delete it.
    QApplication::clipboard()->setMimeData(mime);

    m_pView->paste();

    EXPECT_EQ(m_pView->GetPlainText(), "Alphabold and italic\r\nline");
    const QTextBlock first = m_pView->document()->firstBlock();
    // The pasted words share the first block with "Alpha", so its fragments would show any bold or
    // italic format that came along.
    for (QTextBlock::iterator it = first.begin(); !it.atEnd(); ++it) {
        EXPECT_FALSE(it.fragment().charFormat().font().bold());
        EXPECT_FALSE(it.fragment().charFormat().font().italic());
    }
}

TEST_F(TextViewTest, DataWithoutPlainTextIsRefused)
{
    m_pView->BindItem(m_pFirst);
    auto* mime = new QMimeData;
    mime->setHtml("<p>only rich text</p>");
    mime->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(mime);

    EXPECT_FALSE(m_pView->canPaste());
    // paste() is called although canPaste() says no, because the refusal must also hold for a
    // direct call.
    m_pView->paste();

    EXPECT_EQ(m_pView->toPlainText(), "Alpha");
    EXPECT_FALSE(IsModified());
}

TEST_F(TextViewTest, UnderliningAWordChangesNeitherTextNorModifiedFlag)
{
    // e-acute is two bytes and CR LF two more, so "word" starts at byte 4 and pane position 2.
    COutlineListBoxItem* item = AddItem("u", "\xC3\xA9\r\nword end");
    m_pView->BindItem(item);

    // Offset and length are in item bytes. Byte 4 is pane position 2, and the four ASCII letters
    // end at position 6.
    m_pView->UnderlineWord(4, 4);

    EXPECT_FALSE(IsModified());
    EXPECT_FALSE(m_pView->document()->isUndoAvailable());
    EXPECT_EQ(m_pView->GetPlainText(), item->Text());
    // The underline is an extra selection, drawn over the text without being part of the document.
    // That is why the flag, the undo stack and the text stay as they were.
    const QList<QTextEdit::ExtraSelection> underlines = m_pView->extraSelections();
    ASSERT_EQ(underlines.size(), 1);
    EXPECT_EQ(underlines[0].cursor.selectionStart(), 2);
    EXPECT_EQ(underlines[0].cursor.selectionEnd(), 6);
    EXPECT_TRUE(underlines[0].format.fontUnderline());
    EXPECT_FALSE(m_pView->textCursor().hasSelection());
    EXPECT_EQ(m_pView->textCursor().position(), 2);
    EXPECT_FALSE(m_pView->StoreText());

    // Underlines belong to the text they were drawn on.
    m_pView->BindItem(m_pFirst);
    EXPECT_TRUE(m_pView->extraSelections().isEmpty());
}

TEST_F(TextViewTest, TextAndCaretAndSelectionAreInItemBytes)
{
    COutlineListBoxItem* item = AddItem("p", "\xC3\xA9t\xC3\xA9\r\n\xF0\x9F\x98\x80"
                                             "ok");
    m_pView->BindItem(item);
    QTextCursor cursor = m_pView->textCursor();
    cursor.setPosition(2);                          // after "et"
    cursor.setPosition(6, QTextCursor::KeepAnchor); // after the emoji
    m_pView->setTextCursor(cursor);

    std::string text;
    std::size_t caret = 0;
    m_pView->GetTextAndCaret(text, caret);
    EXPECT_EQ(text, item->Text());
    // The caret is at pane position 6, and the bytes before it are 2 + 1 + 2 for the letters, 2
    // for CR LF and 4 for the emoji, 11 in all.
    EXPECT_EQ(caret, 11u);
    EXPECT_EQ(m_pView->GetSelText(), "\xC3\xA9\r\n\xF0\x9F\x98\x80");

    cursor.clearSelection();
    m_pView->setTextCursor(cursor);
    EXPECT_EQ(m_pView->GetSelText(), "");
}

TEST_F(TextViewTest, SelectedTextKeepsALoneLineFeed)
{
    COutlineListBoxItem* item = AddItem("lf", "a\nb\r\nc");
    m_pView->BindItem(item);
    m_pView->selectAll();
    EXPECT_EQ(m_pView->GetSelText(), "a\nb\r\nc");
}

TEST_F(TextViewTest, ApplyingTheTextFontKeepsModifiedFlagAndSelection)
{
    QFont chosen("Monospace", 23);
    // The lambda holds its own copy of the font, so the source does not depend on the local
    // variable.
    m_pView->SetTextFontSource([chosen] { return chosen; });
    m_pView->BindItem(m_pSecond);
    QTextCursor cursor = m_pView->textCursor();
    cursor.setPosition(1);
    // Anchor 1 and position 7 span the line break of "Beta\nGamma", and the checks read both ends
    // to see that the direction is kept too.
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    m_pView->setTextCursor(cursor);
    const QMargins inset = TextInset();

    m_pView->ApplyTextFont();

    EXPECT_FALSE(IsModified());
    EXPECT_EQ(m_pView->textCursor().anchor(), 1);
    EXPECT_EQ(m_pView->textCursor().position(), 7);
    EXPECT_EQ(m_pView->document()->defaultFont().pointSize(), 23);
    ASSERT_NE(m_pView->TextFont(), nullptr);
    EXPECT_EQ(m_pView->TextFont()->pointSize(), 23);
    EXPECT_EQ(TextInset(), inset) << "the inset does not follow the text font";
    EXPECT_EQ(m_pSecond->Text(), "Beta\r\nGamma");

    // The other half of the rule: applying the font must not clear a flag that a real edit has
    // set.
    TypeAtEnd("x");
    m_pView->ApplyTextFont();
    EXPECT_TRUE(IsModified());
}

TEST_F(TextViewTest, TheTextIsInsetByAQuarterOfTheDefaultFont)
{
    const QFontMetrics metrics(QApplication::font());
    const int insetX = metrics.maxWidth() / 4;
    const int insetY = metrics.height() / 4;
    m_window.resize(500, 300);
    // Lets pending layout and resize events arrive before the geometry is read.
    QApplication::processEvents();

    // The strip lies to the left of the text, so the left margin is the strip width plus the
    // inset, while the other sides have the inset alone.
    EXPECT_EQ(TextInset(), QMargins(CTextView::kSelectionStripWidth + insetX, insetY, insetX, insetY));
    const SelectionStrip* strip = m_pView->findChild<SelectionStrip*>();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->width(), CTextView::kSelectionStripWidth + insetX);
    EXPECT_EQ(strip->height(), m_pView->contentsRect().height());
}

TEST_F(TextViewTest, AClickInTheSelectionStripSelectsTheWholeLine)
{
    COutlineListBoxItem* item = AddItem("lines", "one\r\ntwo\r\nthree");
    m_pView->BindItem(item);
    SelectionStrip* strip = m_pView->findChild<SelectionStrip*>();
    ASSERT_NE(strip, nullptr);
    // Finds the height of a line's centre in the strip's own coordinates, going through global
    // ones because the strip and the viewport are different widgets.
    const auto lineY = [&](int block) {
        QTextCursor at(m_pView->document()->findBlockByNumber(block));
        const QPoint inViewport = m_pView->cursorRect(at).center();
        return strip->mapFromGlobal(m_pView->viewport()->mapToGlobal(inViewport)).y();
    };

    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(2, lineY(1)));
    // The line's break belongs to the selection, so the result is "two\r\n".
    EXPECT_EQ(m_pView->GetSelText(), "two\r\n");

    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(2, lineY(2)));
    // A move event names no button of its own; the held left button is given in the set of pressed
    // buttons, which marks it as a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(2, lineY(0)), strip->mapToGlobal(QPointF(2, lineY(0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &drag);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(2, lineY(0)));
    // Dragging up from the last line to the first covers all three, with both ends as whole lines.
    EXPECT_EQ(m_pView->GetSelText(), "one\r\ntwo\r\nthree");
    EXPECT_FALSE(IsModified());
}

TEST_F(TextViewTest, TheRightButtonMovesTheCaretUnlessTextIsSelected)
{
    QSignalSpy menus(m_pView, &CTextView::ContextMenuRequested);
    m_pView->BindItem(m_pSecond);
    QTextCursor start = m_pView->textCursor();
    start.setPosition(0);
    m_pView->setTextCursor(start);
    QTextCursor second(m_pView->document()->findBlockByNumber(1));
    // The second block starts at position 5, after "Beta" and its break, so the click aims at
    // position 7, well away from the caret at 0.
    second.setPosition(second.position() + 2);
    const QPoint click = m_pView->cursorRect(second).center();

    QContextMenuEvent unselected(QContextMenuEvent::Mouse, click, m_pView->viewport()->mapToGlobal(click));
    QApplication::sendEvent(m_pView->viewport(), &unselected);

    EXPECT_EQ(m_pView->textCursor().position(), second.position());
    ASSERT_EQ(menus.count(), 1);
    EXPECT_EQ(menus.at(0).at(0).toPoint(), m_pView->viewport()->mapToGlobal(click));

    QTextCursor selection = m_pView->textCursor();
    selection.setPosition(0);
    // The selection covers positions 0 to 3 and the click lands outside it at 7, yet the selection
    // has to stay.
    selection.setPosition(3, QTextCursor::KeepAnchor);
    m_pView->setTextCursor(selection);
    QContextMenuEvent selected(QContextMenuEvent::Mouse, click, m_pView->viewport()->mapToGlobal(click));
    QApplication::sendEvent(m_pView->viewport(), &selected);

    EXPECT_EQ(m_pView->textCursor().selectionStart(), 0);
    EXPECT_EQ(m_pView->textCursor().selectionEnd(), 3);
    EXPECT_EQ(menus.count(), 2);
}

TEST_F(TextViewTest, F1AsksForHelpAndGoesNoFurther)
{
    QSignalSpy help(m_pView, &CTextView::HelpRequested);
    m_pView->BindItem(m_pFirst);
    QTest::keyClick(m_pView, Qt::Key_F1);
    EXPECT_EQ(help.count(), 1);
    EXPECT_EQ(m_pView->toPlainText(), "Alpha");
}

TEST_F(TextViewTest, TypingAndPastingStopAtTheCapacity)
{
    // One character short of the capacity, in lines so that layout stays cheap.
    std::string text;
    // 63 letters and the break make 64 pane characters, although the item stores 65 bytes for
    // them. The capacity is checked in pane characters.
    const std::string line(63, 'x');
    const int lines = (CTextView::kCapacity - 1) / 64;
    text.reserve(CTextView::kCapacity + 64);
    for (int i = 0; i < lines; ++i)
        text.append(line).append("\r\n");
    // Fills up to exactly one below the capacity. The check for "ya" further down needs this
    // remainder to be at least 1.
    text.append(std::string((CTextView::kCapacity - 1) - lines * 64, 'y'));
    COutlineListBoxItem* item = AddItem("big", text);
    m_pView->BindItem(item);
    // characterCount() includes the final paragraph separator, hence the subtraction.
    ASSERT_EQ(m_pView->document()->characterCount() - 1, CTextView::kCapacity - 1);
    MoveCaretToEnd();

    // There is room for one character, so "a" goes in and "b" is refused.
    QTest::keyClicks(m_pView, "ab");
    EXPECT_EQ(m_pView->document()->characterCount() - 1, CTextView::kCapacity);
    EXPECT_EQ(m_pView->toPlainText().right(2), "ya");

    auto* mime = new QMimeData;
    mime->setText("more");
    QApplication::clipboard()->setMimeData(mime);
    m_pView->paste();
    EXPECT_EQ(m_pView->document()->characterCount() - 1, CTextView::kCapacity);

    // Replacing a selection makes room for what replaces it.
    QTextCursor last = m_pView->textCursor();
    last.movePosition(QTextCursor::End);
    // Selects the "a" typed above. Typing "Q" over it keeps the length at the capacity, and the
    // stored text ends in "Q" in its place.
    last.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    m_pView->setTextCursor(last);
    QTest::keyClicks(m_pView, "Q");
    ASSERT_TRUE(m_pView->StoreText());
    EXPECT_EQ(item->Text(), text + "Q");
}

TEST_F(TextViewTest, NothingIsStoredWithoutAnItemOrWhileDisabled)
{
    EXPECT_FALSE(m_pView->StoreText());
    m_pView->BindItem(m_pFirst);
    TypeAtEnd("x");
    // The item is still bound and the pane edited, so being disabled is the one thing that holds
    // the store back.
    m_pView->setEnabled(false);
    EXPECT_FALSE(m_pView->StoreText());
    EXPECT_EQ(m_pFirst->Text(), "Alpha");
    EXPECT_EQ(m_nModifiedCalls, 0);
}

} // namespace
} // namespace orlith
