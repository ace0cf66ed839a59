// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/text/text_view.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "core/program_texts.h"
#include "core/text/loaded_pane_text.h"
#include "core/text/pane_text.h"
#include "gui/common/frozen_pane.h"
#include "gui/common/program_text.h"
#include "gui/common/wait_cursor.h"
#include "gui/spelling/text_spelling.h"
#include "gui/text/overwrite_mode.h"
#include "gui/text/selection_strip.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace orlith {

namespace {

constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier |
                                                    Qt::MetaModifier;

bool IsTypedText(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    return text.at(0).isPrint() || text == u"\r" || text == u"\t" || text.at(0).isSurrogate();
}

} // namespace

CTextView::CTextView(QWidget* parent) : QPlainTextEdit(parent), m_pStrip(new SelectionStrip(this))
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setAccessibleName(ProgramText(texts::kTextPaneName));
    setAccessibleDescription(ProgramText(texts::kTextPaneDescription));
    setOverwriteMode(g_bOverwrite);
    // The formatting inset is all the room around the text; the document adds none of its own.
    document()->setDocumentMargin(0);
    // The inset lies outside the viewport; painting it with the text's background makes it one
    // surface with the text.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    connect(document(), &QTextDocument::contentsChange, this, &CTextView::NoteContentsChange);
    // Back at its unmodified state (undone to it), the document holds the text it was given.
    connect(document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (!modified)
            m_bEdited = false;
    });
    connect(m_pStrip, &SelectionStrip::LinePressed, this, &CTextView::SelectLineAt);
    connect(m_pStrip, &SelectionStrip::LineDragged, this, &CTextView::ExtendLinesTo);
    LayoutFormattingRect();
}

CTextView::~CTextView() = default;

void CTextView::SetModifiedFlagHandler(std::function<void()> setModifiedFlag)
{
    m_setModifiedFlag = std::move(setModifiedFlag);
}

void CTextView::SetTextFontSource(std::function<QFont()> textFont)
{
    m_textFont = std::move(textFont);
}

void CTextView::OnInitialUpdate()
{
    ApplyTextFont();
    if (m_pOutline != nullptr)
        setEnabled(m_pOutline->GetSelCount() == 1);
}

void CTextView::BindItem(COutlineListBoxItem* item)
{
    setEnabled(item != nullptr);
    if (item == nullptr) {
        LoadText(std::string(), Binding::Drop);
        return;
    }
    if (item != m_pItem) {
        LoadText(item->Text(), Binding::Keep);
        m_pItem = item;
    }
}

void CTextView::EnableForOutline(bool enable)
{
    // Enabled during the load, so that nothing about loading depends on the disabled state.
    setEnabled(true);
    if (enable)
        return;
    LoadText(std::string(), Binding::Drop);
    setEnabled(false);
}

void CTextView::ForgetItem(const COutlineListBoxItem* item)
{
    if (item != nullptr && item == m_pItem)
        m_pItem = nullptr;
}

bool CTextView::StoreText()
{
    if (m_pItem == nullptr || !IsPaneEnabled())
        return false;
    if (!PutItemText(GetPlainText()))
        return false;
    m_strShown = m_pItem->Text();
    m_nShownPaneLength = PaneCharacterCount();
    StartShown();
    document()->setModified(false);
    SetDocumentModified();
    return true;
}

bool CTextView::WouldStoreChange() const
{
    if (m_pItem == nullptr || !IsPaneEnabled())
        return false;
    // Unedited since it was loaded or stored, the pane holds exactly the text it was given then.
    if (!document()->isModified())
        return m_strShown != m_pItem->Text();
    // An edit that changed the length changed the text. Reading the text back costs what the
    // text costs, too much for every key in a long text; only edits that kept the length need it.
    if (m_strShown != m_pItem->Text())
        return true;
    if (PaneCharacterCount() != m_nShownPaneLength)
        return true;
    if (const std::optional<bool> differs = EditsDiffer())
        return *differs;
    return GetPlainText() != m_pItem->Text();
}

std::string CTextView::GetPlainText() const
{
    if (std::optional<std::string> text = ReadBackEdits())
        return std::move(*text);
    return ItemTextFromPane(PaneText(), m_strShown);
}

void CTextView::NoteContentsChange(int from, int removed, int added)
{
    if (!m_bEdited) {
        m_nEditFrom = from;
        m_nEditTo = from + added;
        m_bEdited = true;
        return;
    }
    // Where the stretch's end is now: after the change it moved with the text; inside it, at
    // the end of what came in.
    int to = m_nEditTo;
    if (to > from)
        to = to >= from + removed ? to + added - removed : from + added;
    m_nEditFrom = std::min(m_nEditFrom, from);
    m_nEditTo = std::max(to, from + added);
}

