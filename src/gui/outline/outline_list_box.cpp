#include "outline/outline_list_box.h"

#include "model/outline_list_box_item.h"
#include "model/visible_list.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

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
const QPoint kNoPoint(-1, -1);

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

// A dotted frame that inverts what it covers, so it shows on the highlight and on the window
// colour alike; where the paint engine cannot invert, dots in the text colour.
void DrawFocusRect(QPainter& painter, const QRect& frame, const QColor& fallback)
{
    if (frame.width() <= 0 || frame.height() <= 0)
        return;
    painter.save();
    QBrush dots(fallback, Qt::Dense4Pattern);
    if (painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        dots.setColor(Qt::white);
    }
    painter.setBrushOrigin(0, 0);
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), dots);
    painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), dots);
    if (frame.height() > 2) {
        painter.fillRect(QRect(frame.left(), frame.top() + 1, 1, frame.height() - 2), dots);
        painter.fillRect(QRect(frame.right(), frame.top() + 1, 1, frame.height() - 2), dots);
    }
    painter.restore();
}

bool HasBox(const COutlineListBoxItem& item)
{
    return item.m_nState == COutlineListBoxItem::stateCollapsed ||
           item.m_nState == COutlineListBoxItem::stateExpanded;
}

} // namespace

COutlineListBox::COutlineListBox(QWidget* parent) : QAbstractScrollArea(parent)
{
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
    GetRowHeight(true);
    SyncScrollBars();
}

COutlineListBox::~COutlineListBox() = default;

void COutlineListBox::SetVisibleList(VisibleList* list)
{
    if (m_bDragging)
        SetDragging(false);
    m_pList = list;
    m_bTracking = false;
    m_trackScrollTimer.stop();
    m_ptPress = kNoPoint;
    m_nCollapsedRow = -1;
    RowsChanged();
}

void COutlineListBox::RowsChanged()
{
    SyncScrollBars();
    viewport()->update();
}

void COutlineListBox::ApplyOutlineFont(const QFont& font)
{
    setFont(font);
    GetRowHeight(true);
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
        state = COutlineListBoxItem::stateLeaf;
    return m_glyphs[static_cast<size_t>(state)];
}

const QPixmap& COutlineListBox::GetGlyph(int state, qreal pixelRatio) const
{
    const Glyph& glyph = GlyphFor(state);
    return pixelRatio > 1.0 && !glyph.doubled.isNull() ? glyph.doubled : glyph.normal;
}

int COutlineListBox::GetRowHeight(bool recompute)
{
    if (!recompute && m_nRowHeight != -1)
        return m_nRowHeight;
    const int glyphHeight = m_glyphs[COutlineListBoxItem::stateCollapsed].height;
    m_nRowHeight = std::max({glyphHeight, QFontMetrics(font()).height(), 1});
    return m_nRowHeight;
}

QRect COutlineListBox::GetExpanderRect(const COutlineListBoxItem& item, const QRect& row) const
{
    const int w = GlyphFor(item.m_nState).width;
    const int level = std::clamp(item.m_nLevel, 0, kMaxDrawnLevel);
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
            widest = std::max(widest, item->m_nTitleRight);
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
    const int rowHeight = GetRowHeight(false);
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

    const Glyph& glyph = GlyphFor(item->m_nState);
    const int w = glyph.width;
    const int level = std::clamp(item->m_nLevel, 0, kMaxDrawnLevel);
    const int left = rowRect.left();
    const int top = rowRect.top();
    const int right = rowRect.left() + rowRect.width();
    const int bottom = rowRect.top() + rowRect.height();
    const int mid = top + (bottom - top) / 2;
    const int textX = (level + (graphics ? 2 : 1)) * w;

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
        painter.drawPixmap(QPoint(left + textX - w, top), GetGlyph(item->m_nState, painter.device()->devicePixelRatioF()));

    const QString title = QString::fromStdString(item->m_strTitle);
    const QFontMetrics metrics(font());
    painter.setFont(font());
    painter.setPen(textColour);
    painter.drawText(QPoint(left + textX, top + metrics.ascent()), title);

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
            if (next && next->m_nLevel > depth)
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
            if (item->m_nState == COutlineListBoxItem::stateCollapsed)
                DrawVLine(painter, cx, mid - h + 2, mid + h - 1, windowText);
        }
    }

    if (hasFocus() && row == m_pList->GetCaretRow())
        DrawFocusRect(painter, QRect(QPoint(left + textX, top), QPoint(right - 1, bottom - 1)), windowText);

    item->m_nTitleRight = textX + metrics.horizontalAdvance(title);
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
        GetRowHeight(true);
        RowsChanged();
    }
}

void COutlineListBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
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

// ---------------------------------------------------------------------------------------------
// The outline's input

bool COutlineListBox::IsOnExpander(int row, const QPoint& point) const
{
    const COutlineListBoxItem* item = m_pList ? m_pList->ItemAt(row) : nullptr;
    return item && GetExpanderRect(*item, GetRowRect(row)).contains(point);
}

bool COutlineListBox::IsDragGesture(const QPoint& point) const
{
    if (m_ptPress == kNoPoint)
        return false;
    bool outside = true;
    const int rowNow = RowFromPoint(point, outside);
    const int rowPress = RowFromPoint(m_ptPress, outside);
    if (rowNow != rowPress)
        return true;
    const int threshold = rowNow >= 0 ? m_nRowHeight / 2 : 0;
    return std::abs(point.x() - m_ptPress.x()) >= threshold || std::abs(point.y() - m_ptPress.y()) >= threshold;
}

bool COutlineListBox::CanDropOn(int row) const
{
    if (!m_pList || row < 0 || row >= m_pList->GetCount() || m_pList->IsSelected(row))
        return false;
    // Each parent is searched for from the one before, so the whole walk is one pass upwards.
    for (int ancestor = m_pList->ParentIndex(row); ancestor >= 0; ancestor = m_pList->ParentIndex(ancestor))
        if (m_pList->IsSelected(ancestor))
            return false;
    return true;
}

QCursor COutlineListBox::CreateDragCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // The arrow, its tip on the hot spot.
    const QPoint arrow[] = {{1, 1}, {1, 16}, {5, 12}, {8, 19}, {10, 18}, {7, 11}, {12, 11}};
    painter.drawPolygon(arrow, static_cast<int>(std::size(arrow)));
    // The bar below it stands for the rows being carried.
    painter.drawRect(QRect(3, 22, 18, 6));
    painter.fillRect(QRect(5, 24, 15, 3), Qt::black);
    painter.end();
    return QCursor(pixmap, 1, 1);
}

void COutlineListBox::SetDragging(bool on)
{
    m_bDragging = on;
    if (on) {
        // The press has become a drag: the release drops, it does not complete a click.
        m_bPressWithheld = false;
        viewport()->grabMouse();
        viewport()->setCursor(m_dragCursor);
        m_ptHover = kNoPoint;
        m_ptScroll = kNoPoint;
        m_hoverTimer.start();
        m_scrollTimer.start();
    } else {
        viewport()->releaseMouse();
        viewport()->setCursor(Qt::ArrowCursor);
        m_hoverTimer.stop();
        m_scrollTimer.stop();
    }
}

void COutlineListBox::SelectOnlyRow(int row)
{
    if (!m_pList)
        return;
    m_pList->SelectOnly(row);
    MakeRowVisible(row, Visibility::Partly);
    viewport()->update();
}

bool COutlineListBox::ExpandRow(int row)
{
    COutlineListBoxItem* item = m_pList ? m_pList->ItemAt(row) : nullptr;
    if (!item || item->m_nState != COutlineListBoxItem::stateCollapsed)
        return false;
    item->Expand(*m_pList, row);
    RowsChanged();
    return true;
}

bool COutlineListBox::CollapseRow(int row)
{
    COutlineListBoxItem* item = m_pList ? m_pList->ItemAt(row) : nullptr;
    if (!item || item->m_nState != COutlineListBoxItem::stateExpanded)
        return false;
    const int selected = m_pList->GetSelCount();
    item->Collapse(*m_pList, row);
    RowsChanged();
    // Selected rows of the branch went with it.
    if (m_pList->GetSelCount() != selected)
        emit SelectionChanged();
    return true;
}

