// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/spelling/spelling_line_edit.h"

#include "core/spelling/spelling_words.h"
#include "gui/spelling/spelling_service.h"

#include <QPainter>
#include <QTextLayout>

#include <string_view>

namespace orlith {

namespace {

// A title past this is not checked beyond it: what a field shows of it is far less.
constexpr qsizetype kMaxCheckedUnits = 4096;

// Where QLineEdit's cursor rectangle starts before the cursor's own position.
constexpr int kCursorRectLead = 5;

} // namespace

SpellingLineEdit::SpellingLineEdit(SpellingService* service, QWidget* parent) : QLineEdit(parent), m_pService(service)
{
    if (service == nullptr)
        return;
    // A text set by the program (isModified() false again) is checked whole; the user's typing
    // leaves the word at the cursor alone.
    connect(this, &QLineEdit::textChanged, this, [this] { Check(isModified() ? TypedWord::Skip : TypedWord::Check); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        if (m_nTypingAt >= 0 && now != m_nTypingAt)
            Check(TypedWord::Check);
    });
    connect(service, &SpellingService::Changed, this, [this] { Check(TypedWord::Check); });
    Check(TypedWord::Check);
}

void SpellingLineEdit::Check(TypedWord typed)
{
    m_nTypingAt = typed == TypedWord::Skip ? cursorPosition() : -1;
    QList<std::pair<int, int>> misspelt;
    if (m_pService && m_pService->Refresh()) {
        const QString shown = text().left(kMaxCheckedUnits);
        const std::u16string_view units(reinterpret_cast<const char16_t*>(shown.utf16()),
                                        static_cast<std::size_t>(shown.size()));
        const StretchEdges edges = shown.size() < text().size() ? StretchEdges::CutAtEnd : StretchEdges::Whole;
        for (const SpellingWord& word : FindSpellingWords(units, edges)) {
            const int start = static_cast<int>(word.nStart);
            const int end = start + static_cast<int>(word.nLength);
            if (end == m_nTypingAt)
                continue;
            if (!m_pService->IsCorrect(shown.mid(start, end - start)))
                misspelt.append({start, end});
        }
    }
    if (misspelt != m_misspelt) {
        m_misspelt = std::move(misspelt);
        update();
    }
}

void SpellingLineEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (m_misspelt.isEmpty() || echoMode() != QLineEdit::Normal)
        return;
    // The field's text laid out again with the same font, drawn invisible but for the
    // underlines, placed by the cursor's position so that it lies exactly on the field's text
    // however far the field has scrolled.
    QTextLayout layout(text(), font());
    QList<QTextLayout::FormatRange> formats;
    QTextCharFormat invisible;
    invisible.setForeground(Qt::transparent);
    formats.append({0, static_cast<int>(text().size()), invisible});
    for (const auto& [start, end] : m_misspelt) {
        QTextCharFormat underline = invisible;
        underline.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        underline.setUnderlineColor(Qt::red);
        formats.append({start, end - start, underline});
    }
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    const QRect caret = cursorRect();
    const QPointF origin(caret.x() + kCursorRectLead - line.cursorToX(cursorPosition()), caret.y());
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    layout.draw(&painter, origin);
}

} // namespace orlith
