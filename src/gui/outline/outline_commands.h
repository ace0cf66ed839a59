// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/common/frozen_pane.h"

#include <functional>

class QWidget;

namespace orlith {

class CommandActions;
class COutlineView;
class CTextView;
class COutlineSplitter;
class ISettingsStore;
class CFontSetting;

/// The outline view's commands of this window: Expand, Collapse, Expand All, Collapse All, Set
/// Font, the first-row selection posted at start-up and Move Split. Each wraps a core operation
/// with what the pane needs around it: the wait cursor, pending text stored, repainting held back.
class OutlineCommands {
public:
    OutlineCommands(COutlineView& outline, CTextView& text, COutlineSplitter& splitter, ISettingsStore& store,
                    CFontSetting& outlineFont);

    void Register(CommandActions& commands);

    void ExpandAll();
    void CollapseAll();
    void SelectFirstRow();
    void SetFont();

private:
    /// Runs a change of many rows with the wait cursor and the pane frozen, then shows it again.
    void WithPaneFrozen(const std::function<void()>& change, FreezeMode mode);

    COutlineView& m_outline;
    CTextView& m_text;
    COutlineSplitter& m_splitter;
    ISettingsStore& m_store;
    CFontSetting& m_outlineFont;
};

} // namespace orlith
