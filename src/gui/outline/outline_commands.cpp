// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/outline_commands.h"

#include "core/commands/command_ids.h"
#include "core/outline/expand_collapse.h"
#include "core/settings/font_setting.h"
#include "gui/common/command_actions.h"
#include "gui/common/font_chooser.h"
#include "gui/common/out_of_memory.h"
#include "gui/common/outline_splitter.h"
#include "gui/common/wait_cursor.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"

#include <QApplication>

#include <new>

namespace orlith {

// Connects the outline and window split commands to the panes they act on. Register gives each
// command a rule for when it is enabled and a handler; the handlers that expand or collapse go
// through WithPaneFrozen, which holds the list box still during the change, updates the view
// afterwards and reports a lack of memory last. The objects are held by reference and must outlive
// this one.
OutlineCommands::OutlineCommands(COutlineView& outline, CTextView& text, COutlineSplitter& splitter,
                                 ISettingsStore& store, CFontSetting& outlineFont)
    : m_outline(outline), m_text(text), m_splitter(splitter), m_store(store), m_outlineFont(outlineFont)
{
}

void OutlineCommands::Register(CommandActions& commands)
{
    VisibleList& list = m_outline.GetVisibleList();
    // The lambdas capture the view's list itself, not the local name, so they stay valid after
    // Register returns for as long as that list lives. The count is read each time the rule is
    // asked.
    auto hasRows = [&list] { return list.GetCount() > 0; };
    commands.SetEnabledRule(ID_OUTLINE_EXPAND, [&list] { return CanExpandSelected(list); });
    commands.SetHandler(ID_OUTLINE_EXPAND,
                        [this, &list] { WithPaneFrozen([&list] { ExpandSelected(list); }, FreezeMode::StopPainting); });
    commands.SetEnabledRule(ID_OUTLINE_COLLAPSE, [&list] { return CanCollapseSelected(list); });
    commands.SetHandler(ID_OUTLINE_COLLAPSE, [this, &list] {
        WithPaneFrozen([&list] { CollapseSelected(list); }, FreezeMode::StopPainting);
    });
    commands.SetEnabledRule(ID_OUTLINE_EXPAND_ALL, hasRows);
    commands.SetHandler(ID_OUTLINE_EXPAND_ALL, [this] { ExpandAll(); });
    commands.SetEnabledRule(ID_OUTLINE_COLLAPSE_ALL, hasRows);
    commands.SetHandler(ID_OUTLINE_COLLAPSE_ALL, [this] { CollapseAll(); });
    commands.SetEnabledRule(ID_OUTLINE_SET_FONT, [] { return true; });
    commands.SetHandler(ID_OUTLINE_SET_FONT, [this] { SetFont(); });
    commands.SetEnabledRule(ID_OUTLINE_SELECT_FIRST_ROW, [] { return true; });
    commands.SetHandler(ID_OUTLINE_SELECT_FIRST_ROW, [this] { SelectFirstRow(); });
    commands.SetEnabledRule(ID_WINDOW_SPLIT, [] { return true; });
    commands.SetHandler(ID_WINDOW_SPLIT, [this] { m_splitter.StartKeyboardTracking(); });
}

// The nested scopes set the order: the pane is released before OutlineChanged runs, and the wait
// cursor is gone before the message is shown. OutlineChanged also runs after a failure.
void OutlineCommands::WithPaneFrozen(const std::function<void()>& change, FreezeMode mode)
{
    // The core's expanding and collapsing lose nothing when memory runs out: the rows are as
    // they were, and the command only ends.
    bool outOfMemory = false;
    {
        const WaitCursor wait;
        {
            const FrozenPane frozen(m_outline.GetOutlineListBox(), mode);
            try {
                change();
            } catch (const std::bad_alloc&) {
                // Only noted here, since at this point the pane is still frozen and the wait
                // cursor still set.
                outOfMemory = true;
            }
        }
        m_outline.OutlineChanged();
    }
    if (outOfMemory)
        ShowOutOfMemory(m_outline.window());
}

void OutlineCommands::ExpandAll()
{
    m_text.StoreText();
    // The namespace is needed: inside the class the plain name finds this member, which takes no
    // arguments, and not the core function. CollapseAll does the same.
    WithPaneFrozen([this] { orlith::ExpandAll(m_outline.GetVisibleList()); }, FreezeMode::HideWhileFrozen);
    m_outline.setFocus(Qt::OtherFocusReason);
}

void OutlineCommands::CollapseAll()
{
    m_text.StoreText();
    WithPaneFrozen([this] { orlith::CollapseAll(m_outline.GetVisibleList()); }, FreezeMode::StopPainting);
    m_outline.setFocus(Qt::OtherFocusReason);
}

void OutlineCommands::SelectFirstRow()
{
    VisibleList& list = m_outline.GetVisibleList();
    // The command is always enabled, so both calls are also made when the list has no rows.
    list.SelectOnly(-1);
    list.SelectOnly(0);
    m_outline.OutlineChanged();
}

void OutlineCommands::SetFont()
{
    // The font is read back from the setting after ChooseFont returns true; on false the pane
    // keeps the font it has.
    if (ChooseFont(m_outline.window(), m_outlineFont, m_store))
        m_outline.ApplyOutlineFont(FontFromLogFont(m_outlineFont.Font()));
}

} // namespace orlith
