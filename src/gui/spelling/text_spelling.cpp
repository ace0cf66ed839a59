// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/spelling/text_spelling.h"

#include "core/spelling/spelling_words.h"
#include "gui/spelling/spelling_service.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <string_view>

namespace orlith {

namespace {

// Finds the misspelt words in the visible part of a plain-text editor and hands their underlines
// to a callback. Text changes, scrolling, resizing and service changes go through Schedule, whose
// timer later runs CheckNow; that reads a stretch of the document, splits it into words and asks
// the service about them. Word offsets count from the start of the stretch, so nFrom is added back
// to get document positions. OnContentsChange notes where typing ended, CheckNow skips the word
// ending there, and OnCaretMoved drops the note and schedules another check.
struct StretchText {
    int nFrom = 0;
    QString strText;
    StretchEdges edges = StretchEdges::Whole;
};

// The text of the stretch of `document` around [from, to) that a check reads.
StretchText ReadStretch(QTextDocument& document, int from, int to)
{
    // characterCount() includes the final paragraph separator, so an empty document counts 1 and
    // has length 0. Without the subtraction the stretch could reach past the last position a
    // cursor can take.
    const int length = document.characterCount() - 1;
    const SpellingStretch stretch = StretchToCheck(static_cast<std::size_t>(length), static_cast<std::size_t>(from),
                                                   static_cast<std::size_t>(to));
    QTextCursor range(&document);
    range.setPosition(static_cast<int>(stretch.nFrom));
    range.setPosition(static_cast<int>(stretch.nTo), QTextCursor::KeepAnchor);
    // Paragraph breaks come as U+2029, one unit each, so offsets stay document positions.
    return {static_cast<int>(stretch.nFrom), range.selectedText(), stretch.edges};
}

std::vector<SpellingWord> WordsOf(const StretchText& stretch)
{
    // The view borrows the buffer of strText, so the stretch has to stay alive during the search.
    // Its units are those of QString, which lets callers use the offsets with mid() as they are.
    const std::u16string_view text(reinterpret_cast<const char16_t*>(stretch.strText.utf16()),
                                   static_cast<std::size_t>(stretch.strText.size()));
    return FindSpellingWords(text, stretch.edges);
}

QTextEdit::ExtraSelection Underline(QTextDocument& document, int from, int to)
{
    QTextEdit::ExtraSelection underline;
    underline.cursor = QTextCursor(&document);
    underline.cursor.setPosition(from);
    underline.cursor.setPosition(to, QTextCursor::KeepAnchor);
    underline.format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    underline.format.setUnderlineColor(Qt::red);
    return underline;
}

} // namespace

TextSpelling::TextSpelling(QPlainTextEdit& edit, SpellingService& service, UnderlineSink show)
    : QObject(&edit), m_edit(edit), m_pService(&service), m_show(std::move(show))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &TextSpelling::CheckNow);
    // contentsChange, unlike contentsChanged, passes the position and the counts that
    // OnContentsChange needs to tell typing from other edits.
    connect(edit.document(), &QTextDocument::contentsChange, this, &TextSpelling::OnContentsChange);
    connect(&edit, &QPlainTextEdit::cursorPositionChanged, this, &TextSpelling::OnCaretMoved);
    connect(edit.verticalScrollBar(), &QScrollBar::valueChanged, this, &TextSpelling::Schedule);
    connect(edit.horizontalScrollBar(), &QScrollBar::valueChanged, this, &TextSpelling::Schedule);
    connect(&service, &SpellingService::Changed, this, &TextSpelling::Schedule);
    m_pViewport = edit.viewport();
    m_pViewport->installEventFilter(this);
    Schedule();
}

std::optional<MisspeltWord> TextSpelling::MisspeltWordAt(int position)
{
    if (!IsOn())
        return std::nullopt;
    const StretchText stretch = ReadStretch(*m_edit.document(), position, position);
    for (const SpellingWord& word : WordsOf(stretch)) {
        const int start = stretch.nFrom + static_cast<int>(word.nStart);
        const int end = start + static_cast<int>(word.nLength);
        // Both ends count: with nFrom 100, a word at offset 5 of length 4 spans 105 to 109, and a
        // position of 109 still hits it while 110 goes on to the next word.
        if (position < start || position > end)
            continue;
        QString text = stretch.strText.mid(static_cast<qsizetype>(word.nStart), static_cast<qsizetype>(word.nLength));
        if (m_pService->IsCorrect(text))
            return std::nullopt;
        return MisspeltWord{start, end, std::move(text)};
    }
    return std::nullopt;
}

void TextSpelling::CheckNow()
{
    // A direct call makes a check that is still waiting needless, so it is cancelled.
    m_timer.stop();
    QList<QTextEdit::ExtraSelection> underlines;
    if (IsOn()) {
        QTextDocument& document = *m_edit.document();
        const QRect area = m_edit.viewport()->rect();
        const int first = m_edit.cursorForPosition(area.topLeft()).position();
        QTextCursor last = m_edit.cursorForPosition(area.bottomRight());
        // The corner may fall in the middle of a line; going to its end takes in words that run
        // past the right edge.
        last.movePosition(QTextCursor::EndOfLine);
        const StretchText stretch = ReadStretch(document, first, last.position());
        const int caret = CaretPosition();
        for (const SpellingWord& word : WordsOf(stretch)) {
            const int start = stretch.nFrom + static_cast<int>(word.nStart);
            const int end = start + static_cast<int>(word.nLength);
            // Both tests are needed: after typing up to 12, the word ending at 12 is skipped while
            // the caret is at 12, but checked if the caret is already elsewhere.
            if (end == m_nTypingAt && end == caret)
                continue;
            const QStringView text = QStringView(stretch.strText)
                                         .mid(static_cast<qsizetype>(word.nStart),
                                              static_cast<qsizetype>(word.nLength));
            if (!m_pService->IsCorrect(text))
                underlines.append(Underline(document, start, end));
        }
    }
    // The callback is spared only when there was nothing before and there is nothing now. An empty
    // list after a filled one must still go out, or the old underlines would stay, as when
    // spelling is turned off.
    if (underlines.isEmpty() && m_underlines.isEmpty())
        return;
    m_underlines = std::move(underlines);
    m_show(m_underlines);
}

void TextSpelling::Schedule()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void TextSpelling::OnContentsChange(int position, int /*removed*/, int added)
{
    // Three characters inserted at 10 with the caret at 13 give 13. A pure deletion, or an
    // insertion away from the caret, gives -1, so no word is skipped.
    m_nTypingAt = added > 0 && position + added == CaretPosition() ? position + added : -1;
    Schedule();
}

void TextSpelling::OnCaretMoved()
{
    if (m_nTypingAt >= 0 && CaretPosition() != m_nTypingAt) {
        // The word just typed is finished: it is checked now.
        m_nTypingAt = -1;
        Schedule();
    }
}

bool TextSpelling::IsOn()
{
    return m_pService && m_pService->Refresh();
}

int TextSpelling::CaretPosition() const
{
    return m_edit.textCursor().position();
}

bool TextSpelling::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_pViewport)
        Schedule();
    return QObject::eventFilter(watched, event);
}

} // namespace orlith
