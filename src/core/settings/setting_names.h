// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The section and value names of the settings store, verbatim, in one place. Other instances of
// the program and older settings files use exactly these texts, so never reword them.

namespace orlith::setting_names {

// Sections.
inline constexpr char kSettingsSection[] = "Settings";
inline constexpr char kSizeAndPositionSection[] = "SizeAndPosition";
inline constexpr char kMarginsSection[] = "Margins";
inline constexpr char kPrintSection[] = "Print";
inline constexpr char kOutlineFontSection[] = "OutlineFont";
inline constexpr char kTextFontSection[] = "TextFont";
inline constexpr char kPrinterFontSection[] = "PrinterFont";
inline constexpr char kRecentFileListSection[] = "Recent File List";
inline constexpr char kSearchSection[] = "Search";
inline constexpr char kConfigurationsSection[] = "Configurations";
// Spell checking, an addition of ours: a section of its own so the sections above stay as they are.
inline constexpr char kSpellingSection[] = "Spelling";

// Section "Settings".
inline constexpr char kAutoSave[] = "AutoSave";
inline constexpr char kAutoSaveMinutes[] = "AutoSaveMinutes";
inline constexpr char kSaveBackup[] = "SaveBackup";
inline constexpr char kRadioButton[] = "RadioButton";
inline constexpr char kStartupFileName[] = "StartupFileName";
inline constexpr char kDrawOutlineGraphics[] = "DrawOutlineGraphics";
inline constexpr char kDrawNestingLines[] = "DrawNestingLines";
inline constexpr char kSaveSizeAndPosition[] = "SaveSizeAndPosition";
inline constexpr char kRememberOutlineArrangement[] = "RememberOutlineArrangement";
inline constexpr char kShowToolbar[] = "ShowToolbar";
inline constexpr char kShowStatusbar[] = "ShowStatusbar";
inline constexpr char kNumberOutline[] = "NumberOutline";
inline constexpr char kMRUFiles[] = "MRUFiles";
inline constexpr char kPreviewPages[] = "PreviewPages";
inline constexpr char kWebSiteAddress[] = "WebSiteAddress";
inline constexpr char kDefaultWebSiteAddress[] = "https://www.tollenmark.example/orlith";

// Section "SizeAndPosition"; "Left", "Top", "Right" and "Bottom" are shared with "Margins".
inline constexpr char kHorizontal[] = "Horizontal";
inline constexpr char kLeft[] = "Left";
inline constexpr char kTop[] = "Top";
inline constexpr char kRight[] = "Right";
inline constexpr char kBottom[] = "Bottom";
inline constexpr char kMaximized[] = "Maximized";
inline constexpr char kSplitterPosition[] = "SplitterPosition";

// Section "Margins".
inline constexpr char kUnit[] = "Unit";

// Section "Print".
inline constexpr char kPrintMode1[] = "PrintMode1";
inline constexpr char kPrintMode2[] = "PrintMode2";
inline constexpr char kPrintHeadings[] = "PrintHeadings";
inline constexpr char kPrintPageNumbers[] = "PrintPageNumbers";

// The font sections, in the order they are stored.
inline constexpr char kHeight[] = "Height";
inline constexpr char kWidth[] = "Width";
inline constexpr char kEscapement[] = "Escapement";
inline constexpr char kOrientation[] = "Orientation";
inline constexpr char kWeight[] = "Weight";
inline constexpr char kItalic[] = "Italic";
inline constexpr char kUnderline[] = "Underline";
inline constexpr char kStrikeOut[] = "StrikeOut";
inline constexpr char kCharSet[] = "CharSet";
inline constexpr char kOutPrecision[] = "OutPrecision";
inline constexpr char kClipPrecision[] = "ClipPrecision";
inline constexpr char kQuality[] = "Quality";
inline constexpr char kPitchAndFamily[] = "PitchAndFamily";
inline constexpr char kFaceName[] = "FaceName";

// Section "Spelling".
inline constexpr char kCheckSpelling[] = "CheckSpelling";
/// The dictionaries' language tags, separated by spaces ("en_US de_DE"): a comma would make the
/// settings file's value a list, which reads as no string at all.
inline constexpr char kSpellingLanguages[] = "Languages";

// Numbered values: the prefix followed by the decimal number ("File1", "MRUSearchItem20").
inline constexpr char kRecentFilePrefix[] = "File";
inline constexpr char kMRUSearchItemPrefix[] = "MRUSearchItem";

} // namespace orlith::setting_names