void CTextView::StartShown()
{
    m_bEdited = false;
    m_pShown.reset();
}

const LoadedPaneText& CTextView::Shown() const
{
    if (!m_pShown)
        m_pShown = std::make_unique<LoadedPaneText>(m_strShown);
    return *m_pShown;
}

std::u16string CTextView::PaneUnits(int from, int to) const
{
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QString units = cursor.selectedText();
    units.replace(QChar::ParagraphSeparator, u'\n');
    return units.toStdU16String();
}

std::optional<std::string> CTextView::ReadBackEdits() const
{
    // Unedited, the pane holds the text it was given, which reads back as it is.
    if (!m_bEdited)
        return m_strShown;
    const LoadedPaneText& shown = Shown();
    if (!shown.IsCanonical() || shown.PaneLength() != static_cast<std::size_t>(m_nShownPaneLength))
        return std::nullopt;
    const int length = PaneCharacterCount();
    const int change = length - m_nShownPaneLength;
    const int from = std::clamp(m_nEditFrom, 0, length);
    const int to = std::clamp(m_nEditTo, from, length);
    if (to - change < from)
        return std::nullopt;
    const LoadedPaneText::Stretch stretch = shown.EditStretch(static_cast<std::size_t>(from),
                                                              static_cast<std::size_t>(to - change));
    const std::u16string edited = PaneUnits(static_cast<int>(stretch.paneFrom),
                                            static_cast<int>(stretch.paneTo) + change);
    return shown.ReadBack(stretch, edited);
}

std::optional<bool> CTextView::EditsDiffer() const
{
    if (!m_bEdited)
        return false;
    const LoadedPaneText& shown = Shown();
    if (shown.PaneLength() != static_cast<std::size_t>(m_nShownPaneLength))
        return std::nullopt;
    const int length = PaneCharacterCount();
    const int from = std::clamp(m_nEditFrom, 0, length);
    const int to = std::clamp(m_nEditTo, from, length);
    const LoadedPaneText::Stretch stretch = shown.WholeCharacters(static_cast<std::size_t>(from),
                                                                  static_cast<std::size_t>(to));
    const std::u16string now = PaneUnits(static_cast<int>(stretch.paneFrom), static_cast<int>(stretch.paneTo));
    if (now == shown.PaneForm(stretch))
        return false;
    // Different units read back as a different text, unless a break other than the widget's
    // own became a CR LF or the loaded bytes were not as the pane writes them.
    const bool onlyOwnBreaks = std::none_of(now.begin(), now.end(), [](char16_t unit) {
        return unit == u'\r' || unit == 0x2029 || unit == 0xFDD0 || unit == 0xFDD1;
    });
    if (shown.IsCanonical() && onlyOwnBreaks)
        return true;
    return std::nullopt;
}

void CTextView::LoadText(const std::string& text, Binding binding)
{
    const WaitCursor wait;
    document()->clearUndoRedoStacks();
    if (m_pItem != nullptr && document()->isModified()) {
        const std::string edited = GetPlainText();
        // An emptied outline means the bound item is on its way out; its text has no home.
        if (OutlineHasRows())
            PutItemText(edited);
        // Marked even when the edits came to the same text: the control was edited.
        SetDocumentModified();
    }
    if (binding == Binding::Drop)
        m_pItem = nullptr;
    m_underlines.clear();
    m_spellingUnderlines.clear();
    ShowUnderlines();
    // `text` may be the item's own string, which the handlers of setPlainText's signals could change.
    std::string loaded = text;
    setPlainText(QString::fromStdU16String(PaneTextFromItem(loaded)));
    m_strShown = std::move(loaded);
    m_nShownPaneLength = PaneCharacterCount();
    StartShown();
    document()->setModified(false);
}

void CTextView::ApplyTextFont()
{
    const bool wasModified = document()->isModified();
    const QFont font = m_textFont ? m_textFont() : QApplication::font();
    const QTextCursor selection = textCursor();
    setUpdatesEnabled(false);
    // The widget's font is the document's default font, so the whole text takes it.
    setFont(font);
    setTextCursor(selection);
    setUpdatesEnabled(true);
    viewport()->update();
    m_pFont = std::make_unique<QFont>(font);
    if (document()->isModified() != wasModified)
        document()->setModified(wasModified);
}

