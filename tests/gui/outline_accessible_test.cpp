// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/outline_accessible.h"

#include "accessibility_events.h"
#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "gui/outline/outline_list_box.h"
#include "support/outline_notation.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orlith {
namespace {

using test::AccessibilityEvents;

// A	(expanded)
//   A1	(has text)
//   A2
// B	(collapsed, holds B1 and B2)
// C
constexpr const char* kOutline = "A0e 'A1'1l 'A2'1l B0c['B1'1l 'B2'1l] C0l";

// Puts a shown list box over a small outline and reads it back through the box's accessible
// interface, as a screen reader would. Tests change the outline by keys, by actions or directly in
// m_list; after some direct changes they call RowsChanged so that the box catches up. Row numbers
// count visible rows from 0, so B is row 3 while A is open and row 1 once A is closed.
class OutlineAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillList(m_list, kOutline);
        m_list.ItemAt(1)->SetText("notes");
        m_pBox = std::make_unique<COutlineListBox>();
        m_pBox->SetVisibleList(&m_list);
        m_pBox->resize(400, 300);
        m_pBox->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pBox.get()));
        // Qt's accessibility cache owns this interface, so the fixture keeps a plain pointer and
        // never deletes it.
        m_pTree = QAccessible::queryAccessibleInterface(m_pBox.get());
        ASSERT_NE(m_pTree, nullptr);
    }

    void Focus()
    {
        // Dropping the focus first makes setFocus a real change even if the box already had it, so
        // a focus event follows each time.
        m_pBox->clearFocus();
        m_pBox->activateWindow();
        m_pBox->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_pBox->hasFocus(); }));
    }

    // Gives null for a row that does not exist as well as for a child of another type.
    COutlineRowAccessible* Row(int row) const { return dynamic_cast<COutlineRowAccessible*>(m_pTree->child(row)); }

    std::string Names() const
    {
        std::string names;
        for (int row = 0; row < m_pTree->childCount(); ++row)
            names += (row ? " " : "") + m_pTree->child(row)->text(QAccessible::Name).toStdString();
        return names;
    }

    // Declared before the box, which points to it: members are destroyed in reverse order, so the
    // box goes first.
    VisibleList m_list;
    std::unique_ptr<COutlineListBox> m_pBox;
    QAccessibleInterface* m_pTree = nullptr;
};

TEST_F(OutlineAccessibleTest, TheTreesChildrenAreTheRowsWithTitleLevelPlaceAndText)
{
    EXPECT_EQ(m_pTree->role(), QAccessible::Tree);
    EXPECT_EQ(m_pTree->text(QAccessible::Name).toStdString(), "Outline");
    EXPECT_TRUE(m_pTree->state().multiSelectable);
    // Rows get an interface only when asked for.
    auto* tree = dynamic_cast<COutlineAccessible*>(m_pTree);
    ASSERT_NE(tree, nullptr);
    // Has to come before the first child() call below, since that call creates a row's interface.
    EXPECT_EQ(tree->CachedRowCount(), 0u);

    EXPECT_EQ(m_pTree->childCount(), 5);
    EXPECT_EQ(Names(), "A A1 A2 B C");
    EXPECT_EQ(m_pTree->child(5), nullptr);
    // The place counts siblings, not rows: B is row 3 but the second of three items at level 1,
    // hence "1, 2 of 3".
    const char* descriptions[] = {"level 1, 1 of 3", "level 2, 1 of 2, has text", "level 2, 2 of 2", "level 1, 2 of 3",
                                  "level 1, 3 of 3"};
    const int levels[] = {1, 2, 2, 1, 1};
    for (int row = 0; row < 5; ++row) {
        COutlineRowAccessible* iface = Row(row);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::TreeItem);
        EXPECT_EQ(iface->parent(), m_pTree);
        EXPECT_EQ(m_pTree->indexOfChild(iface), row);
        EXPECT_EQ(iface->Level(), levels[row]);
        EXPECT_EQ(iface->text(QAccessible::Description).toStdString(), descriptions[row]) << row;
        EXPECT_EQ(m_pTree->child(row), iface) << "one interface per row";
    }
    EXPECT_EQ(Row(2)->Position().index, 2);
    EXPECT_EQ(Row(2)->Position().count, 2);
    // The row's place on the screen, for pointing and for magnifiers.
    EXPECT_EQ(m_pTree->childAt(Row(3)->rect().center().x(), Row(3)->rect().center().y()), Row(3));
}