void COutlineListBox::OnKeyDown(QKeyEvent* event)
{
    const auto standard = [this, event] {
        if (StandardKeyDown(event))
            event->accept();
        else
            QAbstractScrollArea::keyPressEvent(event);
    };
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right;
    if (event->modifiers() & Qt::ControlModifier) {
        standard();
        return;
    }
    const int caret = m_pList ? m_pList->GetCaretRow() : -1;
    const COutlineListBoxItem* item = m_pList ? m_pList->ItemAt(caret) : nullptr;
    if (!item) {
        if (arrow)
            event->accept();
        else
            standard();
        return;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!ExpandRow(caret))
            CollapseRow(caret);
        standard();
        return;
    case Qt::Key_Left:
        if (!CollapseRow(caret)) {
            const int parent = m_pList->ParentIndex(caret);
            if (parent >= 0)
                SelectOnlyRow(parent);
        }
        event->accept();
        return;
    case Qt::Key_Right:
        if (item->m_nState == COutlineListBoxItem::stateExpanded) {
            if (caret < m_pList->GetCount() - 1)
                SelectOnlyRow(caret + 1);
        } else {
            ExpandRow(caret);
        }
        event->accept();
        return;
    default:
        standard();
        return;
    }
}

void COutlineListBox::OnLButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    m_ptPress = point;
    m_bPressWithheld = false;
    if (!m_pList)
        return;
    bool outside = true;
    const int row = RowFromPoint(point, outside);

    if (modifiers & Qt::ControlModifier) {
        // One row changes; the caret, the anchor and the other rows stay as they are.
        if (row < 0)
            return;
        ToggleRow(row);
        viewport()->update();
        emit SelectionChanged();
        return;
    }

    const bool onBox = row >= 0 && IsOnExpander(row, point);
    // A press on a selected row keeps the selection for a drag; the release decides.
    if (row >= 0 && m_pList->IsSelected(row) && !m_bDragging && !onBox) {
        m_bPressWithheld = true;
        return;
    }
    if (onBox) {
        if (CollapseRow(row))
            m_nCollapsedRow = row;
        else
            ExpandRow(row);
    }
    StandardButtonDown(point, modifiers);
}

void COutlineListBox::OnMouseMove(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // After a press collapsed a row the pointer has nothing to select or drag until the release.
    if (m_nCollapsedRow != -1 || !m_pList)
        return;
    bool outside = true;
    const int row = RowFromPoint(point, outside);
    if (!m_bDragging) {
        if (row >= 0 && (buttons & Qt::LeftButton) && m_pList->GetSelCount() > 0 && IsDragGesture(point) &&
            !IsOnExpander(row, point))
            SetDragging(true);
    } else if (row < 0) {
        viewport()->setCursor(Qt::ForbiddenCursor);
    } else {
        if (CanDropOn(row))
            viewport()->setCursor(m_dragCursor);
        else
            viewport()->setCursor(Qt::ForbiddenCursor);
        // The focus rectangle marks where the rows would go.
        SetCaret(row, Visibility::Partly);
    }
    if (buttons & Qt::LeftButton)
        StandardMouseMove(point, modifiers);
}

void COutlineListBox::OnLButtonUp(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    bool outside = true;
    const int row = RowFromPoint(point, outside);
    if (m_bDragging) {
        const bool ok = CanDropOn(row);
        StandardButtonUp();
        SetDragging(false);
        if (ok && m_dropHandler) {
            m_dropHandler(m_pList->ItemAt(row));
            RowsChanged();
        }
    } else if (!(modifiers & Qt::ControlModifier)) {
        // Only a withheld press is completed here: after a press that got the standard handling
        // the selection is already what the click asked for (a Shift range among others).
        if (m_bPressWithheld && m_pList && row >= 0 && m_pList->IsSelected(row)) {
            if (modifiers & Qt::ShiftModifier) {
                StandardButtonDown(point, modifiers);
                StandardButtonUp();
            } else {
                SelectOnlyRow(row);
            }
        }
        StandardButtonUp();
    } else {
        // A press without Ctrl may have started tracking; the selection stays as it is.
        StandardButtonUp();
    }
    m_ptPress = kNoPoint;
    m_bPressWithheld = false;
    if (m_nCollapsedRow != -1) {
        const int collapsed = m_nCollapsedRow;
        m_nCollapsedRow = -1;
        SelectOnlyRow(collapsed);
    }
}

