// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QWidget>

class QFontMetrics;

namespace orlith {

class COutlineListBox;
class ISettingsStore;
class VisibleList;

/// The outline pane: shows the document's visible list through the outline list that draws it,
/// and keeps the list inset in the pane. Focus given to the pane goes to the list.
class COutlineView : public QWidget {
    Q_OBJECT

public:
    /// `list` is the outline shown, owned by the document; it outlives the view or is taken
    /// from it first (ForgetVisibleList).
    explicit COutlineView(VisibleList& list, QWidget* parent = nullptr);
    ~COutlineView() override;

    /// The rows this pane shows.
    VisibleList& GetVisibleList() { return m_list; }
    COutlineListBox* GetOutlineListBox() const { return m_pOutlineList; }
    /// The outline list stops reaching the visible list, which is about to go before the view.
    void ForgetVisibleList();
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
    VisibleList& m_list;
    COutlineListBox* m_pOutlineList = nullptr; // a child of the view
    QFont m_outlineFont;
};

} // namespace orlith
