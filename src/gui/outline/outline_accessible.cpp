// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/outline_accessible.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "core/program_texts.h"
#include "gui/common/atspi_state.h"
#include "gui/common/program_text.h"
#include "gui/outline/outline_list_box.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string_view>

namespace orlith {

namespace {

// Presents the outline list box to Qt's accessibility framework as a tree of rows, and sends
// events when rows, caret or selection change. The factory makes the tree interface; the tree
// makes row interfaces on demand and registers them with Qt, and a row answers questions about its
// item by first asking the tree where that item stands. That lookup goes through Resync, which
// moves or retires cached rows once the list has changed, so item pointers are compared before
// they are read. The notifier works beside this: Update compares a new snapshot with the last one
// and sends the differences through the same tree.
QAccessibleInterface* OutlineAccessibleFactory(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<COutlineListBox*>(object))
        return new COutlineAccessible(box);
    return nullptr;
}

bool IsExpandable(const COutlineListBoxItem& item)
{
    return item.State() == ItemState::Collapsed || item.State() == ItemState::Expanded;
}

std::size_t TitleHash(const COutlineListBoxItem& item)
{
    return std::hash<std::string_view>{}(item.Title());
}

// The event can live on the caller's stack, since updateAccessibility does not take ownership of
// it.
void Send(QAccessibleEvent& event)
{
    QAccessible::updateAccessibility(&event);
}

void SendStateChange(QAccessibleInterface* row, const QAccessible::State& changed)
{
    if (!row)
        return;
    QAccessibleStateChangeEvent event(row, changed);
    Send(event);
}

// A null row is skipped here so that callers can pass on the result of RowInterface directly; it
// is null for a row that does not exist and while the list is rebuilding.
void SendRowEvent(QAccessibleInterface* row, QAccessible::Event type)
{
    if (!row)
        return;
    QAccessibleEvent event(row, type);
    Send(event);
}

// In a state change event a set flag means "this state changed", not "this state is now on". That
// is why expanded and collapsed are both set; the new values are read from the row's state().
QAccessible::State ExpansionChange()
{
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    changed.expandable = true;
    return changed;
}

// The row opened or closed. Qt's AT-SPI bridge drops the state change, so it is also sent to
// AT-SPI directly, as GTK's trees send it: a screen reader then says "expanded" or "collapsed"
// for the row it is on.
void TellExpansion(QAccessibleInterface* row, bool expanded)
{
    if (!row)
        return;
    SendStateChange(row, ExpansionChange());
    SendAtSpiStateChange(row, "expanded", expanded);
}

} // namespace

void InstallOutlineAccessibility()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(OutlineAccessibleFactory); });
}

// ---------------------------------------------------------------------------------------------
// The tree

COutlineAccessible::COutlineAccessible(COutlineListBox* box) : QAccessibleWidget(box, QAccessible::Tree)
{
}

// Qt's registry owns the row interfaces, so they are deleted by id. Each live row is cut from the
// tree first: otherwise its destructor would call Forget on a tree that is being destroyed.
COutlineAccessible::~COutlineAccessible()
{
    std::vector<QAccessible::Id> ids = std::move(m_dead);
    for (auto& [item, row] : m_rows) {
        row->m_pTree = nullptr;
        ids.push_back(QAccessible::uniqueId(row));
    }
    m_rows.clear();
    for (QAccessible::Id id : ids)
        QAccessible::deleteAccessibleInterface(id);
}

COutlineListBox* COutlineAccessible::Box() const
{
    return qobject_cast<COutlineListBox*>(object());
}

// While the list is rebuilding this is null, which makes the tree look empty: childCount gives 0,
// RowInterface null and RowOf -1. Callers must test the result, or have it proved by a row lookup
// that succeeded.
VisibleList* COutlineAccessible::List() const
{
    COutlineListBox* box = Box();
    VisibleList* list = box ? box->GetVisibleList() : nullptr;
    return list && !list->IsRebuilding() ? list : nullptr;
}

QString COutlineAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty())
        text = ProgramText(texts::kOutlinePaneName);
    return text;
}

QAccessible::State COutlineAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiSelectable = true;
    state.extSelectable = true;
    return state;
}

int COutlineAccessible::childCount() const
{
    const VisibleList* list = List();
    return list ? list->GetCount() : 0;
}

QAccessibleInterface* COutlineAccessible::child(int index) const
{
    return RowInterface(index);
}

