// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/command_table.h"

#include "core/commands/command_ids.h"
#include "core/util/text_catalogue.h"

#include <algorithm>
#include <array>

namespace orlith {

// Holds the fixed tables behind the menus, keys, toolbars and status bar, and answers questions
// about them. The command number ties them together: one table gives its texts and handler,
// another its keys, and the menus and toolbars are ordered lists of numbers. BuildCommands joins
// texts and keys into one list, which Commands builds on first use and keeps; Find searches that
// list, and StepName goes through Find. The tables are constants, so the spans, references and
// pointers handed out refer to storage that lasts as long as the program runs.
ORLITH_TEXT_CONTEXT(Orlith);

namespace {

using H = CommandHandler;

// One row of the table below, from which BuildCommands makes a Command by adding the keys. The
// text views own no characters, so a new row must use literals or other text of static lifetime.
// The whole row has to stay usable in a constant expression, because the table is constexpr.
struct CommandText {
    // Has to be unique in the table. Find stops at the first match, so a second row with the same
    // number would appear in the command list but could never be found by its number.
    int nId;
    // The ampersand marks the mnemonic letter, and whatever follows the tab is the shortcut as the
    // menu shows it. That part is display text only: the keys attached to a command come from
    // kAccelerators, so a changed shortcut must be changed in both places. The spelling may differ
    // between them, as with "Alt+Left Arrow" here and "Alt+Left" there. The %s in the undo and
    // redo texts leaves room for a name to be filled in, and StepName does not remove it.
    std::string_view strMenuText;
    // Two texts in one, parted by the first line break: Prompt returns what stands before it and
    // Tooltip what stands after. "Open an existing document\nOpen" has the tooltip "Open", while
    // the text for Export has no break and so gives a prompt but no tooltip.
    std::string_view strPromptString;
    // Names the part of the program the command belongs to, and where several can handle it, the
    // one that is offered it first. Nobody is for numbers that exist only so that a key has
    // something to send. Nothing in this file dispatches on the value; it is only passed on in the
    // Command.
    CommandHandler handler;
};

// The commands in menu order, then those without a menu entry.
constexpr CommandText kCommandTexts[] = {
    // File
    CommandText{ID_FILE_NEW, ORLITH_TEXT("&New\tCtrl+N"), ORLITH_TEXT("Create a new document\nNew"), H::Application},
    CommandText{ID_FILE_OPEN, ORLITH_TEXT("&Open...\tCtrl+O"), ORLITH_TEXT("Open an existing document\nOpen"),
                H::Application},
    CommandText{ID_FILE_SAVE, ORLITH_TEXT("&Save\tCtrl+S"), ORLITH_TEXT("Save the active document\nSave"), H::Document},
    CommandText{ID_FILE_SAVE_AS, ORLITH_TEXT("Save &As...\tCtrl+Shift+S"),
                ORLITH_TEXT("Save the active document with a new name\nSave As"), H::Document},
    CommandText{ID_FILE_PRINT, ORLITH_TEXT("&Print...\tCtrl+P"), ORLITH_TEXT("Print the active document\nPrint"),
                H::OutlineView},
    CommandText{ID_FILE_PRINT_PREVIEW, ORLITH_TEXT("Print Pre&view..."),
                ORLITH_TEXT("Display full pages\nPrint Preview"), H::OutlineView},
    CommandText{ID_FILE_PRINT_SETUP, ORLITH_TEXT("P&rint Setup..."),
                ORLITH_TEXT("Change the printer and printing options\nPrint Setup"), H::Application},
    CommandText{ID_FILE_SEND, ORLITH_TEXT("Sen&d..."),
                ORLITH_TEXT("Send the selected outline items through electronic mail\nSend"), H::OutlineView},
    CommandText{ID_FILE_EXPORT, ORLITH_TEXT("&Export..."),
                ORLITH_TEXT("Save the selected outline items in a text file"), H::OutlineView},
    CommandText{ID_FILE_MRU_FIRST, ORLITH_TEXT("Recent File"), ORLITH_TEXT("Open this document"), H::Application},
    CommandText{ID_APP_EXIT, ORLITH_TEXT("E&xit\tCtrl+Q"),
                ORLITH_TEXT("Quit the application; prompts to save documents\nExit"), H::Application},

    // Outline
    CommandText{ID_OUTLINE_UNDO, ORLITH_TEXT("&Undo %s\tCtrl+Z"),
                ORLITH_TEXT("Undo the last change to the outline\nUndo outline change"), H::OutlineView},
    CommandText{ID_OUTLINE_REDO, ORLITH_TEXT("&Redo %s\tCtrl+Y"),
                ORLITH_TEXT("Redo the outline change last undone\nRedo outline change"), H::OutlineView},
    CommandText{ID_OUTLINE_ADD_ABOVE, ORLITH_TEXT("Add &Above...\tAlt+Shift+Insert"),
                ORLITH_TEXT("Add new outline item above selected item\nAdd above selected outline item"),
                H::OutlineView},
    CommandText{ID_OUTLINE_ADD_BELOW, ORLITH_TEXT("Add &Below...\tAlt+Insert"),
                ORLITH_TEXT("Add new outline item below selected item\nAdd below selected outline item"),
                H::OutlineView},
    CommandText{ID_OUTLINE_INDENT, ORLITH_TEXT("&Indent\tAlt+Right Arrow"),
                ORLITH_TEXT("Indent selected outline items\nIndent selected outline items"), H::OutlineView},
    CommandText{ID_OUTLINE_UNINDENT, ORLITH_TEXT("&Un-indent\tAlt+Left Arrow"),
                ORLITH_TEXT("Un-indent selected outline items\nUn-indent selected outline items"), H::OutlineView},
    CommandText{
        ID_OUTLINE_MOVE_UP, ORLITH_TEXT("&Move Item Up\tAlt+Shift+Up Arrow"),
        ORLITH_TEXT("Move selected outline items above the previous item at their level\nMove outline items up"),
        H::OutlineView},
    CommandText{ID_OUTLINE_MOVE_DOWN, ORLITH_TEXT("Move Item Do&wn\tAlt+Shift+Down Arrow"),
                ORLITH_TEXT("Move selected outline items below the next item at their level\nMove outline items down"),
                H::OutlineView},
    CommandText{
        ID_OUTLINE_EXPAND, ORLITH_TEXT("&Expand\tAlt+Up Arrow"),
        ORLITH_TEXT("Open selected outline item and show subordinate items (double-clicking listbox item works too)"),
        H::OutlineView},
    CommandText{ID_OUTLINE_EXPAND_ALL, ORLITH_TEXT("E&xpand All"),
                ORLITH_TEXT("Open all outline items and show their subordinate items"), H::OutlineView},
    CommandText{
        ID_OUTLINE_COLLAPSE, ORLITH_TEXT("&Collapse\tAlt+Down Arrow"),
        ORLITH_TEXT("Close selected outline item and hide subordinate items (double-clicking listbox item works too)"),
        H::OutlineView},
    CommandText{ID_OUTLINE_COLLAPSE_ALL, ORLITH_TEXT("C&ollapse All"),
                ORLITH_TEXT("Close all outline items and hide their subordinate items"), H::OutlineView},
    CommandText{ID_OUTLINE_CHANGE_TITLE, ORLITH_TEXT("Chan&ge Title...\tF2"),
                ORLITH_TEXT("Change title of selected outline item\nChange title of selected outline item"),
                H::OutlineView},
    CommandText{ID_OUTLINE_CUT_ITEMS, ORLITH_TEXT("Cu&t Items"),
                ORLITH_TEXT("Delete selected outline items, but allow subsequent pasting\nCut outline items"),
                H::OutlineView},
    CommandText{ID_OUTLINE_COPY_ITEMS, ORLITH_TEXT("Cop&y Items"),
                ORLITH_TEXT("Copy selected outline items for subsequent pasting\nCopy outline items"), H::OutlineView},
    CommandText{ID_OUTLINE_PASTE_ITEMS, ORLITH_TEXT("&Paste Items"),
                ORLITH_TEXT("Insert previously-cut outline items in new position\nPaste outline items"),
                H::OutlineView},
    CommandText{ID_OUTLINE_DELETE_ITEMS, ORLITH_TEXT("&Delete Items...\tAlt+Delete"),
                ORLITH_TEXT("Delete selected outline items\nDelete selected outline items"), H::OutlineView},
    CommandText{ID_OUTLINE_SORT_ALL, ORLITH_TEXT("&Sort All Items"),
                ORLITH_TEXT("Sort all outline items in alphabetical order\nSort all outline items"), H::OutlineView},
    CommandText{ID_OUTLINE_SET_FONT, ORLITH_TEXT("Set Fo&nt..."),
                ORLITH_TEXT("Select a new font for the outline window"), H::OutlineView},

    // Edit
    CommandText{ID_EDIT_UNDO, ORLITH_TEXT("&Undo\tCtrl+Z"), ORLITH_TEXT("Undo the last action\nUndo"), H::TextView},
    CommandText{ID_EDIT_CUT, ORLITH_TEXT("Cu&t\tCtrl+X"),
                ORLITH_TEXT("Cut selected text and put it on the Clipboard\nCut text"), H::TextView},
    CommandText{ID_EDIT_COPY, ORLITH_TEXT("&Copy\tCtrl+C"),
                ORLITH_TEXT("Copy selected text and put it on the Clipboard\nCopy text"), H::TextView},
    CommandText{ID_EDIT_PASTE, ORLITH_TEXT("&Paste\tCtrl+V"),
                ORLITH_TEXT("Insert Clipboard contents into current text position\nPaste text"), H::TextView},
    CommandText{ID_TEXT_SELECT_ALL, ORLITH_TEXT("&Select All\tCtrl+A"), ORLITH_TEXT("Select all text\nSelect all text"),
                H::TextView},
    CommandText{ID_TEXT_FIND, ORLITH_TEXT("&Find...\tCtrl+F"), ORLITH_TEXT("Find the specified text"), H::TextView},
    CommandText{ID_TEXT_REPLACE, ORLITH_TEXT("&Replace...\tCtrl+R"),
                ORLITH_TEXT("Replace the specified text with different text"), H::TextView},
    CommandText{ID_TEXT_INSERT_DATE, ORLITH_TEXT("Insert &Date"),
                ORLITH_TEXT("Insert date at cursor position\nInsert date at cursor position"), H::TextView},
    CommandText{ID_TEXT_INSERT_TIME, ORLITH_TEXT("&Insert Time"),
                ORLITH_TEXT("Insert time at cursor position\nInsert time at cursor position"), H::TextView},
    CommandText{ID_TEXT_INSERT_DATE_AND_TIME, ORLITH_TEXT("Insert Date &and Time\tF3"),
                ORLITH_TEXT("Insert date and time at cursor position\nInsert date and time at cursor position"),
                H::TextView},
    CommandText{ID_TEXT_INSERT_FILE, ORLITH_TEXT("Insert Text Fi&le..."),
                ORLITH_TEXT("Insert text file at cursor position"), H::TextView},
    CommandText{ID_TEXT_DIAL_PHONE, ORLITH_TEXT("Dial P&hone..."),
                ORLITH_TEXT("Dial phone number selected in the text window\nDial phone number"), H::TextView},
    CommandText{ID_TEXT_SET_FONT, ORLITH_TEXT("Set Fo&nt..."), ORLITH_TEXT("Select a new font for the text window"),
                H::TextView},

    // View
    CommandText{ID_VIEW_SWITCH_PANES, ORLITH_TEXT("&Switch Between Outline and Text\tF6"),
                ORLITH_TEXT("Switch between outline and text windows\nSwitch"), H::Document},
    CommandText{ID_VIEW_MAXIMIZE_OUTLINE, ORLITH_TEXT("Maximize &Outline"),
                ORLITH_TEXT("Make the outline window as large as possible\nMaximize outline"), H::Document},
    CommandText{ID_VIEW_MAXIMIZE_TEXT, ORLITH_TEXT("Maximize &Text"),
                ORLITH_TEXT("Make the text window as large as possible\nMaximize text"), H::Document},
    CommandText{ID_VIEW_OUTLINE_AND_TEXT, ORLITH_TEXT("&Display Outline and Text"),
                ORLITH_TEXT("Display both the outline and text windows\nDisplay outline and text"), H::Document},
    // Every view handles the split command; the outline view is offered it first.
    CommandText{ID_WINDOW_SPLIT, ORLITH_TEXT("Move S&plit\tF4"),
                ORLITH_TEXT("Move the divider between the Outline and Text windows\nMove divider"), H::OutlineView},

    // Search
    CommandText{ID_SEARCH_SEARCH, ORLITH_TEXT("&Search...\tF7"),
                ORLITH_TEXT("Search for outline items containing specific text\nSearch for outline items"),
                H::OutlineView},
    CommandText{ID_SEARCH_PREVIOUS_RESULTS, ORLITH_TEXT("&View Previous Search Results...\tF8"),
                ORLITH_TEXT("View outline items found by previous search\nView previous search results"),
                H::OutlineView},
    CommandText{ID_SEARCH_NEXT_WORD, ORLITH_TEXT("&Next Search Word\tF9"),
                ORLITH_TEXT("Move cursor to next search word found in the text\nNext Search Word"), H::OutlineView},
    CommandText{ID_SEARCH_PREVIOUS_WORD, ORLITH_TEXT("&Previous Search Word\tF10"),
                ORLITH_TEXT("Move cursor to previous search word found in the text\nPrevious Search Word"),
                H::OutlineView},
    CommandText{ID_SEARCH_NEXT_ITEM, ORLITH_TEXT("Next Searc&h Item\tF11"),
                ORLITH_TEXT("Go to next item containing the searched-for text\nNext Search Item"), H::OutlineView},
    CommandText{ID_SEARCH_PREVIOUS_ITEM, ORLITH_TEXT("Previous Search &Item\tF12"),
                ORLITH_TEXT("Go to previous item containing the searched-for text\nPrevious Search Item"),
                H::OutlineView},

    // Web
    CommandText{ID_WEB_VISIT_SITES, ORLITH_TEXT("&Visit Web Site(s)\tF5"),
                ORLITH_TEXT("Visit web site(s) in the current topic\nVisit web site(s)"), H::TextView},

    // Options
    CommandText{ID_OPTIONS_SETTINGS, ORLITH_TEXT("&Settings..."),
                ORLITH_TEXT("Configure Orlith based on your preferences"), H::Frame},
    CommandText{ID_OPTIONS_CHECK_SPELLING, ORLITH_TEXT("&Check Spelling"),
                ORLITH_TEXT("Underline misspelt words in the text and in titles\nCheck spelling"), H::Frame},
    CommandText{ID_OPTIONS_SPELLING_LANGUAGES, ORLITH_TEXT("Spelling &Languages..."),
                ORLITH_TEXT("Choose the languages whose dictionaries check spelling\nSpelling languages"), H::Frame},

    // Help
    CommandText{ID_HELP_INDEX, ORLITH_TEXT("&Orlith Help Topics"), ORLITH_TEXT("List Help topics\nHelp Index"),
                H::Frame},
    CommandText{ID_HELP_USING, ORLITH_TEXT("&Using Help"),
                ORLITH_TEXT("Display instructions about how to use help\nHelp"), H::Frame},
    CommandText{ID_HELP_VISIT_OUR_SITE, ORLITH_TEXT("Visit Our &Web Site"), ORLITH_TEXT("Visit Tollenmark' Web Site"),
                H::Frame},
    CommandText{ID_APP_ABOUT, ORLITH_TEXT("&About Orlith..."),
                ORLITH_TEXT("Display program information, version number and copyright\nAbout"), H::Application},

    // Without a menu entry.
    CommandText{ID_CONTEXT_HELP, "", ORLITH_TEXT("Display help for clicked on buttons, menus and windows\nHelp"),
                H::Frame},
    CommandText{ID_HELP, "", ORLITH_TEXT("Display help for current task or command\nHelp"), H::Frame},
    CommandText{ID_DEFAULT_HELP, "", "", H::Frame},
    CommandText{ID_HELP_FINDER, "", "", H::Nobody},
    CommandText{ID_ESCAPE_KEY, "", "", H::Nobody},
    CommandText{ID_ACTIVATE_OUTLINE_PANE, "", "", H::Document},
    CommandText{ID_ACTIVATE_TEXT_PANE, "", "", H::Document},
    CommandText{ID_OUTLINE_SELECT_FIRST_ROW, "", "", H::OutlineView},
    // The text pane's context menu shows these above the Edit menu's entries on a misspelt word.
    CommandText{ID_SPELLING_ADD_WORD, ORLITH_TEXT("Add t&o Dictionary"),
                ORLITH_TEXT("Add the word to your own dictionary\nAdd to dictionary"), H::TextView},
    CommandText{ID_SPELLING_IGNORE_WORD, ORLITH_TEXT("I&gnore"),
                ORLITH_TEXT("Take the word as spelt right until Orlith ends\nIgnore word"), H::TextView},
    // The text control's own find and replace dialogs, which Find and Replace open.
    CommandText{ID_EDIT_FIND, "", ORLITH_TEXT("Find the specified text\nFind"), H::TextView},
    CommandText{ID_EDIT_REPLACE, "", ORLITH_TEXT("Replace specific text with different text\nReplace"), H::TextView},
};

// Accelerator table 128, two columns read down.
constexpr Accelerator kAccelerators[] = {
    {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+S", ID_FILE_SAVE},
    // The desktop's keys for Save As and Exit, where the table left them free.
    {"Ctrl+Shift+S", ID_FILE_SAVE_AS},
    {"Ctrl+Q", ID_APP_EXIT},
    {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+Insert", ID_EDIT_COPY},
    {"Ctrl+X", ID_EDIT_CUT},
    {"Shift+Delete", ID_EDIT_CUT},
    {"Ctrl+V", ID_EDIT_PASTE},
    {"Shift+Insert", ID_EDIT_PASTE},
    {"Ctrl+Z", ID_EDIT_UNDO, KeyDelivery::Consumed, ID_OUTLINE_UNDO},
    {"Ctrl+Y", ID_OUTLINE_REDO, KeyDelivery::ToFocusOutsideOutline},
    {"Ctrl+Shift+Z", ID_OUTLINE_REDO, KeyDelivery::ToFocusOutsideOutline},
    {"Alt+Backspace", ID_EDIT_UNDO},
    {"Ctrl+F", ID_TEXT_FIND},
    {"Ctrl+R", ID_TEXT_REPLACE},
    {"Alt+Insert", ID_OUTLINE_ADD_BELOW},
    {"Alt+Shift+Insert", ID_OUTLINE_ADD_ABOVE},
    {"Alt+Delete", ID_OUTLINE_DELETE_ITEMS},
    {"Alt+Right", ID_OUTLINE_INDENT},
    {"Alt+Left", ID_OUTLINE_UNINDENT},
    {"Alt+Up", ID_OUTLINE_EXPAND},
    {"Alt+Down", ID_OUTLINE_COLLAPSE},
    {"Alt+Shift+Up", ID_OUTLINE_MOVE_UP},
    {"Alt+Shift+Down", ID_OUTLINE_MOVE_DOWN},
    // Nothing handles F1's command: the help comes from the focused pane, which must see the key.
    {"F1", ID_HELP_FINDER, KeyDelivery::ToFocus},
    {"Shift+F1", ID_CONTEXT_HELP},
    {"F2", ID_OUTLINE_CHANGE_TITLE},
    {"F3", ID_TEXT_INSERT_DATE_AND_TIME},
    {"F4", ID_WINDOW_SPLIT},
    {"F5", ID_WEB_VISIT_SITES},
    {"F6", ID_VIEW_SWITCH_PANES},
    {"F7", ID_SEARCH_SEARCH},
    {"F8", ID_SEARCH_PREVIOUS_RESULTS},
    {"F9", ID_SEARCH_NEXT_WORD},
    {"F10", ID_SEARCH_PREVIOUS_WORD},
    {"F11", ID_SEARCH_NEXT_ITEM},
    {"F12", ID_SEARCH_PREVIOUS_ITEM},
    // Nothing handles Escape either; the key exists so that the panes never get its press.
    {"Esc", ID_ESCAPE_KEY},
};

// A one-letter name keeps the menu and toolbar lists readable. The value shares those lists with
// command numbers, so it must never equal one of them, or an entry could not be told from a gap.
constexpr int S = kSeparator;

// Gives the popups from left to right, each a title and its entries from top to bottom. Entries
// are bare numbers, so each one needs a row in kCommandTexts to have a text. The order shown to
// the user is the one written here; moving a row in kCommandTexts does not move the menu entry.
// Commands reached only by key, by posting or from a context menu are left out.
std::vector<MenuPopup> BuildMainMenu()
{
    // Undo stands in two popups under different numbers: ID_OUTLINE_UNDO here under Outline and
    // ID_EDIT_UNDO under Edit. Both show Ctrl+Z, which is why that accelerator carries both
    // numbers. Of the recent files only the first number is listed, between two separators, since
    // it marks the place for the whole range.
    return {
        {ORLITH_TEXT("&File"),
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, S, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
          ID_FILE_PRINT_SETUP, S, ID_FILE_SEND, ID_FILE_EXPORT, S, ID_FILE_MRU_FIRST, S, ID_APP_EXIT}},
        {ORLITH_TEXT("&Outline"),
         {ID_OUTLINE_UNDO,
          ID_OUTLINE_REDO,
          S,
          ID_OUTLINE_ADD_ABOVE,
          ID_OUTLINE_ADD_BELOW,
          S,
          ID_OUTLINE_INDENT,
          ID_OUTLINE_UNINDENT,
          ID_OUTLINE_MOVE_UP,
          ID_OUTLINE_MOVE_DOWN,
          S,
          ID_OUTLINE_EXPAND,
          ID_OUTLINE_EXPAND_ALL,
          ID_OUTLINE_COLLAPSE,
          ID_OUTLINE_COLLAPSE_ALL,
          S,
          ID_OUTLINE_CHANGE_TITLE,
          S,
          ID_OUTLINE_CUT_ITEMS,
          ID_OUTLINE_COPY_ITEMS,
          ID_OUTLINE_PASTE_ITEMS,
          S,
          ID_OUTLINE_DELETE_ITEMS,
          S,
          ID_OUTLINE_SORT_ALL,
          S,
          ID_OUTLINE_SET_FONT}},
        {ORLITH_TEXT("&Edit"),
         {ID_EDIT_UNDO, S, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_TEXT_SELECT_ALL, S, ID_TEXT_FIND,
          ID_TEXT_REPLACE, S, ID_TEXT_INSERT_DATE, ID_TEXT_INSERT_TIME, ID_TEXT_INSERT_DATE_AND_TIME, S,
          ID_TEXT_INSERT_FILE, S, ID_TEXT_DIAL_PHONE, S, ID_TEXT_SET_FONT}},
        {ORLITH_TEXT("&View"),
         {ID_VIEW_SWITCH_PANES, S, ID_VIEW_MAXIMIZE_OUTLINE, ID_VIEW_MAXIMIZE_TEXT, ID_VIEW_OUTLINE_AND_TEXT, S,
          ID_WINDOW_SPLIT}},
        {ORLITH_TEXT("&Search"),
         {ID_SEARCH_SEARCH, ID_SEARCH_PREVIOUS_RESULTS, S, ID_SEARCH_NEXT_WORD, ID_SEARCH_PREVIOUS_WORD, S,
          ID_SEARCH_NEXT_ITEM, ID_SEARCH_PREVIOUS_ITEM}},
        {ORLITH_TEXT("&Web"), {ID_WEB_VISIT_SITES}},
        {ORLITH_TEXT("O&ptions"), {ID_OPTIONS_SETTINGS, S, ID_OPTIONS_CHECK_SPELLING, ID_OPTIONS_SPELLING_LANGUAGES}},
        {ORLITH_TEXT("&Help"), {ID_HELP_INDEX, ID_HELP_USING, S, ID_HELP_VISIT_OUR_SITE, S, ID_APP_ABOUT}},
    };
}

// One line per group of buttons between separators.
// clang-format off
constexpr std::array kNarrowToolbarButtons = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, S,
    ID_FILE_PRINT, S,
    ID_FILE_SEND, ID_TEXT_DIAL_PHONE, S,
    ID_OUTLINE_ADD_ABOVE, ID_OUTLINE_ADD_BELOW, S,
    ID_OUTLINE_INDENT, ID_OUTLINE_UNINDENT, S,
    ID_OUTLINE_SORT_ALL, ID_OUTLINE_CHANGE_TITLE, S,
    ID_OUTLINE_CUT_ITEMS, ID_OUTLINE_COPY_ITEMS, ID_OUTLINE_PASTE_ITEMS, S,
    ID_OUTLINE_DELETE_ITEMS, S,
    ID_SEARCH_SEARCH, ID_SEARCH_PREVIOUS_RESULTS, S,
    ID_VIEW_MAXIMIZE_OUTLINE, ID_VIEW_MAXIMIZE_TEXT, ID_VIEW_OUTLINE_AND_TEXT, S,
    ID_APP_ABOUT, ID_CONTEXT_HELP,
};

// The narrow toolbar plus Visit Web Sites beside Dial Phone and the word and item steps of searching.
constexpr std::array kWideToolbarButtons = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, S,
    ID_FILE_PRINT, S,
    ID_FILE_SEND, ID_TEXT_DIAL_PHONE, ID_WEB_VISIT_SITES, S,
    ID_OUTLINE_ADD_ABOVE, ID_OUTLINE_ADD_BELOW, S,
    ID_OUTLINE_INDENT, ID_OUTLINE_UNINDENT, S,
    ID_OUTLINE_SORT_ALL, ID_OUTLINE_CHANGE_TITLE, S,
    ID_OUTLINE_CUT_ITEMS, ID_OUTLINE_COPY_ITEMS, ID_OUTLINE_PASTE_ITEMS, S,
    ID_OUTLINE_DELETE_ITEMS, S,
    ID_SEARCH_SEARCH, ID_SEARCH_PREVIOUS_RESULTS, S,
    ID_SEARCH_NEXT_WORD, ID_SEARCH_PREVIOUS_WORD, S,
    ID_SEARCH_NEXT_ITEM, ID_SEARCH_PREVIOUS_ITEM, S,
    ID_VIEW_MAXIMIZE_OUTLINE, ID_VIEW_MAXIMIZE_TEXT, ID_VIEW_OUTLINE_AND_TEXT, S,
    ID_APP_ABOUT, ID_CONTEXT_HELP,
};
// clang-format on

constexpr StatusIndicator kIndicators[] = {
    {ID_INDICATOR_CAPS, ORLITH_TEXT("CAP")},
    {ID_INDICATOR_NUM, ORLITH_TEXT("NUM")},
    {ID_INDICATOR_OVR, ORLITH_TEXT("OVR")},
};

// Works in two passes: first one command for each row of kCommandTexts, in the order of the rows,
// then the recent-file numbers that have no row of their own. The range runs from 57616 to 57631;
// the table supplies the first, so the second loop adds the other 15. Starting that loop at the
// first number instead would enter it twice.
std::vector<Command> BuildCommands()
{
    std::vector<Command> commands;
    // Both passes append through this one function, so the recent-file commands go through the
    // same key lookup as the rest. Giving one of them a key therefore takes only a new line in
    // kAccelerators.
    auto add = [&commands](int nId, std::string_view strMenuText, std::string_view strPrompt, CommandHandler handler) {
        // The list of keys starts empty and stays so for a command without an accelerator, such as
        // ID_OUTLINE_SORT_ALL.
        Command command{nId, strMenuText, strPrompt, handler, {}};
        // The search runs through the whole table and does not stop at a match, because a command
        // may have several keys. ID_EDIT_COPY gets "Ctrl+C" and then "Ctrl+Insert": the order of
        // the table is the order of the keys in the command.
        for (const Accelerator& accelerator : kAccelerators) {
            // An accelerator may name a second command for the outline, and its key is then listed
            // under both. "Ctrl+Z" goes to ID_EDIT_UNDO, which also gets "Alt+Backspace", and to
            // ID_OUTLINE_UNDO, which gets nothing else. For accelerators that name only one
            // command, the default of nOutlineId must be a number that no command uses, or that
            // command would collect their keys.
            if (accelerator.nId == nId || accelerator.nOutlineId == nId)
                command.keys.push_back(accelerator.strKey);
        }
        commands.push_back(std::move(command));
    };
    for (const CommandText& text : kCommandTexts)
        add(text.nId, text.strMenuText, text.strPromptString, text.handler);
    // The rest of the recent-file range: the list gives them their texts when it fills the menu.
    for (int nId = ID_FILE_MRU_FIRST + 1; nId <= ID_FILE_MRU_LAST; ++nId)
        add(nId, "", ORLITH_TEXT("Open this document"), CommandHandler::Application);
    return commands;
}

} // namespace