void COutlineListBox::OnRButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    if (m_bDragging)
        return;
    // What is under the pointer is selected exactly as by a left click, then the menu opens.
    OnLButtonDown(point, modifiers);
    OnLButtonUp(point, modifiers);
    emit ContextMenuRequested(viewport()->mapToGlobal(point));
}

void COutlineListBox::HoverTick()
{
    if (!m_bDragging || !m_pList)
        return;
    // The mouse is captured while dragging, so the last mouse event tells where the pointer is.
    const QPoint pointer = m_ptPointer;
    if (m_ptHover != kNoPoint) {
        bool outside = true;
        const int row = RowFromPoint(pointer, outside);
        const int rowBefore = RowFromPoint(m_ptHover, outside);
        const COutlineListBoxItem* item = m_pList->ItemAt(row);
        if (row >= 0 && row == rowBefore && item && item->m_nState == COutlineListBoxItem::stateCollapsed &&
            CanDropOn(row)) {
            ExpandRow(row);
            SetCaret(row, Visibility::Partly);
        }
    }
    m_ptHover = pointer;
}

void COutlineListBox::AutoScrollTick()
{
    if (!m_bDragging || !m_pList)
        return;
    const QPoint pointer = m_ptPointer;
    bool outside = true;
    if (RowFromPoint(m_ptScroll, outside) < 0 && RowFromPoint(pointer, outside) < 0) {
        // Measured against the whole list, scroll bars included, as on the screen.
        const QPoint inList = viewport()->mapTo(this, pointer);
        if (inList.x() < 0 || inList.x() > width() - 1)
            return;
        const int top = m_pList->GetTopRow();
        if (inList.y() < 0) {
            if (top > 0)
                SetTopRow(top - 1);
        } else {
            SetTopRow(top + 1);
        }
    }
    m_ptScroll = pointer;
}

// ---------------------------------------------------------------------------------------------
// The list box's standard behaviour

bool COutlineListBox::SelectOnlyRange(int first, int last)
{
    bool changed = false;
    for (int row = first; row <= last; ++row) {
        if (!m_pList->IsSelected(row)) {
            m_pList->SetSelected(row, true);
            changed = true;
        }
    }
    // Clearing the rest costs nothing when nothing outside the range was selected.
    const int inRange = last - first + 1;
    for (int row = 0; row < m_pList->GetCount() && m_pList->GetSelCount() > inRange; ++row) {
        if ((row < first || row > last) && m_pList->IsSelected(row)) {
            m_pList->SetSelected(row, false);
            changed = true;
        }
    }
    return changed;
}

bool COutlineListBox::SelectRange(int first, int last)
{
    bool changed = false;
    for (int row = first; row <= last; ++row) {
        if (!m_pList->IsSelected(row)) {
            m_pList->SetSelected(row, true);
            changed = true;
        }
    }
    return changed;
}

bool COutlineListBox::ToggleRow(int row)
{
    m_pList->SetSelected(row, !m_pList->IsSelected(row));
    return true;
}

void COutlineListBox::ExtendTo(int row, Qt::KeyboardModifiers modifiers, Visibility visibility)
{
    int anchor = m_pList->GetAnchorRow();
    if (anchor < 0) {
        m_pList->SetAnchorRow(row);
        anchor = row;
    }
    const int first = std::min(anchor, row);
    const int last = std::max(anchor, row);
    // With Ctrl the range is added to what is selected; without, it is all that is selected.
    const bool changed = (modifiers & Qt::ControlModifier) ? SelectRange(first, last) : SelectOnlyRange(first, last);
    SetCaret(row, visibility);
    if (changed)
        emit SelectionChanged();
}

