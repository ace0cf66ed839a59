// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/outline_list_box.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "core/settings/settings.h"
#include "core/settings/settings_store.h"
#include "gui/outline/outline_accessible.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <iterator>

// Resources compiled into a static library are only linked when something refers to them.
static void InitOutlineGlyphResources()
{
    Q_INIT_RESOURCE(outline_glyphs);
}

namespace orlith {

namespace {

// Deeper levels are drawn as this level, so that pixel positions never overflow an int.
constexpr int kMaxDrawnLevel = 1 << 24;
// How often the list scrolls while a drag-select holds the pointer above or below it.
constexpr int kTrackScrollMilliseconds = 50;
// While rows are dragged: a collapsed target opens when the pointer rests on it at two
// consecutive hover ticks; off the rows the list scrolls a row per auto-scroll tick.
constexpr int kHoverMilliseconds = 1000;
constexpr int kAutoScrollMilliseconds = 100;

struct GlyphFiles {
    const char* normal;
    const char* doubled;
};

// Indexed by item state: collapsed, expanded, leaf.
constexpr GlyphFiles kGlyphFiles[COutlineListBox::kGlyphCount] = {
    {":/glyphs/closed_book.png", ":/glyphs/closed_book@2x.png"},
    {":/glyphs/open_book.png", ":/glyphs/open_book@2x.png"},
    {":/glyphs/page.png", ":/glyphs/page@2x.png"},
};

// The glyphs are drawn on pure blue, which stands for "no background of its own".
QPixmap LoadKeyedPixmap(const char* path, const QColor& window, qreal pixelRatio)
{
    QImage image(QString::fromLatin1(path));
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_RGB32);
    const QRgb key = qRgb(0, 0, 255);
    const QRgb replacement = window.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key)
                line[x] = replacement;
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

// One-pixel lines whose end point is not drawn, as the row geometry is defined.
void DrawVLine(QPainter& painter, int x, int yFrom, int yTo, const QColor& colour)
{
    if (yTo > yFrom)
        painter.fillRect(x, yFrom, 1, yTo - yFrom, colour);
}

void DrawHLine(QPainter& painter, int xFrom, int xTo, int y, const QColor& colour)
{
    if (xTo > xFrom)
        painter.fillRect(xFrom, y, xTo - xFrom, 1, colour);
}

// The ratio of device pixels to the widget's pixels of what is painted on: the backing store of
// the window's screen, or a pixmap the widget is rendered into.
qreal PixelRatioOf(QPainter& painter)
{
    if (const QPaintEngine* engine = painter.paintEngine())
        if (const QPaintDevice* target = engine->paintDevice())
            return target->devicePixelRatioF();
    return painter.device()->devicePixelRatioF();
}

// A dotted frame: a dot on every other pixel, counted in the widget's pixels so that the dots
// keep their spacing at any pixel ratio, in the colour of the text it frames (the highlighted
// text's on a selected row). An inverting frame would vanish on middle tones, which a dark or
// high-contrast highlight often is. Only the dots inside `clip` are drawn, however long the row.
void DrawFocusRect(QPainter& painter, const QRect& frame, const QRect& clip, const QColor& colour)
{
    if (frame.width() <= 0 || frame.height() <= 0)
        return;
    const auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            painter.fillRect(x, y, 1, 1, colour);
    };
    const int xFrom = std::max(frame.left(), clip.left());
    const int xTo = std::min(frame.right(), clip.right());
    for (int x = xFrom; x <= xTo; ++x) {
        dot(x, frame.top());
        if (frame.bottom() != frame.top())
            dot(x, frame.bottom());
    }
    const int yFrom = std::max(frame.top() + 1, clip.top());
    const int yTo = std::min(frame.bottom() - 1, clip.bottom());
    for (int y = yFrom; y <= yTo; ++y) {
        if (frame.left() >= clip.left() && frame.left() <= clip.right())
            dot(frame.left(), y);
        if (frame.right() != frame.left() && frame.right() >= clip.left() && frame.right() <= clip.right())
            dot(frame.right(), y);
    }
}

bool HasBox(const COutlineListBoxItem& item)
{
    return item.State() == ItemState::Collapsed || item.State() == ItemState::Expanded;
}

} // namespace