TEST_F(OutlineAccessibleTest, StatesFollowTheListAsItChanges)
{
    Focus();
    m_pBox->SelectOnlyRow(3);
    // Kept through all the changes below, to show that one interface follows its item from row to
    // row.
    QAccessibleInterface* b = m_pTree->child(3);
    QAccessible::State state = b->state();
    EXPECT_TRUE(state.expandable && state.collapsed && !state.expanded);
    EXPECT_TRUE(state.selected && state.focused && state.selectable && state.focusable);
    EXPECT_FALSE(m_pTree->child(0)->state().selected);
    EXPECT_FALSE(m_pTree->child(0)->state().focused);
    EXPECT_FALSE(m_pTree->child(1)->state().expandable);
    EXPECT_EQ(m_pTree->focusChild(), b);

    // Right opens the collapsed B, which adds B1 and B2 as rows 4 and 5.
    QTest::keyClick(m_pBox.get(), Qt::Key_Right);
    ASSERT_EQ(Names(), "A A1 A2 B B1 B2 C");
    state = b->state();
    EXPECT_TRUE(state.expanded && !state.collapsed);

    // Closing A moves B up a row; its interface goes with it, those of A's children die.
    QAccessibleInterface* a1 = m_pTree->child(1);
    // Taken while the interface still exists. Closing A makes it invalid at once, but the object
    // is deleted only later from the event loop; after the wait below only the id may be used, not
    // a1.
    const QAccessible::Id a1Id = QAccessible::uniqueId(a1);
    m_pBox->CollapseRow(0);
    EXPECT_EQ(Names(), "A B B1 B2 C");
    EXPECT_EQ(m_pTree->child(1), b);
    EXPECT_EQ(m_pTree->indexOfChild(b), 1);
    EXPECT_TRUE(m_pTree->child(0)->state().collapsed);
    EXPECT_FALSE(a1->isValid());
    EXPECT_EQ(m_pTree->indexOfChild(a1), -1);
    ASSERT_TRUE(QTest::qWaitFor([a1Id] { return QAccessible::accessibleInterface(a1Id) == nullptr; }));

    // A title changed through the list, as Change Title does.
    m_list.SetItemTitle(*m_list.ItemAt(1), "Garden");
    m_pBox->RowsChanged();
    EXPECT_EQ(b->text(QAccessible::Name).toStdString(), "Garden");
    // No RowsChanged follows here: the description is read from the item when asked for, so the
    // new text shows right away.
    m_list.SetItemText(*m_list.ItemAt(1), "seeds");
    EXPECT_EQ(b->text(QAccessible::Description).toStdString(), "level 1, 2 of 3, has text");
}

TEST_F(OutlineAccessibleTest, ExpandAndCollapseAreTheRowsActions)
{
    COutlineRowAccessible* b = Row(3);
    QAccessibleActionInterface* actions = b->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(COutlineRowAccessible::ExpandAction()));
    EXPECT_FALSE(actions->actionNames().contains(COutlineRowAccessible::CollapseAction()));
    EXPECT_EQ(actions->localizedActionName(COutlineRowAccessible::ExpandAction()), QStringLiteral("Expand"));
    // A1 is a leaf, so it has nothing to expand and offers no such action.
    EXPECT_FALSE(Row(1)->actionNames().contains(COutlineRowAccessible::ExpandAction()));

    actions->doAction(COutlineRowAccessible::ExpandAction());
    // B changes from "0c" with its children in brackets to "0e" with the children as rows of their
    // own.
    EXPECT_EQ(FormatList(m_list), "A0e 'A1'1l 'A2'1l B0e 'B1'1l 'B2'1l C0l");
    EXPECT_TRUE(actions->actionNames().contains(COutlineRowAccessible::CollapseAction()));

    actions->doAction(COutlineRowAccessible::CollapseAction());
    EXPECT_EQ(Names(), "A A1 A2 B C");

    // Pressing a row selects it alone and moves the caret there.
    Row(2)->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(SelectedRows(m_list), "2");
    EXPECT_EQ(m_list.GetCaretRow(), 2);
}

