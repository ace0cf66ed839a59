// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixed command numbers that menus, keys and toolbar buttons send. The framework's commands
// start at 57600, ours at 32768. The toolbar's icon resources are named by these numbers.

namespace orlith {

// Ours: keys without a handler.
inline constexpr int ID_ESCAPE_KEY = 32768;

// Ours: the outline.
inline constexpr int ID_OUTLINE_ADD_ABOVE = 32771;
inline constexpr int ID_OUTLINE_ADD_BELOW = 32772;
inline constexpr int ID_OUTLINE_INDENT = 32773;
inline constexpr int ID_OUTLINE_UNINDENT = 32774;
inline constexpr int ID_OUTLINE_COLLAPSE = 32777;
inline constexpr int ID_OUTLINE_EXPAND = 32778;
inline constexpr int ID_OUTLINE_CHANGE_TITLE = 32780;
inline constexpr int ID_OUTLINE_DELETE_ITEMS = 32781;
inline constexpr int ID_OUTLINE_COLLAPSE_ALL = 32782;
inline constexpr int ID_OUTLINE_EXPAND_ALL = 32783;
inline constexpr int ID_OUTLINE_CUT_ITEMS = 32784;
inline constexpr int ID_OUTLINE_PASTE_ITEMS = 32785;
inline constexpr int ID_OUTLINE_COPY_ITEMS = 32786;
inline constexpr int ID_OUTLINE_SORT_ALL = 32787;
inline constexpr int ID_OUTLINE_SELECT_FIRST_ROW = 32814;
inline constexpr int ID_OUTLINE_SET_FONT = 32815;
inline constexpr int ID_OUTLINE_MOVE_UP = 32861;
inline constexpr int ID_OUTLINE_MOVE_DOWN = 32862;
inline constexpr int ID_OUTLINE_UNDO = 32870;
inline constexpr int ID_OUTLINE_REDO = 32871;

// Ours: searching.
inline constexpr int ID_SEARCH_SEARCH = 32789;
inline constexpr int ID_SEARCH_PREVIOUS_RESULTS = 32790;
inline constexpr int ID_SEARCH_NEXT_WORD = 32819;
inline constexpr int ID_SEARCH_PREVIOUS_WORD = 32820;
inline constexpr int ID_SEARCH_NEXT_ITEM = 32853;
inline constexpr int ID_SEARCH_PREVIOUS_ITEM = 32854;

// Ours: the panes. The two activation commands have no menu entry; they are posted so that they
// run after the command that asks for them.
inline constexpr int ID_ACTIVATE_OUTLINE_PANE = 32791;
inline constexpr int ID_ACTIVATE_TEXT_PANE = 32792;
inline constexpr int ID_VIEW_MAXIMIZE_OUTLINE = 32810;
inline constexpr int ID_VIEW_MAXIMIZE_TEXT = 32811;
inline constexpr int ID_VIEW_OUTLINE_AND_TEXT = 32812;
inline constexpr int ID_VIEW_SWITCH_PANES = 32825;

// Ours: the text pane.
inline constexpr int ID_TEXT_FIND = 32796;
inline constexpr int ID_TEXT_REPLACE = 32797;
inline constexpr int ID_TEXT_SELECT_ALL = 32800;
inline constexpr int ID_TEXT_INSERT_TIME = 32801;
inline constexpr int ID_TEXT_INSERT_DATE = 32802;
inline constexpr int ID_TEXT_INSERT_DATE_AND_TIME = 32803;
inline constexpr int ID_TEXT_INSERT_FILE = 32806;
inline constexpr int ID_TEXT_DIAL_PHONE = 32809;
inline constexpr int ID_TEXT_SET_FONT = 32816;
inline constexpr int ID_WEB_VISIT_SITES = 32855;

// Ours: output, options and the maker's site.
inline constexpr int ID_FILE_SEND = 32807;
inline constexpr int ID_FILE_EXPORT = 32813;
inline constexpr int ID_OPTIONS_SETTINGS = 32798;
// Ours: spelling. The first two are in the Options menu, the other two in the text pane's
// context menu when it opens on a misspelt word.
inline constexpr int ID_OPTIONS_CHECK_SPELLING = 32880;
inline constexpr int ID_OPTIONS_SPELLING_LANGUAGES = 32881;
inline constexpr int ID_SPELLING_ADD_WORD = 32882;
inline constexpr int ID_SPELLING_IGNORE_WORD = 32883;
inline constexpr int ID_HELP_VISIT_OUR_SITE = 32856;

// The framework's: files.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
/// The recent-file entries are one consecutive range; the first is also the menu's placeholder.
inline constexpr int ID_FILE_MRU_FIRST = 57616;
inline constexpr int ID_FILE_MRU_LAST = 57631;
inline constexpr int kRecentFileCommandCount = ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1;

// The framework's: editing. Find and replace are the text control's own dialogs.
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_FIND = 57636;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_REPLACE = 57641;
inline constexpr int ID_EDIT_UNDO = 57643;

// The framework's: window, application and help.
inline constexpr int ID_WINDOW_SPLIT = 57653;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_HELP_INDEX = 57666;
inline constexpr int ID_HELP_FINDER = 57667;
inline constexpr int ID_HELP_USING = 57668;
inline constexpr int ID_CONTEXT_HELP = 57669;
inline constexpr int ID_HELP = 57670;
inline constexpr int ID_DEFAULT_HELP = 57671;

// Status bar panes.
inline constexpr int ID_INDICATOR_MESSAGE = 0;
inline constexpr int ID_INDICATOR_CAPS = 59137;
inline constexpr int ID_INDICATOR_NUM = 59138;
inline constexpr int ID_INDICATOR_OVR = 59140;

inline constexpr bool IsRecentFileCommand(int nId)
{
    return nId >= ID_FILE_MRU_FIRST && nId <= ID_FILE_MRU_LAST;
}

} // namespace orlith