COutlineListBox::COutlineListBox(QWidget* parent)
    : QAbstractScrollArea(parent), m_pAccessibleNotifier(std::make_unique<COutlineAccessibleNotifier>())
{
    InstallOutlineAccessibility();
    setFrameShape(QFrame::NoFrame);
    // Scroll bars that are not needed show disabled rather than disappear.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);

    m_trackScrollTimer.setInterval(kTrackScrollMilliseconds);
    connect(&m_trackScrollTimer, &QTimer::timeout, this, &COutlineListBox::TrackingScrollTick);
    m_hoverTimer.setInterval(kHoverMilliseconds);
    connect(&m_hoverTimer, &QTimer::timeout, this, &COutlineListBox::HoverTick);
    m_scrollTimer.setInterval(kAutoScrollMilliseconds);
    connect(&m_scrollTimer, &QTimer::timeout, this, &COutlineListBox::AutoScrollTick);
    m_dragCursor = CreateDragCursor();

    LoadGlyphs();
    GetRowHeight(RowHeight::Recompute);
    SyncScrollBars();
}

COutlineListBox::~COutlineListBox() = default;

void COutlineListBox::SetVisibleList(VisibleList* list)
{
    if (m_bDragging)
        SetDragging(false);
    m_pList = list;
    if (list)
        m_selection.emplace(*list);
    else
        m_selection.reset();
    m_trackScrollTimer.stop();
    m_ptPress = kNoPoint;
    m_bPressOnRow = false;
    m_nCollapsedRow = -1;
    RowsChanged();
}

void COutlineListBox::RowsChanged()
{
    SyncScrollBars();
    viewport()->update();
    m_pAccessibleNotifier->Update(*this);
}

void COutlineListBox::ScrollCaretIntoView()
{
    if (m_pList)
        MakeRowVisible(m_pList->GetCaretRow(), Visibility::Fully);
}

void COutlineListBox::ApplyOutlineFont(const QFont& font)
{
    setFont(font);
    GetRowHeight(RowHeight::Recompute);
    RowsChanged();
}

// ---------------------------------------------------------------------------------------------
// Glyphs and geometry

void COutlineListBox::LoadGlyphs()
{
    InitOutlineGlyphResources();
    const QColor window = palette().color(QPalette::Base);
    for (int state = 0; state < kGlyphCount; ++state) {
        Glyph& glyph = m_glyphs[static_cast<size_t>(state)];
        glyph.normal = LoadKeyedPixmap(kGlyphFiles[state].normal, window, 1.0);
        glyph.doubled = LoadKeyedPixmap(kGlyphFiles[state].doubled, window, 2.0);
        glyph.scaled = QPixmap();
        glyph.scaledRatio = 0;
        if (glyph.normal.isNull()) {
            // Keep the row geometry even without the image.
            glyph.normal = QPixmap(18, 18);
            glyph.normal.fill(window);
        }
        glyph.width = glyph.normal.width();
        glyph.height = glyph.normal.height();
    }
}

const COutlineListBox::Glyph& COutlineListBox::GlyphFor(int state) const
{
    // A state a file stored outside the three known ones is drawn as a leaf, as it behaves.
    if (state < 0 || state >= kGlyphCount)
        state = static_cast<int>(ItemState::Leaf);
    return m_glyphs[static_cast<size_t>(state)];
}

const QPixmap& COutlineListBox::GetGlyph(int state, qreal pixelRatio) const
{
    const Glyph& glyph = GlyphFor(state);
    if (pixelRatio <= 1.0 || glyph.doubled.isNull())
        return glyph.normal;
    if (qFuzzyCompare(pixelRatio, 2.0))
        return glyph.doubled;
    if (glyph.scaledRatio != pixelRatio) {
        // Scaled after keying, so the window colour is what the edges blend with.
        const QSize size(qRound(glyph.width * pixelRatio), qRound(glyph.height * pixelRatio));
        glyph.scaled = glyph.doubled.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        glyph.scaled.setDevicePixelRatio(pixelRatio);
        glyph.scaledRatio = pixelRatio;
    }
    return glyph.scaled;
}

