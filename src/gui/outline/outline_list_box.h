// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/list_selection.h"
#include "core/outline/nesting_index.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QPainter;

namespace orlith {

class COutlineAccessibleNotifier;
class COutlineListBoxItem;
class ISettingsStore;
class VisibleList;

/// Whether COutlineListBox::GetRowHeight may answer from its cache.
enum class RowHeight { Cached, Recompute };

/// The outline pane's list: draws the rows of a visible list (one item per row, indented by
/// level, with nesting lines, plus/minus boxes and a book or page glyph) and gives it the
/// behaviour of an extended-selection list box.
///
/// The visible list is the model: it holds the rows, the selected flags, the caret, the anchor
/// and the top row; this widget only draws it and forwards input to it. Whoever changes the
/// rows or the view state from outside calls RowsChanged (or at least update()) so the widget
/// repaints and its scroll bars follow.
///
/// Input is layered: the Qt event handlers call the On* handlers, which call the Standard*
/// functions, the list box's own behaviour (click, Shift range, drag-select, arrow and page keys,
/// Ctrl moves of the caret, Ctrl+Space), and depart from it where the outline needs to: Ctrl-click
/// toggles one row, a press on a selected row waits for the release so the selection can be
/// dragged, the plus/minus box and Enter, Left and Right open and close branches, and selected rows
/// are moved by dragging them onto another row.
class COutlineListBox : public QAbstractScrollArea {
    Q_OBJECT

public:
    /// Indices of m_glyphs, the item states.
    static constexpr int kGlyphCount = 3;
    /// A point that stands for "none" (no press, no hover position).
    static constexpr QPoint kNoPoint{-1, -1};

    /// Called when selected rows are dropped on `target`, an unselected row outside every
    /// selected branch; it moves them there.
    using DropHandler = std::function<void(COutlineListBoxItem* target)>;

    explicit COutlineListBox(QWidget* parent = nullptr);
    ~COutlineListBox() override;

    void SetDropHandler(DropHandler handler) { m_dropHandler = std::move(handler); }

    /// The rows to show; not owned, may be null (nothing is drawn).
    void SetVisibleList(VisibleList* list);
    VisibleList* GetVisibleList() const { return m_pList; }
    /// Where "DrawOutlineGraphics" and "DrawNestingLines" are read at every row drawn; not owned.
    /// Without a store both are on.
    void SetSettingsStore(ISettingsStore* store) { m_pSettings = store; }

    /// Re-reads the list after a change made outside the widget: scroll ranges, the viewport the
    /// list knows about, the top row; repaints.
    void RowsChanged();
    /// Scrolls until the caret row is wholly visible, as after a command moved it away.
    void ScrollCaretIntoView();

    /// Uses `font` for the titles and makes the row height follow it.
    void ApplyOutlineFont(const QFont& font);

    /// (Re)creates the three glyphs with their pure blue replaced by the window colour.
    void LoadGlyphs();
    /// The row height: the first glyph's height or the font's, whichever is larger; cached
    /// unless asked for with RowHeight::Recompute.
    int GetRowHeight(RowHeight height);
    /// The plus/minus box of `item` in a row whose rectangle is `row` (right and bottom edges
    /// of the result are the last pixels inside it).
    QRect GetExpanderRect(const COutlineListBoxItem& item, const QRect& row) const;
    /// Whether the nesting line of the column for `depth` passes through `row`. Logarithmic in
    /// the number of rows.
    bool HasLineBelow(int row, int depth);
    /// Rows that fit the viewport, a partly visible last one included.
    int GetVisibleRowCount() const;
    /// First and last row on screen; last is -1 when the list is empty.
    void GetVisibleRange(int& first, int& last) const;
    /// Sets the horizontal scrolling range from the widest title among the rows on screen.
    void UpdateHorizontalExtent();
    /// The width in pixels over which the rows can be scrolled; 0 until something was drawn.
    int GetHorizontalExtent() const { return m_nHorizontalExtent; }

    /// The rectangle of `row` in viewport coordinates: from the scrolled-away left edge of the
    /// content to the right edge of the viewport. Rows off screen get rectangles off screen.
    QRect GetRowRect(int row) const;
    /// The visible row whose rectangle contains `point` (viewport coordinates), or -1 with
    /// `outside` true.
    int RowFromPoint(const QPoint& point, bool& outside) const;
    /// Rows wholly inside the viewport, at least 1.
    int GetPageSize() const;

    /// Whether `point` lies in the plus/minus box area of `row`, drawn or not (leaves have the
    /// area too).
    bool IsOnExpander(int row, const QPoint& point) const;
    /// Whether the pointer at `point` is far enough from the press to start dragging rows: on
    /// another row than the press, or half a row height away from it.
    bool IsDragGesture(const QPoint& point) const;
    /// Whether the selected rows may be dropped on `row`: never on a selected row or inside the
    /// branch of one.
    bool CanDropOn(int row) const { return m_selection && m_selection->CanDropOn(row); }
    bool IsDragging() const { return m_bDragging; }
    /// The row collapsed by a press on its box, selected at the release; -1 when none.
    int GetCollapsedRow() const { return m_nCollapsedRow; }

    /// The cursor shown while dragging rows over a row that takes them: an arrow over a bar,
    /// 32 x 32, hot spot at (1, 1).
    static QCursor CreateDragCursor();

