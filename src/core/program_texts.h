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
inline constexpr const char* kItemTooLongToSave = "An item's title or text is too long to be saved.";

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
// What is at the name is no file to read or write: a folder, or a device, named pipe or socket.
inline constexpr const char* kFileIsFolder = "%1 is a folder, not a file.";
inline constexpr int kFileIsFolderHelp = 160;
inline constexpr const char* kFileNotRegular = "%1 is not a regular file: it is a device, a named pipe or a socket.";
inline constexpr int kFileNotRegularHelp = 161;
// The new contents were written beside the file, but its folder would not let them take its name.
inline constexpr const char* kFileRenameRefused =
    "%1 could not be replaced: its folder refused the new name. The file is as it was before the save.";
inline constexpr int kFileRenameRefusedHelp = 162;

// Memory running out: a command that only ends, and one after which the program cannot go on.
inline constexpr const char* kOutOfMemory = "Out of memory.";
inline constexpr int kOutOfMemoryHelp = 132;
inline constexpr const char* kFatalOutOfMemory = "Fatal Error.  Out of memory.";
inline constexpr int kFatalOutOfMemoryHelp = 133;

inline constexpr const char* kOutlineClassName = "COutlineListBoxItem";

// The outline pane as a screen reader tells it: its name, a row's description (its level, its place among
// its siblings, whether it has text, joined by ", ") and the actions a row offers. %1 and %2 are
// numbers.
inline constexpr const char* kOutlinePaneName = "Outline";
inline constexpr const char* kRowLevel = "level %1";
inline constexpr const char* kRowPosition = "%1 of %2";
inline constexpr const char* kRowHasText = "has text";
// Told of a selected row while the selection holds several rows, so that extending it is heard.
inline constexpr const char* kRowSelected = "selected";
inline constexpr const char* kRowExpandAction = "Expand";
inline constexpr const char* kRowExpandDescription = "Shows the item's subordinate items";
inline constexpr const char* kRowCollapseAction = "Collapse";
inline constexpr const char* kRowCollapseDescription = "Hides the item's subordinate items";

// The program's name, the caption of its message boxes; the main window's caption ends with the
// suffix after the document's title.
inline constexpr const char* kProgramName = "Orlith";
inline constexpr const char* kMainCaptionSuffix = " - Orlith";

// The document.
inline constexpr const char* kUntitled = "Untitled";

// What `orlith --help` says the program is; the desktop entry's comment.
inline constexpr const char* kProgramDescription = "Keep notes as an outline of items, each with its own text.";

// orlith --print-pdf, on standard error; %1 is a file name or a paper size.
inline constexpr const char* kPrintPdfUsage = "Usage: orlith --print-pdf [--paper SIZE] [--landscape] OUT.pdf FILE";
inline constexpr const char* kPrintPdfCannotWrite = "Cannot write %1.";
inline constexpr const char* kPrintPdfUnknownPaper = "Unknown paper size %1.";

// A print job the print system refused or lost: the message, then the reason on a line of its
// own; %1 is the printer's name.
inline constexpr const char* kPrintJobFailed = "Failed to start print job.";
inline constexpr int kPrintJobFailedHelp = 152;
inline constexpr const char* kPrinterNotAcceptingJobs = "%1 is not accepting jobs.";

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
// Asked (OK, Cancel) when the document's folder takes no new file, so that saving means writing
// over the file itself; %1 is the backup's name. Its help context is kCannotSaveBackupHelp.
inline constexpr const char* kSaveInPlaceQuestion =
    "Warning:  Cannot save backup file %1.\n\nThe folder takes no new file, so the document can only be "
    "written over where it is: if that write fails, the file is left incomplete.\n\nPress OK to write over it, "
    "or Cancel to leave it as it is.";