int COutlineListBox::GetRowHeight(RowHeight height)
{
    if (height == RowHeight::Cached && m_nRowHeight != -1)
        return m_nRowHeight;
    const int glyphHeight = m_glyphs[static_cast<size_t>(ItemState::Collapsed)].height;
    m_nRowHeight = std::max({glyphHeight, QFontMetrics(font()).height(), 1});
    return m_nRowHeight;
}

QRect COutlineListBox::GetExpanderRect(const COutlineListBoxItem& item, const QRect& row) const
{
    const int w = GlyphFor(item.StoredState()).width;
    const int level = std::clamp(item.Level(), 0, kMaxDrawnLevel);
    const int cx = row.left() + level * w + w / 2;
    const int mid = row.top() + row.height() / 2;
    const int size = static_cast<int>(w * 4.0 / 7.0);
    const int half = size / 2;
    return QRect(QPoint(cx - half, mid - half), QPoint(cx + half, mid + half));
}

bool COutlineListBox::HasLineBelow(int row, int depth)
{
    return m_pList && m_nesting.HasLineBelow(*m_pList, row, depth);
}

int COutlineListBox::GetVisibleRowCount() const
{
    const int rowHeight = std::max(m_nRowHeight, 1);
    const int height = viewport()->height();
    return height / rowHeight + (height % rowHeight != 0 ? 1 : 0);
}

int COutlineListBox::GetPageSize() const
{
    return std::max(1, viewport()->height() / std::max(m_nRowHeight, 1));
}

void COutlineListBox::GetVisibleRange(int& first, int& last) const
{
    first = m_pList ? m_pList->GetTopRow() : 0;
    const int count = m_pList ? m_pList->GetCount() : 0;
    last = std::min(first + GetVisibleRowCount() - 1, count - 1);
}

QRect COutlineListBox::GetRowRect(int row) const
{
    const int top = m_pList ? m_pList->GetTopRow() : 0;
    const int scrolled = horizontalScrollBar()->value();
    return QRect(-scrolled, (row - top) * m_nRowHeight, viewport()->width() + scrolled, m_nRowHeight);
}

int COutlineListBox::RowFromPoint(const QPoint& point, bool& outside) const
{
    outside = true;
    int first = 0;
    int last = -1;
    GetVisibleRange(first, last);
    if (point.y() < 0 || last < first)
        return -1;
    const int row = first + point.y() / std::max(m_nRowHeight, 1);
    if (row > last || !GetRowRect(row).contains(point))
        return -1;
    outside = false;
    return row;
}

int COutlineListBox::RowAtViewportY(int y) const
{
    const int row = (m_pList ? m_pList->GetTopRow() : 0) + y / std::max(m_nRowHeight, 1);
    return m_pList && row < m_pList->GetCount() ? row : -1;
}

void COutlineListBox::UpdateHorizontalExtent()
{
    if (!m_pList || m_pList->GetCount() == 0)
        return;
    int first = 0;
    int last = -1;
    GetVisibleRange(first, last);
    int widest = -1;
    for (int row = first; row <= last; ++row)
        if (const COutlineListBoxItem* item = m_pList->ItemAt(row))
            widest = std::max(widest, m_pList->PaintedTitleRight(*item));
    if (widest == -1 || widest == m_nHorizontalExtent)
        return;
    m_nHorizontalExtent = widest;
    SyncScrollBars();
}

// ---------------------------------------------------------------------------------------------
// Scrolling

int COutlineListBox::MaxTopRow() const
{
    const int count = m_pList ? m_pList->GetCount() : 0;
    return std::max(0, count - GetPageSize());
}

void COutlineListBox::SyncScrollBars()
{
    const int rowHeight = GetRowHeight(RowHeight::Cached);
    const int height = viewport()->height();
    int top = 0;
    if (m_pList) {
        m_pList->SetViewport(height / rowHeight, height % rowHeight != 0);
        if (m_pList->GetTopRow() > MaxTopRow())
            m_pList->SetTopRow(MaxTopRow());
        top = m_pList->GetTopRow();
        m_nSyncedRevision = m_pList->Revision();
    }

    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, MaxTopRow());
    vertical->setPageStep(GetPageSize());
    vertical->setSingleStep(1);
    vertical->setValue(top);
    vertical->setEnabled(vertical->maximum() > 0);

    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, m_nHorizontalExtent - viewport()->width()));
    horizontal->setPageStep(std::max(1, viewport()->width()));
    horizontal->setSingleStep(std::max(1, QFontMetrics(font()).averageCharWidth()));
    horizontal->setEnabled(horizontal->maximum() > 0);
}