TEST_F(OutlineAccessibleTest, CaretSelectionExpandAndEditsSendTheirEvents)
{
    AccessibilityEvents events;
    ASSERT_TRUE(AccessibilityEvents::IsActive());
    m_pBox->SelectOnlyRow(0);
    // The caret row has the focus, told after the list box got it.
    Focus();
    const QAccessible::Id a = QAccessible::uniqueId(m_pTree->child(0));
    // The focus event may come after hasFocus turns true. Waiting until row 0's is the last one
    // keeps it from being counted among the events of the next key.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto focus = events.Of(QAccessible::Focus);
        return !focus.empty() && focus.back().id == a;
    }));
    events.Clear();

    QTest::keyClick(m_pBox.get(), Qt::Key_Down);
    QAccessibleInterface* a1 = m_pTree->child(1);
    EXPECT_EQ(events.Of(QAccessible::Focus, a1).size(), 1u);
    EXPECT_EQ(events.Of(QAccessible::Selection, a1).size(), 1u);

    EXPECT_EQ(events.Of(QAccessible::SelectionAdd).size(), 0u) << "a plain move tells no selection added";
    EXPECT_EQ(a1->text(QAccessible::Description).toStdString(), "level 2, 1 of 2, has text");

    events.Clear();
    QTest::keyClick(m_pBox.get(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(events.Of(QAccessible::SelectionWithin, m_pTree).size(), 1u);
    // The row the selection grew to is told selected after its focus, and says so itself.
    QAccessibleInterface* a2 = m_pTree->child(2);
    // Of() picks out one kind of event, so the order between two kinds has to be found in the full
    // list.
    const auto& all = events.Events();
    const auto focusAt = std::find_if(all.begin(), all.end(), [&](const auto& e) {
        return e.type == QAccessible::Focus && e.id == QAccessible::uniqueId(a2);
    });
    const auto addedAt = std::find_if(all.begin(), all.end(), [&](const auto& e) {
        return e.type == QAccessible::SelectionAdd && e.id == QAccessible::uniqueId(a2);
    });
    ASSERT_NE(focusAt, all.end());
    ASSERT_NE(addedAt, all.end());
    EXPECT_LT(focusAt - all.begin(), addedAt - all.begin());
    // The word "selected" appears once several rows are selected. A1 was selected alone above and
    // its description did not say so; now both rows do.
    EXPECT_EQ(a2->text(QAccessible::Description).toStdString(), "level 2, 2 of 2, selected");
    EXPECT_EQ(a1->text(QAccessible::Description).toStdString(), "level 2, 1 of 2, has text, selected");

    // Selecting B sends events of its own, so the record is cleared after this and not before.
    m_pBox->SelectOnlyRow(3);
    events.Clear();
    QTest::keyClick(m_pBox.get(), Qt::Key_Right);
    QAccessibleInterface* b = m_pTree->child(3);
    const auto stateChanges = events.Of(QAccessible::StateChanged, b);
    ASSERT_EQ(stateChanges.size(), 1u);
    // The changed flags name the states that flipped, not their new values: opening B turns
    // expanded on and collapsed off, so both are set.
    EXPECT_TRUE(stateChanges[0].changed.expanded && stateChanges[0].changed.collapsed);
    const auto modelChanges = events.Of(QAccessible::TableModelChanged, m_pTree);
    ASSERT_EQ(modelChanges.size(), 1u);
    EXPECT_EQ(modelChanges[0].change, QAccessibleTableModelChangeEvent::RowsInserted);
    // B is row 3 and has two children, so they come in as rows 4 to 5.
    EXPECT_EQ(modelChanges[0].firstRow, 4);
    EXPECT_EQ(modelChanges[0].lastRow, 5);
    // Focused again, so that a screen reader reads its new state.
    EXPECT_EQ(events.Of(QAccessible::Focus, b).size(), 1u);

    events.Clear();
    QTest::keyClick(m_pBox.get(), Qt::Key_Left);
    ASSERT_EQ(events.Of(QAccessible::StateChanged, b).size(), 1u);
    EXPECT_EQ(events.Of(QAccessible::TableModelChanged, m_pTree).at(0).change,
              QAccessibleTableModelChangeEvent::RowsRemoved);

    // A change made by a command elsewhere: the title of the caret row.
    events.Clear();
    m_list.SetItemTitle(*m_list.ItemAt(3), "Garden");
    m_pBox->RowsChanged();
    EXPECT_EQ(events.Of(QAccessible::NameChanged, b).size(), 1u);
    // A new title alone sends no focus event, unlike opening a row.
    EXPECT_EQ(events.Of(QAccessible::Focus).size(), 0u);

    // Ctrl+click adds a row to the selection without moving the caret.
    events.Clear();
    QAccessibleInterface* top = m_pTree->child(0);
    // The row's rectangle is in screen coordinates, while mouseClick wants a point within the
    // viewport.
    QTest::mouseClick(m_pBox->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      m_pBox->viewport()->mapFromGlobal(top->rect().center()));
    EXPECT_TRUE(top->state().selected);
    EXPECT_EQ(events.Of(QAccessible::SelectionAdd, top).size(), 1u);
    EXPECT_EQ(events.Of(QAccessible::SelectionWithin, m_pTree).size(), 1u);
}

TEST_F(OutlineAccessibleTest, RowsOfADeletedBranchAreNeverReadAgain)
{
    // Both interfaces are fetched before the removal, so a2 outlives its item while b's item only
    // moves up, from row 3 to row 1.
    COutlineRowAccessible* a2 = Row(2);
    COutlineRowAccessible* b = Row(3);
    // The items go away entirely, as Delete does.
    DestroyItems(m_list.RemoveRange(1, 2));
    m_pBox->RowsChanged();
    // An interface whose item is gone answers with empty or invalid values instead of reaching for
    // the item.
    EXPECT_FALSE(a2->isValid());
    EXPECT_TRUE(a2->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(a2->state().invalid);
    EXPECT_EQ(a2->Row(), -1);
    EXPECT_EQ(m_pTree->indexOfChild(b), 1);
    EXPECT_EQ(Names(), "A B C");
}

TEST_F(OutlineAccessibleTest, RowInterfacesPastTheLimitAreLetGoAwayFromTheScreen)
{
    FillList(m_list, NumberedLeaves(static_cast<int>(COutlineAccessible::kMaxCachedRows) + 100));
    m_pBox->RowsChanged();
    auto* tree = dynamic_cast<COutlineAccessible*>(m_pTree);
    ASSERT_NE(tree, nullptr);
    QAccessibleInterface* top = m_pTree->child(0);
    // Asking for each row creates its interface. No events are processed in this loop, so the
    // cache grows past its limit, by about 100.
    for (int row = 1; row < m_pTree->childCount(); ++row)
        m_pTree->child(row);
    const QAccessible::Id last = QAccessible::uniqueId(m_pTree->child(m_pTree->childCount() - 1));
    EXPECT_GT(tree->CachedRowCount(), COutlineAccessible::kMaxCachedRows);

    // Trimming waits for the event loop, which qWaitFor runs.
    ASSERT_TRUE(QTest::qWaitFor([tree] { return tree->CachedRowCount() <= COutlineAccessible::kMaxCachedRows; }));
    // The last row is far below the 300 pixel high box and is let go; row 0 is on the screen and
    // keeps the same interface.
    EXPECT_EQ(QAccessible::accessibleInterface(last), nullptr);
    EXPECT_EQ(m_pTree->child(0), top);
}

} // namespace
} // namespace orlith
