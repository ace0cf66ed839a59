// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/outline_splitter.h"

#include <QApplication>
#include <QKeyEvent>

namespace orlith {

namespace {
constexpr int kKeyboardStep = 8;

constexpr int Index(Pane pane)
{
    return static_cast<int>(pane);
}
} // namespace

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

void COutlineSplitter::GetPaneSize(Pane pane, int& current, int& minimum) const
{
    current = 0;
    minimum = 0;
    const QList<int> current_sizes = sizes();
    if (Index(pane) >= current_sizes.size())
        return;
    current = current_sizes[Index(pane)];
    const QWidget* w = widget(Index(pane));
    if (w)
        minimum = m_bHorizontal ? w->minimumHeight() : w->minimumWidth();
}

void COutlineSplitter::SetPaneSize(Pane pane, int ideal, int minimum)
{
    m_ideal[Index(pane)] = std::max(0, ideal);
    if (QWidget* w = widget(Index(pane))) {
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

std::optional<Pane> COutlineSplitter::PaneOf(const QWidget* widget) const
{
    for (const Pane pane : {Pane::Outline, Pane::Text}) {
        const QWidget* w = widget && Index(pane) < count() ? this->widget(Index(pane)) : nullptr;
        if (w && (widget == w || w->isAncestorOf(widget)))
            return pane;
    }
    return std::nullopt;
}

std::optional<Pane> COutlineSplitter::ActivePane() const
{
    // The window's own focus widget, so this holds while the window system has not activated it.
    const std::optional<Pane> pane = PaneOf(window()->focusWidget());
    return pane ? pane : m_lastActivePane;
}

void COutlineSplitter::RememberActivePane(QWidget* now)
{
    const std::optional<Pane> pane = PaneOf(now);
    if (!pane)
        return;
    m_lastActivePane = pane;
    // Keys must never go where nothing shows them: whatever put the focus into a pane without
    // room (F6, Add, Expand All, opening a file, Tab) brings the pane back.
    if (!m_bTracking)
        ShowPane(*pane);
}

bool COutlineSplitter::IsPaneHidden(Pane pane) const
{
    const QList<int> now = sizes();
    if (Index(pane) >= now.size() || !isVisible())
        return false;
    int total = 0;
    for (int size : now)
        total += size;
    return now[Index(pane)] == 0 && total > 0;
}

void COutlineSplitter::ShowPane(Pane pane)
{
    if (!IsPaneHidden(pane) || count() != 2)
        return;
    const QList<int> now = sizes();
    const int half = (now[0] + now[1]) / 2;
    SetPaneSize(Pane::Outline, half, 0);
    SetPaneSize(Pane::Text, half, 0);
    RecalcLayout();
}

// The bar moved over the pane with the focus: the focus goes to the pane that can be seen,
// and the bar stays where the user put it. A disabled text pane cannot take it; the outline list
// then keeps it, where keys only move the selection, and F6 still has a pane to start from.
void COutlineSplitter::FocusAwayFromHiddenPane()
{
    const std::optional<Pane> pane = PaneOf(window()->focusWidget());
    if (m_bTracking || !pane || !IsPaneHidden(*pane))
        return;
    if (QWidget* other = widget(Index(OtherPane(*pane))); other && other->isEnabled())
        other->setFocus(Qt::OtherFocusReason);
}

void COutlineSplitter::ActivateNext(PaneOrder order)
{
    if (count() == 0)
        return;
    const std::optional<Pane> active = ActivePane();
    int next = 0;
    if (active)
        next = (Index(*active) + (order == PaneOrder::Previous ? count() - 1 : 1)) % count();
    QWidget* w = widget(next);
    if (!w)
        return;
    // Shown before the focus moves, also while the window system has not activated the window
    // (and so reports no focus change); a pane that cannot take the focus stays as it is.
    if (w->isEnabled())
        ShowPane(static_cast<Pane>(next));
    w->setFocus(Qt::OtherFocusReason);
}

void COutlineSplitter::StartKeyboardTracking()
{
    if (m_bTracking || count() < 2)
        return;
    m_bTracking = true;
    m_sizesBeforeTracking = sizes();
    m_pFocusBeforeTracking = window()->focusWidget();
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
    if (m_pFocusBeforeTracking)
        m_pFocusBeforeTracking->setFocus(Qt::OtherFocusReason);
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
