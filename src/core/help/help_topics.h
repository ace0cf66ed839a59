// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

// The help context numbers that message boxes and dialogs pass for their Help button and F1.
inline constexpr int kHelpNoSearchWords = 130;
inline constexpr int kHelpNoItemsFound = 131;
inline constexpr int kHelpOutOfMemory = 132;
inline constexpr int kHelpFatalOutOfMemory = 133;
inline constexpr int kHelpInvalidStartupFile = 134;
inline constexpr int kHelpSpecifyStartupFile = 135;
inline constexpr int kHelpCannotSaveBackup = 136;
inline constexpr int kHelpTitleNonBlank = 137;
inline constexpr int kHelpListFullWhileReading = 138;
inline constexpr int kHelpListFull = 139;
inline constexpr int kHelpCannotInsertTextFile = 140;
inline constexpr int kHelpCannotDial = 141;
inline constexpr int kHelpCannotExport = 142;
inline constexpr int kHelpOrientationNextRun = 143;
inline constexpr int kHelpAddTitleDialog = 200;
inline constexpr int kHelpChangeTitleDialog = 201;
// The text pane's Find dialog and the same dialog as Replace.
inline constexpr int kHelpFindDialog = 202;
inline constexpr int kHelpReplaceDialog = 203;
inline constexpr int kHelpNoWebAddresses = 10044;
// The document's messages about its file ("Failed to open document.", "%1 was not found." and the
// rest) and its "Save changes to %1?" question.
inline constexpr int kHelpFileMessages = 150;
inline constexpr int kHelpSaveChanges = 151;
/// The questions about the work kept from a session that was ended.
inline constexpr int kHelpRecovery = 155;
// A print job the print system refused ("Failed to start print job.").
inline constexpr int kHelpPrintJobFailed = 152;
// A folder or a device where a document was asked for, and a save whose rename the folder refused.
inline constexpr int kHelpFileIsFolder = 160;
inline constexpr int kHelpFileNotRegular = 161;
inline constexpr int kHelpFileRenameRefused = 162;

// Dialog numbers whose F1 opens the dialog's own topic.
inline constexpr int kAboutDialog = 100;
inline constexpr int kStartupFilePage = 104;
inline constexpr int kTitleDialog = 138;
inline constexpr int kConfirmDeleteDialog = 140;
inline constexpr int kPasteDialog = 143;
inline constexpr int kSearchDialog = 145;
inline constexpr int kSearchResultsDialog = 146;
inline constexpr int kPrintOptionsDialog = 147;
inline constexpr int kAlreadyRunningDialog = 159;
inline constexpr int kMarginsDialog = 160;
inline constexpr int kSendDialog = 162;
inline constexpr int kDropDialog = 163;
inline constexpr int kSavingPage = 164;
inline constexpr int kAppearancePage = 165;
inline constexpr int kMiscPage = 166;
inline constexpr int kWebSitesDialog = 167;
inline constexpr int kSpellingLanguagesDialog = 180;

/// A dialog's help context is its number above this base, so that it can never be mistaken for
/// the context of a message.
inline constexpr int kDialogHelpBase = 0x20000;

constexpr int DialogHelpContext(int nDialogId)
{
    return kDialogHelpBase + nDialogId;
}

/// A page of the help book and a place on it (empty for the top of the page).
struct HelpTopic {
    std::string_view strPage;
    std::string_view strAnchor;

    /// "page.html#anchor", or just the page when there is no anchor.
    std::string Url() const;
    bool operator==(const HelpTopic&) const = default;
};

/// Which page of the help book answers which request: the help contexts of messages and dialogs,
/// the commands (for context help on a menu entry or toolbar button) and the two panes.
class HelpTopics {
public:
    static HelpTopic Contents();
    static HelpTopic UsingHelp();
    static HelpTopic OutlinePane();
    static HelpTopic TextPane();
    /// Using the program with the keyboard alone and with a screen reader, large text and contrast.
    static HelpTopic Accessibility();

    /// The topic of a message's or dialog's help context; nothing for a number the book does not
    /// know.
    static std::optional<HelpTopic> ForContext(int nHelpContext);
    /// The topic of a command, by its number; the recent-file entries share one topic.
    static std::optional<HelpTopic> ForCommand(int nCommandId);
    static std::optional<HelpTopic> ForDialog(int nDialogId);

    /// Every help context that the program's messages and dialogs pass.
    static std::span<const int> UsedContexts();
    /// Every dialog that has a topic.
    static std::span<const int> Dialogs();
    /// Every topic any lookup can return, each once, in no particular order.
    static std::vector<HelpTopic> AllTopics();
};

} // namespace orlith
