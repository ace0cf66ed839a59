// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/pane_commands.h"

#include "core/commands/command_ids.h"
#include "gui/common/command_actions.h"
#include "gui/common/outline_splitter.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"

namespace orlith {

// Connects six view commands to handlers that share out the splitter's length between outline and
// text, or move the focus between them. The resizing handlers measure both panes, set both sizes
// and then have the layout recalculated; the maximizing ones finish by activating the enlarged
// pane. Only references are kept, so the splitter and both views must outlive this object, and the
// object must outlive any use of the handlers Register installs, because they capture it.
PaneCommands::PaneCommands(COutlineSplitter& splitter, COutlineView& outline, CTextView& text)
    : m_splitter(splitter), m_outline(outline), m_text(text)
{
}

void PaneCommands::Register(CommandActions& commands)
{
    const auto always = [] { return true; };
    const struct {
        int nId;
        void (PaneCommands::*handler)();
    } table[] = {
        {ID_VIEW_MAXIMIZE_OUTLINE, &PaneCommands::MaximizeOutline},
        {ID_VIEW_MAXIMIZE_TEXT, &PaneCommands::MaximizeText},
        {ID_VIEW_OUTLINE_AND_TEXT, &PaneCommands::DisplayOutlineAndText},
        {ID_VIEW_SWITCH_PANES, &PaneCommands::SwitchPanes},
        {ID_ACTIVATE_OUTLINE_PANE, &PaneCommands::ActivateOutlinePane},
        {ID_ACTIVATE_TEXT_PANE, &PaneCommands::ActivateTextPane},
    };
    for (const auto& entry : table) {
        commands.SetEnabledRule(entry.nId, always);
        // The member pointer is captured by value because the table is gone once Register returns.
        commands.SetHandler(entry.nId, [this, handler = entry.handler] { (this->*handler)(); });
    }
}

static int PaneExtentOf(const QWidget& view, bool horizontal)
{
    return horizontal ? view.height() : view.width();
}

int PaneCommands::PaneExtent() const
{
    const bool horizontal = m_splitter.IsHorizontal();
    return PaneExtentOf(m_outline, horizontal) + PaneExtentOf(m_text, horizontal);
}

void PaneCommands::MaximizeOutline()
{
    const int extent = PaneExtent();
    // With no length to divide, both the sizes and the focus stay as they are.
    if (extent <= 0)
        return;
    m_splitter.SetPaneSize(Pane::Outline, extent, 0);
    m_splitter.SetPaneSize(Pane::Text, 0, 0);
    m_splitter.RecalcLayout();
    // The text pane has just been set to 0, so the focus must not stay there.
    ActivateOutlinePane();
}

void PaneCommands::MaximizeText()
{
    const int extent = PaneExtent();
    if (extent <= 0)
        return;
    m_splitter.SetPaneSize(Pane::Text, extent, 0);
    m_splitter.SetPaneSize(Pane::Outline, 0, 0);
    m_splitter.RecalcLayout();
    ActivateTextPane();
}

void PaneCommands::DisplayOutlineAndText()
{
    const int extent = PaneExtent();
    if (extent <= 0)
        return;
    // Integer division: an extent of 601 gives each pane 300. The focus is left where it was.
    m_splitter.SetPaneSize(Pane::Outline, extent / 2, 0);
    m_splitter.SetPaneSize(Pane::Text, extent / 2, 0);
    m_splitter.RecalcLayout();
}

// The main window's focus widget: the same as the application's while the window is active, and
// still the pane the keys go to when the window system has not activated it.
const QWidget* PaneCommands::FocusedWidget() const
{
    return m_outline.window()->focusWidget();
}

bool PaneCommands::OutlineListHasFocus() const
{
    const QWidget* list = m_outline.GetOutlineListBox();
    return list && FocusedWidget() == list;
}

void PaneCommands::SwitchPanes()
{
    if (OutlineListHasFocus())
        ActivateTextPane();
    else
        ActivateOutlinePane();
}

void PaneCommands::ActivateOutlinePane()
{
    // The splitter is asked for a relative step, not a named pane, so a step from the list itself
    // could lead away from it.
    if (!OutlineListHasFocus())
        m_splitter.ActivateNext(PaneOrder::Next);
}

void PaneCommands::ActivateTextPane()
{
    if (FocusedWidget() != &m_text)
        m_splitter.ActivateNext(PaneOrder::Previous);
}

} // namespace orlith