// The result is a view into the table's text, not a copy. It is the untranslated text, since Tr is
// not called here.
std::string_view Command::Prompt() const
{
    // When there is no line break, find gives npos and substr cuts that down to the length of the
    // text, so the whole string is the prompt. An empty string gives an empty prompt.
    return strPromptString.substr(0, strPromptString.find('\n'));
}

std::string_view Command::Tooltip() const
{
    const size_t nBreak = strPromptString.find('\n');
    // The test for npos is needed because npos + 1 wraps round to 0: without it a command that has
    // no tooltip would show its entire prompt as one. With the break at position 25, as in "Open
    // an existing document\nOpen", the tooltip starts at 26.
    return nBreak == std::string_view::npos ? std::string_view() : strPromptString.substr(nBreak + 1);
}

// The list is built by the first call and shared by all later ones; the language makes that first
// initialisation happen once even if threads race for it. Nothing changes the vector afterwards,
// so its elements never move and pointers to them from Find can be kept.
const std::vector<Command>& CommandTable::Commands()
{
    static const std::vector<Command> commands = BuildCommands();
    return commands;
}

// Goes through the list from the front, so the cost grows with the number of commands. A number
// without a command, such as that of a status bar pane, gives null, and callers have to test for
// it as StepName does. The pointer refers to the shared list and must not be deleted.
const Command* CommandTable::Find(int nId)
{
    const std::vector<Command>& commands = Commands();
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [nId](const Command& command) { return command.nId == nId; });
    return it == commands.end() ? nullptr : &*it;
}

