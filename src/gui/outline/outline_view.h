#pragma once

#include "core/outline/visible_list.h"
#include "core/output/outline_numbering.h"
#include "core/search/search_results.h"

#include <QFont>
#include <QWidget>

class QFontMetrics;

namespace orlith {

class COutlineListBox;
class ISettingsStore;

/// The outline pane: holds the visible list and the outline list that draws it, and keeps the
/// list inset in the pane. Focus given to the pane goes to the list.
class COutlineView : public QWidget {
    Q_OBJECT

public:
    explicit COutlineView(QWidget* parent = nullptr);
    ~COutlineView() override;

    VisibleList& GetVisibleList() { return m_list; }
    /// The counters of the plain-text walk of Export and Send, reset by every walk.
    COutlineNumbering& Numbering() { return m_numbering; }
    COutlineListBox* GetOutlineListBox() const { return m_pOutlineList; }
    /// The results of the last search over this outline, its query and the result last gone to.
    SearchSession& GetSearchSession() { return m_search; }
    /// Where the list reads its drawing settings; not owned.
    void SetSettingsStore(ISettingsStore* store);
    /// Tells the outline list that the rows or the view state changed outside it.
    void OutlineChanged();

    /// Gives the outline list `font`, kept as the font last applied, and the row height it
    /// makes.
    void ApplyOutlineFont(const QFont& font);
    const QFont& GetOutlineFont() const { return m_outlineFont; }

    /// Places the outline list inside the pane, inset as OutlineListRect says.
    void LayoutOutlineList();
    /// The list's place in a pane whose client area is `client`: inset left and right by a
    /// quarter of the system font's widest character, top and bottom by a quarter of its height.
    static QRect OutlineListRect(const QRect& client, const QFontMetrics& systemFont);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    VisibleList m_list;
    COutlineNumbering m_numbering;
    SearchSession m_search;
    COutlineListBox* m_pOutlineList = nullptr; // a child of the view
    QFont m_outlineFont;
};

} // namespace orlith
