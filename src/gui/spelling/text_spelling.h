// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <optional>

class QPlainTextEdit;

namespace orlith {

class SpellingService;

/// A word the dictionaries refused, at document positions [nStart, nEnd).
struct MisspeltWord {
    int nStart = 0;
    int nEnd = 0;
    QString strWord;
};

/// Underlines the misspelt words of a plain-text editor, the platform's way (the spell-check
/// underline style, red), as extra selections: a display effect, never part of the text.
///
/// Only what can be seen is checked: the visible lines and a margin either side, found through
/// the editor's layout, so a check costs the same in a text of ten bytes or ten megabytes. A
/// check runs once the events waiting have been handled after the text changes, scrolls or is
/// resized, or the spelling service changes, so a burst of key presses costs one check. The word
/// being typed at the caret is left alone until the caret leaves it.
class TextSpelling : public QObject {
    Q_OBJECT

public:
    using UnderlineSink = std::function<void(const QList<QTextEdit::ExtraSelection>&)>;

    /// `show` puts the underlines up (the editor may have extra selections of its own).
    TextSpelling(QPlainTextEdit& edit, SpellingService& service, UnderlineSink show);

    /// The misspelt word at document position `position` (a position at the word's end counts),
    /// if spelling is on and there is one.
    std::optional<MisspeltWord> MisspeltWordAt(int position);
    /// Checks the visible text now rather than after the waiting events.
    void CheckNow();
    /// The underlines the last check put up.
    const QList<QTextEdit::ExtraSelection>& Underlines() const { return m_underlines; }

private:
    void Schedule();
    void OnContentsChange(int position, int removed, int added);
    void OnCaretMoved();
    /// Whether spelling is on, the service's dictionaries made current for a check.
    bool IsOn();
    int CaretPosition() const;

    QPlainTextEdit& m_edit;
    // Kept from the start: while the pane is destroyed its viewport still sends events, and the
    // pane is then no longer one to ask for it.
    QPointer<QWidget> m_pViewport;
    /// The service may go before the editor (the window's parts are destroyed before its
    /// child widgets); from then on nothing is checked.
    QPointer<SpellingService> m_pService;
    UnderlineSink m_show;
    QTimer m_timer;
    QList<QTextEdit::ExtraSelection> m_underlines;
    /// Where the last insertion ended while the caret is still there: the word ending here is
    /// being typed. -1 for none.
    int m_nTypingAt = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orlith
