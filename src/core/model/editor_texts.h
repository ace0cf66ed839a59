/*
 * Supplies the captions, labels, questions and help numbers for adding, retitling, deleting,
 * pasting and dropping outline items as compile-time constants.
 */
#pragma once

// The outline editing commands' own texts, verbatim, in one place.

namespace orlith::texts {

inline constexpr const char* kAddCaption = "Add";
inline constexpr const char* kChangeTitleCaption = "Change Title";
// The two uses of the title dialog have separate numbers, which HelpTopics::ForContext resolves to
// the anchors "add" and "change-title" of one page.
inline constexpr int kAddHelp = 200;
inline constexpr int kChangeTitleHelp = 201;
inline constexpr const char* kItemTitleLabel = "&Item Title:";
inline constexpr int kMaxTitleLength = 255;
inline constexpr const char* kTitleMustBeNonBlank = "Title must be non-blank.";
inline constexpr int kTitleMustBeNonBlankHelp = 137;

inline constexpr const char* kListboxFull = "The item cannot be inserted because the Outline listbox is full.";
// Matches kHelpListFull; changing one without the other would lose the help topic.
inline constexpr int kListboxFullHelp = 139;

inline constexpr const char* kConfirmDeleteCaption = "Confirm Delete";
// The %s takes the item's title, inside the escaped quotes.
inline constexpr const char* kDeleteLeafQuestion = "Delete \"%s\"?";
inline constexpr const char* kDeleteBranchQuestion = "Delete \"%s\" and all subordinate items?";
inline constexpr const char* kYesButton = "&Yes";
// The ampersand stands before the shortcut letter: A here, because &Yes already uses Y.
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

} // namespace orlith::texts
