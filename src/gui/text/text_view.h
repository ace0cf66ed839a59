// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPlainTextEdit>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orlith {

class COutlineListBoxItem;
class LoadedPaneText;
class SelectionStrip;
class SpellingService;
class TextSpelling;
class VisibleList;

/// The text pane: edits the body text of the one outline item selected in the outline pane.
///
/// States: Empty (no item, disabled, no text), Showing (an item, enabled, its text with perhaps
/// unsaved edits) and Detached (the item was forgotten; its text stays shown, enabled, until
/// the next load, and is never stored).
///
/// Texts and positions on this interface are in the item's form: UTF-8 with CR LF line breaks,
/// positions as byte offsets. The widget works in UTF-16 with '\n'; the conversion keeps every
/// byte of the part of a text the user did not edit (see text/pane_text.h).
///
/// Only plain text goes in and out. Underlining is a display effect that never reaches the
/// document, the undo history or the modified flag.
class CTextView : public QPlainTextEdit {
    Q_OBJECT

public:
    /// The most characters (widget characters, a line break counting one) that typing, pasting
    /// and dropping may grow the text to. Loading an item's text is never cut short.
    static constexpr int kCapacity = 16'777'215;
    /// Width of the line-selection strip, in device-independent pixels.
    static constexpr int kSelectionStripWidth = 8;

    enum class Binding { Keep, Drop };

    explicit CTextView(QWidget* parent = nullptr);
    ~CTextView() override;

    // Connections to the rest of the program, made by the owner.
    /// Called whenever a text change must mark the document modified.
    void SetModifiedFlagHandler(std::function<void()> setModifiedFlag);
    /// The outline whose items the pane shows; null while there is no outline list.
    void SetOutlineList(VisibleList* outline) { m_pOutline = outline; }
    /// Builds the font of the text font setting; without one the pane uses the default font.
    void SetTextFontSource(std::function<QFont()> textFont);

    /// Applies the text font and, when the outline exists, enables the pane exactly when one
    /// row is selected. No text is loaded: the first selection change does that.
    void OnInitialUpdate();

    /// Shows the item's text (storing the previous item's edits first), or empties and disables
    /// the pane for null. Binding the item already shown changes nothing.
    void BindItem(COutlineListBoxItem* item);
    /// true enables the pane; false empties it, drops the binding and disables it.
    void EnableForOutline(bool enable);
    /// Drops the binding if `item` is the bound item, storing nothing. Call it before the item
    /// is destroyed.
    void ForgetItem(const COutlineListBoxItem* item);
    /// Copies the pane's text into the bound item when it differs from the item's text, clears
    /// the widget's modified flag and marks the document modified. Returns whether it stored.
    bool StoreText();
    /// The whole text, in the item's form.
    std::string GetPlainText() const;
    /// Replaces the whole text with `text`, clearing the undo history and the modified flag.
    /// Edits of the bound item are stored into it first.
    void LoadText(const std::string& text, Binding binding);
    /// Gives the whole text the font of the text font setting; neither the modified flag nor
    /// the selection changes.
    void ApplyTextFont();
    /// Underlines bytes [start, start + length) of the text and puts the caret at start.
    void UnderlineWord(std::size_t start, std::size_t length);
    /// The whole text and the end of the selection (the caret when nothing is selected).
    void GetTextAndCaret(std::string& text, std::size_t& caret) const;
    bool HasFocus() const { return hasFocus(); }
    /// Replaces the selection (or inserts at the caret) with `text` as one change that Undo takes
    /// back, every kind of line end becoming one line break. Refuses, changing nothing, when the
    /// text would grow past kCapacity; returns whether it inserted.
    bool ReplaceSelection(const QString& text);
    /// Whether replacing what `cursor` selects with `added` characters keeps within kCapacity.
    bool HasRoomToReplace(const QTextCursor& cursor, qsizetype added) const;
    /// The selected text in the item's form; empty when nothing is selected.
    std::string GetSelText() const;
    /// The document is being emptied: the pane is emptied, unbound and disabled.
    void DeleteContents();