void COutlineListBox::SetTopRow(int row)
{
    if (!m_pList)
        return;
    m_pList->SetTopRow(std::clamp(row, 0, MaxTopRow()));
    verticalScrollBar()->setValue(m_pList->GetTopRow());
    viewport()->update();
}

void COutlineListBox::scrollContentsBy(int, int)
{
    // The vertical scroll bar counts rows, the horizontal one pixels; both are read when drawn.
    if (m_pList)
        m_pList->SetTopRow(verticalScrollBar()->value());
    viewport()->update();
}

void COutlineListBox::MakeRowVisible(int row, Visibility visibility)
{
    if (!m_pList || row < 0 || row >= m_pList->GetCount())
        return;
    const int top = m_pList->GetTopRow();
    const int page = GetPageSize();
    const bool partialRowShows = viewport()->height() % std::max(m_nRowHeight, 1) != 0;
    if (row < top) {
        SetTopRow(row);
    } else if (row >= top + page) {
        if (visibility == Visibility::Partly && row == top + page && partialRowShows)
            return;
        SetTopRow(row - page + 1);
    }
}

void COutlineListBox::SetCaret(int row, Visibility visibility)
{
    if (!m_pList)
        return;
    m_pList->SetCaretRow(row);
    MakeRowVisible(row, visibility);
    viewport()->update();
    m_pAccessibleNotifier->Update(*this);
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool COutlineListBox::DrawsOutlineGraphics() const
{
    return !m_pSettings || Settings(*m_pSettings).DrawOutlineGraphics();
}

bool COutlineListBox::DrawsNestingLines() const
{
    return !m_pSettings || Settings(*m_pSettings).DrawNestingLines();
}

void COutlineListBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    if (!m_pList)
        return;
    // A command may have changed the rows or moved the top row since the last paint.
    if (m_pList->Revision() != m_nSyncedRevision || verticalScrollBar()->value() != m_pList->GetTopRow())
        SyncScrollBars();

    int first = 0;
    int last = -1;
    GetVisibleRange(first, last);
    for (int row = first; row <= last; ++row) {
        const QRect rowRect = GetRowRect(row);
        if (rowRect.intersects(event->rect()))
            DrawItem(painter, row, rowRect, event->rect());
    }
    painter.end();

    UpdateHorizontalExtent();
    if (m_pList->GetTopRow() > 0)
        verticalScrollBar()->setEnabled(true);
}

