// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/command_table.h"

#include "core/commands/command_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace orlith {
namespace {

// Holds the command table to a written copy of what it must contain. Numbers, texts and keys are
// spelled out here, so a change to a menu, toolbar or key has to be made in both places. Some
// tests compare a list entry by entry with these literals; others walk the table and check a rule,
// such as no key being bound twice. Many go through CommandTable::Find, which leads from the
// number in a menu, bar or key to its command. The tests share constants only and don't depend on
// their order.
struct Entry {
    int nId;
    // The whole menu text: the ampersand stands before the mnemonic, the key text follows the tab,
    // and the %s of Undo and Redo is compared as it stands, not filled in.
    const char* pszText;
};

// Has no place for separators, so the table's entries must go through WithoutSeparators before the
// two are compared by index.
struct ExpectedPopup {
    const char* pszTitle;
    std::vector<Entry> entries;
};

// Menu 128 as it must read, separators left out.
const std::vector<ExpectedPopup> kExpectedMenu = {
    {"&File",
     {{57600, "&New\tCtrl+N"},
      {57601, "&Open...\tCtrl+O"},
      {57603, "&Save\tCtrl+S"},
      {57604, "Save &As...\tCtrl+Shift+S"},
      {57607, "&Print...\tCtrl+P"},
      {57609, "Print Pre&view..."},
      {57606, "P&rint Setup..."},
      {32807, "Sen&d..."},
      {32813, "&Export..."},
      {57616, "Recent File"},
      {57665, "E&xit\tCtrl+Q"}}},
    {"&Outline",
     {{32870, "&Undo %s\tCtrl+Z"},
      {32871, "&Redo %s\tCtrl+Y"},
      {32771, "Add &Above...\tAlt+Shift+Insert"},
      {32772, "Add &Below...\tAlt+Insert"},
      {32773, "&Indent\tAlt+Right Arrow"},
      {32774, "&Un-indent\tAlt+Left Arrow"},
      {32861, "&Move Item Up\tAlt+Shift+Up Arrow"},
      {32862, "Move Item Do&wn\tAlt+Shift+Down Arrow"},
      {32778, "&Expand\tAlt+Up Arrow"},
      {32783, "E&xpand All"},
      {32777, "&Collapse\tAlt+Down Arrow"},
      {32782, "C&ollapse All"},
      {32780, "Chan&ge Title...\tF2"},
      {32784, "Cu&t Items"},
      {32786, "Cop&y Items"},
      {32785, "&Paste Items"},
      {32781, "&Delete Items...\tAlt+Delete"},
      {32787, "&Sort All Items"},
      {32815, "Set Fo&nt..."}}},
    {"&Edit",
     {{57643, "&Undo\tCtrl+Z"},
      {57635, "Cu&t\tCtrl+X"},
      {57634, "&Copy\tCtrl+C"},
      {57637, "&Paste\tCtrl+V"},
      {32800, "&Select All\tCtrl+A"},
      {32796, "&Find...\tCtrl+F"},
      {32797, "&Replace...\tCtrl+R"},
      {32802, "Insert &Date"},
      {32801, "&Insert Time"},
      {32803, "Insert Date &and Time\tF3"},
      {32806, "Insert Text Fi&le..."},
      {32809, "Dial P&hone..."},
      {32816, "Set Fo&nt..."}}},
    {"&View",
     {{32825, "&Switch Between Outline and Text\tF6"},
      {32810, "Maximize &Outline"},
      {32811, "Maximize &Text"},
      {32812, "&Display Outline and Text"},
      {57653, "Move S&plit\tF4"}}},
    {"&Search",
     {{32789, "&Search...\tF7"},
      {32790, "&View Previous Search Results...\tF8"},
      {32819, "&Next Search Word\tF9"},
      {32820, "&Previous Search Word\tF10"},
      {32853, "Next Searc&h Item\tF11"},
      {32854, "Previous Search &Item\tF12"}}},
    {"&Web", {{32855, "&Visit Web Site(s)\tF5"}}},
    {"O&ptions", {{32798, "&Settings..."}, {32880, "&Check Spelling"}, {32881, "Spelling &Languages..."}}},
    {"&Help",
     {{57666, "&Orlith Help Topics"},
      {57668, "&Using Help"},
      {32856, "Visit Our &Web Site"},
      {57664, "&About Orlith..."}}},
};

// Keeps the expected lists below short enough for their groups to be seen.
constexpr int S = kSeparator;

// Works on its own copy, so the table's list keeps its separators; the order of the remaining
// numbers is unchanged.
std::vector<int> WithoutSeparators(std::vector<int> ids)
{
    ids.erase(std::remove(ids.begin(), ids.end(), kSeparator), ids.end());
    return ids;
}

// Lets keys that differ only in case compare as equal. The cast to unsigned char is needed because
// toupper is undefined for negative values, which a plain char can hold.
std::string Upper(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

TEST(CommandTableTest, MainMenuHasThePopupsEntriesAndTextsInOrder)
{
    const std::vector<MenuPopup>& menu = CommandTable::MainMenu();
    // Must stop the test on a mismatch, as the loop uses one index for both lists.
    ASSERT_EQ(menu.size(), kExpectedMenu.size());
    for (size_t p = 0; p < menu.size(); ++p) {
        SCOPED_TRACE(kExpectedMenu[p].pszTitle);
        EXPECT_EQ(menu[p].strText, kExpectedMenu[p].pszTitle);
        // Separators are dropped here because their places are checked elsewhere, for the Edit
        // menu in full and for the other popups by rule.
        const std::vector<int> ids = WithoutSeparators(menu[p].entries);
        ASSERT_EQ(ids.size(), kExpectedMenu[p].entries.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(ids[i], kExpectedMenu[p].entries[i].nId) << "entry " << i;
            const Command* command = CommandTable::Find(ids[i]);
            // Ends the test before the pointer is used: a number in a menu with no command behind
            // it would otherwise crash the run.
            ASSERT_NE(command, nullptr) << ids[i];
            EXPECT_EQ(command->strMenuText, kExpectedMenu[p].entries[i].pszText);
        }
    }
}

TEST(CommandTableTest, EditMenuIsGroupedBySeparators)
{
    // Unlike kExpectedMenu this includes the separators, so moving a group boundary fails here
    // even when the order of the commands stays the same.
    const std::vector<int> expected = {57643, S,     57635, 57634, 57637, 32800, S,     32796, 32797, S,
                                       32802, 32801, 32803, S,     32806, S,     32809, S,     32816};
    EXPECT_EQ(CommandTable::MainMenu()[CommandTable::kEditMenuPosition].entries, expected);
    // Guards the position constant: code that finds a popup by its place goes wrong when a popup
    // is inserted before it.
    EXPECT_EQ(CommandTable::MainMenu()[CommandTable::kOutlineMenuPosition].strText, "&Outline");
}

TEST(CommandTableTest, EveryMenuEntryIsACommandWithTextAndAppearsOnce)
{
    // Lives outside the popup loop, so a command repeated in a different popup is found as well.
    std::set<int> seen;
    for (const MenuPopup& popup : CommandTable::MainMenu()) {
        SCOPED_TRACE(std::string(popup.strText));
        // front and back below are undefined on an empty list.
        ASSERT_FALSE(popup.entries.empty());
        // A separator at either end of a popup would divide nothing.
        EXPECT_NE(popup.entries.front(), kSeparator);
        EXPECT_NE(popup.entries.back(), kSeparator);
        for (size_t i = 0; i < popup.entries.size(); ++i) {
            const int nId = popup.entries[i];
            if (nId == kSeparator) {
                EXPECT_NE(popup.entries[i - 1], kSeparator) << "two separators in a row at " << i;
                continue;
            }
            const Command* command = CommandTable::Find(nId);
            ASSERT_NE(command, nullptr) << nId;
            EXPECT_FALSE(command->strMenuText.empty()) << nId;
            // insert reports false in second when the number is already there, which is how a
            // repeat shows.
            EXPECT_TRUE(seen.insert(nId).second) << nId << " is in the menu twice";
        }
    }
}

// A letter pressed in an open menu runs its entry at once only when no other entry of the popup
// has it.
TEST(CommandTableTest, NoTwoEntriesOfAPopupShareAMnemonic)
{
    // Both texts are fixed: U opens Undo first and Un-indent on the second press, as Qt cycles
    // through entries that share a letter. No other pair may.
    const std::set<int> sharingU = {ID_OUTLINE_UNDO, ID_OUTLINE_UNINDENT};
    for (const MenuPopup& popup : CommandTable::MainMenu()) {
        SCOPED_TRACE(std::string(popup.strText));
        // Starts afresh for each popup, since the same letter may serve in different menus: U is
        // Undo in both Outline and Edit.
        std::set<char> letters;
        for (int nId : popup.entries) {
            // A separator gives a null command, so it is skipped together with numbers that have
            // none.
            const Command* command = nId == kSeparator ? nullptr : CommandTable::Find(nId);
            if (command == nullptr)
                continue;
            const size_t nAmpersand = command->strMenuText.find('&');
            // The test for npos has to come first: npos + 1 wraps round to 0, and a text without
            // an ampersand would then hand over its first character as the mnemonic.
            if (nAmpersand == std::string_view::npos || nAmpersand + 1 >= command->strMenuText.size())
                continue;
            // Upper case, because a mnemonic is pressed without regard to case: "Cu&t" and a "&T"
            // would clash.
            const auto letter = static_cast<char>(
                std::toupper(static_cast<unsigned char>(command->strMenuText[nAmpersand + 1])));
            // Excuses the two commands only while their letter is U; given another letter, they
            // are checked like the rest.
            if (sharingU.contains(nId) && letter == 'U')
                continue;
            EXPECT_TRUE(letters.insert(letter).second) << command->strMenuText;
        }
    }
}

TEST(CommandTableTest, ToolbarsHaveTheirButtonsAndGroups)
{
    // Separators are part of the comparison, so the grouping of the buttons is fixed as well as
    // their order.
    const std::vector<int> narrow = {57600, 57601, 57603, S,     57607, S,     32807, 32809, S,     32771, 32772,
                                     S,     32773, 32774, S,     32787, 32780, S,     32784, 32786, 32785, S,
                                     32781, S,     32789, 32790, S,     32810, 32811, 32812, S,     57664, 57669};
    // The narrow bar plus five buttons: 32855 in the group of 32807, then the two pairs 32819,
    // 32820 and 32853, 32854 as groups of their own.
    const std::vector<int> wide = {57600, 57601, 57603, S,     57607, S,     32807, 32809, 32855, S,
                                   32771, 32772, S,     32773, 32774, S,     32787, 32780, S,     32784,
                                   32786, 32785, S,     32781, S,     32789, 32790, S,     32819, 32820,
                                   S,     32853, 32854, S,     32810, 32811, 32812, S,     57664, 57669};
    const std::span<const int> narrowBar = CommandTable::Toolbar(CommandTable::kNarrowToolbar);
    const std::span<const int> wideBar = CommandTable::Toolbar(CommandTable::kWideToolbar);
    EXPECT_EQ(std::vector<int>(narrowBar.begin(), narrowBar.end()), narrow);
    EXPECT_EQ(std::vector<int>(wideBar.begin(), wideBar.end()), wide);
    // Counts the literals above, not the table, and so catches a slip in editing them: 23 buttons,
    // and 28 with the five extra.
    EXPECT_EQ(WithoutSeparators(narrow).size(), 23u);
    EXPECT_EQ(WithoutSeparators(wide).size(), 28u);
    // A number that belongs to no toolbar gives an empty span.
    EXPECT_TRUE(CommandTable::Toolbar(130).empty());
}

TEST(CommandTableTest, EveryToolbarButtonHasATooltipAndAPrompt)
{
    // Stricter than for menus: a command may go without a tooltip, as 32796 does, but not once it
    // is on a toolbar.
    for (int nToolbar : {CommandTable::kNarrowToolbar, CommandTable::kWideToolbar}) {
        for (int nId : CommandTable::Toolbar(nToolbar)) {
            if (nId == kSeparator)
                continue;
            const Command* command = CommandTable::Find(nId);
            ASSERT_NE(command, nullptr) << nId;
            EXPECT_FALSE(command->Tooltip().empty()) << nId;
            EXPECT_FALSE(command->Prompt().empty()) << nId;
        }
    }
}

TEST(CommandTableTest, WideToolbarIsChosenOnlyAbove640Pixels)
{
    // The boundary is exclusive: 640 still gets toolbar 128, and 641 is the first width to get
    // 129.
    const struct {
        int nWidth;
        int nToolbar;
    } cases[] = {{0, 128}, {320, 128}, {640, 128}, {641, 129}, {1920, 129}};
    for (const auto& c : cases)
        EXPECT_EQ(CommandTable::ToolbarForScreenWidth(c.nWidth), c.nToolbar) << c.nWidth;
}

TEST(CommandTableTest, AcceleratorTableBindsEachKeyToItsCommand)
{
    // The order counts too, since the loop compares by index. A command with several keys lists
    // them in this order, which decides the key its menu entry shows.
    const struct {
        const char* pszKey;
        int nId;
    } expected[] = {
        {"Ctrl+N", 57600},
        {"Ctrl+O", 57601},
        {"Ctrl+S", 57603},
        {"Ctrl+Shift+S", 57604},
        {"Ctrl+Q", 57665},
        {"Ctrl+P", 57607},
        {"Ctrl+C", 57634},
        {"Ctrl+Insert", 57634},
        {"Ctrl+X", 57635},
        {"Shift+Delete", 57635},
        {"Ctrl+V", 57637},
        {"Shift+Insert", 57637},
        {"Ctrl+Z", 57643},
        {"Ctrl+Y", 32871},
        {"Ctrl+Shift+Z", 32871},
        {"Alt+Backspace", 57643},
        {"Ctrl+F", 32796},
        {"Ctrl+R", 32797},
        {"Alt+Insert", 32772},
        {"Alt+Shift+Insert", 32771},
        {"Alt+Delete", 32781},
        {"Alt+Right", 32773},
        {"Alt+Left", 32774},
        {"Alt+Up", 32778},
        {"Alt+Down", 32777},
        {"Alt+Shift+Up", 32861},
        {"Alt+Shift+Down", 32862},
        {"F1", 57667},
        {"Shift+F1", 57669},
        {"F2", 32780},
        {"F3", 32803},
        {"F4", 57653},
        {"F5", 32855},
        {"F6", 32825},
        {"F7", 32789},
        {"F8", 32790},
        {"F9", 32819},
        {"F10", 32820},
        {"F11", 32853},
        {"F12", 32854},
        {"Esc", 32768},
    };
    const std::span<const Accelerator> table = CommandTable::Accelerators();
    // Has to stop the test, or the loop could read past the end of the expected list.
    ASSERT_EQ(table.size(), std::size(expected));
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].strKey, expected[i].pszKey);
        EXPECT_EQ(table[i].nId, expected[i].nId) << expected[i].pszKey;
        // A key bound to a number without a command would do nothing when pressed.
        ASSERT_NE(CommandTable::Find(table[i].nId), nullptr) << table[i].nId;
    }
}