void CTextView::UnderlineWord(std::size_t start, std::size_t length)
{
    const std::string text = GetPlainText();
    const std::size_t end = start + std::min(length, std::numeric_limits<std::size_t>::max() - start);
    const int from = static_cast<int>(PanePositionFromItem(text, start));
    const int to = static_cast<int>(PanePositionFromItem(text, end));

    // An extra selection is drawn over the text but is no part of the document: no undo step,
    // no modified flag, nothing that could be stored.
    QTextEdit::ExtraSelection underline;
    underline.cursor = QTextCursor(document());
    underline.cursor.setPosition(from);
    underline.cursor.setPosition(to, QTextCursor::KeepAnchor);
    underline.format.setFontUnderline(true);
    m_underlines.append(underline);
    ShowUnderlines();

    QTextCursor caret = textCursor();
    caret.setPosition(from);
    setTextCursor(caret);
}

void CTextView::GetTextAndCaret(std::string& text, std::size_t& caret) const
{
    text = GetPlainText();
    caret = ItemPositionFromPane(text, static_cast<std::size_t>(textCursor().selectionEnd()));
}

std::string CTextView::GetSelText() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return {};
    // Cut from the whole text, so that the selection's line breaks keep their bytes too.
    const std::string text = GetPlainText();
    const std::size_t from = ItemPositionFromPane(text, static_cast<std::size_t>(cursor.selectionStart()));
    const std::size_t to = ItemPositionFromPane(text, static_cast<std::size_t>(cursor.selectionEnd()));
    return text.substr(from, to - from);
}

void CTextView::DeleteContents()
{
    LoadText(std::string(), Binding::Drop);
    setEnabled(false);
}

void CTextView::EnableSpelling(SpellingService& service)
{
    if (m_pSpelling == nullptr)
        m_pSpelling = new TextSpelling(*this, service, [this](const QList<QTextEdit::ExtraSelection>& underlines) {
            SetSpellingUnderlines(underlines);
        });
}

void CTextView::SetSpellingUnderlines(const QList<QTextEdit::ExtraSelection>& underlines)
{
    m_spellingUnderlines = underlines;
    ShowUnderlines();
}

void CTextView::ShowUnderlines()
{
    if (m_spellingUnderlines.isEmpty())
        setExtraSelections(m_underlines);
    else
        setExtraSelections(m_underlines + m_spellingUnderlines);
}

void CTextView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & kCommandModifiers;
    if (event->key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        emit HelpRequested();
        event->accept();
        return;
    }
    // With a modifier, Insert is a clipboard or outline command, never the mode key.
    if (event->key() == Qt::Key_Insert && modifiers == Qt::NoModifier) {
        OverwriteMode::Toggle();
        setOverwriteMode(g_bOverwrite);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        // A soft line break would put U+2028 into the item's text, where printing, export and
        // search expect CR LF: Shift+Enter starts a new line like Enter does.
        QKeyEvent plainEnter(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
                             event->isAutoRepeat(), static_cast<ushort>(event->count()));
        QPlainTextEdit::keyPressEvent(&plainEnter);
        event->setAccepted(plainEnter.isAccepted());
        return;
    }
    if (IsTypedText(*event)) {
        const QTextCursor cursor = textCursor();
        qsizetype removed = cursor.selectionEnd() - cursor.selectionStart();
        if (!cursor.hasSelection() && overwriteMode() && !cursor.atBlockEnd())
            removed = std::min<qsizetype>(event->text().size(), cursor.block().length() - 1 - cursor.positionInBlock());
        if (!HasRoomFor(event->text().size(), removed)) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CTextView::focusOutEvent(QFocusEvent* event)
{
    // Only a move of the focus to another window of ours stores; a popup menu or the main
    // window going inactive leave no receiving window (activation changes store on their own).
    const QWidget* receiver = QApplication::focusWidget();
    if (receiver != nullptr && receiver != this)
        StoreText();
    QPlainTextEdit::focusOutEvent(event);
}

void CTextView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        StoreText();
    QPlainTextEdit::changeEvent(event);
}

void CTextView::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    LayoutFormattingRect();
}

void CTextView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        setFocus(Qt::MouseFocusReason);
        // A selection is what the menu's commands will work on, so it stays; otherwise the
        // click places the caret as a left click would.
        if (!textCursor().hasSelection())
            setTextCursor(cursorForPosition(event->pos()));
    }
    emit ContextMenuRequested(event->globalPos());
    event->accept();
}

bool CTextView::canInsertFromMimeData(const QMimeData* source) const
{
    return source != nullptr && source->hasText();
}

void CTextView::insertFromMimeData(const QMimeData* source)
{
    if (!canInsertFromMimeData(source))
        return;
    // Whatever richer forms are on offer, only the plain text is taken.
    QMimeData plain;
    plain.setText(FitToCapacity(source->text()));
    QPlainTextEdit::insertFromMimeData(&plain);
}