// An interface of another class, or a row that belongs to another tree or has died (its m_pTree is
// null), gives -1 without a look at the list.
int COutlineAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* row = dynamic_cast<const COutlineRowAccessible*>(child);
    return row && row->m_pTree == this ? RowOf(*row) : -1;
}

// The point comes in screen coordinates, so it is mapped to the viewport before the list box is
// asked. The outside flag is only there because the call needs it; a row number without an item
// gives null.
QAccessibleInterface* COutlineAccessible::childAt(int x, int y) const
{
    COutlineListBox* box = Box();
    if (!box || !List())
        return nullptr;
    bool outside = true;
    const int row = box->RowFromPoint(box->viewport()->mapFromGlobal(QPoint(x, y)), outside);
    return RowInterface(row);
}

QAccessibleInterface* COutlineAccessible::focusChild() const
{
    COutlineListBox* box = Box();
    const VisibleList* list = List();
    return box && list && box->hasFocus() ? RowInterface(list->GetCaretRow()) : nullptr;
}

COutlineRowAccessible* COutlineAccessible::RowInterface(int row) const
{
    const VisibleList* list = List();
    const COutlineListBoxItem* item = list ? list->ItemAt(row) : nullptr;
    if (!item)
        return nullptr;
    // This must come before the lookup: it removes entries whose item is no longer a row and
    // corrects the row numbers of the others, so an interface found below is current.
    Resync();
    if (auto found = m_rows.find(item); found != m_rows.end())
        return found->second;
    auto* iface = new COutlineRowAccessible(const_cast<COutlineAccessible*>(this), item, row);
    // Registering hands the interface to Qt. From here on it may only be destroyed through
    // deleteAccessibleInterface, which is why the cache holds plain pointers.
    QAccessible::registerAccessibleInterface(iface);
    m_rows.emplace(item, iface);
    // The 4097th interface is the first to ask for pruning. Deleting here could destroy an
    // interface that a caller further up is still using, so the work is only queued.
    if (m_rows.size() > kMaxCachedRows)
        PruneLater();
    return iface;
}

int COutlineAccessible::RowOf(const COutlineRowAccessible& row) const
{
    if (!List() || !row.m_pItem)
        return -1;
    // Resync may mark this very row dead and clear its m_pItem, although the parameter is const
    // here. The item is therefore tested again before the row number is returned.
    Resync();
    return row.m_pItem ? row.m_nRow : -1;
}

SiblingPositions::Position COutlineAccessible::PositionOf(int row) const
{
    const VisibleList* list = List();
    return list ? m_positions.Of(*list, row) : SiblingPositions::Position{};
}

// Does nothing while list, revision and count are those of the last run, so it is cheap enough to
// call before every lookup. The new values are noted before the work starts.
void COutlineAccessible::Resync() const
{
    const VisibleList* list = List();
    if (!list || (list == m_pSyncedList && list->Revision() == m_nSyncedRevision && list->GetCount() == m_nSyncedCount))
        return;
    const bool sameList = list == m_pSyncedList;
    m_pSyncedList = list;
    m_nSyncedRevision = list->Revision();
    m_nSyncedCount = list->GetCount();

    // Most interfaces are still at their row; the others are looked for in one pass.
    std::unordered_map<const COutlineListBoxItem*, COutlineRowAccessible*> moved;
    // Only pointers are compared here; the cached item is not read, since it may have been
    // deleted. If three rows are inserted after row 2, the interface last at row 5 no longer
    // matches there, goes into the moved map and is found at row 8 below. With a different list,
    // all interfaces count as moved.
    for (const auto& [item, row] : m_rows)
        if (!sameList || list->ItemAt(row->m_nRow) != item)
            moved.emplace(item, row);
    if (moved.empty())
        return;
    if (sameList) {
        const auto& rows = list->Rows();
        std::size_t left = moved.size();
        // The scan ends as soon as each moved interface is found, so a change near the top need
        // not cost a walk over all rows. If an item is gone, left stays above 0 and the scan runs
        // to the end.
        for (std::size_t r = 0; r < rows.size() && left > 0; ++r) {
            if (auto found = moved.find(rows[r].get()); found != moved.end() && found->second) {
                found->second->m_nRow = static_cast<int>(r);
                // Found, so not dead: the entry stays, emptied.
                found->second = nullptr;
                --left;
            }
        }
    }
    // What still has a pointer was not found. With a different list the search was skipped, so
    // every old interface ends here. The loop runs over the moved map because MarkDead erases from
    // m_rows.
    for (const auto& [item, row] : moved)
        if (row)
            MarkDead(row);
}