    /// Underlines misspelt words whenever `service` says spelling is on.
    void EnableSpelling(SpellingService& service);
    /// The pane's spelling; null until EnableSpelling.
    TextSpelling* Spelling() const { return m_pSpelling; }
    /// Replaces the spelling underlines shown beside the search word's.
    void SetSpellingUnderlines(const QList<QTextEdit::ExtraSelection>& underlines);

    COutlineListBoxItem* BoundItem() const { return m_pItem; }
    /// Whether the bound item's text was edited in the pane since it was loaded or stored: edits
    /// that will mark the document modified once they go back into the item. The document's
    /// modificationChanged signal tells when this may have changed.
    bool HasEdits() const { return m_pItem != nullptr && document()->isModified(); }
    /// Whether StoreText would change the bound item's text now, and so mark the document
    /// modified: the pane's part in the caption's mark. Unlike HasEdits it is false for edits that
    /// came back to the text as it was (typing and erasing, pasting over a selection the same text).
    bool WouldStoreChange() const;
    /// The font last applied by ApplyTextFont; null before the first.
    const QFont* TextFont() const { return m_pFont.get(); }

signals:
    /// The right button was pressed (or the menu key used) at `globalPos`; the owner shows the
    /// Edit menu there.
    void ContextMenuRequested(QPoint globalPos);
    /// The user asked for help while in the pane; the owner opens the help topics.
    void HelpRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool IsPaneEnabled() const;
    bool OutlineHasRows() const;
    /// Gives the bound item `text` through the outline; returns whether the text changed.
    bool PutItemText(std::string_view text);
    void SetDocumentModified();
    int PaneCharacterCount() const;
    /// Whether the text may grow by `added` characters while `removed` of them go.
    bool HasRoomFor(qsizetype added, qsizetype removed) const;
    QString FitToCapacity(QString text) const;
    /// The widget's text with '\n' for its paragraph breaks and nothing else changed.
    std::u16string PaneText() const;
    /// The same for the pane positions [from, to).
    std::u16string PaneUnits(int from, int to) const;

    // Reading a long text back costs what the edits cost, not what the text costs (the caption's
    // mark asks at every key, the recovery every second or two while the user types).
    /// Widens the stretch of edits by a change of the document.
    void NoteContentsChange(int from, int removed, int added);
    /// The pane holds m_strShown now, unedited.
    void StartShown();
    /// m_strShown read through, made at the first need after each load or store.
    const LoadedPaneText& Shown() const;
    /// GetPlainText from the edited stretch alone; nothing when the whole text must be read.
    std::optional<std::string> ReadBackEdits() const;
    /// Whether an edit that kept the length changed the text; nothing when only reading the
    /// whole text back can tell.
    std::optional<bool> EditsDiffer() const;
    void LayoutFormattingRect();
    /// Shows the search word's underlines and the spelling's together.
    void ShowUnderlines();
    void SelectLineAt(QPoint pos, bool bExtend);
    void ExtendLinesTo(QPoint pos);
    /// The start and end of the display line at `pos` (this widget's coordinates); the end
    /// includes the line break of a paragraph's last line.
    std::pair<int, int> LineSpanAt(QPoint pos) const;

    COutlineListBoxItem* m_pItem = nullptr;
    std::unique_ptr<QFont> m_pFont;
    /// The item text the pane was last loaded with or last stored: the base against which an
    /// edited text keeps its untouched bytes.
    std::string m_strShown;
    /// The pane length of m_strShown, in the pane's characters.
    int m_nShownPaneLength = 0;
    /// Pane positions [m_nEditFrom, m_nEditTo) hold every edit since m_strShown was loaded or
    /// stored (none while m_bEdited is false); outside them the pane holds m_strShown's pane
    /// form, the part after them moved by the change of length.
    int m_nEditFrom = 0;
    int m_nEditTo = 0;
    bool m_bEdited = false;
    mutable std::unique_ptr<LoadedPaneText> m_pShown;
    VisibleList* m_pOutline = nullptr;
    std::function<void()> m_setModifiedFlag;
    std::function<QFont()> m_textFont;
    SelectionStrip* m_pStrip = nullptr;
    QList<QTextEdit::ExtraSelection> m_underlines;
    QList<QTextEdit::ExtraSelection> m_spellingUnderlines;
    TextSpelling* m_pSpelling = nullptr;
    std::pair<int, int> m_stripAnchor{0, 0};
};

} // namespace orlith