bool COutlineListBox::StandardKeyDown(QKeyEvent* event)
{
    if (!m_pList || m_pList->GetCount() == 0)
        return false;
    const int count = m_pList->GetCount();
    const int caret = std::clamp(m_pList->GetCaretRow(), 0, count - 1);
    const int pageStep = std::max(1, GetPageSize() - 1);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;

    int target = caret;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: // a list of one column takes Left and Right as Up and Down
        target = caret - 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        target = caret + 1;
        break;
    case Qt::Key_PageUp:
        target = caret - pageStep;
        break;
    case Qt::Key_PageDown:
        target = caret + pageStep;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = count - 1;
        break;
    case Qt::Key_Space:
        if (ctrl) {
            m_pList->SetAnchorRow(caret);
            ToggleRow(caret);
            SetCaret(caret, Visibility::Fully);
            emit SelectionChanged();
        } else if (shift) {
            ExtendTo(caret, modifiers, Visibility::Fully);
        } else {
            m_pList->SetAnchorRow(caret);
            const bool changed = SelectOnlyRange(caret, caret);
            SetCaret(caret, Visibility::Fully);
            if (changed)
                emit SelectionChanged();
        }
        return true;
    default:
        return false;
    }
    target = std::clamp(target, 0, count - 1);

    if (ctrl && !shift) {
        SetCaret(target, Visibility::Fully);
    } else if (shift) {
        ExtendTo(target, modifiers, Visibility::Fully);
    } else {
        m_pList->SetAnchorRow(target);
        const bool changed = SelectOnlyRange(target, target);
        SetCaret(target, Visibility::Fully);
        if (changed)
            emit SelectionChanged();
    }
    return true;
}

void COutlineListBox::StandardButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    bool outside = true;
    const int row = RowFromPoint(point, outside);
    if (!m_pList || row < 0)
        return;
    if (modifiers & Qt::ShiftModifier) {
        ExtendTo(row, modifiers, Visibility::Partly);
    } else {
        m_pList->SetAnchorRow(row);
        const bool changed = (modifiers & Qt::ControlModifier) ? ToggleRow(row) : SelectOnlyRange(row, row);
        SetCaret(row, Visibility::Partly);
        if (changed)
            emit SelectionChanged();
    }
    m_bTracking = true;
    m_ptTrack = point;
    m_nTrackRow = row;
    m_trackModifiers = modifiers;
}

void COutlineListBox::StandardMouseMove(const QPoint& point, Qt::KeyboardModifiers)
{
    if (!m_bTracking || !m_pList || m_pList->GetCount() == 0)
        return;
    m_ptTrack = point;
    const int count = m_pList->GetCount();
    const int top = m_pList->GetTopRow();
    const int reached = std::clamp(m_nTrackRow, 0, count - 1);
    const bool above = point.y() < 0;
    const bool below = point.y() >= viewport()->height();

    // Above or below the list the selection grows by one row per move or timer tick.
    int target = reached;
    if (above) {
        target = std::max(0, top - 1);
    } else if (below) {
        target = top + GetPageSize();
        if (target == reached)
            ++target;
        target = std::min(target, count - 1);
    } else {
        const int row = RowAtViewportY(point.y());
        if (row >= 0)
            target = row;
    }
    if (target != reached) {
        m_nTrackRow = target;
        ExtendTo(target, m_trackModifiers, Visibility::Partly);
    }

    if (above || below) {
        if (!m_trackScrollTimer.isActive())
            m_trackScrollTimer.start();
    } else {
        m_trackScrollTimer.stop();
    }
}

void COutlineListBox::TrackingScrollTick()
{
    if (!m_bTracking || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        m_trackScrollTimer.stop();
        return;
    }
    StandardMouseMove(m_ptTrack, m_trackModifiers);
}

void COutlineListBox::StandardButtonUp()
{
    m_bTracking = false;
    m_ptTrack = kNoPoint;
    m_nTrackRow = -1;
    m_trackScrollTimer.stop();
}

} // namespace orlith
