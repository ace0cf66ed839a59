// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"
#include "core/outline/sibling_positions.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace orlith {

class COutlineListBox;
class COutlineListBoxItem;
class COutlineRowAccessible;
class VisibleList;

/// Makes Qt's accessibility framework give every COutlineListBox a COutlineAccessible. Installs
/// the factory once, however often it is called.
void InstallOutlineAccessibility();

/// The outline pane as assistive technology sees it: a tree whose children are the visible rows,
/// each a COutlineRowAccessible.
///
/// A row's interface is made when it is first asked for, never for all rows up front, and is kept
/// for its item, so a row keeps its identity while rows above it come and go. Only the list
/// knows when rows change, through its revision: when it has moved, the interfaces are found
/// again at their rows (their old row first, the rest in one pass over the rows), and those whose
/// item is no longer a row die. An interface's item is never read before it was found in the list
/// this way, so a deleted item is never touched. Dead interfaces and, past kMaxCachedRows, those
/// far from the screen are deleted from the event loop, never inside a call on an interface.
class COutlineAccessible : public QAccessibleWidget {
public:
    /// Past this many row interfaces the ones off screen are let go.
    static constexpr std::size_t kMaxCachedRows = 4096;

    explicit COutlineAccessible(COutlineListBox* box);
    ~COutlineAccessible() override;

    /// The name is the widget's accessible name, "Outline" without one.
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    COutlineListBox* Box() const;
    /// The list shown, or null when there is none or a command has taken its rows out.
    VisibleList* List() const;

    /// The interface of `row`, made on first use; null for a row that does not exist.
    COutlineRowAccessible* RowInterface(int row) const;
    /// Where `row` stands now, -1 when its item is no row any more.
    int RowOf(const COutlineRowAccessible& row) const;
    /// The place of `row` among its siblings.
    SiblingPositions::Position PositionOf(int row) const;
    /// Finds the interfaces at their rows again if the list changed since the last time.
    void Resync() const;
    /// Deletes the dead interfaces and, when there are too many, those far from the screen.
    void Prune();
    std::size_t CachedRowCount() const { return m_rows.size(); }

private:
    friend class COutlineRowAccessible;
    void Forget(const COutlineRowAccessible* row) const;
    void MarkDead(COutlineRowAccessible* row) const;
    void PruneLater() const;

    // The state of the interfaces is a cache of the list: the const queries of
    // QAccessibleInterface fill it.
    mutable std::unordered_map<const COutlineListBoxItem*, COutlineRowAccessible*> m_rows;
    mutable std::vector<QAccessible::Id> m_dead;
    mutable const VisibleList* m_pSyncedList = nullptr;
    mutable std::uint64_t m_nSyncedRevision = 0;
    mutable int m_nSyncedCount = -1;
    mutable SiblingPositions m_positions;
    mutable bool m_bPrunePosted = false;
};

/// One visible row of the outline pane: a tree item named by its title, with its level, its place
/// among its siblings, whether it has text and, in a selection of several rows, that it is
/// selected as its description, its states (expandable,
/// expanded or collapsed, selected, focused at the caret) and the actions press (select it
/// alone), set focus, and expand or collapse, which run what a click, Enter and the plus/minus box
/// run.
class COutlineRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    static QString ExpandAction() { return QStringLiteral("expand"); }
    static QString CollapseAction() { return QStringLiteral("collapse"); }

    COutlineRowAccessible(COutlineAccessible* tree, const COutlineListBoxItem* item, int row);
    ~COutlineRowAccessible() override;

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override { return m_pTree; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    QString localizedActionName(const QString& name) const override;
    QString localizedActionDescription(const QString& name) const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

    /// The row now, -1 once the item is no row.
    int Row() const;
    /// 1 for a top-level row; 0 once the item is no row.
    int Level() const;
    SiblingPositions::Position Position() const;

private:
    friend class COutlineAccessible;
    const COutlineListBoxItem* Item() const;

    COutlineAccessible* m_pTree;        // null once dead
    const COutlineListBoxItem* m_pItem; // null once dead; read only while it is a row
    mutable int m_nRow;                 // where the item was last found
};

/// Tells assistive technology what changed in the outline pane. It remembers what it last told
/// (the caret row, its item's state, level, title and whether it has text, the selection, the
/// list's revision) and, when the list box calls Update, sends the events for the differences:
/// the model change, the caret row's state, name and description, the selection, and the focus
/// moving to another row. Silent, and remembering nothing, while no assistive technology listens.
class COutlineAccessibleNotifier {
public:
    /// Opening (count > 0) or closing (count < 0) `row` inserted or removed the rows after it; the
    /// next Update tells it as such instead of as a new model.
    void BranchChanged(const COutlineListBox& box, int row, int count);
    /// A click with Ctrl changed the selected flag of `row`.
    void RowToggled(COutlineListBox& box, int row);
    /// The list box got the focus: the caret row has it.
    void FocusIn(COutlineListBox& box);
    void Update(COutlineListBox& box);

private:
    struct Snapshot {
        const VisibleList* list = nullptr;
        std::uint64_t revision = 0;
        int count = 0;
        int caretRow = -1;
        const COutlineListBoxItem* caretItem = nullptr;
        ItemState caretState = ItemState::Collapsed;
        int caretLevel = 0;
        std::size_t caretTitleHash = 0;
        bool caretHasText = false;
        bool caretSelected = false;
        int selCount = 0;
        int selectedRow = -1;
    };
    struct Branch {
        const COutlineListBoxItem* item = nullptr;
        int row = -1;
        int count = 0;
    };

    static Snapshot Take(const VisibleList& list);
    void Tell(COutlineAccessible& tree, const Snapshot& now);

    bool m_bValid = false;
    Snapshot m_told;
    Branch m_branch;
};

} // namespace orlith