// The span covers the constant table itself, in the order written there. A command's own keys hold
// only the key names; how a key is delivered and which second command it has for the outline can
// be read only from these entries.
std::span<const Accelerator> CommandTable::Accelerators()
{
    return kAccelerators;
}

// Built on the first call and kept, like the command list. The titles are still the source texts
// with their ampersands, so whoever shows the menu has to translate them.
const std::vector<MenuPopup>& CommandTable::MainMenu()
{
    static const std::vector<MenuPopup> menu = BuildMainMenu();
    return menu;
}

// Returns the buttons from left to right, with separators between the groups. A number that is
// neither of the two toolbars gives an empty span, so a caller that loops over the result simply
// adds no buttons. The two arrays differ in length, which is why the result is a span and not a
// reference to an array.
std::span<const int> CommandTable::Toolbar(int nToolbar)
{
    if (nToolbar == kNarrowToolbar)
        return kNarrowToolbarButtons;
    if (nToolbar == kWideToolbar)
        return kWideToolbarButtons;
    return {};
}

int CommandTable::ToolbarForScreenWidth(int nScreenWidth)
{
    // The comparison is strict: a screen exactly 640 wide still gets the narrow toolbar, and 641
    // is the first width that gets the wide one.
    return nScreenWidth > 640 ? kWideToolbar : kNarrowToolbar;
}