bool CTextView::IsPaneEnabled() const
{
    // The pane's own state; a disabled ancestor (a modal dialog's doing) does not count.
    return !testAttribute(Qt::WA_ForceDisabled);
}

bool CTextView::PutItemText(std::string_view text)
{
    // The outline records the change; a pane without one has only the item to tell.
    if (m_pOutline == nullptr)
        return m_pItem->SetText(text);
    return m_pOutline->SetItemText(*m_pItem, text);
}

bool CTextView::OutlineHasRows() const
{
    return m_pOutline == nullptr || m_pOutline->GetCount() > 0;
}

void CTextView::SetDocumentModified()
{
    if (m_setModifiedFlag)
        m_setModifiedFlag();
}

int CTextView::PaneCharacterCount() const
{
    // The document counts the paragraph break that ends its last block, which no text holds.
    return document()->characterCount() - 1;
}

bool CTextView::ReplaceSelection(const QString& text)
{
    // The widget makes one line break of a CR LF; count it as the widget will.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor cursor = textCursor();
    if (!HasRoomToReplace(cursor, lines.size()))
        return false;
    cursor.insertText(lines);
    setTextCursor(cursor);
    return true;
}

bool CTextView::HasRoomToReplace(const QTextCursor& cursor, qsizetype added) const
{
    return HasRoomFor(added, cursor.selectionEnd() - cursor.selectionStart());
}

bool CTextView::HasRoomFor(qsizetype added, qsizetype removed) const
{
    return qsizetype(PaneCharacterCount()) - removed + added <= kCapacity;
}

QString CTextView::FitToCapacity(QString text) const
{
    // The widget makes one line break of a CR LF; count it as the widget will.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QTextCursor cursor = textCursor();
    const qsizetype kept = PaneCharacterCount() - (cursor.selectionEnd() - cursor.selectionStart());
    qsizetype room = std::max<qsizetype>(0, kCapacity - kept);
    if (text.size() <= room)
        return text;
    if (room > 0 && text.at(room - 1).isHighSurrogate())
        --room;
    QApplication::beep();
    return text.left(room);
}

std::u16string CTextView::PaneText() const
{
    // Not toPlainText(): that one also turns no-break spaces into spaces.
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return raw.toStdU16String();
}

void CTextView::LayoutFormattingRect()
{
    // The inset follows the default font of the system, not the text font, so that changing
    // the text font never moves the text's frame.
    const QFontMetrics metrics(QApplication::font());
    const int insetX = metrics.maxWidth() / 4;
    const int insetY = metrics.height() / 4;
    const int stripWidth = kSelectionStripWidth + insetX;
    setViewportMargins(stripWidth, insetY, insetX, insetY);
    const QRect area = contentsRect();
    m_pStrip->setGeometry(area.left(), area.top(), stripWidth, area.height());
}

std::pair<int, int> CTextView::LineSpanAt(QPoint pos) const
{
    const QPoint inViewport = viewport()->mapFrom(this, pos);
    const QTextCursor cursor = cursorForPosition(QPoint(0, inViewport.y()));
    const QTextBlock block = cursor.block();
    const QTextLayout* layout = block.layout();
    const int blockEnd = std::min(block.position() + block.length(), PaneCharacterCount());
    if (layout == nullptr || layout->lineCount() == 0)
        return {block.position(), blockEnd};
    const QTextLine line = layout->lineForTextPosition(cursor.positionInBlock());
    if (!line.isValid())
        return {block.position(), blockEnd};
    const int start = block.position() + line.textStart();
    const bool lastLine = line.lineNumber() + 1 >= layout->lineCount();
    return {start, lastLine ? blockEnd : start + line.textLength()};
}

void CTextView::SelectLineAt(QPoint pos, bool bExtend)
{
    setFocus(Qt::MouseFocusReason);
    if (bExtend) {
        const int anchor = textCursor().anchor();
        m_stripAnchor = {anchor, anchor};
        ExtendLinesTo(pos);
        return;
    }
    m_stripAnchor = LineSpanAt(pos);
    QTextCursor cursor = textCursor();
    cursor.setPosition(m_stripAnchor.first);
    cursor.setPosition(m_stripAnchor.second, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void CTextView::ExtendLinesTo(QPoint pos)
{
    const std::pair<int, int> line = LineSpanAt(pos);
    QTextCursor cursor = textCursor();
    // Whole lines from the line where the press was to the line the pointer is on, whichever
    // way the drag goes.
    if (line.first >= m_stripAnchor.first) {
        cursor.setPosition(m_stripAnchor.first);
        cursor.setPosition(line.second, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(m_stripAnchor.second);
        cursor.setPosition(line.first, QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
}

} // namespace orlith
