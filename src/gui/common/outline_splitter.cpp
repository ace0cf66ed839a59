#include "gui/common/outline_splitter.h"

#include <QApplication>
#include <QKeyEvent>

namespace orlith {

namespace {
constexpr int kKeyboardStep = 8;
}

COutlineSplitter::COutlineSplitter(QWidget* parent) : QSplitter(Qt::Vertical, parent)
{
    setChildrenCollapsible(true);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { RememberActivePane(now); });
    connect(this, &QSplitter::splitterMoved, this, [this] { FocusAwayFromHiddenPane(); });
}

void COutlineSplitter::SetHorizontal(bool horizontal)
{
    m_bHorizontal = horizontal;
    // A horizontal bar stacks the panes, which Qt calls a vertical splitter.
    setOrientation(horizontal ? Qt::Vertical : Qt::Horizontal);
}

void COutlineSplitter::GetPaneSize(int pane, int& current, int& minimum) const
{
    current = 0;
    minimum = 0;
    const QList<int> current_sizes = sizes();
    if (pane < 0 || pane >= current_sizes.size())
        return;
    current = current_sizes[pane];
    const QWidget* w = widget(pane);
    if (w)
        minimum = m_bHorizontal ? w->minimumHeight() : w->minimumWidth();
}

void COutlineSplitter::SetPaneSize(int pane, int ideal, int minimum)
{
    if (pane < 0 || pane > 1)
        return;
    m_ideal[pane] = std::max(0, ideal);
    if (QWidget* w = widget(pane)) {
        if (m_bHorizontal)
            w->setMinimumHeight(std::max(0, minimum));
        else
            w->setMinimumWidth(std::max(0, minimum));
    }
}

void COutlineSplitter::RecalcLayout()
{
    setSizes({m_ideal[0], m_ideal[1]});
}

int COutlineSplitter::PaneOf(const QWidget* widget) const
{
    for (int pane = 0; widget && pane < count(); ++pane) {
        const QWidget* w = this->widget(pane);
        if (w && (widget == w || w->isAncestorOf(widget)))
            return pane;
    }
    return -1;
}

int COutlineSplitter::ActivePane() const
{
    // The window's own focus widget, so this holds while the window system has not activated it.
    const int pane = PaneOf(window()->focusWidget());
    return pane >= 0 ? pane : m_nLastActivePane;
}

void COutlineSplitter::RememberActivePane(QWidget* now)
{
    const int pane = PaneOf(now);
    if (pane < 0)
        return;
    m_nLastActivePane = pane;
    // Keys must never go where nothing shows them: whatever put the focus into a pane without
    // room (F6, Add, Expand All, opening a file, Tab) brings the pane back.
    if (!m_bTracking)
        ShowPane(pane);
}

bool COutlineSplitter::IsPaneHidden(int pane) const
{
    const QList<int> now = sizes();
    if (pane < 0 || pane >= now.size() || !isVisible())
        return false;
    int total = 0;
    for (int size : now)
        total += size;
    return now[pane] == 0 && total > 0;
}

void COutlineSplitter::ShowPane(int pane)
{
    if (!IsPaneHidden(pane) || count() != 2)
        return;
    const QList<int> now = sizes();
    const int half = (now[0] + now[1]) / 2;
    SetPaneSize(0, half, 0);
    SetPaneSize(1, half, 0);
    RecalcLayout();
}

// The bar moved over the pane with the focus: the focus goes to the pane that can be seen,
// and the bar stays where the user put it. A disabled text pane cannot take it; the outline list
// then keeps it, where keys only move the selection, and F6 still has a pane to start from.
void COutlineSplitter::FocusAwayFromHiddenPane()
{
    const int pane = PaneOf(window()->focusWidget());
    if (m_bTracking || pane < 0 || !IsPaneHidden(pane))
        return;
    if (QWidget* other = widget(1 - pane); other && other->isEnabled())
        other->setFocus(Qt::OtherFocusReason);
}

void COutlineSplitter::ActivateNext(PaneOrder order)
{
    if (count() == 0)
        return;
    const int active = ActivePane();
    int next = 0;
    if (active >= 0)
        next = (active + (order == PaneOrder::Previous ? count() - 1 : 1)) % count();
    QWidget* w = widget(next);
    if (!w)
        return;
    // Shown before the focus moves, also while the window system has not activated the window
    // (and so reports no focus change); a pane that cannot take the focus stays as it is.
    if (w->isEnabled())
        ShowPane(next);
    w->setFocus(Qt::OtherFocusReason);
}

void COutlineSplitter::StartKeyboardTracking()
{
    if (m_bTracking || count() < 2)
        return;
    m_bTracking = true;
    m_sizesBeforeTracking = sizes();
    m_focusBeforeTracking = window()->focusWidget();
    qApp->installEventFilter(this);
    handle(1)->setFocusPolicy(Qt::StrongFocus);
    handle(1)->setFocus(Qt::OtherFocusReason);
    setCursor(m_bHorizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void COutlineSplitter::EndTracking(BarPlace place)
{
    m_bTracking = false;
    qApp->removeEventFilter(this);
    unsetCursor();
    if (place == BarPlace::PutBack)
        setSizes(m_sizesBeforeTracking);
    if (m_focusBeforeTracking)
        m_focusBeforeTracking->setFocus(Qt::OtherFocusReason);
}

bool COutlineSplitter::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_bTracking)
        return QSplitter::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        EndTracking(BarPlace::Keep);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QSplitter::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QList<int> now = sizes();
    int position = now.value(0);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        position -= kKeyboardStep;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        position += kKeyboardStep;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EndTracking(BarPlace::Keep);
        return true;
    case Qt::Key_Escape:
        EndTracking(BarPlace::PutBack);
        return true;
    default:
        return true; // the bar keeps the keyboard until it is placed
    }
    moveSplitter(std::max(0, position), 1);
    return true;
}

} // namespace orlith
