// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/text/find_replace_dlg.h"

#include "core/help/help_topics.h"
#include "core/program_texts.h"
#include "core/util/fill_placeholder.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_help.h"
#include "gui/common/dialog_keyboard.h"
#include "gui/common/line_edit_accessible.h"
#include "gui/common/message_box.h"
#include "gui/common/program_text.h"
#include "gui/text/text_view.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace orlith {

namespace {

// Builds the Find and Replace dialog and runs its searches on the text pane it was given. One set
// of widgets serves both modes, with Open hiding or showing the replace parts. FindNext searches
// from the pane's cursor and selects the match; ReplaceCurrent replaces that selection only after
// SelectionMatches has confirmed it, then calls FindNext again. ReplaceAll works on the document
// from its start with cursors of its own, whatever the caret or direction. The options are read
// from the boxes through Flags at the time of each search.
QString Text(const char* text)
{
    return ProgramText(text);
}

} // namespace

CFindReplaceDlg::CFindReplaceDlg(CTextView& text, QWidget* parent) : QDialog(parent), m_text(text)
{
    InstallLineEditAccessibility();
    // The user can edit the text or move the caret while the dialog is open, so no match is
    // remembered between clicks; the pane's selection is tested afresh.
    setModal(false);
    auto* findLabel = new QLabel(Text(texts::kFindWhatLabel), this);
    m_pFindWhat = new QLineEdit(this);
    findLabel->setBuddy(m_pFindWhat);
    m_pReplaceLabel = new QLabel(Text(texts::kReplaceWithLabel), this);
    m_pReplaceWith = new QLineEdit(this);
    m_pReplaceLabel->setBuddy(m_pReplaceWith);
    m_pWholeWord = new QCheckBox(Text(texts::kFindWholeWord), this);
    m_pMatchCase = new QCheckBox(Text(texts::kFindMatchCase), this);
    auto* direction = new QGroupBox(Text(texts::kFindDirection), this);
    // Sharing the group box as parent is what makes the two radio buttons exclude each other.
    m_pUp = new QRadioButton(Text(texts::kFindUp), direction);
    m_pDown = new QRadioButton(Text(texts::kFindDown), direction);
    m_pDown->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_pUp);
    directionLayout->addWidget(m_pDown);

    m_pFindNext = new QPushButton(Text(texts::kFindNextButton), this);
    m_pFindNext->setDefault(true);
    m_pReplace = new QPushButton(Text(texts::kReplaceButton), this);
    m_pReplaceAll = new QPushButton(Text(texts::kReplaceAllButton), this);
    auto* cancel = new QPushButton(Text(texts::kFindCancelButton), this);

    auto* fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_pFindWhat, 0, 1);
    fields->addWidget(m_pReplaceLabel, 1, 0);
    fields->addWidget(m_pReplaceWith, 1, 1);
    fields->addWidget(m_pWholeWord, 2, 0, 1, 2);
    fields->addWidget(m_pMatchCase, 3, 0, 1, 2);
    fields->addWidget(direction, 4, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_pFindNext);
    buttons->addWidget(m_pReplace);
    buttons->addWidget(m_pReplaceAll);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(m_pFindNext, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(m_pReplace, &QPushButton::clicked, this, [this] { ReplaceCurrent(); });
    connect(m_pReplaceAll, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_pFindWhat, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    // textChanged has not fired for the empty find box yet, so the buttons get their disabled
    // state here.
    UpdateButtons();
    EnterRadioGroupsAtTheirChoice(this);
    // The mode is read when help is asked for, since the same dialog may be reopened in the other
    // mode.
    InstallDialogHelp(this, [this] { return m_mode == Mode::Replace ? kHelpReplaceDialog : kHelpFindDialog; });
    FinishDialogButtons(this);
}

void CFindReplaceDlg::Open(Mode mode)
{
    m_mode = mode;
    const bool bReplace = mode == Mode::Replace;
    setWindowTitle(Text(bReplace ? texts::kReplaceCaption : texts::kFindCaption));
    m_pReplaceLabel->setVisible(bReplace);
    m_pReplaceWith->setVisible(bReplace);
    m_pReplace->setVisible(bReplace);
    m_pReplaceAll->setVisible(bReplace);
    // Replacing goes down through the text, as Replace All does.
    m_pUp->setEnabled(!bReplace);
    // A disabled radio button keeps its checked state, so an Up chosen earlier in Find mode would
    // still send FindNext backward.
    if (bReplace)
        m_pDown->setChecked(true);
    show();
    raise();
    activateWindow();
    m_pFindWhat->setFocus();
    m_pFindWhat->selectAll();
}

namespace {

QTextDocument::FindFlags Flags(const QCheckBox* wholeWord, const QCheckBox* matchCase, bool bBackward)
{
    QTextDocument::FindFlags flags;
    if (wholeWord->isChecked())
        flags |= QTextDocument::FindWholeWords;
    if (matchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (bBackward)
        flags |= QTextDocument::FindBackward;
    return flags;
}

} // namespace

bool CFindReplaceDlg::FindNext()
{
    const QString what = m_pFindWhat->text();
    if (what.isEmpty())
        return false;
    // The search starts behind a selection when going down and before it when going up, so
    // repeated calls move on: with 4 to 7 selected, down starts at 7 and up at 4.
    const QTextCursor found = m_text.document()->find(what, m_text.textCursor(),
                                                      Flags(m_pWholeWord, m_pMatchCase, m_pUp->isChecked()));
    if (found.isNull()) {
        ShowNotFound();
        return false;
    }
    m_text.setTextCursor(found);
    m_text.ensureCursorVisible();
    return true;
}

bool CFindReplaceDlg::SelectionMatches() const
{
    const QTextCursor cursor = m_text.textCursor();
    if (!cursor.hasSelection())
        return false;
    // The selection is a match when a search from its start finds exactly it.
    QTextCursor start = cursor;
    // setPosition also drops the copy's selection. Were it kept, the search would start at its end
    // and miss the very text being tested.
    start.setPosition(cursor.selectionStart());
    // The search runs forward even when Up is chosen. With "cat" selected at 4 to 7, looking for
    // "cat" finds 4 to 7 and matches, while "ca" finds 4 to 6 and does not.
    const QTextCursor found = m_text.document()->find(m_pFindWhat->text(), start,
                                                      Flags(m_pWholeWord, m_pMatchCase, false));
    return !found.isNull() && found.selectionStart() == cursor.selectionStart() &&
           found.selectionEnd() == cursor.selectionEnd();
}

void CFindReplaceDlg::ReplaceCurrent()
{
    // This method is public, so it can be called without the button that UpdateButtons disables
    // for an empty find text.
    if (m_pFindWhat->text().isEmpty())
        return;
    // A selection that is no match is left as it is and the search just moves on. When
    // ReplaceSelection returns false the search stays put, so the selection is not moved away from
    // the match.
    if (SelectionMatches() && !m_text.ReplaceSelection(m_pReplaceWith->text()))
        return;
    FindNext();
}

int CFindReplaceDlg::ReplaceAll()
{
    const QString what = m_pFindWhat->text();
    if (what.isEmpty())
        return 0;
    const QString with = m_pReplaceWith->text();
    const QTextDocument::FindFlags flags = Flags(m_pWholeWord, m_pMatchCase, false);
    QTextCursor edit(m_text.document());
    int count = 0;
    QTextCursor found = m_text.document()->find(what, 0, flags);
    // The edit block belongs to the document, so it also groups the insertions made through the
    // other cursor into one undo step. The loop leaves by break, not return, so that endEditBlock
    // is reached.
    edit.beginEditBlock();
    while (!found.isNull()) {
        // Room is asked for before each replacement; when it runs out, those already made stay and
        // are counted.
        if (!m_text.HasRoomToReplace(found, with.size()))
            break;
        found.insertText(with);
        ++count;
        // After insertText the cursor stands behind the new text, so a replacement is not searched
        // again. Replacing "a" with "aa" in "aba" goes on from 2, finds the last "a" at 3 and ends
        // with "aabaa" and a count of 2.
        found = m_text.document()->find(what, found, flags);
    }
    edit.endEditBlock();
    if (count == 0)
        ShowNotFound();
    return count;
}

void CFindReplaceDlg::ShowNotFound()
{
    MessageBox::Show(this, Text(FillPlaceholder(Tr(texts::kCannotFindText), m_pFindWhat->text().toStdString()).c_str()),
                     MessageIcon::Information, 0);
}

void CFindReplaceDlg::UpdateButtons()
{
    const bool bAny = !m_pFindWhat->text().isEmpty();
    m_pFindNext->setEnabled(bAny);
    m_pReplace->setEnabled(bAny);
    m_pReplaceAll->setEnabled(bAny);
}

} // namespace orlith
