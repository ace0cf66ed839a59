// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/outline_view.h"

#include "core/program_texts.h"
#include "gui/common/program_text.h"
#include "gui/outline/outline_list_box.h"

#include <QApplication>
#include <QFontMetrics>

namespace orlith {

// Wraps the list box in a pane, passing it the visible list, the settings store and the font, and
// fitting it into the inset rectangle on construction and again at each resize. The list box works
// on the same VisibleList the view refers to, so that link is cut in the destructor at the latest,
// or earlier through ForgetVisibleList.
COutlineView::COutlineView(VisibleList& list, QWidget* parent)
    : QWidget(parent), m_list(list), m_pOutlineList(new COutlineListBox(this))
{
    m_pOutlineList->setObjectName(QStringLiteral("outlineList"));
    m_pOutlineList->setAccessibleName(ProgramText(texts::kOutlinePaneName));
    m_pOutlineList->setAccessibleDescription(ProgramText(texts::kOutlinePaneDescription));
    m_pOutlineList->SetVisibleList(&m_list);
    setFocusProxy(m_pOutlineList);
    LayoutOutlineList();
}

COutlineView::~COutlineView()
{
    // The outline list outlives the view by a moment (children die after their parent's body).
    ForgetVisibleList();
}

// Only the list box lets go: m_list still refers to the old object, so GetVisibleList must not be
// used once that object is gone.
void COutlineView::ForgetVisibleList()
{
    m_pOutlineList->SetVisibleList(nullptr);
}

void COutlineView::SetSettingsStore(ISettingsStore* store)
{
    m_pOutlineList->SetSettingsStore(store);
    // A scroll area draws its contents on the viewport, so that is the widget to repaint.
    m_pOutlineList->viewport()->update();
}

void COutlineView::OutlineChanged()
{
    m_pOutlineList->RowsChanged();
}

void COutlineView::ApplyOutlineFont(const QFont& font)
{
    m_outlineFont = font;
    m_pOutlineList->ApplyOutlineFont(font);
}

QRect COutlineView::OutlineListRect(const QRect& client, const QFontMetrics& systemFont)
{
    // Integer division rounds down: a widest character of 22 and a height of 17 give mx = 5 and my
    // = 4, so a 200 by 100 client at the origin yields a list at (5, 4) sized 190 by 92.
    const int mx = systemFont.maxWidth() / 4;
    const int my = systemFont.height() / 4;
    return QRect(client.left() + mx, client.top() + my, client.width() - 2 * mx, client.height() - 2 * my);
}

void COutlineView::LayoutOutlineList()
{
    // The metrics of the list's default font, not of the outline font it was given.
    const QFontMetrics systemFont(QApplication::font(m_pOutlineList));
    m_pOutlineList->setGeometry(OutlineListRect(rect(), systemFont));
}

void COutlineView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutOutlineList();
}

} // namespace orlith
