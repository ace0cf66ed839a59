// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orlith {

class CTextView;

/// The text pane's modeless Find and Replace dialog, over the pane's plain text. Finding starts
/// at the caret (or the end of the selection) and goes up or down without wrapping around;
/// when nothing more is found it says so. Replace replaces the found text when it is selected,
/// then finds the next; Replace All replaces every match in the whole text as one change.
class CFindReplaceDlg : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Find, Replace };

    CFindReplaceDlg(CTextView& text, QWidget* parent);

    /// Shows the dialog in `mode`, raised and with the find box's text selected.
    void Open(Mode mode);

    QLineEdit* FindBox() const { return m_pFindWhat; }
    QLineEdit* ReplaceBox() const { return m_pReplaceWith; }
    QCheckBox* WholeWordBox() const { return m_pWholeWord; }
    QCheckBox* MatchCaseBox() const { return m_pMatchCase; }
    QRadioButton* UpButton() const { return m_pUp; }

    /// Selects the next match; false (and the message) when there is none.
    bool FindNext();
    void ReplaceCurrent();
    /// Replaces every match; returns how many were replaced (the message when none).
    int ReplaceAll();

private:
    bool SelectionMatches() const;
    void ShowNotFound();
    void UpdateButtons();

    CTextView& m_text;
    Mode m_mode = Mode::Find;
    QLineEdit* m_pFindWhat = nullptr;
    QLabel* m_pReplaceLabel = nullptr;
    QLineEdit* m_pReplaceWith = nullptr;
    QCheckBox* m_pWholeWord = nullptr;
    QCheckBox* m_pMatchCase = nullptr;
    QRadioButton* m_pUp = nullptr;
    QRadioButton* m_pDown = nullptr;
    QPushButton* m_pFindNext = nullptr;
    QPushButton* m_pReplace = nullptr;
    QPushButton* m_pReplaceAll = nullptr;
};

} // namespace orlith