void COutlineListBox::DrawItem(QPainter& painter, int row, const QRect& rowRect, const QRect& clip)
{
    COutlineListBoxItem* item = m_pList ? m_pList->ItemAt(row) : nullptr;
    if (!item || rowRect.isEmpty())
        return;
    // Read for every row, so that a changed setting shows at the next repaint.
    const bool graphics = DrawsOutlineGraphics();
    const bool lines = DrawsNestingLines();

    const Glyph& glyph = GlyphFor(item->StoredState());
    const int w = glyph.width;
    const int level = std::clamp(item->Level(), 0, kMaxDrawnLevel);
    const int left = rowRect.left();
    const int top = rowRect.top();
    const int right = rowRect.left() + rowRect.width();
    const int bottom = rowRect.top() + rowRect.height();
    const int mid = top + (bottom - top) / 2;
    const int textX = (level + (graphics ? 2 : 1)) * w;
    // The highlight and the focus frame start at textX; the title keeps the style's text margin
    // inside them, so that it never touches its glyph (item views keep the same from their icons).
    const int titleX = textX + style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;

    const QPalette& colours = palette();
    const QColor window = colours.color(QPalette::Base);
    const QColor windowText = colours.color(QPalette::Text);
    QColor textColour = windowText;
    if (m_pList->IsSelected(row)) {
        // The highlight starts at the title; glyph, lines and box stay on the window colour.
        painter.fillRect(QRect(QPoint(left + textX, top), QPoint(right - 1, bottom - 1)),
                         colours.color(QPalette::Highlight));
        textColour = colours.color(QPalette::HighlightedText);
    } else {
        painter.fillRect(rowRect, window);
    }

    if (graphics)
        painter.drawPixmap(QRect(left + textX - w, top, w, glyph.height),
                           GetGlyph(item->StoredState(), PixelRatioOf(painter)));

    const QString title = QString::fromStdString(item->Title());
    const QFontMetrics metrics(font());
    painter.setFont(font());
    painter.setPen(textColour);
    painter.drawText(QPoint(left + titleX, top + metrics.ascent()), title);

    if (lines) {
        // Only the columns that cross the area being painted, however deep the row.
        const int firstDepth = std::max(0, (clip.left() - left) / w - 2);
        const int lastDepth = std::min(level - 1, (clip.right() - left) / w);
        const COutlineListBoxItem* next = m_pList->ItemAt(row + 1);
        for (int depth = firstDepth; depth <= lastDepth; ++depth) {
            if (!HasLineBelow(row, depth))
                continue;
            const int x = left + (depth + 1) * w + w / 2;
            DrawVLine(painter, x, top, mid, windowText);
            if (next && next->Level() > depth)
                DrawVLine(painter, x, mid, bottom, windowText);
        }
        const int cx = left + level * w + w / 2;
        if (level > 0) {
            DrawVLine(painter, cx, top, mid, windowText);
            DrawHLine(painter, cx, cx + w / 2, mid, windowText);
        }
        if (HasBox(*item)) {
            const QRect box = GetExpanderRect(*item, rowRect);
            painter.fillRect(box, window);
            DrawHLine(painter, box.left(), box.right() + 1, box.top(), windowText);
            DrawHLine(painter, box.left(), box.right() + 1, box.bottom(), windowText);
            DrawVLine(painter, box.left(), box.top(), box.bottom() + 1, windowText);
            DrawVLine(painter, box.right(), box.top(), box.bottom() + 1, windowText);
            const int h = box.width() / 2;
            DrawHLine(painter, cx - h + 2, cx + h - 1, mid, windowText);
            if (item->State() == ItemState::Collapsed)
                DrawVLine(painter, cx, mid - h + 2, mid + h - 1, windowText);
        }
    }

    if (hasFocus() && row == m_pList->GetCaretRow())
        DrawFocusRect(painter, QRect(QPoint(left + textX, top), QPoint(right - 1, bottom - 1)), clip, textColour);

    m_pList->CachePaintedTitleRight(*item, titleX + metrics.horizontalAdvance(title));
}

// ---------------------------------------------------------------------------------------------
// Events

void COutlineListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    SyncScrollBars();
}

void COutlineListBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The glyphs carry the window colour in their pixels, so they follow a new palette.
        LoadGlyphs();
        viewport()->update();
    } else if (event->type() == QEvent::FontChange) {
        GetRowHeight(RowHeight::Recompute);
        RowsChanged();
    }
}

void COutlineListBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    m_pAccessibleNotifier->FocusIn(*this);
}

void COutlineListBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void COutlineListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        emit HelpRequested();
        event->accept();
        return;
    }
    OnKeyDown(event);
}

void COutlineListBox::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat() && m_bDragging) {
        SetDragging(false);
        // As if the button came up where nothing can be dropped; this also ends the tracking
        // of the press.
        OnLButtonUp(QPoint(0, 0), Qt::NoModifier);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void COutlineListBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The right-button press has already asked for the menu.
    if (event->reason() == QContextMenuEvent::Mouse)
        event->accept();
    else
        QAbstractScrollArea::contextMenuEvent(event);
}

void COutlineListBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    m_ptPointer = point;
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(point, event->modifiers());
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(point, event->modifiers());
    else
        QAbstractScrollArea::mousePressEvent(event);
}

void COutlineListBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    m_ptPointer = point;
    OnMouseMove(point, event->buttons(), event->modifiers());
}

void COutlineListBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    m_ptPointer = point;
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(point, event->modifiers());
    else if (event->button() != Qt::RightButton)
        QAbstractScrollArea::mouseReleaseEvent(event);
}

void COutlineListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // The second press of a double-click gets the standard handling only, then the view hears
    // of it (and opens or closes the row).
    m_ptPointer = event->position().toPoint();
    StandardButtonDown(m_ptPointer, event->modifiers());
    emit DoubleClicked();
}

} // namespace orlith