// The entry has to be erased while m_pItem still holds its key. Afterwards the object remains,
// answering as invalid to anyone who still holds it, until Prune deletes it by its id.
void COutlineAccessible::MarkDead(COutlineRowAccessible* row) const
{
    m_rows.erase(row->m_pItem);
    row->m_pItem = nullptr;
    row->m_pTree = nullptr;
    row->m_nRow = -1;
    m_dead.push_back(QAccessible::uniqueId(row));
    PruneLater();
}

void COutlineAccessible::Forget(const COutlineRowAccessible* row) const
{
    // The pointer is compared as well as the key, so that an interface being destroyed can only
    // remove its own entry and not that of another interface for the same item.
    if (auto found = m_rows.find(row->m_pItem); found != m_rows.end() && found->second == row)
        m_rows.erase(found);
}

// The flag joins many requests into one queued call. The call looks the tree up again through the
// box instead of capturing this, and does nothing if the box has no such interface by then.
void COutlineAccessible::PruneLater() const
{
    COutlineListBox* box = Box();
    if (!box || m_bPrunePosted)
        return;
    m_bPrunePosted = true;
    // The box is the context: when it is gone, so is this interface, and the call is dropped.
    QMetaObject::invokeMethod(
        box,
        [box] {
            if (auto* tree = dynamic_cast<COutlineAccessible*>(QAccessible::queryAccessibleInterface(box)))
                tree->Prune();
        },
        Qt::QueuedConnection);
}

void COutlineAccessible::Prune()
{
    // Cleared first, because Resync below may mark more rows dead. Those go into the emptied
    // m_dead and post a new call; they are not part of this round.
    m_bPrunePosted = false;
    std::vector<QAccessible::Id> doomed = std::move(m_dead);
    m_dead.clear();
    const VisibleList* list = List();
    COutlineListBox* box = Box();
    if (list && box && m_rows.size() > kMaxCachedRows) {
        Resync();
        // Kept: the rows on screen, a few pages around them and the caret.
        int first = 0;
        int last = -1;
        box->GetVisibleRange(first, last);
        // With 20 rows to a page the margin is 80: if rows 100 to 119 are on screen, interfaces at
        // rows 20 to 199 stay, and so does the caret's. The lower bound of 1 keeps a margin of at
        // least 4 rows when the page size is 0.
        const int margin = 4 * std::max(1, box->GetPageSize());
        const int caret = list->GetCaretRow();
        for (const auto& [item, row] : m_rows)
            if ((row->m_nRow < first - margin || row->m_nRow > last + margin) && row->m_nRow != caret)
                doomed.push_back(QAccessible::uniqueId(row));
    }
    // Deletion waits until the loop over m_rows is done: the destructor of a live row calls
    // Forget, which erases from that map and would invalidate the iteration.
    for (QAccessible::Id id : doomed)
        QAccessible::deleteAccessibleInterface(id);
}

// ---------------------------------------------------------------------------------------------
// A row

COutlineRowAccessible::COutlineRowAccessible(COutlineAccessible* tree, const COutlineListBoxItem* item, int row)
    : m_pTree(tree), m_pItem(item), m_nRow(row)
{
}

// The tree pointer is null when the row was marked dead or the tree itself is going; in both cases
// the map no longer needs to be told.
COutlineRowAccessible::~COutlineRowAccessible()
{
    if (m_pTree)
        m_pTree->Forget(this);
}

int COutlineRowAccessible::Row() const
{
    return m_pTree ? m_pTree->RowOf(*this) : -1;
}

// The gate to the item: Row() has the tree find the row again first. A non-null result also proves
// that tree, list and box exist and that m_nRow is current, and the callers below rely on that.
const COutlineListBoxItem* COutlineRowAccessible::Item() const
{
    return Row() >= 0 ? m_pItem : nullptr;
}

bool COutlineRowAccessible::isValid() const
{
    return Item() != nullptr;
}

QWindow* COutlineRowAccessible::window() const
{
    return m_pTree ? m_pTree->window() : nullptr;
}

