// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace orlith {

class CommandActions;
class COutlineSplitter;
class COutlineView;
class CTextView;

/// The document's commands that size and switch the two panes: Maximize Outline, Maximize Text,
/// Display Outline and Text, Switch (F6) and the two pane activations other commands post.
class PaneCommands {
public:
    PaneCommands(COutlineSplitter& splitter, COutlineView& outline, CTextView& text);

    void Register(CommandActions& commands);

    /// The size of both panes together along the split: heights when stacked, widths otherwise.
    int PaneExtent() const;

    void MaximizeOutline();
    void MaximizeText();
    void DisplayOutlineAndText();
    void SwitchPanes();
    void ActivateOutlinePane();
    void ActivateTextPane();

private:
    const QWidget* FocusedWidget() const;
    bool OutlineListHasFocus() const;

    COutlineSplitter& m_splitter;
    COutlineView& m_outline;
    CTextView& m_text;
};

} // namespace orlith