    /// The ticks of the drag timers, run by the timers below; public so a test can run a tick
    /// without waiting for one.
    void HoverTick();
    void AutoScrollTick();
    const QTimer& GetHoverTimer() const { return m_hoverTimer; }
    const QTimer& GetScrollTimer() const { return m_scrollTimer; }

    /// Makes `row` the only selected row, the caret and the anchor, announced by the list.
    void SelectOnlyRow(int row);
    /// Expands or collapses the item at `row` and brings the widget up to date, as Enter and the
    /// plus/minus box do (and a screen reader's expand and collapse); returns whether it did.
    bool ExpandRow(int row);
    bool CollapseRow(int row);

    /// The glyph image drawn for an item state at the given device pixel ratio, after the window
    /// colour replaced its background: the 18 x 18 one at 1, the doubled one at 2, and at any
    /// other ratio one made at that ratio from the doubled one, so it is drawn pixel for pixel.
    const QPixmap& GetGlyph(int state, qreal pixelRatio) const;

signals:
    /// The user changed the selection with the mouse or the keyboard.
    void SelectionChanged();
    /// The user double-clicked inside the list.
    void DoubleClicked();
    /// A right-button press, after it selected as a left click: the pane's context menu is
    /// wanted at `globalPos`.
    void ContextMenuRequested(QPoint globalPos);
    /// F1 in the list.
    void HelpRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    /// The outline's handling of the list's input, around the standard behaviour.
    void OnKeyDown(QKeyEvent* event);
    void OnLButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers);
    void OnMouseMove(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void OnLButtonUp(const QPoint& point, Qt::KeyboardModifiers modifiers);
    void OnRButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers);

    /// Draws one row into its rectangle and records the right end of its title.
    virtual void DrawItem(QPainter& painter, int row, const QRect& rowRect, const QRect& clip);

    /// The list box's own behaviour, ListSelection, fed from the events: keys (with the page
    /// size in rows), a press on the row at `point` (a left click with Ctrl never gets here; a
    /// double-click with Ctrl does), the pointer while the press is tracked (scrolling a row at
    /// a time while it is above or below the list), the end of the press. StandardKeyDown
    /// returns false for keys the list does not handle.
    bool StandardKeyDown(QKeyEvent* event);
    void StandardButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers);
    void StandardMouseMove(const QPoint& point, Qt::KeyboardModifiers modifiers);
    void StandardButtonUp();
    bool IsTrackingPress() const { return m_selection && m_selection->IsTracking(); }

    /// Moves the caret, scrolling until the row is fully (or at least partly) visible.
    enum class Visibility { Partly, Fully };
    void SetCaret(int row, Visibility visibility);
    void MakeRowVisible(int row, Visibility visibility);

private:
    struct Glyph {
        QPixmap normal;  // 18 x 18
        QPixmap doubled; // 36 x 36, device pixel ratio 2
        // Made for the last other ratio asked for (a screen at 150 %, say).
        mutable QPixmap scaled;
        mutable qreal scaledRatio = 0;
        int width = 0;
        int height = 0;
    };

    /// Starts or ends the drag mode: mouse capture, cursor, hover and auto-scroll timers.
    void SetDragging(bool on);
    void SyncScrollBars();
    void SetTopRow(int row);
    int MaxTopRow() const;
    int RowAtViewportY(int y) const;
    bool DrawsOutlineGraphics() const;
    bool DrawsNestingLines() const;
    const Glyph& GlyphFor(int state) const;
    void TrackingScrollTick();

    /// Shows what the standard behaviour did: the caret scrolled into view, the repaint, the
    /// announcement of a changed selection.
    void ShowOutcome(ListSelection::Outcome outcome, Visibility visibility);

    VisibleList* m_pList = nullptr;
    std::optional<ListSelection> m_selection; // over m_pList, when there is one
    ISettingsStore* m_pSettings = nullptr;
    std::array<Glyph, kGlyphCount> m_glyphs;
    NestingIndex m_nesting;
    int m_nRowHeight = -1;
    int m_nHorizontalExtent = 0;
    std::uint64_t m_nSyncedRevision = 0;

    // Drag-select: where the pointer was at the last move while the press is tracked, for the
    // scrolling timer.
    QPoint m_ptTrack{-1, -1};
    QTimer m_trackScrollTimer;

    // Dragging rows.
    bool m_bDragging = false;
    QPoint m_ptPress{-1, -1};      // where the left button went down
    bool m_bPressWithheld = false; // the press was on a selected row and waits for the release
    bool m_bPressOnRow = false;    // the left button went down on a row, so a drag may start
    QPoint m_ptHover{-1, -1};      // pointer at the last hover tick
    QPoint m_ptScroll{-1, -1};     // pointer at the last auto-scroll tick
    QPoint m_ptPointer{-1, -1};    // pointer at the last mouse event
    QTimer m_hoverTimer;
    QTimer m_scrollTimer;
    int m_nCollapsedRow = -1;
    QCursor m_dragCursor;
    DropHandler m_dropHandler;

    // Tells assistive technology about changes of the rows, the caret and the selection.
    std::unique_ptr<COutlineAccessibleNotifier> m_pAccessibleNotifier;
};

} // namespace orlith
