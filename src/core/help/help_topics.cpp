// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/help/help_topics.h"

#include "core/commands/command_ids.h"

#include <algorithm>
#include <array>

namespace orlith {

namespace {

// Maps the numbers that the program asks for help with (message contexts, dialogs and commands) to
// a help page and an anchor on it. Three constant tables pair a number with its topic, and a
// linear search over the matching table answers a lookup, giving no value when the number has no
// row. Dialogs can be asked for directly or through a help context above kDialogHelpBase, which is
// turned back into the dialog's number first. The lists of contexts and dialogs in use are built
// from the same tables at compile time, so a new row appears in them by itself. No state changes
// at run time, so calls may come in any order.
struct NumberedTopic {
    int nNumber;
    HelpTopic topic;
};

// Pages that several rows share are named once, so renaming such a page is one edit here. The
// views point at string literals, which live for the whole run.
constexpr std::string_view kFileMenu = "file_menu.html";
constexpr std::string_view kOutlineMenu = "outline_menu.html";
constexpr std::string_view kEditMenu = "edit_menu.html";
constexpr std::string_view kViewMenu = "view_menu.html";
constexpr std::string_view kSearchMenu = "search_menu.html";
constexpr std::string_view kHelpMenu = "help_menu.html";
constexpr std::string_view kMessages = "messages.html";
constexpr std::string_view kSettings = "settings.html";
constexpr std::string_view kTitleDialogPage = "title_dialog.html";
constexpr std::string_view kSpelling = "spelling.html";

// Searched by plain help context. A number here must not be above kDialogHelpBase, since
// ForContext takes such numbers for dialogs and would not look in this table. The array's length
// is deduced from its rows, which is why each one spells out NumberedTopic.
constexpr std::array kContextTopics = {
    NumberedTopic{kHelpNoSearchWords, {kMessages, "no-search-words"}},
    NumberedTopic{kHelpNoItemsFound, {kMessages, "no-items-found"}},
    NumberedTopic{kHelpOutOfMemory, {kMessages, "out-of-memory"}},
    NumberedTopic{kHelpFatalOutOfMemory, {kMessages, "fatal-out-of-memory"}},
    NumberedTopic{kHelpInvalidStartupFile, {kMessages, "invalid-startup-file"}},
    NumberedTopic{kHelpSpecifyStartupFile, {kMessages, "specify-startup-file"}},
    NumberedTopic{kHelpCannotSaveBackup, {kMessages, "cannot-save-backup"}},
    NumberedTopic{kHelpTitleNonBlank, {kMessages, "title-non-blank"}},
    NumberedTopic{kHelpListFullWhileReading, {kMessages, "list-full-reading"}},
    NumberedTopic{kHelpListFull, {kMessages, "list-full"}},
    NumberedTopic{kHelpCannotInsertTextFile, {kMessages, "cannot-insert-file"}},
    NumberedTopic{kHelpCannotDial, {kMessages, "cannot-dial"}},
    NumberedTopic{kHelpCannotExport, {kMessages, "cannot-export"}},
    NumberedTopic{kHelpOrientationNextRun, {kMessages, "orientation-next-run"}},
    NumberedTopic{kHelpAddTitleDialog, {kTitleDialogPage, "add"}},
    NumberedTopic{kHelpChangeTitleDialog, {kTitleDialogPage, "change-title"}},
    NumberedTopic{kHelpFindDialog, {kEditMenu, "find"}},
    NumberedTopic{kHelpReplaceDialog, {kEditMenu, "replace"}},
    NumberedTopic{kHelpNoWebAddresses, {kMessages, "no-web-addresses"}},
    NumberedTopic{kHelpFileMessages, {kMessages, "file-messages"}},
    NumberedTopic{kHelpSaveChanges, {kMessages, "save-changes"}},
    NumberedTopic{kHelpRecovery, {kMessages, "recovery"}},
    NumberedTopic{kHelpPrintJobFailed, {kMessages, "print-job-failed"}},
    NumberedTopic{kHelpFileIsFolder, {kMessages, "is-a-folder"}},
    NumberedTopic{kHelpFileNotRegular, {kMessages, "not-a-regular-file"}},
    NumberedTopic{kHelpFileRenameRefused, {kMessages, "rename-refused"}},
};

// Keyed by the bare dialog number, without kDialogHelpBase added. An empty anchor opens the page
// at its top. The title dialog has such a row here, while the contexts for adding and for changing
// a title lead to separate anchors on the same page.
constexpr std::array kDialogTopics = {
    NumberedTopic{kAboutDialog, {"about.html", ""}},
    NumberedTopic{kStartupFilePage, {kSettings, "startup-file"}},
    NumberedTopic{kTitleDialog, {kTitleDialogPage, ""}},
    NumberedTopic{kConfirmDeleteDialog, {"confirm_delete.html", ""}},
    NumberedTopic{kPasteDialog, {"paste_dialog.html", ""}},
    NumberedTopic{kSearchDialog, {"search_dialog.html", ""}},
    NumberedTopic{kSearchResultsDialog, {"search_results.html", ""}},
    NumberedTopic{kPrintOptionsDialog, {"print_options.html", ""}},
    NumberedTopic{kAlreadyRunningDialog, {"already_running.html", ""}},
    NumberedTopic{kMarginsDialog, {"margins.html", ""}},
    NumberedTopic{kSendDialog, {"send.html", ""}},
    NumberedTopic{kDropDialog, {"drop_dialog.html", ""}},
    NumberedTopic{kSavingPage, {kSettings, "saving"}},
    NumberedTopic{kAppearancePage, {kSettings, "appearance"}},
    NumberedTopic{kMiscPage, {kSettings, "misc"}},
    NumberedTopic{kWebSitesDialog, {"web_sites.html", ""}},
    NumberedTopic{kSpellingLanguagesDialog, {kSpelling, "languages"}},
};

// Several commands may share a topic: ID_TEXT_FIND and ID_EDIT_FIND both lead to the "find" anchor
// of the edit menu page. Command numbers themselves should be unique, because the search stops at
// the first match.
constexpr std::array kCommandTopics = {
    NumberedTopic{ID_FILE_NEW, {kFileMenu, "new"}},
    NumberedTopic{ID_FILE_OPEN, {kFileMenu, "open"}},
    NumberedTopic{ID_FILE_SAVE, {kFileMenu, "save"}},
    NumberedTopic{ID_FILE_SAVE_AS, {kFileMenu, "save-as"}},
    NumberedTopic{ID_FILE_PRINT, {kFileMenu, "print"}},
    NumberedTopic{ID_FILE_PRINT_PREVIEW, {kFileMenu, "print-preview"}},
    NumberedTopic{ID_FILE_PRINT_SETUP, {kFileMenu, "print-setup"}},
    NumberedTopic{ID_FILE_SEND, {kFileMenu, "send"}},
    NumberedTopic{ID_FILE_EXPORT, {kFileMenu, "export"}},
    NumberedTopic{ID_APP_EXIT, {kFileMenu, "exit"}},

    NumberedTopic{ID_OUTLINE_UNDO, {kOutlineMenu, "undo"}},
    NumberedTopic{ID_OUTLINE_REDO, {kOutlineMenu, "redo"}},
    NumberedTopic{ID_OUTLINE_ADD_ABOVE, {kOutlineMenu, "add-above"}},
    NumberedTopic{ID_OUTLINE_ADD_BELOW, {kOutlineMenu, "add-below"}},
    NumberedTopic{ID_OUTLINE_INDENT, {kOutlineMenu, "indent"}},
    NumberedTopic{ID_OUTLINE_UNINDENT, {kOutlineMenu, "unindent"}},
    NumberedTopic{ID_OUTLINE_MOVE_UP, {kOutlineMenu, "move-up"}},
    NumberedTopic{ID_OUTLINE_MOVE_DOWN, {kOutlineMenu, "move-down"}},
    NumberedTopic{ID_OUTLINE_EXPAND, {kOutlineMenu, "expand"}},
    NumberedTopic{ID_OUTLINE_EXPAND_ALL, {kOutlineMenu, "expand-all"}},
    NumberedTopic{ID_OUTLINE_COLLAPSE, {kOutlineMenu, "collapse"}},
    NumberedTopic{ID_OUTLINE_COLLAPSE_ALL, {kOutlineMenu, "collapse-all"}},
    NumberedTopic{ID_OUTLINE_CHANGE_TITLE, {kOutlineMenu, "change-title"}},
    NumberedTopic{ID_OUTLINE_CUT_ITEMS, {kOutlineMenu, "cut-items"}},
    NumberedTopic{ID_OUTLINE_COPY_ITEMS, {kOutlineMenu, "copy-items"}},
    NumberedTopic{ID_OUTLINE_PASTE_ITEMS, {kOutlineMenu, "paste-items"}},
    NumberedTopic{ID_OUTLINE_DELETE_ITEMS, {kOutlineMenu, "delete-items"}},
    NumberedTopic{ID_OUTLINE_SORT_ALL, {kOutlineMenu, "sort-all"}},
    NumberedTopic{ID_OUTLINE_SET_FONT, {kOutlineMenu, "set-font"}},

    NumberedTopic{ID_EDIT_UNDO, {kEditMenu, "undo"}},
    NumberedTopic{ID_EDIT_CUT, {kEditMenu, "cut"}},
    NumberedTopic{ID_EDIT_COPY, {kEditMenu, "copy"}},
    NumberedTopic{ID_EDIT_PASTE, {kEditMenu, "paste"}},
    NumberedTopic{ID_TEXT_SELECT_ALL, {kEditMenu, "select-all"}},
    NumberedTopic{ID_TEXT_FIND, {kEditMenu, "find"}},
    NumberedTopic{ID_EDIT_FIND, {kEditMenu, "find"}},
    NumberedTopic{ID_TEXT_REPLACE, {kEditMenu, "replace"}},
    NumberedTopic{ID_EDIT_REPLACE, {kEditMenu, "replace"}},
    NumberedTopic{ID_TEXT_INSERT_DATE, {kEditMenu, "insert-date"}},
    NumberedTopic{ID_TEXT_INSERT_TIME, {kEditMenu, "insert-time"}},
    NumberedTopic{ID_TEXT_INSERT_DATE_AND_TIME, {kEditMenu, "insert-date-and-time"}},
    NumberedTopic{ID_TEXT_INSERT_FILE, {kEditMenu, "insert-file"}},
    NumberedTopic{ID_TEXT_DIAL_PHONE, {kEditMenu, "dial-phone"}},
    NumberedTopic{ID_TEXT_SET_FONT, {kEditMenu, "set-font"}},

    NumberedTopic{ID_VIEW_SWITCH_PANES, {kViewMenu, "switch"}},
    NumberedTopic{ID_VIEW_MAXIMIZE_OUTLINE, {kViewMenu, "maximize-outline"}},
    NumberedTopic{ID_VIEW_MAXIMIZE_TEXT, {kViewMenu, "maximize-text"}},
    NumberedTopic{ID_VIEW_OUTLINE_AND_TEXT, {kViewMenu, "outline-and-text"}},
    NumberedTopic{ID_WINDOW_SPLIT, {kViewMenu, "move-split"}},

    NumberedTopic{ID_SEARCH_SEARCH, {kSearchMenu, "search"}},
    NumberedTopic{ID_SEARCH_PREVIOUS_RESULTS, {kSearchMenu, "previous-results"}},
    NumberedTopic{ID_SEARCH_NEXT_WORD, {kSearchMenu, "next-word"}},
    NumberedTopic{ID_SEARCH_PREVIOUS_WORD, {kSearchMenu, "previous-word"}},
    NumberedTopic{ID_SEARCH_NEXT_ITEM, {kSearchMenu, "next-item"}},
    NumberedTopic{ID_SEARCH_PREVIOUS_ITEM, {kSearchMenu, "previous-item"}},

    NumberedTopic{ID_WEB_VISIT_SITES, {"web_sites.html", "visit"}},
    NumberedTopic{ID_OPTIONS_SETTINGS, {kSettings, ""}},
    NumberedTopic{ID_OPTIONS_CHECK_SPELLING, {kSpelling, "check-spelling"}},
    NumberedTopic{ID_OPTIONS_SPELLING_LANGUAGES, {kSpelling, "languages"}},
    NumberedTopic{ID_SPELLING_ADD_WORD, {kSpelling, "add-to-dictionary"}},
    NumberedTopic{ID_SPELLING_IGNORE_WORD, {kSpelling, "ignore"}},

    NumberedTopic{ID_HELP_INDEX, {kHelpMenu, "help-topics"}},
    NumberedTopic{ID_DEFAULT_HELP, {kHelpMenu, "help-topics"}},
    NumberedTopic{ID_HELP_FINDER, {kHelpMenu, "help-topics"}},
    NumberedTopic{ID_HELP, {kHelpMenu, "help-topics"}},
    NumberedTopic{ID_HELP_USING, {kHelpMenu, "using-help"}},
    NumberedTopic{ID_CONTEXT_HELP, {kHelpMenu, "context-help"}},
    NumberedTopic{ID_HELP_VISIT_OUR_SITE, {kHelpMenu, "visit-our-site"}},
    NumberedTopic{ID_APP_ABOUT, {kHelpMenu, "about"}},
};

// Kept out of kCommandTopics because a whole group of commands, recognised by IsRecentFileCommand,
// shares this one topic. AllTopics therefore has to list it by hand.
constexpr HelpTopic kRecentFilesTopic{kFileMenu, "recent-files"};

// Compares row by row from the start, so the tables need no sorting; if a number stood in two
// rows, the earlier one would win. N is deduced, which lets one function serve tables of different
// lengths.
template <size_t N>
std::optional<HelpTopic> Find(const std::array<NumberedTopic, N>& topics, int nNumber)
{
    const auto it = std::find_if(topics.begin(), topics.end(),
                                 [nNumber](const NumberedTopic& entry) { return entry.nNumber == nNumber; });
    // A number without a row is an ordinary outcome, and the caller decides what to show instead.
    if (it == topics.end())
        return std::nullopt;
    return it->topic;
}

// Writes the plain contexts first and the dialogs after them. The array's size is the sum of both
// table sizes, so n ends exactly at its end: with 26 and 17 rows, indexes 0 to 25 hold contexts
// and 26 to 42 hold dialogs. A further table copied in here must also be added to the size, in the
// return type and in the local array.
constexpr std::array<int, kContextTopics.size() + kDialogTopics.size()> MakeUsedContexts()
{
    std::array<int, kContextTopics.size() + kDialogTopics.size()> contexts{};
    size_t n = 0;
    for (const NumberedTopic& entry : kContextTopics)
        contexts[n++] = entry.nNumber;
    // Dialog numbers are stored in their help context form, the one ForContext expects, so that
    // they can stand in one list with the plain contexts.
    for (const NumberedTopic& entry : kDialogTopics)
        contexts[n++] = DialogHelpContext(entry.nNumber);
    return contexts;
}

// Has static storage, which lets UsedContexts hand out a view of it without copying.
constexpr auto kUsedContexts = MakeUsedContexts();

// Keeps the order of kDialogTopics, and the bare numbers that ForDialog takes.
constexpr std::array<int, kDialogTopics.size()> MakeDialogs()
{
    std::array<int, kDialogTopics.size()> dialogs{};
    for (size_t n = 0; n < kDialogTopics.size(); ++n)
        dialogs[n] = kDialogTopics[n].nNumber;
    return dialogs;
}

constexpr auto kDialogs = MakeDialogs();

} // namespace

// Joins page and anchor into a relative address: "edit_menu.html" with "find" gives
// "edit_menu.html#find". Without an anchor the "#" is left out too, so "about.html" stays as it
// is. The anchor is added unescaped, so the tables must hold it in the form the address needs.
std::string HelpTopic::Url() const
{
    std::string url(strPage);
    if (!strAnchor.empty()) {
        url += '#';
        url += strAnchor;
    }
    return url;
}

HelpTopic HelpTopics::Contents()
{
    return {"index.html", ""};
}

HelpTopic HelpTopics::UsingHelp()
{
    return {"using_help.html", ""};
}

HelpTopic HelpTopics::OutlinePane()
{
    return {"outline_pane.html", ""};
}

HelpTopic HelpTopics::TextPane()
{
    return {"text_pane.html", ""};
}

HelpTopic HelpTopics::Accessibility()
{
    return {"accessibility.html", ""};
}

// Splits the number range at kDialogHelpBase. A context of kDialogHelpBase + kAboutDialog, for a
// positive kAboutDialog, becomes kAboutDialog again and finds "about.html".
std::optional<HelpTopic> HelpTopics::ForContext(int nHelpContext)
{
    // The comparison is strict: kDialogHelpBase itself is looked up as a plain context, so a
    // dialog numbered 0 could not be reached this way.
    if (nHelpContext > kDialogHelpBase)
        return ForDialog(nHelpContext - kDialogHelpBase);
    return Find(kContextTopics, nHelpContext);
}

std::optional<HelpTopic> HelpTopics::ForCommand(int nCommandId)
{
    // Tested before the table, so a row in kCommandTopics for one of these commands would have no
    // effect.
    if (IsRecentFileCommand(nCommandId))
        return kRecentFilesTopic;
    return Find(kCommandTopics, nCommandId);
}

// Takes the bare dialog number; a help context with the base still added belongs in ForContext.
std::optional<HelpTopic> HelpTopics::ForDialog(int nDialogId)
{
    return Find(kDialogTopics, nDialogId);
}

// The view covers static data and stays valid for the whole run. Its numbers are meant for
// ForContext, dialogs included.
std::span<const int> HelpTopics::UsedContexts()
{
    return kUsedContexts;
}

// Unlike UsedContexts, these numbers carry no base and go to ForDialog.
std::span<const int> HelpTopics::Dialogs()
{
    return kDialogs;
}

// Gathers the topics without repeats, in order of first appearance: the fixed ones, then those of
// contexts, dialogs and commands.
std::vector<HelpTopic> HelpTopics::AllTopics()
{
    // These six stand in none of the tables, so the loops below would miss them. They go in
    // without the duplicate check and so must differ from one another.
    std::vector<HelpTopic> topics = {Contents(), UsingHelp(),     OutlinePane(),
                                     TextPane(), Accessibility(), kRecentFilesTopic};
    const auto add = [&topics](const HelpTopic& topic) {
        // Topics are compared as a whole, so different anchors on one page stay separate entries.
        // The "find" topic of the edit menu page is added for kHelpFindDialog and skipped when
        // ID_TEXT_FIND and ID_EDIT_FIND bring it again.
        if (std::find(topics.begin(), topics.end(), topic) == topics.end())
            topics.push_back(topic);
    };
    for (const NumberedTopic& entry : kContextTopics)
        add(entry.topic);
    for (const NumberedTopic& entry : kDialogTopics)
        add(entry.topic);
    for (const NumberedTopic& entry : kCommandTopics)
        add(entry.topic);
    return topics;
}

} // namespace orlith