inline constexpr const char* kOpenTitle = "Open";
inline constexpr const char* kSaveAsTitle = "Save As";
// The File menu's one recent-file entry while the list is empty.
inline constexpr const char* kRecentFilePlaceholder = "Recent File";
inline constexpr const char* kOrlithFilter = "Orlith Files (*.orl *.ORL)";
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
// The same, when the document's file has been written since the changes were kept (saved by the
// session that recovered them, or changed by another program): recovering them must not invite
// saving them over the newer file, so they come back as a new, untitled document.
inline constexpr const char* kOlderRecoveryQuestion =
    "Orlith was ended before the changes to %1 were saved. They were kept in a recovery file, but the "
    "file has been saved or changed since then, so these changes are older than the file.\n\n"
    "Recover them as a new, untitled document (the file stays as it is), or discard them?";
/// The help context of both recovery questions.
inline constexpr int kRecoveryHelp = 155;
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

// Output: Export, Send and the selected-text question.
inline constexpr const char* kSendCaption = "Send";
inline constexpr const char* kSelectedTextOnly = "&Selected text only";
inline constexpr const char* kAllText = "&All text";
inline constexpr const char* kExportTitle = "Export";
inline constexpr const char* kTextFilesFilter = "Text Files (*.txt)";
inline constexpr const char* kAllFilesFilter = "All Files (*.*)";
inline constexpr const char* kCannotExport =
    "Cannot export outline items.  Make sure there is sufficient space on the disk.";
inline constexpr int kCannotExportHelp = 142;
// A mail hand-off takes one command-line argument, which is limited; %1 is the limit in bytes.
inline constexpr const char* kMailTooLong =
    "The selected outline items are too long to be handed to the e-mail program (more than %1 bytes).  "
    "Use Export on the File menu to save them in a text file, and attach the file to a message instead.";
inline constexpr const char* kOpmlFilter = "OPML Files (*.opml *.OPML)";
// An OPML file that could not be read; %1 is its name. What is wrong, and where, follows on a line
// of its own.
inline constexpr const char* kCannotReadOpml = "%1 cannot be opened as an OPML outline:";
inline constexpr const char* kMarkdownFilter = "Markdown Files (*.md *.markdown *.MD *.MARKDOWN)";
inline constexpr const char* kCherryTreeFilter = "CherryTree Documents (*.ctd *.ctb *.CTD *.CTB)";
// A CherryTree document that could not be read; %1 is its name. What is wrong follows on a line of
// its own.
inline constexpr const char* kCannotReadCherryTree = "%1 cannot be opened as a CherryTree document:";
// Markdown always reads; only running out of memory stops it.
inline constexpr const char* kCannotReadMarkdown = "%1 cannot be opened as a Markdown outline:";
// What stands in an imported item's text, on a line of its own, for what a text cannot hold.
inline constexpr const char* kImportedImage = "[image]";
inline constexpr const char* kImportedTable = "[table]";
// An attached file; %1 is its name.
inline constexpr const char* kImportedFile = "[file: %1]";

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

// The Settings sheet: its caption, pages, controls and messages.
inline constexpr const char* kSettingsCaption = "Settings";
inline constexpr const char* kStartupFilePageCaption = "Startup File";
inline constexpr const char* kSavingPageCaption = "Saving";
inline constexpr const char* kAppearancePageCaption = "Appearance";
inline constexpr const char* kMiscPageCaption = "Misc";
inline constexpr const char* kLoadNamedFile = "&Load the following file on start-up:";
inline constexpr const char* kLoadRecentFile = "Load &most recently opened file on start-up";
inline constexpr const char* kLoadNoFile = "&Don't automatically load file on start-up";
inline constexpr const char* kSpecifyFileButton = "&Specify File...";
inline constexpr const char* kSelectOrlithFileTitle = "Select Orlith File";
inline constexpr const char* kAutoSaveEvery = "&Automatically save document every";
inline constexpr const char* kMinutesLabel = "minutes";
inline constexpr const char* kSaveBackupCheck = "&Before saving a file, save the old file as <FILENAME>.BAK.";
inline constexpr const char* kRememberArrangementCheck = "&Remember outline arrangement";
inline constexpr const char* kRememberPlacementCheck = "Remember window &size and position";
inline constexpr const char* kSplitterOrientationLabel = "Splitter bar orientation:";
inline constexpr const char* kVerticalRadio = "&Vertical";
inline constexpr const char* kHorizontalRadio = "&Horizontal";
inline constexpr const char* kDrawGraphicsCheck = "Dra&w book and page graphics on outline";
inline constexpr const char* kDrawNestingLinesCheck = "Draw nestin&g lines on outline";
inline constexpr const char* kDisplayToolbarCheck = "&Display Toolbar";
inline constexpr const char* kDisplayStatusBarCheck = "Display Status &Bar";
inline constexpr const char* kNumberOutlineCheck = "&Number outline items in printouts, e-mails, and exports";
inline constexpr const char* kDisplayUpToLabel = "&Display up to";
inline constexpr const char* kRecentFilesExplanation =
    "previously opened files in the File menu MRU list.\n\nThis setting will take effect the next time Orlith is run.";
