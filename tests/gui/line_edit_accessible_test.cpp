// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/line_edit_accessible.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace orlith {
namespace {

// Drives a line edit the way a screen reader does, through the accessible interface Qt hands out
// for it, and compares the answers with the widget's own state. The fixture installs the
// accessibility support, shows a labelled field holding "Notes" and queries its interface once for
// the tests to share. The last test needs the window only as the parent of an editable combo box.
class LineEditAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the query below: Qt caches the interface it makes for an object, so a
        // later installation would not reach this field.
        InstallLineEditAccessibility();
        auto* layout = new QVBoxLayout(&m_window);
        auto* label = new QLabel(QStringLiteral("Item &Title:"), &m_window);
        m_pEdit = new QLineEdit(QStringLiteral("Notes"), &m_window);
        label->setBuddy(m_pEdit);
        layout->addWidget(label);
        layout->addWidget(m_pEdit);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_pFace = QAccessible::queryAccessibleInterface(m_pEdit);
        ASSERT_NE(m_pFace, nullptr);
        ASSERT_NE(m_pFace->textInterface(), nullptr);
    }

    QWidget m_window;
    QLineEdit* m_pEdit = nullptr;
    QAccessibleInterface* m_pFace = nullptr;
};

// Orca builds the line it reads from the attribute runs: one run over the whole text reads
// "Notes", where Qt's own empty run at each character reads "Note".
TEST_F(LineEditAccessibleTest, TheTextIsOneRunOfAttributesSoTheLineIsReadWhole)
{
    EXPECT_NE(dynamic_cast<LineEditAccessible*>(m_pFace), nullptr);
    QAccessibleTextInterface* text = m_pFace->textInterface();
    // Offset 5 lies behind the last character, where the cursor stands at the end of the text; it
    // must report the same run, 0 to 5.
    for (int offset = 0; offset <= 5; ++offset) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 5) << offset;
        EXPECT_EQ(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end).toStdString(), "Notes");
    }
}

TEST_F(LineEditAccessibleTest, ReadsAndEditsAsQtsOwnField)
{
    EXPECT_EQ(m_pFace->role(), QAccessible::EditableText);
    EXPECT_EQ(m_pFace->text(QAccessible::Name).toStdString(), "Item Title:");
    EXPECT_EQ(m_pFace->text(QAccessible::Value).toStdString(), "Notes");
    EXPECT_TRUE(m_pFace->state().editable);
    QAccessibleTextInterface* text = m_pFace->textInterface();
    EXPECT_EQ(text->characterCount(), 5);
    EXPECT_EQ(text->text(1, 3).toStdString(), "ot");

    // Selecting backwards from 5 leaves the cursor at 0, while the selection must still be
    // reported with the smaller offset first.
    m_pEdit->setSelection(5, -5);
    int start = -1;
    int end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(text->cursorPosition(), 0);
    text->setSelection(0, 1, 3);
    EXPECT_EQ(m_pEdit->selectedText().toStdString(), "ot");
    text->removeSelection(0);
    EXPECT_FALSE(m_pEdit->hasSelectedText());

    // The end offset is exclusive: only the N at 0 is replaced, which turns Notes into Quotes.
    m_pFace->editableTextInterface()->replaceText(0, 1, QStringLiteral("Qu"));
    EXPECT_EQ(m_pEdit->text().toStdString(), "Quotes");
    m_pEdit->setEchoMode(QLineEdit::Password);
    EXPECT_NE(m_pFace->text(QAccessible::Value).toStdString(), "Quotes");
    EXPECT_TRUE(m_pFace->state().passwordEdit);
    // Read-only must also hold for edits made through the interface, so the two characters at 0
    // and 1 stay.
    m_pEdit->setReadOnly(true);
    m_pFace->editableTextInterface()->deleteText(0, 2);
    EXPECT_EQ(m_pEdit->text().toStdString(), "Quotes");
}

TEST_F(LineEditAccessibleTest, AComboBoxsFieldKeepsQtsOwn)
{
    QComboBox box(&m_window);
    box.setEditable(true);
    EXPECT_EQ(dynamic_cast<LineEditAccessible*>(QAccessible::queryAccessibleInterface(box.lineEdit())), nullptr);
}

} // namespace
} // namespace orlith
