// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/line_edit_accessible.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <mutex>

namespace orlith {

namespace {

// Supplies the accessibility interface of one-line fields: a factory that declines, with null, the
// fields inside combo boxes and spin boxes, and the object it makes for the others. Reading goes
// through Shown(), so what a reader gets, and its length, follow the echo mode. Editing works on
// the field's real text and does nothing on a read-only field. The class holds no text of its own;
// each call asks the widget afresh.
QAccessibleInterface* LineEditFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QLineEdit"))
        return nullptr;
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (!edit || qobject_cast<QComboBox*>(edit->parent()) || qobject_cast<QAbstractSpinBox*>(edit->parent()))
        return nullptr;
    return new LineEditAccessible(edit);
}

} // namespace

void InstallLineEditAccessibility()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(LineEditFactory); });
}

LineEditAccessible::LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText)
{
    // Objects connected to these signals are reported to readers as controlled by the field.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* LineEditAccessible::Edit() const
{
    return static_cast<QLineEdit*>(widget());
}

QString LineEditAccessible::Shown() const
{
    switch (Edit()->echoMode()) {
    case QLineEdit::Normal:
        return Edit()->text();
    // Not even the length gets out here: characterCount() is then 0.
    case QLineEdit::NoEcho:
        return {};
    default:
        return Edit()->displayText();
    }
}

// Only -2 is translated; any other offset goes on unchanged, for the base class to interpret.
int LineEditAccessible::AtCursor(int offset) const
{
    return offset == -2 ? cursorPosition() : offset;
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return Shown();
    return QAccessibleWidget::text(t);
}

void LineEditAccessible::setText(QAccessible::Text t, const QString& text)
{
    // Only the value is the field's content; the name, description and the like are the base
    // class's business.
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    if (!Edit()->isReadOnly())
        Edit()->setText(text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (Edit()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    if (Edit()->echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

// The casts matter: each interface is a separate base with its own address inside the object, and
// the caller reads the void pointer as exactly the interface it asked for.
void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, index 0; for any other index, or with nothing
    // selected, both offsets stay 0. The end is exclusive: "bcd" selected in "abcde" gives 1 and
    // 4.
    if (selectionIndex != 0 || !Edit()->hasSelectedText())
        return;
    *startOffset = Edit()->selectionStart();
    *endOffset = *startOffset + Edit()->selectionLength();
}

int LineEditAccessible::selectionCount() const
{
    return Edit()->hasSelectedText() ? 1 : 0;
}

// With room for one selection only, adding one replaces the one there is.
void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Edit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length, so offsets 2 to 5 become start 2, length 3.
    if (selectionIndex == 0)
        Edit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return Edit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    Edit()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    // Without this check a difference of -1 would make mid() return everything from startOffset
    // on.
    if (startOffset > endOffset)
        return {};
    return Shown().mid(startOffset, endOffset - startOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const
{
    // The base class looks for the boundaries in this object's own text() and characterCount(), so
    // these three methods also see only what Shown() gives.
    return QAccessibleTextInterface::textBeforeOffset(AtCursor(offset), boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    return QAccessibleTextInterface::textAfterOffset(AtCursor(offset), boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return QAccessibleTextInterface::textAtOffset(AtCursor(offset), boundaryType, startOffset, endOffset);
}

int LineEditAccessible::characterCount() const
{
    return static_cast<int>(Shown().size());
}

QRect LineEditAccessible::characterRect(int offset) const
{
    // Measured from the cursor, which Qt places with the field's margins and scrolling.
    const QString shown = Shown();
    const QFontMetrics metrics(Edit()->font());
    const QRect cursor = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Where the text's first character would start: with the cursor's centre at x = 50 and 30
    // pixels of text before it, the origin is 20, and a character with 12 pixels before it is at
    // 32.
    const int origin = cursor.center().x() - metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int x = origin + metrics.horizontalAdvance(shown.left(offset));
    // At the end of the text there is no character to measure, so the width is kept at 1 or more.
    const QRect local(x, cursor.top(), std::max(1, metrics.horizontalAdvance(shown.mid(offset, 1))), cursor.height());
    return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const
{
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

// Leaves the cursor at startIndex, the last place set, and drops any selection, as
// setCursorPosition() does.
void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // No character has attributes: one run holds them all.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

// deleteText and insertText come here too, with an empty text or an empty range. Replacing 1 to 3
// of "Notes" with "a" gives "Naes". As the whole text is set anew, the cursor goes to the end and
// the undo history is cleared.
void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (Edit()->isReadOnly() || startOffset > endOffset)
        return;
    QString now = Edit()->text();
    now.replace(startOffset, endOffset - startOffset, text);
    Edit()->setText(now);
}

} // namespace orlith