TEST(CommandTableTest, NoKeyIsBoundTwice)
{
    // Holds keys in upper case, so that two spellings such as "Esc" and "ESC" count as one key.
    std::set<std::string> keys;
    for (const Accelerator& accelerator : CommandTable::Accelerators())
        EXPECT_TRUE(keys.insert(Upper(accelerator.strKey)).second) << accelerator.strKey;
}

TEST(CommandTableTest, OnlyF1ReachesTheFocusedPane)
{
    // Besides F1, the outline's Redo keys reach the text pane, whose own Redo they are there.
    for (const Accelerator& accelerator : CommandTable::Accelerators()) {
        // F1 is picked by its key, so Shift+F1 is still expected to be consumed; Redo is picked by
        // its command, which covers both Ctrl+Y and Ctrl+Shift+Z.
        const KeyDelivery expected = accelerator.strKey == "F1"           ? KeyDelivery::ToFocus
                                     : accelerator.nId == ID_OUTLINE_REDO ? KeyDelivery::ToFocusOutsideOutline
                                                                          : KeyDelivery::Consumed;
        EXPECT_EQ(accelerator.delivery, expected) << accelerator.strKey;
    }
}

TEST(CommandTableTest, CtrlZUndoesTheOutlineWhileTheOutlinePaneIsActive)
{
    // nOutlineId is the command a key runs instead while the outline is active, and 0 means there
    // is none. Ctrl+Z has the text's Undo in nId and the outline's Undo here.
    for (const Accelerator& accelerator : CommandTable::Accelerators())
        EXPECT_EQ(accelerator.nOutlineId, accelerator.strKey == "Ctrl+Z" ? ID_OUTLINE_UNDO : 0) << accelerator.strKey;
    // No accelerator has the outline's Undo in nId, so its key can only come from nOutlineId; a
    // command's keys must be gathered from both fields.
    EXPECT_EQ(CommandTable::Find(ID_OUTLINE_UNDO)->keys, std::vector<std::string_view>{"Ctrl+Z"});
    EXPECT_EQ(CommandTable::Find(ID_OUTLINE_REDO)->keys, (std::vector<std::string_view>{"Ctrl+Y", "Ctrl+Shift+Z"}));
}