inline constexpr const char* kSpecifyStartupFile =
    "Press the Specify File button to select a file to load on start-up.";
inline constexpr const char* kOrientationNextRun =
    "Splitter bar orientation change will take effect the next time Orlith is run.";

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

// Web addresses and dialling.
inline constexpr const char* kNoWebAddresses = "This topic does not contain any web addresses.";
inline constexpr int kNoWebAddressesHelp = 10044;
inline constexpr const char* kWebSitesCaption = "World Wide Web";
inline constexpr const char* kWebSitesLabel = "&Web Sites:";
inline constexpr const char* kGoToWebSiteButton = "&Go To Web Site";
inline constexpr const char* kCannotDialPhone = "Cannot dial phone number";
inline constexpr int kCannotDialPhoneHelp = 141;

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

// The text pane's Edit menu: Insert Text File and the Find and Replace dialog. %1 is the text
// looked for.
inline constexpr const char* kInsertTextFileTitle = "Insert Text File";
inline constexpr const char* kInsertTextFileFilter = "Text Files (*.txt);;All Files (*)";
inline constexpr const char* kCannotInsertTextFile = "Cannot insert text file";
inline constexpr const char* kTextFileTooLarge =
    "Cannot insert text file: the text would be longer than the text pane can hold.";
inline constexpr const char* kFindCaption = "Find";
inline constexpr const char* kReplaceCaption = "Replace";
inline constexpr const char* kFindWhatLabel = "Fi&nd what:";
inline constexpr const char* kReplaceWithLabel = "Re&place with:";
inline constexpr const char* kFindWholeWord = "Match &whole word only";
inline constexpr const char* kFindMatchCase = "Match &case";
inline constexpr const char* kFindDirection = "Direction";
inline constexpr const char* kFindUp = "&Up";
inline constexpr const char* kFindDown = "&Down";
inline constexpr const char* kFindNextButton = "&Find Next";
inline constexpr const char* kReplaceButton = "&Replace";
inline constexpr const char* kReplaceAllButton = "Replace &All";
inline constexpr const char* kFindCancelButton = "Cancel";
inline constexpr const char* kCannotFindText = "Cannot find \"%1\".";

// Spelling: the languages dialog, and the text pane's context menu on a word no dictionary has.
inline constexpr const char* kSpellingLanguagesCaption = "Spelling Languages";
inline constexpr const char* kSpellingLanguagesLabel = "&Check spelling with these dictionaries:";
inline constexpr const char* kNoSpellingSuggestions = "(no spelling suggestions)";

// What a screen reader says of the two panes (the outline pane's name is above) and calls the text pane.
inline constexpr const char* kOutlinePaneDescription =
    "The outline's items, a row each. Enter opens or closes an item; F6 goes to its text.";
inline constexpr const char* kTextPaneName = "Item";
inline constexpr const char* kTextPaneDescription =
    "The text of the item selected in the outline. F6 goes back to the outline.";

} // namespace orlith::texts
