// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/util/text_catalogue.h"

// The program's own texts, verbatim, in one place: messages, dialog texts, captions and the
// help contexts that go with them. Menu texts and prompts live in the command table, setting
// names in settings/setting_names.h.

namespace orlith::texts {

ORLITH_TEXT_CONTEXT(Orlith);

inline constexpr const char* kOpeningProgressPrefix = ORLITH_TEXT("Opening file:  ");
inline constexpr const char* kSavingProgressPrefix = ORLITH_TEXT("Saving file:  ");
inline constexpr const char* kProgressSuffix = ORLITH_TEXT("% complete");
inline constexpr const char* kIdleStatus = ORLITH_TEXT("Press F1 for help");

inline constexpr const char* kUnexpectedFileFormat = ORLITH_TEXT("Unexpected file format.");
inline constexpr const char* kFailedToOpenDocument = ORLITH_TEXT("Failed to open document.");
inline constexpr const char* kFailedToSaveDocument = ORLITH_TEXT("Failed to save document.");
inline constexpr const char* kItemTooLongToSave = ORLITH_TEXT("An item's title or text is too long to be saved.");

// File errors; %1 is the file name.
inline constexpr const char* kFileGeneric = ORLITH_TEXT("An unknown error occurred while accessing %1.");
inline constexpr const char* kFileNotFound = ORLITH_TEXT("%1 was not found.");
inline constexpr const char* kFileBadPath = ORLITH_TEXT("%1 contains an invalid path.");
inline constexpr const char* kFileTooManyOpen = ORLITH_TEXT(
    "%1 could not be opened because there are too many open files.");
inline constexpr const char* kFileAccessDenied = ORLITH_TEXT("Access to %1 was denied.");
inline constexpr const char* kFileHardIO = ORLITH_TEXT("A hardware I/O error was reported while accessing %1.");
inline constexpr const char* kFileSharingViolation = ORLITH_TEXT("A sharing violation occurred while accessing %1.");
inline constexpr const char* kFileLockViolation = ORLITH_TEXT("A locking violation occurred while accessing %1.");
inline constexpr const char* kFileDiskFull = ORLITH_TEXT("Disk full while accessing %1.");
// What is at the name is no file to read or write: a folder, or a device, named pipe or socket.
inline constexpr const char* kFileIsFolder = ORLITH_TEXT("%1 is a folder, not a file.");
inline constexpr int kFileIsFolderHelp = 160;
inline constexpr const char* kFileNotRegular = ORLITH_TEXT(
    "%1 is not a regular file: it is a device, a named pipe or a socket.");
inline constexpr int kFileNotRegularHelp = 161;
// The new contents were written beside the file, but its folder would not let them take its name.
inline constexpr const char* kFileRenameRefused = ORLITH_TEXT(
    "%1 could not be replaced: its folder refused the new name. The file is as it was before the save.");
inline constexpr int kFileRenameRefusedHelp = 162;

// Memory running out: a command that only ends, and one after which the program cannot go on.
inline constexpr const char* kOutOfMemory = ORLITH_TEXT("Out of memory.");
inline constexpr int kOutOfMemoryHelp = 132;
inline constexpr const char* kFatalOutOfMemory = ORLITH_TEXT("Fatal Error.  Out of memory.");
inline constexpr int kFatalOutOfMemoryHelp = 133;

inline constexpr const char* kOutlineClassName = "COutlineListBoxItem";

// The outline pane as a screen reader tells it: its name, a row's description (its level, its place among
// its siblings, whether it has text, joined by ", ") and the actions a row offers. %1 and %2 are
// numbers.
inline constexpr const char* kOutlinePaneName = ORLITH_TEXT("Outline");
inline constexpr const char* kRowLevel = ORLITH_TEXT("level %1");
inline constexpr const char* kRowPosition = ORLITH_TEXT("%1 of %2");
inline constexpr const char* kRowHasText = ORLITH_TEXT("has text");
// Told of a selected row while the selection holds several rows, so that extending it is heard.
inline constexpr const char* kRowSelected = ORLITH_TEXT("selected");
inline constexpr const char* kRowExpandAction = ORLITH_TEXT("Expand");
inline constexpr const char* kRowExpandDescription = ORLITH_TEXT("Shows the item's subordinate items");
inline constexpr const char* kRowCollapseAction = ORLITH_TEXT("Collapse");
inline constexpr const char* kRowCollapseDescription = ORLITH_TEXT("Hides the item's subordinate items");

// The program's name, the caption of its message boxes; the main window's caption ends with the
// suffix after the document's title.
inline constexpr const char* kProgramName = "Orlith";
inline constexpr const char* kMainCaptionSuffix = " - Orlith";

// The document.
inline constexpr const char* kUntitled = ORLITH_TEXT("Untitled");

// What `orlith --help` says the program is; the desktop entry's comment.
inline constexpr const char* kProgramDescription = ORLITH_TEXT(
    "Keep notes as an outline of items, each with its own text.");

// What `orlith --help` says of each option and argument; the argument names and the syntax line
// may be translated too, the option names themselves are not.
inline constexpr const char* kHelpOption = ORLITH_TEXT("Show this help and exit.");
inline constexpr const char* kVersionOption = ORLITH_TEXT("Show the version and exit.");
inline constexpr const char* kPrintPdfOption = ORLITH_TEXT(
    "Write the whole outline of FILE to OUT.pdf, as Print with \"Print All Items\" and the "
    "stored print options makes it, and exit; no window opens.");
inline constexpr const char* kPaperOption = ORLITH_TEXT(
    "The paper of --print-pdf: A4, A5, Letter, Legal, Executive, ... (default: the default printer's "
    "paper, else the paper of the locale, LC_PAPER, else A4).");
inline constexpr const char* kPaperValueName = ORLITH_TEXT("SIZE");
inline constexpr const char* kLandscapeOption = ORLITH_TEXT("Lay the pages of --print-pdf out in landscape.");
inline constexpr const char* kFileArgumentName = ORLITH_TEXT("FILE");
inline constexpr const char* kFileArgument = ORLITH_TEXT("The outline file (.orl) to open.");
inline constexpr const char* kFileArgumentSyntax = ORLITH_TEXT("[FILE]");
inline constexpr const char* kPdfArgumentName = ORLITH_TEXT("OUT.pdf");
inline constexpr const char* kPdfArgument = ORLITH_TEXT("With --print-pdf, the PDF to write, before FILE.");
inline constexpr const char* kPdfArgumentSyntax = ORLITH_TEXT(
    "| --print-pdf [--paper SIZE] [--landscape] OUT.pdf FILE");

// orlith --print-pdf, on standard error; %1 is a file name or a paper size.
inline constexpr const char* kPrintPdfUsage = ORLITH_TEXT(
    "Usage: orlith --print-pdf [--paper SIZE] [--landscape] OUT.pdf FILE");
inline constexpr const char* kPrintPdfCannotWrite = ORLITH_TEXT("Cannot write %1.");
inline constexpr const char* kPrintPdfUnknownPaper = ORLITH_TEXT("Unknown paper size %1.");

// A print job the print system refused or lost: the message, then the reason on a line of its
// own; %1 is the printer's name.
inline constexpr const char* kPrintJobFailed = ORLITH_TEXT("Failed to start print job.");
inline constexpr int kPrintJobFailedHelp = 152;
inline constexpr const char* kPrinterNotAcceptingJobs = ORLITH_TEXT("%1 is not accepting jobs.");

// The print options and margins dialogs.
inline constexpr const char* kPrintCaption = ORLITH_TEXT("Print");
inline constexpr const char* kPrintPreviewCaption = ORLITH_TEXT("Print Preview");
inline constexpr const char* kPrintOutlineRadio = ORLITH_TEXT("&Print Outline");
inline constexpr const char* kPrintTextRadio = ORLITH_TEXT("Print &Text");
inline constexpr const char* kPrintBothRadio = ORLITH_TEXT("Print Outline &and Text");
inline constexpr const char* kPrintSelectedRadio = ORLITH_TEXT("Print &Selected Items");
inline constexpr const char* kPrintAllRadio = ORLITH_TEXT("Print All &Items");
inline constexpr const char* kPrintHeadingsCheck = ORLITH_TEXT("Print &Headings");
inline constexpr const char* kPrintPageNumbersCheck = ORLITH_TEXT("Print Page &Numbers");
inline constexpr const char* kSetMarginsButton = ORLITH_TEXT("Set &Margins...");
inline constexpr const char* kSetFontButton = ORLITH_TEXT("Set &Font...");
inline constexpr const char* kMarginsCaption = ORLITH_TEXT("Margins");
inline constexpr const char* kMarginsGroup = ORLITH_TEXT("Margins");
inline constexpr const char* kMarginLeftLabel = ORLITH_TEXT("&Left:");
inline constexpr const char* kMarginTopLabel = ORLITH_TEXT("&Top:");
inline constexpr const char* kMarginRightLabel = ORLITH_TEXT("&Right:");
inline constexpr const char* kMarginBottomLabel = ORLITH_TEXT("&Bottom:");
inline constexpr const char* kInchesRadio = ORLITH_TEXT("&Inches");
inline constexpr const char* kCentimetersRadio = ORLITH_TEXT("C&entimeters");
inline constexpr const char* kEnterANumber = ORLITH_TEXT("Please enter a number.");
inline constexpr const char* kEnterANumberBetween = ORLITH_TEXT("Please enter a number between %1 and %2.");
inline constexpr const char* kSaveChangesTo = ORLITH_TEXT("Save changes to %1?");
inline constexpr int kSaveChangesHelp = 151;
/// The help context of every message about the document's file (the messages above).
inline constexpr int kFileMessageHelp = 150;
inline constexpr const char* kCannotSaveBackup = ORLITH_TEXT("Warning:  Cannot save backup file %s.");
inline constexpr int kCannotSaveBackupHelp = 136;
// Asked (OK, Cancel) when the document's folder takes no new file, so that saving means writing
// over the file itself; %1 is the backup's name. Its help context is kCannotSaveBackupHelp.
inline constexpr const char* kSaveInPlaceQuestion = ORLITH_TEXT(
    "Warning:  Cannot save backup file %1.\n\nThe folder takes no new file, so the document can only be "
    "written over where it is: if that write fails, the file is left incomplete.\n\nPress OK to write over it, "
    "or Cancel to leave it as it is.");
inline constexpr const char* kOpenTitle = ORLITH_TEXT("Open");
inline constexpr const char* kSaveAsTitle = ORLITH_TEXT("Save As");
// The File menu's one recent-file entry while the list is empty.
inline constexpr const char* kRecentFilePlaceholder = ORLITH_TEXT("Recent File");
inline constexpr const char* kOrlithFilter = ORLITH_TEXT("Orlith Files (*.orl *.ORL)");
inline constexpr const char* kDocumentExtension = ".ORL";
inline constexpr const char* kBackupExtension = ".BAK";

// The document's file changed on disk since the document read or wrote it; %1 is the full path.
inline constexpr const char* kFileChangedOnDisk = ORLITH_TEXT(
    "%1\n\nThis file has been changed on disk since Orlith opened or last saved it, perhaps by another "
    "Orlith session or another program. Saving now would replace those changes with this document.\n\n"
    "Overwrite the file, save this document under another name, or cancel the save?");
inline constexpr const char* kOverwriteButton = ORLITH_TEXT("&Overwrite");
inline constexpr const char* kSaveAsButton = ORLITH_TEXT("Save &As...");
// The status bar after an auto-save that left such a file alone; %1 is the file's name.
inline constexpr const char* kAutoSaveSkippedChanged = ORLITH_TEXT(
    "Not saved automatically: %1 has been changed on disk by another program. Use Save or Save As.");

// Work kept from a session that was ended (a signal, or the desktop session ending).
// %1 is the document's full path, or "Untitled".
inline constexpr const char* kRecoveryQuestion = ORLITH_TEXT(
    "Orlith was ended before the changes to %1 were saved. They were kept in a recovery file.\n\n"
    "Recover them (the document opens with those changes, not yet saved), or discard them?");
// The same, when the document's file has been written since the changes were kept (saved by the
// session that recovered them, or changed by another program): recovering them must not invite
// saving them over the newer file, so they come back as a new, untitled document.
inline constexpr const char* kOlderRecoveryQuestion = ORLITH_TEXT(
    "Orlith was ended before the changes to %1 were saved. They were kept in a recovery file, but the "
    "file has been saved or changed since then, so these changes are older than the file.\n\n"
    "Recover them as a new, untitled document (the file stays as it is), or discard them?");
/// The help context of both recovery questions.
inline constexpr int kRecoveryHelp = 155;
inline constexpr const char* kRecoverButton = ORLITH_TEXT("&Recover");
inline constexpr const char* kDiscardButton = ORLITH_TEXT("&Discard");

// Editing the outline.
inline constexpr const char* kAddCaption = ORLITH_TEXT("Add");
inline constexpr const char* kChangeTitleCaption = ORLITH_TEXT("Change Title");
inline constexpr int kAddHelp = 200;
inline constexpr int kChangeTitleHelp = 201;
inline constexpr const char* kItemTitleLabel = ORLITH_TEXT("&Item Title:");
inline constexpr int kMaxTitleLength = 255;
inline constexpr const char* kTitleMustBeNonBlank = ORLITH_TEXT("Title must be non-blank.");
inline constexpr int kTitleMustBeNonBlankHelp = 137;

inline constexpr const char* kListboxFull = ORLITH_TEXT(
    "The item cannot be inserted because the Outline listbox is full.");
inline constexpr int kListboxFullHelp = 139;

inline constexpr const char* kConfirmDeleteCaption = ORLITH_TEXT("Confirm Delete");
inline constexpr const char* kDeleteLeafQuestion = ORLITH_TEXT("Delete \"%s\"?");
inline constexpr const char* kDeleteBranchQuestion = ORLITH_TEXT("Delete \"%s\" and all subordinate items?");
inline constexpr const char* kYesButton = ORLITH_TEXT("&Yes");
inline constexpr const char* kYesToAllButton = ORLITH_TEXT("Yes to &All");
inline constexpr const char* kNoButton = ORLITH_TEXT("&No");
inline constexpr const char* kCancelButton = ORLITH_TEXT("&Cancel");
inline constexpr const char* kOkButton = ORLITH_TEXT("&OK");

inline constexpr const char* kPasteCaption = ORLITH_TEXT("Paste");
inline constexpr const char* kPasteAbove = ORLITH_TEXT("Paste &above selected item");
inline constexpr const char* kPasteBelow = ORLITH_TEXT("Paste &below selected item");
inline constexpr const char* kDropCaption = ORLITH_TEXT("Drop");
inline constexpr const char* kDropAbove = ORLITH_TEXT("Drop &above selected item");
inline constexpr const char* kDropBelow = ORLITH_TEXT("Drop &below selected item");

// Output: Export, Send and the selected-text question.
inline constexpr const char* kSendCaption = ORLITH_TEXT("Send");
inline constexpr const char* kSelectedTextOnly = ORLITH_TEXT("&Selected text only");
inline constexpr const char* kAllText = ORLITH_TEXT("&All text");
inline constexpr const char* kExportTitle = ORLITH_TEXT("Export");
inline constexpr const char* kTextFilesFilter = ORLITH_TEXT("Text Files (*.txt)");
inline constexpr const char* kAllFilesFilter = ORLITH_TEXT("All Files (*.*)");
inline constexpr const char* kCannotExport = ORLITH_TEXT(
    "Cannot export outline items.  Make sure there is sufficient space on the disk.");
inline constexpr int kCannotExportHelp = 142;
// A mail hand-off takes one command-line argument, which is limited; %1 is the limit in bytes.
inline constexpr const char* kMailTooLong = ORLITH_TEXT(
    "The selected outline items are too long to be handed to the e-mail program (more than %1 bytes).  "
    "Use Export on the File menu to save them in a text file, and attach the file to a message instead.");
inline constexpr const char* kOpmlFilter = ORLITH_TEXT("OPML Files (*.opml *.OPML)");
// An OPML file that could not be read; %1 is its name. What is wrong, and where, follows on a line
// of its own.
inline constexpr const char* kCannotReadOpml = ORLITH_TEXT("%1 cannot be opened as an OPML outline:");
inline constexpr const char* kHtmlFilter = ORLITH_TEXT("HTML Files (*.html *.htm *.HTML *.HTM)");
inline constexpr const char* kMarkdownFilter = ORLITH_TEXT("Markdown Files (*.md *.markdown *.MD *.MARKDOWN)");
inline constexpr const char* kCherryTreeFilter = ORLITH_TEXT("CherryTree Documents (*.ctd *.ctb *.CTD *.CTB)");
// A CherryTree document that could not be read; %1 is its name. What is wrong follows on a line of
// its own.
inline constexpr const char* kCannotReadCherryTree = ORLITH_TEXT("%1 cannot be opened as a CherryTree document:");
// Markdown always reads; only running out of memory stops it.
inline constexpr const char* kCannotReadMarkdown = ORLITH_TEXT("%1 cannot be opened as a Markdown outline:");
// What stands in an imported item's text, on a line of its own, for what a text cannot hold.
inline constexpr const char* kImportedImage = "[image]";
inline constexpr const char* kImportedTable = "[table]";
// An attached file; %1 is its name.
inline constexpr const char* kImportedFile = "[file: %1]";

// Start-up and other instances.
inline constexpr const char* kIdleHint = ORLITH_TEXT("---> Select Outline / Add Below to add items <---");
inline constexpr const char* kInvalidStartupFile = ORLITH_TEXT(
    "Go to the Options menu and select \"Settings\" and specify a valid filename.");
inline constexpr int kInvalidStartupFileHelp = 134;
inline constexpr const char* kAlreadyRunningCaption = ORLITH_TEXT("Orlith is Already Running");
inline constexpr const char* kAlreadyRunningExplanation = ORLITH_TEXT(
    "To go to an existing Orlith session, select it and press \"Go To Existing Session\".  Otherwise, press "
    "\"Go To New Session\".");
inline constexpr const char* kExistingSessionsLabel = ORLITH_TEXT("&Existing Session(s):");
inline constexpr const char* kGoToExistingButton = ORLITH_TEXT("&Go To Existing Session");
inline constexpr const char* kGoToNewButton = ORLITH_TEXT("Go To &New Session");
// An instance that took the connection but gave no title in time; %1 is its process id.
inline constexpr const char* kNotAnsweringSession = ORLITH_TEXT("Orlith (process %1) is not answering");

// The Settings sheet: its caption, pages, controls and messages.
inline constexpr const char* kSettingsCaption = ORLITH_TEXT("Settings");
inline constexpr const char* kStartupFilePageCaption = ORLITH_TEXT("Startup File");
inline constexpr const char* kSavingPageCaption = ORLITH_TEXT("Saving");
inline constexpr const char* kAppearancePageCaption = ORLITH_TEXT("Appearance");
inline constexpr const char* kMiscPageCaption = ORLITH_TEXT("Misc");
inline constexpr const char* kLoadNamedFile = ORLITH_TEXT("&Load the following file on start-up:");
inline constexpr const char* kLoadRecentFile = ORLITH_TEXT("Load &most recently opened file on start-up");
inline constexpr const char* kLoadNoFile = ORLITH_TEXT("&Don't automatically load file on start-up");
inline constexpr const char* kSpecifyFileButton = ORLITH_TEXT("&Specify File...");
inline constexpr const char* kSelectOrlithFileTitle = ORLITH_TEXT("Select Orlith File");
inline constexpr const char* kAutoSaveEvery = ORLITH_TEXT("&Automatically save document every");
// The word after the auto-save slider's number, in the form for that number.
inline constexpr CountText kMinutesLabel = {ORLITH_COUNT_TEXT("minutes"), "minute"};
inline constexpr const char* kSaveBackupCheck = ORLITH_TEXT(
    "&Before saving a file, save the old file as <FILENAME>.BAK.");
inline constexpr const char* kRememberArrangementCheck = ORLITH_TEXT("&Remember outline arrangement");
inline constexpr const char* kRememberPlacementCheck = ORLITH_TEXT("Remember window &size and position");
inline constexpr const char* kSplitterOrientationLabel = ORLITH_TEXT("Splitter bar orientation:");
inline constexpr const char* kVerticalRadio = ORLITH_TEXT("&Vertical");
inline constexpr const char* kHorizontalRadio = ORLITH_TEXT("&Horizontal");
inline constexpr const char* kDrawGraphicsCheck = ORLITH_TEXT("Dra&w book and page graphics on outline");
inline constexpr const char* kDrawNestingLinesCheck = ORLITH_TEXT("Draw nestin&g lines on outline");
inline constexpr const char* kDisplayToolbarCheck = ORLITH_TEXT("&Display Toolbar");
inline constexpr const char* kDisplayStatusBarCheck = ORLITH_TEXT("Display Status &Bar");
inline constexpr const char* kNumberOutlineCheck = ORLITH_TEXT(
    "&Number outline items in printouts, e-mails, and exports");
inline constexpr const char* kDisplayUpToLabel = ORLITH_TEXT("&Display up to");
inline constexpr const char* kRecentFilesExplanation = ORLITH_TEXT(
    "previously opened files in the File menu MRU list.\n\nThis setting will take effect the next time Orlith is run.");
inline constexpr const char* kSpecifyStartupFile = ORLITH_TEXT(
    "Press the Specify File button to select a file to load on start-up.");
inline constexpr const char* kOrientationNextRun = ORLITH_TEXT(
    "Splitter bar orientation change will take effect the next time Orlith is run.");

// Searching.
inline constexpr const char* kSearchCaption = ORLITH_TEXT("Search");
inline constexpr const char* kSearchExplanation = ORLITH_TEXT(
    "Enter one or more words separated by spaces.  Phrases must be quoted, e.g. \"Windows 95\".  Press F1 for "
    "further details.");
inline constexpr const char* kSearchForLabel = ORLITH_TEXT("&Search for:");
inline constexpr const char* kSearchAllItems = ORLITH_TEXT("S&earch All Outline Items");
inline constexpr const char* kSearchSelectedItems = ORLITH_TEXT("Sea&rch Selected Outline Items");
inline constexpr const char* kSearchTitles = ORLITH_TEXT("Search &Titles");
inline constexpr const char* kSearchTitlesAndText = ORLITH_TEXT("Search Titles and Te&xt");
inline constexpr const char* kMatchWholeWords = ORLITH_TEXT("&Match Whole Word(s) Only");
inline constexpr const char* kMatchCase = ORLITH_TEXT("Matc&h Case");
inline constexpr const char* kMultipleWordOptions = ORLITH_TEXT("Multiple Word Search Options");
inline constexpr const char* kAllWordsMustBeFound = ORLITH_TEXT("&All words must be found");
inline constexpr const char* kOneWordMustBeFound = ORLITH_TEXT("At &least one word must be found");
inline constexpr const char* kNoSearchWords = ORLITH_TEXT("Please enter word(s) to search for");
inline constexpr int kNoSearchWordsHelp = 130;
inline constexpr const char* kNoItemsFound = ORLITH_TEXT("No items found");
inline constexpr int kNoItemsFoundHelp = 131;
inline constexpr const char* kSearchResultsCaption = ORLITH_TEXT("Search Results");
// %d is the number of rows.
inline constexpr const char* kItemsFoundLabel = ORLITH_TEXT("&Items Found (%d):");
inline constexpr const char* kGoToItemButton = ORLITH_TEXT("&Go To Item");
inline constexpr const char* kNewSearchButton = ORLITH_TEXT("&New Search...");
inline constexpr const char* kCloseButton = ORLITH_TEXT("&Close");

// Web addresses and dialling.
inline constexpr const char* kNoWebAddresses = ORLITH_TEXT("This topic does not contain any web addresses.");
inline constexpr int kNoWebAddressesHelp = 10044;
inline constexpr const char* kWebSitesCaption = ORLITH_TEXT("World Wide Web");
inline constexpr const char* kWebSitesLabel = ORLITH_TEXT("&Web Sites:");
inline constexpr const char* kGoToWebSiteButton = ORLITH_TEXT("&Go To Web Site");
inline constexpr const char* kCannotDialPhone = ORLITH_TEXT("Cannot dial phone number");
inline constexpr int kCannotDialPhoneHelp = 141;

// The help window; a topic's own title follows the prefix.
inline constexpr const char* kHelpWindowTitle = ORLITH_TEXT("Orlith Help");
inline constexpr const char* kHelpTopicTitlePrefix = ORLITH_TEXT("Orlith Help - ");
inline constexpr const char* kHelpToolbarName = ORLITH_TEXT("Help");
inline constexpr const char* kHelpBackButton = ORLITH_TEXT("&Back");
inline constexpr const char* kHelpForwardButton = ORLITH_TEXT("&Forward");
inline constexpr const char* kHelpContentsButton = ORLITH_TEXT("&Contents");
inline constexpr const char* kHelpUsingHelpButton = ORLITH_TEXT("&Using Help");

// The About box; the version line names the system, e.g. "Linux (Debian GNU/Linux 12, kernel 6.1.0)".
inline constexpr const char* kLinuxName = "Linux";
inline constexpr const char* kKernelPrefix = ORLITH_TEXT("kernel ");
inline constexpr const char* kAboutCaption = ORLITH_TEXT("About Orlith");
inline constexpr const char* kVersionLinePrefix = ORLITH_TEXT("Orlith v. 1.36 for ");

// The text pane's Edit menu: Insert Text File and the Find and Replace dialog. %1 is the text
// looked for.
inline constexpr const char* kInsertTextFileTitle = ORLITH_TEXT("Insert Text File");
inline constexpr const char* kInsertTextFileFilter = ORLITH_TEXT("Text Files (*.txt);;All Files (*)");
inline constexpr const char* kCannotInsertTextFile = ORLITH_TEXT("Cannot insert text file");
inline constexpr const char* kTextFileTooLarge = ORLITH_TEXT(
    "Cannot insert text file: the text would be longer than the text pane can hold.");
inline constexpr const char* kFindCaption = ORLITH_TEXT("Find");
inline constexpr const char* kReplaceCaption = ORLITH_TEXT("Replace");
inline constexpr const char* kFindWhatLabel = ORLITH_TEXT("Fi&nd what:");
inline constexpr const char* kReplaceWithLabel = ORLITH_TEXT("Re&place with:");
inline constexpr const char* kFindWholeWord = ORLITH_TEXT("Match &whole word only");
inline constexpr const char* kFindMatchCase = ORLITH_TEXT("Match &case");
inline constexpr const char* kFindDirection = ORLITH_TEXT("Direction");
inline constexpr const char* kFindUp = ORLITH_TEXT("&Up");
inline constexpr const char* kFindDown = ORLITH_TEXT("&Down");
inline constexpr const char* kFindNextButton = ORLITH_TEXT("&Find Next");
inline constexpr const char* kReplaceButton = ORLITH_TEXT("&Replace");
inline constexpr const char* kReplaceAllButton = ORLITH_TEXT("Replace &All");
inline constexpr const char* kFindCancelButton = ORLITH_TEXT("Cancel");
inline constexpr const char* kCannotFindText = ORLITH_TEXT("Cannot find \"%1\".");

// Spelling: the languages dialog, and the text pane's context menu on a word no dictionary has.
inline constexpr const char* kSpellingLanguagesCaption = ORLITH_TEXT("Spelling Languages");
inline constexpr const char* kSpellingLanguagesLabel = ORLITH_TEXT("&Check spelling with these dictionaries:");
inline constexpr const char* kNoSpellingSuggestions = ORLITH_TEXT("(no spelling suggestions)");

// What a screen reader says of the two panes (the outline pane's name is above) and calls the text pane.
inline constexpr const char* kOutlinePaneDescription = ORLITH_TEXT(
    "The outline's items, a row each. Enter opens or closes an item; F6 goes to its text.");
inline constexpr const char* kTextPaneName = ORLITH_TEXT("Item");
inline constexpr const char* kTextPaneDescription = ORLITH_TEXT(
    "The text of the item selected in the outline. F6 goes back to the outline.");

} // namespace orlith::texts