TEST(CommandTableTest, UndoStepsAreNamedAfterTheMenuTextsOfTheirCommands)
{
    // The name is the menu text without the ampersand, the dots and the key after the tab: "Add
    // &Above...\tAlt+Shift+Insert" becomes "Add Above". The hyphen of "Un-indent" stays.
    const struct {
        int nId;
        const char* pszName;
    } cases[] = {
        {ID_OUTLINE_ADD_ABOVE, "Add Above"},       {ID_OUTLINE_UNINDENT, "Un-indent"},
        {ID_OUTLINE_CHANGE_TITLE, "Change Title"}, {ID_OUTLINE_DELETE_ITEMS, "Delete Items"},
        {ID_OUTLINE_SORT_ALL, "Sort All Items"},   {ID_OUTLINE_CUT_ITEMS, "Cut Items"},
        {ID_OUTLINE_MOVE_DOWN, "Move Item Down"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandTable::StepName(c.nId), c.pszName) << c.nId;
}

TEST(CommandTableTest, CommandsCarryTheirKeysInTableOrder)
{
    // The first key listed is the one the menu shows: Copy reads Ctrl+C there, while Ctrl+Insert
    // works without being shown.
    const struct {
        int nId;
        std::vector<std::string_view> keys;
    } cases[] = {
        {ID_EDIT_COPY, {"Ctrl+C", "Ctrl+Insert"}},
        {ID_EDIT_UNDO, {"Ctrl+Z", "Alt+Backspace"}},
        {ID_OUTLINE_ADD_ABOVE, {"Alt+Shift+Insert"}},
        {ID_OUTLINE_MOVE_UP, {"Alt+Shift+Up"}},
        {ID_OUTLINE_MOVE_DOWN, {"Alt+Shift+Down"}},
        {ID_ESCAPE_KEY, {"Esc"}},
        {ID_TEXT_SELECT_ALL, {}}, // the text control's own key, not the window's
        {ID_FILE_SAVE_AS, {"Ctrl+Shift+S"}},
        {ID_APP_EXIT, {"Ctrl+Q"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandTable::Find(c.nId)->keys, c.keys) << c.nId;
}

// The key text after the tab in a menu entry is what the window's key table binds, spelt for
// people ("Alt+Right Arrow" for "Alt+Right").
TEST(CommandTableTest, MenuKeyTextsAgreeWithTheAcceleratorTable)
{
    for (const MenuPopup& popup : CommandTable::MainMenu()) {
        for (int nId : popup.entries) {
            // Separators need no test of their own here, since Find gives null for them.
            const Command* command = CommandTable::Find(nId);
            if (command == nullptr)
                continue;
            const size_t nTab = command->strMenuText.find('\t');
            if (nTab == std::string_view::npos) {
                // Works in the other direction: a command with a key bound to it must show that
                // key in its menu entry.
                EXPECT_TRUE(command->keys.empty()) << nId;
                continue;
            }
            std::string keyText(command->strMenuText.substr(nTab + 1));
            // Cuts from the word to the end, so "Alt+Shift+Up Arrow" becomes "Alt+Shift+Up", the
            // spelling used in the key table.
            if (const size_t nArrow = keyText.find(" Arrow"); nArrow != std::string::npos)
                keyText.erase(nArrow);
            // The one entry that shows a key without having it in the table, so the comparison
            // with its keys below would fail.
            if (nId == ID_TEXT_SELECT_ALL) {
                EXPECT_EQ(keyText, "Ctrl+A");
                continue;
            }
            // front is undefined on an empty list, so a menu key that is not bound has to end the
            // test here.
            ASSERT_FALSE(command->keys.empty()) << nId;
            // Only the first key is compared; further ones, such as Alt+Backspace for Undo, appear
            // in no menu text.
            EXPECT_EQ(keyText, command->keys.front()) << nId;
        }
    }
}

TEST(CommandTableTest, PromptStringSplitsIntoPromptAndTooltip)
{
    // An empty tooltip means that the command's string has a prompt only. The last case has
    // neither, yet the command must still be found.
    const struct {
        int nId;
        const char* pszPrompt;
        const char* pszTooltip;
    } cases[] = {
        {32771, "Add new outline item above selected item", "Add above selected outline item"},
        {32861, "Move selected outline items above the previous item at their level", "Move outline items up"},
        {32862, "Move selected outline items below the next item at their level", "Move outline items down"},
        {57669, "Display help for clicked on buttons, menus and windows", "Help"},
        {57653, "Move the divider between the Outline and Text windows", "Move divider"},
        {32796, "Find the specified text", ""},
        {32856, "Visit Tollenmark' Web Site", ""},
        {32778, "Open selected outline item and show subordinate items (double-clicking listbox item works too)", ""},
        {57671, "", ""},
    };
    for (const auto& c : cases) {
        const Command* command = CommandTable::Find(c.nId);
        ASSERT_NE(command, nullptr) << c.nId;
        EXPECT_EQ(command->Prompt(), c.pszPrompt) << c.nId;
        EXPECT_EQ(command->Tooltip(), c.pszTooltip) << c.nId;
    }
}

TEST(CommandTableTest, EveryCommandNumberIsInTheTableOnce)
{
    // A new command has to be added here as well, or the count at the end no longer matches. The
    // recent file commands are left out because they are checked as a range.
    const int ids[] = {
        ID_ESCAPE_KEY,
        ID_OUTLINE_ADD_ABOVE,
        ID_OUTLINE_ADD_BELOW,
        ID_OUTLINE_INDENT,
        ID_OUTLINE_UNINDENT,
        ID_OUTLINE_COLLAPSE,
        ID_OUTLINE_EXPAND,
        ID_OUTLINE_CHANGE_TITLE,
        ID_OUTLINE_DELETE_ITEMS,
        ID_OUTLINE_COLLAPSE_ALL,
        ID_OUTLINE_EXPAND_ALL,
        ID_OUTLINE_CUT_ITEMS,
        ID_OUTLINE_PASTE_ITEMS,
        ID_OUTLINE_COPY_ITEMS,
        ID_OUTLINE_SORT_ALL,
        ID_OUTLINE_SELECT_FIRST_ROW,
        ID_OUTLINE_SET_FONT,
        ID_OUTLINE_MOVE_UP,
        ID_OUTLINE_MOVE_DOWN,
        ID_OUTLINE_UNDO,
        ID_OUTLINE_REDO,
        ID_SEARCH_SEARCH,
        ID_SEARCH_PREVIOUS_RESULTS,
        ID_SEARCH_NEXT_WORD,
        ID_SEARCH_PREVIOUS_WORD,
        ID_SEARCH_NEXT_ITEM,
        ID_SEARCH_PREVIOUS_ITEM,
        ID_ACTIVATE_OUTLINE_PANE,
        ID_ACTIVATE_TEXT_PANE,
        ID_VIEW_MAXIMIZE_OUTLINE,
        ID_VIEW_MAXIMIZE_TEXT,
        ID_VIEW_OUTLINE_AND_TEXT,
        ID_VIEW_SWITCH_PANES,
        ID_TEXT_FIND,
        ID_TEXT_REPLACE,
        ID_TEXT_SELECT_ALL,
        ID_TEXT_INSERT_TIME,
        ID_TEXT_INSERT_DATE,
        ID_TEXT_INSERT_DATE_AND_TIME,
        ID_TEXT_INSERT_FILE,
        ID_TEXT_DIAL_PHONE,
        ID_TEXT_SET_FONT,
        ID_WEB_VISIT_SITES,
        ID_FILE_SEND,
        ID_FILE_EXPORT,
        ID_OPTIONS_SETTINGS,
        ID_OPTIONS_CHECK_SPELLING,
        ID_OPTIONS_SPELLING_LANGUAGES,
        ID_SPELLING_ADD_WORD,
        ID_SPELLING_IGNORE_WORD,
        ID_HELP_VISIT_OUR_SITE,
        ID_FILE_NEW,
        ID_FILE_OPEN,
        ID_FILE_SAVE,
        ID_FILE_SAVE_AS,
        ID_FILE_PRINT_SETUP,
        ID_FILE_PRINT,
        ID_FILE_PRINT_PREVIEW,
        ID_EDIT_COPY,
        ID_EDIT_CUT,
        ID_EDIT_FIND,
        ID_EDIT_PASTE,
        ID_EDIT_REPLACE,
        ID_EDIT_UNDO,
        ID_WINDOW_SPLIT,
        ID_APP_ABOUT,
        ID_APP_EXIT,
        ID_HELP_INDEX,
        ID_HELP_FINDER,
        ID_HELP_USING,
        ID_CONTEXT_HELP,
        ID_HELP,
        ID_DEFAULT_HELP,
    };
    // A multiset keeps repeats, so a number entered twice is counted as 2; a set would hide it.
    std::multiset<int> table;
    for (const Command& command : CommandTable::Commands())
        table.insert(command.nId);
    for (int nId : ids)
        EXPECT_EQ(table.count(nId), 1u) << nId;
    for (int nId = ID_FILE_MRU_FIRST; nId <= ID_FILE_MRU_LAST; ++nId)
        EXPECT_EQ(table.count(nId), 1u) << nId;
    // Together with the counts of 1 above, this shows that the table has no command beyond the
    // listed ones and the 16 recent files.
    EXPECT_EQ(table.size(), std::size(ids) + kRecentFileCommandCount);
}

TEST(CommandTableTest, UnknownNumbersAreNotFound)
{
    // 59137 is in use, but as the number of the CAP indicator in the status bar, and indicators
    // are not commands.
    for (int nId : {kSeparator, 32769, 32770, 57602, 57632, 59137, -1})
        EXPECT_EQ(CommandTable::Find(nId), nullptr) << nId;
}

TEST(CommandTableTest, RecentFileEntriesOpenTheirDocument)
{
    EXPECT_EQ(kRecentFileCommandCount, 16);
    // Both ends belong to the range, hence the <= here and the checks one step outside it after
    // the loop.
    for (int nId = ID_FILE_MRU_FIRST; nId <= ID_FILE_MRU_LAST; ++nId) {
        ASSERT_TRUE(IsRecentFileCommand(nId));
        const Command* command = CommandTable::Find(nId);
        ASSERT_NE(command, nullptr) << nId;
        EXPECT_EQ(command->strPromptString, "Open this document");
        EXPECT_EQ(command->handler, CommandHandler::Application);
    }
    EXPECT_FALSE(IsRecentFileCommand(ID_FILE_MRU_FIRST - 1));
    EXPECT_FALSE(IsRecentFileCommand(ID_FILE_MRU_LAST + 1));
}

TEST(CommandTableTest, EachCommandNamesThePartThatHandlesIt)
{
    // A command's menu doesn't decide who handles it: Print and Send are in the File menu but go
    // to the outline view, while Save goes to the document. Nobody marks a command that is in the
    // table without a part to handle it.
    const struct {
        int nId;
        CommandHandler handler;
    } cases[] = {
        {ID_OUTLINE_ADD_ABOVE, CommandHandler::OutlineView},
        {ID_SEARCH_PREVIOUS_ITEM, CommandHandler::OutlineView},
        {ID_FILE_PRINT, CommandHandler::OutlineView},
        {ID_FILE_SEND, CommandHandler::OutlineView},
        {ID_WINDOW_SPLIT, CommandHandler::OutlineView},
        {ID_OUTLINE_SET_FONT, CommandHandler::OutlineView},
        {ID_EDIT_UNDO, CommandHandler::TextView},
        {ID_TEXT_DIAL_PHONE, CommandHandler::TextView},
        {ID_WEB_VISIT_SITES, CommandHandler::TextView},
        {ID_TEXT_SET_FONT, CommandHandler::TextView},
        {ID_FILE_SAVE, CommandHandler::Document},
        {ID_ACTIVATE_TEXT_PANE, CommandHandler::Document},
        {ID_VIEW_SWITCH_PANES, CommandHandler::Document},
        {ID_OPTIONS_SETTINGS, CommandHandler::Frame},
        {ID_OPTIONS_CHECK_SPELLING, CommandHandler::Frame},
        {ID_SPELLING_ADD_WORD, CommandHandler::TextView},
        {ID_SPELLING_IGNORE_WORD, CommandHandler::TextView},
        {ID_HELP_VISIT_OUR_SITE, CommandHandler::Frame},
        {ID_CONTEXT_HELP, CommandHandler::Frame},
        {ID_FILE_NEW, CommandHandler::Application},
        {ID_APP_ABOUT, CommandHandler::Application},
        {ID_HELP_FINDER, CommandHandler::Nobody},
        {ID_ESCAPE_KEY, CommandHandler::Nobody},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandTable::Find(c.nId)->handler, c.handler) << c.nId;
}

TEST(CommandTableTest, StatusBarIndicatorsFollowTheMessagePane)
{
    const std::span<const StatusIndicator> indicators = CommandTable::Indicators();
    // Stops the test before the indexing below could go past the end. The three are compared by
    // position, so their order is fixed too.
    ASSERT_EQ(indicators.size(), 3u);
    EXPECT_EQ(indicators[0].nId, 59137);
    EXPECT_EQ(indicators[0].strText, "CAP");
    EXPECT_EQ(indicators[1].nId, 59138);
    EXPECT_EQ(indicators[1].strText, "NUM");
    EXPECT_EQ(indicators[2].nId, 59140);
    EXPECT_EQ(indicators[2].strText, "OVR");
}

} // namespace
} // namespace orlith
