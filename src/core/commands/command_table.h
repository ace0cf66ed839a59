// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/util/text_catalogue.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// The part of the program that handles a command. Commands are offered to the outline view, then
/// the text view, then the document, the frame and the application; this names the one that
/// takes it. Nobody handles the keys that only exist to be swallowed or to be passed on.
enum class CommandHandler { OutlineView, TextView, Document, Frame, Application, Nobody };

/// One command: its number, menu text, prompt string, handler and keys.
struct Command {
    int nId = 0;
    /// The menu text with its & mnemonic and, after a tab, the key text; empty when the command
    /// has no menu entry (or, for recent files, when the list fills it in at run time).
    std::string_view strMenuText;
    /// The prompt string: the status-bar prompt, then (after a line feed, when there is one) the
    /// toolbar tooltip.
    std::string_view strPromptString;
    CommandHandler handler = CommandHandler::Nobody;
    /// The accelerator keys of this command in portable text ("Ctrl+N", "Alt+Shift+Insert"), in the
    /// order of the accelerator table.
    std::vector<std::string_view> keys;

    /// The text shown in the status bar while the entry or button is highlighted.
    std::string_view Prompt() const;
    /// The toolbar tooltip; empty when the prompt string has no line feed.
    std::string_view Tooltip() const;
};

/// What happens to the key press of an accelerator besides sending its command.
enum class KeyDelivery {
    Consumed, ///< the focused window never sees the key press
    ToFocus,  ///< the focused window still gets the key (F1: each pane brings up its own help)
    /// the command runs while the outline pane is active; elsewhere the focused window gets the
    /// key (the text pane's own Redo keys)
    ToFocusOutsideOutline,
};

/// One row of the main window's accelerator table.
struct Accelerator {
    std::string_view strKey;
    int nId = 0;
    KeyDelivery delivery = KeyDelivery::Consumed;
    /// The command the key runs instead while the outline pane is active; 0 when none (Ctrl+Z
    /// undoes in the pane that has the focus).
    int nOutlineId = 0;
};

/// Stands for a separator in menu and toolbar layouts.
inline constexpr int kSeparator = 0;

/// One popup of the main menu: its title and its entries (command ids and kSeparator).
struct MenuPopup {
    std::string_view strText;
    std::vector<int> entries;
};

/// One pane of the status bar after the message pane.
struct StatusIndicator {
    int nId = 0;
    std::string_view strText;
};

/// The program's commands, main menu, accelerator table, toolbars and status-bar indicators, as
/// data. Every program text of these lives here, verbatim.
class CommandTable {
public:
    /// The toolbar for screens 640 pixels wide or less, and the one for wider screens.
    static constexpr int kNarrowToolbar = 128;
    static constexpr int kWideToolbar = 129;
    /// Positions of the popups that double as the panes' context menus.
    static constexpr int kOutlineMenuPosition = 1;
    static constexpr int kEditMenuPosition = 2;

    /// The name of the undo step of a command: its menu text in the interface's language without
    /// the & mnemonic, the "..." and the key text ("Delete Items").
    static std::string StepName(int nId);
    /// The names of the undo steps that are no menu command: a text stored back into its item,
    /// and a drag and drop.
    ORLITH_TEXT_CONTEXT(Orlith);
    static constexpr const char* kTypingStepName = ORLITH_TEXT("Typing");
    static constexpr const char* kDragAndDropStepName = ORLITH_TEXT("Drag and Drop");

    static const std::vector<Command>& Commands();
    /// The command with this number, or null when there is none.
    static const Command* Find(int nId);

    static std::span<const Accelerator> Accelerators();

    /// Menu 128, popup by popup, left to right.
    static const std::vector<MenuPopup>& MainMenu();

    /// The buttons of toolbar 128 or 129 with kSeparator between groups; empty for any other number.
    static std::span<const int> Toolbar(int nToolbar);
    /// kWideToolbar for screens wider than 640 pixels, kNarrowToolbar otherwise.
    static int ToolbarForScreenWidth(int nScreenWidth);

    /// "CAP", "NUM" and "OVR", in their order after the message pane.
    static std::span<const StatusIndicator> Indicators();
};

} // namespace orlith