// Holds the three key-state panes only. ID_INDICATOR_MESSAGE has no entry, so a status bar built
// from this list must provide its message pane separately.
std::span<const StatusIndicator> CommandTable::Indicators()
{
    return kIndicators;
}

// Turns a menu text into a plain name. "Chan&ge Title...\tF2" first loses the tab and the
// shortcut, then the three dots, then the ampersand, and comes out as "Change Title". A number
// that Find does not know gives an empty name.
std::string CommandTable::StepName(int nId)
{
    const Command* command = Find(nId);
    if (!command)
        return {};
    // Translation comes first because the texts are looked up in their full form, ampersand, dots
    // and shortcut included; a shortened text would not be the one in the table. The result is
    // kept in a named string because the view on the next line points into it.
    const std::string menuText = Tr(command->strMenuText);
    // The shortcut has to go before the dots are looked for, since the dots stand in front of the
    // tab and not at the end of the full text. A text without a tab is kept whole.
    std::string_view text = std::string_view(menuText).substr(0, menuText.find('\t'));
    if (text.ends_with("..."))
        text.remove_suffix(3);
    std::string name;
    // Working byte by byte does not break up UTF-8 text, because the byte for an ampersand never
    // occurs inside a multi-byte character. Dropping the mark wherever it stands also suits
    // translations that put it on another letter.
    for (const char c : text)
        if (c != '&')
            name += c;
    return name;
}

} // namespace orlith
