#pragma once

// The program's own texts, verbatim, in one place: messages, dialog texts, captions and the
// help contexts that go with them. Menu texts and prompts live in the command table, setting
// names in settings/setting_names.h.

namespace orlith::texts {

inline constexpr const char* kOpeningProgressPrefix = "Opening file:  ";
inline constexpr const char* kSavingProgressPrefix = "Saving file:  ";
inline constexpr const char* kProgressSuffix = "% complete";
inline constexpr const char* kIdleStatus = "Press F1 for help";

inline constexpr const char* kUnexpectedFileFormat = "Unexpected file format.";
inline constexpr const char* kFailedToOpenDocument = "Failed to open document.";
inline constexpr const char* kFailedToSaveDocument = "Failed to save document.";
inline constexpr const char* kItemTooLongToSave =
    "An item's title or text is too long to be saved.";

// File errors; %1 is the file name.
inline constexpr const char* kFileGeneric = "An unknown error occurred while accessing %1.";
inline constexpr const char* kFileNotFound = "%1 was not found.";
inline constexpr const char* kFileBadPath = "%1 contains an invalid path.";
inline constexpr const char* kFileTooManyOpen = "%1 could not be opened because there are too many open files.";
inline constexpr const char* kFileAccessDenied = "Access to %1 was denied.";
inline constexpr const char* kFileHardIO = "A hardware I/O error was reported while accessing %1.";
inline constexpr const char* kFileSharingViolation = "A sharing violation occurred while accessing %1.";
inline constexpr const char* kFileLockViolation = "A locking violation occurred while accessing %1.";
inline constexpr const char* kFileDiskFull = "Disk full while accessing %1.";

// Memory running out: a command that only ends, and one after which the program cannot go on.
inline constexpr const char* kOutOfMemory = "Out of memory.";
inline constexpr int kOutOfMemoryHelp = 132;
inline constexpr const char* kFatalOutOfMemory = "Fatal Error.  Out of memory.";
inline constexpr int kFatalOutOfMemoryHelp = 133;

inline constexpr const char* kOutlineClassName = "COutlineListBoxItem";

// The program's name, the caption of its message boxes; the main window's caption ends with the
// suffix after the document's title.
inline constexpr const char* kProgramName = "Orlith";
inline constexpr const char* kMainCaptionSuffix = " - Orlith";

// The document.
inline constexpr const char* kUntitled = "Untitled";

// orlith --print-pdf OUT.pdf FILE, on standard error; %1 is a file name.
inline constexpr const char* kPrintPdfUsage = "Usage: orlith --print-pdf OUT.pdf FILE";
inline constexpr const char* kPrintPdfCannotWrite = "Cannot write %1.";

// The print options and margins dialogs.
inline constexpr const char* kPrintCaption = "Print";
inline constexpr const char* kPrintPreviewCaption = "Print Preview";
inline constexpr const char* kPrintOutlineRadio = "&Print Outline";
inline constexpr const char* kPrintTextRadio = "Print &Text";
inline constexpr const char* kPrintBothRadio = "Print Outline &and Text";
inline constexpr const char* kPrintSelectedRadio = "Print &Selected Items";
inline constexpr const char* kPrintAllRadio = "Print All &Items";
inline constexpr const char* kPrintHeadingsCheck = "Print &Headings";
inline constexpr const char* kPrintPageNumbersCheck = "Print Page &Numbers";
inline constexpr const char* kSetMarginsButton = "Set &Margins...";
inline constexpr const char* kSetFontButton = "Set &Font...";
inline constexpr const char* kMarginsCaption = "Margins";
inline constexpr const char* kMarginsGroup = "Margins";
inline constexpr const char* kMarginLeftLabel = "&Left:";
inline constexpr const char* kMarginTopLabel = "&Top:";
inline constexpr const char* kMarginRightLabel = "&Right:";
inline constexpr const char* kMarginBottomLabel = "&Bottom:";
inline constexpr const char* kInchesRadio = "&Inches";
inline constexpr const char* kCentimetersRadio = "C&entimeters";
inline constexpr const char* kEnterANumber = "Please enter a number.";
inline constexpr const char* kEnterANumberBetween = "Please enter a number between %1 and %2.";
inline constexpr const char* kSaveChangesTo = "Save changes to %1?";
inline constexpr int kSaveChangesHelp = 151;
/// The help context of every message about the document's file (the messages above).
inline constexpr int kFileMessageHelp = 150;
inline constexpr const char* kCannotSaveBackup = "Warning:  Cannot save backup file %s.";
inline constexpr int kCannotSaveBackupHelp = 136;
inline constexpr const char* kOpenTitle = "Open";
inline constexpr const char* kSaveAsTitle = "Save As";
// The File menu's one recent-file entry while the list is empty.
inline constexpr const char* kRecentFilePlaceholder = "Recent File";
inline constexpr const char* kOrlithFilter = "Orlith Files (*.orl)";
inline constexpr const char* kDocumentExtension = ".ORL";
inline constexpr const char* kBackupExtension = ".BAK";

// The document's file changed on disk since the document read or wrote it; %1 is the full path.
inline constexpr const char* kFileChangedOnDisk =
    "%1\n\nThis file has been changed on disk since Orlith opened or last saved it, perhaps by another "
    "Orlith session or another program. Saving now would replace those changes with this document.\n\n"
    "Overwrite the file, save this document under another name, or cancel the save?";
inline constexpr const char* kOverwriteButton = "&Overwrite";
inline constexpr const char* kSaveAsButton = "Save &As...";
// The status bar after an auto-save that left such a file alone; %1 is the file's name.
inline constexpr const char* kAutoSaveSkippedChanged =
    "Not saved automatically: %1 has been changed on disk by another program. Use Save or Save As.";

// Work kept from a session that was ended (a signal, or the desktop session ending).
// %1 is the document's full path, or "Untitled".
inline constexpr const char* kRecoveryQuestion =
    "Orlith was ended before the changes to %1 were saved. They were kept in a recovery file.\n\n"
    "Recover them (the document opens with those changes, not yet saved), or discard them?";
inline constexpr const char* kRecoverButton = "&Recover";
inline constexpr const char* kDiscardButton = "&Discard";

// Editing the outline.
inline constexpr const char* kAddCaption = "Add";
inline constexpr const char* kChangeTitleCaption = "Change Title";
inline constexpr int kAddHelp = 200;
inline constexpr int kChangeTitleHelp = 201;
inline constexpr const char* kItemTitleLabel = "&Item Title:";
inline constexpr int kMaxTitleLength = 255;
inline constexpr const char* kTitleMustBeNonBlank = "Title must be non-blank.";
inline constexpr int kTitleMustBeNonBlankHelp = 137;

inline constexpr const char* kListboxFull = "The item cannot be inserted because the Outline listbox is full.";
inline constexpr int kListboxFullHelp = 139;

inline constexpr const char* kConfirmDeleteCaption = "Confirm Delete";
inline constexpr const char* kDeleteLeafQuestion = "Delete \"%s\"?";
inline constexpr const char* kDeleteBranchQuestion = "Delete \"%s\" and all subordinate items?";
inline constexpr const char* kYesButton = "&Yes";
inline constexpr const char* kYesToAllButton = "Yes to &All";
inline constexpr const char* kNoButton = "&No";
inline constexpr const char* kCancelButton = "&Cancel";
inline constexpr const char* kOkButton = "&OK";

inline constexpr const char* kPasteCaption = "Paste";
inline constexpr const char* kPasteAbove = "Paste &above selected item";
inline constexpr const char* kPasteBelow = "Paste &below selected item";
inline constexpr const char* kDropCaption = "Drop";
inline constexpr const char* kDropAbove = "Drop &above selected item";
inline constexpr const char* kDropBelow = "Drop &below selected item";

// Start-up and other instances.
inline constexpr const char* kIdleHint = "---> Select Outline / Add Below to add items <---";
inline constexpr const char* kInvalidStartupFile =
    "Go to the Options menu and select \"Settings\" and specify a valid filename.";
inline constexpr int kInvalidStartupFileHelp = 134;
inline constexpr const char* kAlreadyRunningCaption = "Orlith is Already Running";
inline constexpr const char* kAlreadyRunningExplanation =
    "To go to an existing Orlith session, select it and press \"Go To Existing Session\".  Otherwise, press "
    "\"Go To New Session\".";
inline constexpr const char* kExistingSessionsLabel = "&Existing Session(s):";
inline constexpr const char* kGoToExistingButton = "&Go To Existing Session";
inline constexpr const char* kGoToNewButton = "Go To &New Session";
// An instance that took the connection but gave no title in time; %1 is its process id.
inline constexpr const char* kNotAnsweringSession = "Orlith (process %1) is not answering";

// Searching.
inline constexpr const char* kSearchCaption = "Search";
inline constexpr const char* kSearchExplanation =
    "Enter one or more words separated by spaces.  Phrases must be quoted, e.g. \"Windows 95\".  Press F1 for "
    "further details.";
inline constexpr const char* kSearchForLabel = "&Search for:";
inline constexpr const char* kSearchAllItems = "S&earch All Outline Items";
inline constexpr const char* kSearchSelectedItems = "Sea&rch Selected Outline Items";
inline constexpr const char* kSearchTitles = "Search &Titles";
inline constexpr const char* kSearchTitlesAndText = "Search Titles and Te&xt";
inline constexpr const char* kMatchWholeWords = "&Match Whole Word(s) Only";
inline constexpr const char* kMatchCase = "Matc&h Case";
inline constexpr const char* kMultipleWordOptions = "Multiple Word Search Options";
inline constexpr const char* kAllWordsMustBeFound = "&All words must be found";
inline constexpr const char* kOneWordMustBeFound = "At &least one word must be found";
inline constexpr const char* kNoSearchWords = "Please enter word(s) to search for";
inline constexpr int kNoSearchWordsHelp = 130;
inline constexpr const char* kNoItemsFound = "No items found";
inline constexpr int kNoItemsFoundHelp = 131;
inline constexpr const char* kSearchResultsCaption = "Search Results";
// %d is the number of rows.
inline constexpr const char* kItemsFoundLabel = "&Items Found (%d):";
inline constexpr const char* kGoToItemButton = "&Go To Item";
inline constexpr const char* kNewSearchButton = "&New Search...";
inline constexpr const char* kCloseButton = "&Close";

// The help window; a topic's own title follows the prefix.
inline constexpr const char* kHelpWindowTitle = "Orlith Help";
inline constexpr const char* kHelpTopicTitlePrefix = "Orlith Help - ";
inline constexpr const char* kHelpToolbarName = "Help";
inline constexpr const char* kHelpBackButton = "&Back";
inline constexpr const char* kHelpForwardButton = "&Forward";
inline constexpr const char* kHelpContentsButton = "&Contents";
inline constexpr const char* kHelpUsingHelpButton = "&Using Help";

// The About box; the version line names the system, e.g. "Linux (Debian GNU/Linux 12, kernel 6.1.0)".
inline constexpr const char* kLinuxName = "Linux";
inline constexpr const char* kKernelPrefix = "kernel ";
inline constexpr const char* kAboutCaption = "About Orlith";
inline constexpr const char* kVersionLinePrefix = "Orlith v. 1.36 for ";

} // namespace orlith::texts