// Levels in the list start at 0 and those told here at 1, so item level 2 is told as 3. A negative
// level is treated as 0 and told as 1.
int COutlineRowAccessible::Level() const
{
    const COutlineListBoxItem* item = Item();
    return item ? std::max(item->Level(), 0) + 1 : 0;
}

SiblingPositions::Position COutlineRowAccessible::Position() const
{
    const int row = Row();
    return row >= 0 ? m_pTree->PositionOf(row) : SiblingPositions::Position{};
}

QString COutlineRowAccessible::text(QAccessible::Text t) const
{
    const COutlineListBoxItem* item = Item();
    if (!item)
        return {};
    switch (t) {
    case QAccessible::Name:
        return QString::fromStdString(item->Title());
    case QAccessible::Description: {
        // The bridge of this Qt passes no attributes on, so level and place are told here.
        QStringList parts{ProgramText(texts::kRowLevel).arg(Level())};
        if (const SiblingPositions::Position at = Position(); at.count > 0)
            parts << ProgramText(texts::kRowPosition).arg(at.index).arg(at.count);
        if (!item->Text().empty())
            parts << ProgramText(texts::kRowHasText);
        // Orca reads the selected state of a row only as the row's focus comes, which drops the
        // selection event that follows as told already: extending the selection is heard here.
        if (const VisibleList* list = m_pTree->List(); list->GetSelCount() > 1 && list->IsSelected(m_nRow))
            parts << ProgramText(texts::kRowSelected);
        return parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

QRect COutlineRowAccessible::rect() const
{
    const int row = Row();
    COutlineListBox* box = m_pTree ? m_pTree->Box() : nullptr;
    if (row < 0 || !box)
        return {};
    const QRect local = box->GetRowRect(row);
    return QRect(box->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State COutlineRowAccessible::state() const
{
    QAccessible::State state;
    const COutlineListBoxItem* item = Item();
    if (!item) {
        state.invalid = true;
        return state;
    }
    // Item() has just synchronised the row, so m_nRow, the list and the box can be used without
    // further checks.
    const int row = m_nRow;
    const VisibleList* list = m_pTree->List();
    COutlineListBox* box = m_pTree->Box();
    state.selectable = true;
    state.focusable = true;
    state.selected = list->IsSelected(row);
    state.focused = box->hasFocus() && row == list->GetCaretRow();
    state.expandable = IsExpandable(*item);
    state.expanded = item->State() == ItemState::Expanded;
    state.collapsed = item->State() == ItemState::Collapsed;
    // These starting values form an empty range: unless GetVisibleRange changes them, the row
    // counts as offscreen.
    int first = 0;
    int last = -1;
    box->GetVisibleRange(first, last);
    state.offscreen = row < first || row > last || !box->isVisible();
    return state;
}

// The cast is needed because the class has two bases: the caller turns the void pointer straight
// back into a QAccessibleActionInterface, so it must point at that base and not at the start of
// the object.
void* COutlineRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList COutlineRowAccessible::actionNames() const
{
    const COutlineListBoxItem* item = Item();
    if (!item)
        return {};
    QStringList names{pressAction(), setFocusAction()};
    if (item->State() == ItemState::Collapsed)
        names << ExpandAction();
    else if (item->State() == ItemState::Expanded)
        names << CollapseAction();
    return names;
}

QString COutlineRowAccessible::localizedActionName(const QString& name) const
{
    if (name == ExpandAction())
        return ProgramText(texts::kRowExpandAction);
    if (name == CollapseAction())
        return ProgramText(texts::kRowCollapseAction);
    return QAccessibleActionInterface::localizedActionName(name);
}

QString COutlineRowAccessible::localizedActionDescription(const QString& name) const
{
    if (name == ExpandAction())
        return ProgramText(texts::kRowExpandDescription);
    if (name == CollapseAction())
        return ProgramText(texts::kRowCollapseDescription);
    return QAccessibleActionInterface::localizedActionDescription(name);
}

// The row is looked up at the time of the call, so an action on a row that has moved reaches its
// new place and one on a dead row does nothing. Unknown names are ignored. Press selects the row
// without asking for keyboard focus; the focus action asks for it first and then selects.
void COutlineRowAccessible::doAction(const QString& name)
{
    const int row = Row();
    COutlineListBox* box = m_pTree ? m_pTree->Box() : nullptr;
    if (row < 0 || !box)
        return;
    if (name == ExpandAction()) {
        box->ExpandRow(row);
    } else if (name == CollapseAction()) {
        box->CollapseRow(row);
    } else if (name == pressAction() || name == setFocusAction()) {
        if (name == setFocusAction())
            box->setFocus(Qt::OtherFocusReason);
        box->SelectOnlyRow(row);
    }
}

QStringList COutlineRowAccessible::keyBindingsForAction(const QString& name) const
{
    if (name == ExpandAction())
        return {QStringLiteral("Right")};
    if (name == CollapseAction())
        return {QStringLiteral("Left")};
    return {};
}

// ---------------------------------------------------------------------------------------------
// Events

COutlineAccessibleNotifier::Snapshot COutlineAccessibleNotifier::Take(const VisibleList& list)
{
    Snapshot now;
    now.list = &list;
    now.revision = list.Revision();
    now.count = list.GetCount();
    now.caretRow = list.GetCaretRow();
    now.selCount = list.GetSelCount();
    // A row number is kept only for a single selection; with none or several selected it is -1,
    // and changes show through the count and the caret's own flag.
    now.selectedRow = now.selCount == 1 ? list.SelectedIndex() : -1;
    if (const COutlineListBoxItem* caret = list.ItemAt(now.caretRow)) {
        // The pointer is kept for later comparison only. Whatever Tell needs to know about the old
        // item is copied into the snapshot, as the item may be deleted before the next Update.
        now.caretItem = caret;
        now.caretState = caret->State();
        now.caretLevel = caret->Level();
        now.caretTitleHash = TitleHash(*caret);
        now.caretHasText = !caret->Text().empty();
        now.caretSelected = list.IsSelected(now.caretRow);
    }
    return now;
}

// Only the latest branch is remembered. If two branches add 3 and 2 rows before one Update, the
// total of 5 does not match the stored 2, and Tell reports a model reset instead.
void COutlineAccessibleNotifier::BranchChanged(const COutlineListBox& box, int row, int count)
{
    const VisibleList* list = box.GetVisibleList();
    if (!m_bValid || !list || count == 0)
        return;
    m_branch = {list->ItemAt(row), row, count};
}

// Sends at once, without waiting for Update, and reads the flag from the list, so it has to be
// called after the selection has changed.
void COutlineAccessibleNotifier::RowToggled(COutlineListBox& box, int row)
{
    const VisibleList* list = box.GetVisibleList();
    if (!QAccessible::isActive() || !list)
        return;
    if (auto* tree = dynamic_cast<COutlineAccessible*>(QAccessible::queryAccessibleInterface(&box)))
        SendRowEvent(tree->RowInterface(row),
                     list->IsSelected(row) ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
}

// Update runs first to tell pending changes and renew the snapshot. The queued call then tests
// everything again and reads the caret anew, since focus, list and caret may have changed before
// it runs.
void COutlineAccessibleNotifier::FocusIn(COutlineListBox& box)
{
    Update(box);
    if (!m_bValid)
        return;
    // Qt tells of the focus given to the list box after its focus-in handler: the caret row is
    // told after that, so that it is the row that has the focus, not the tree.
    QMetaObject::invokeMethod(
        &box,
        [box = &box] {
            const VisibleList* list = box->GetVisibleList();
            if (!QAccessible::isActive() || !list || !box->hasFocus())
                return;
            if (auto* tree = dynamic_cast<COutlineAccessible*>(QAccessible::queryAccessibleInterface(box)))
                SendRowEvent(tree->RowInterface(list->GetCaretRow()), QAccessible::Focus);
        },
        Qt::QueuedConnection);
}

void COutlineAccessibleNotifier::Update(COutlineListBox& box)
{
    const VisibleList* list = box.GetVisibleList();
    if (!QAccessible::isActive() || !list || list->IsRebuilding()) {
        // Nothing is told now, so nothing can be told as a change later.
        m_bValid = false;
        m_branch = {};
        return;
    }
    const Snapshot now = Take(*list);
    auto* tree = dynamic_cast<COutlineAccessible*>(QAccessible::queryAccessibleInterface(&box));
    // The first Update after a silent time, or after the box got another list, only records a
    // starting point: there is no earlier snapshot of the same list to compare with.
    if (tree && m_bValid && m_told.list == now.list)
        Tell(*tree, now);
    m_told = now;
    m_bValid = true;
    m_branch = {};
}

void COutlineAccessibleNotifier::Tell(COutlineAccessible& tree, const Snapshot& now)
{
    const Snapshot& was = m_told;
    const COutlineListBox* box = tree.Box();
    const VisibleList* list = now.list;
    bool branchRowTold = false;
    if (now.revision != was.revision || now.count != was.count) {
        // Interfaces of rows that went are dead from here on.
        tree.Resync();
        // The change is told as a branch only if the same item is still at that row and the count
        // changed by exactly the branch's size. Opening row 4 with 3 rows takes the count from 10
        // to 13 and is told as rows 5 to 7 inserted; closing it gives -3 and the same rows
        // removed.
        const bool branch = m_branch.item && list->ItemAt(m_branch.row) == m_branch.item &&
                            now.count - was.count == m_branch.count;
        if (branch) {
            TellExpansion(tree.RowInterface(m_branch.row), m_branch.count > 0);
            QAccessibleTableModelChangeEvent change(&tree, m_branch.count > 0
                                                               ? QAccessibleTableModelChangeEvent::RowsInserted
                                                               : QAccessibleTableModelChangeEvent::RowsRemoved);
            change.setFirstRow(m_branch.row + 1);
            change.setLastRow(m_branch.row + std::abs(m_branch.count));
            Send(change);
            // Keeps the caret block below from telling the same expansion twice. The focus is
            // still sent again there, as that depends on caretExpansionChanged.
            branchRowTold = m_branch.row == now.caretRow;
        } else {
            QAccessibleTableModelChangeEvent change(&tree, QAccessibleTableModelChangeEvent::ModelReset);
            Send(change);
        }
    }

    const bool sameCaret = now.caretItem && now.caretItem == was.caretItem;
    bool caretExpansionChanged = false;
    if (sameCaret) {
        QAccessibleInterface* caret = tree.RowInterface(now.caretRow);
        caretExpansionChanged = now.caretState != was.caretState;
        if (caretExpansionChanged && !branchRowTold)
            TellExpansion(caret, now.caretState == ItemState::Expanded);
        if (now.caretTitleHash != was.caretTitleHash)
            SendRowEvent(caret, QAccessible::NameChanged);
        if (now.caretHasText != was.caretHasText || now.caretLevel != was.caretLevel)
            SendRowEvent(caret, QAccessible::DescriptionChanged);
    }

    if (now.selCount != was.selCount || now.selectedRow != was.selectedRow ||
        (sameCaret && now.caretSelected != was.caretSelected)) {
        // One selected row is named directly. For none or several the tree is told that its
        // selection changed, and the caret row gets its own add or remove event if its flag
        // flipped.
        if (now.selCount == 1) {
            SendRowEvent(tree.RowInterface(now.selectedRow), QAccessible::Selection);
        } else {
            QAccessibleEvent within(&tree, QAccessible::SelectionWithin);
            Send(within);
        }
        if (sameCaret && now.caretSelected != was.caretSelected && now.selCount != 1)
            SendRowEvent(tree.RowInterface(now.caretRow),
                         now.caretSelected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    }

    // A caret item that only moved to another row (rows above it came or went) keeps the focus.
    // One that opened or closed is focused again, for screen readers that read a row again, new
    // state and all, when it gets the focus (Orca drops a focus on the row it is on, and says the
    // expanded state sent to AT-SPI above).
    const bool focused = now.caretItem && box && box->hasFocus();
    if ((now.caretItem != was.caretItem || caretExpansionChanged) && focused)
        SendRowEvent(tree.RowInterface(now.caretRow), QAccessible::Focus);

    // Extending the selection (Shift with a key) selects the row the caret moved to. Told after
    // the focus, since a screen reader says "selected" only for the row it is on; a caret
    // moving alone over a single selection says nothing more than the row.
    const bool selectionChanged = now.selCount != was.selCount || now.selectedRow != was.selectedRow;
    // With Shift, moving from row 3 to row 4 takes the count from 1 to 2 and selects the new caret
    // row, so row 4 gets this event. The block above sends no such event then, because it requires
    // the caret to be on the same item.
    if (focused && now.caretItem != was.caretItem && selectionChanged && now.selCount > 1 && now.caretSelected)
        SendRowEvent(tree.RowInterface(now.caretRow), QAccessible::SelectionAdd);
}

} // namespace orlith
