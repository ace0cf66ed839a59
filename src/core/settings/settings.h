// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orlith {

/// Which document is opened at start-up ("RadioButton").
enum class StartupFile : std::int32_t { NamedFile = 1, MostRecentFile = 2, NewDocument = 3 };
/// What a printout holds ("PrintMode1").
enum class PrintWhat : std::int32_t { Outline = 1, Texts = 2, OutlineAndTexts = 3 };
/// Which items are printed ("PrintMode2").
enum class PrintWhich : std::int32_t { SelectedItems = 1, AllItems = 2 };
/// The unit of the four print margins ("Unit").
enum class MarginUnit : std::int32_t { Inches = 0, Centimetres = 1 };

/// Typed access to every setting of the store. Nothing is cached: each read asks the store with
/// the setting's default and applies the setting's rule, so a value written by anyone (another
/// instance included) is seen by the next read. Writes store exactly what they are given, with
/// no range check. Booleans are stored as 0 or 1 and any non-zero value reads as on.
///
/// The fonts are read and written by `CFontSetting`.
class Settings {
public:
    static constexpr int kMaxMRUFiles = 16;
    static constexpr int kMaxMRUSearchItems = 20;
    static constexpr double kInchesPerCentimetre = 0.39370078;
    static constexpr int kNoSplitterPosition = -1;
    static constexpr std::size_t kMaxSpellingLanguages = 16;
    static constexpr std::size_t kMaxLanguageTagBytes = 64;
    static constexpr std::size_t kMaxLanguageListBytes = 4096;
    /// Whether `tag` is a plain language tag as SpellingLanguages keeps them.
    static bool IsLanguageTag(const std::string& tag);

    explicit Settings(ISettingsStore& store) : m_store(store) {}
    /// The store read and written, for a SettingsWriteBatch around several writes.
    ISettingsStore& Store() const { return m_store; }

    // Section "Settings".
    bool AutoSave() const;
    void SetAutoSave(bool on);
    /// 1 to 60; anything else reads as 15.
    int AutoSaveMinutes() const;
    void SetAutoSaveMinutes(int minutes);
    bool SaveBackup() const;
    void SetSaveBackup(bool on);
    /// A stored value outside 1 to 3 reads as `StartupFile::NewDocument`.
    StartupFile RadioButton() const;
    void SetRadioButton(StartupFile choice);
    /// As stored (the open refuses a name longer than the path limit as an invalid path).
    std::string StartupFileName() const;
    void SetStartupFileName(const std::string& path);
    bool DrawOutlineGraphics() const;
    void SetDrawOutlineGraphics(bool on);
    bool DrawNestingLines() const;
    void SetDrawNestingLines(bool on);
    bool SaveSizeAndPosition() const;
    void SetSaveSizeAndPosition(bool on);
    bool RememberOutlineArrangement() const;
    void SetRememberOutlineArrangement(bool on);
    bool ShowToolbar() const;
    void SetShowToolbar(bool on);
    bool ShowStatusbar() const;
    void SetShowStatusbar(bool on);
    bool NumberOutline() const;
    void SetNumberOutline(bool on);
    /// 0 (no list) to 16; anything else reads as 4.
    int MRUFiles() const;
    void SetMRUFiles(int count);
    /// The maker's address that "Visit Our Web Site" opens.
    std::string WebSiteAddress() const;
    void SetWebSiteAddress(const std::string& address);
    /// 0 leaves the choice to print preview.
    int PreviewPages() const;
    void SetPreviewPages(int pages);

    // Section "SizeAndPosition".
    bool Horizontal() const;
    void SetHorizontal(bool on);
    /// The main window's rectangle in screen coordinates; -1 when never stored.
    int WindowLeft() const;
    void SetWindowLeft(int x);
    int WindowTop() const;
    void SetWindowTop(int y);
    int WindowRight() const;
    void SetWindowRight(int x);
    int WindowBottom() const;
    void SetWindowBottom(int y);
    bool Maximized() const;
    void SetMaximized(bool on);
    /// The outline pane's size, 0 or more. A negative value (-1 is stored when the window closed
    /// before its panes existed) reads as kNoSplitterPosition: there is no position to restore.
    int SplitterPosition() const;
    void SetSplitterPosition(int position);

    // Section "Margins". `valueName` is one of "Left", "Top", "Right", "Bottom".
    /// The margin in the stored unit: the longest leading number of the stored text (0 when
    /// there is none, "0.5" when nothing is stored), and 0 when that is below 0 or above 100.
    float ReadMargin(const std::string& valueName) const;
    /// Any non-zero stored unit reads as centimetres.
    MarginUnit ReadMarginUnit() const;
    /// `ReadMargin` converted to inches when the unit is centimetres.
    float ReadMarginInches(const std::string& valueName) const;
    /// Stores the margin as "%f" text (six decimals), whatever the user's locale.
    void WriteMargin(const std::string& valueName, float margin);
    void WriteMarginUnit(MarginUnit unit);

    // Section "Print".
    /// A stored value outside 1 to 3 reads as `PrintWhat::Texts`.
    PrintWhat PrintMode1() const;
    void SetPrintMode1(PrintWhat what);
    /// A stored value outside 1 to 2 reads as `PrintWhich::SelectedItems`.
    PrintWhich PrintMode2() const;
    void SetPrintMode2(PrintWhich which);
    bool PrintHeadings() const;
    void SetPrintHeadings(bool on);
    bool PrintPageNumbers() const;
    void SetPrintPageNumbers(bool on);

    // Section "Spelling".
    /// Spell checking is off until the user turns it on.
    bool CheckSpelling() const;
    void SetCheckSpelling(bool on);
    /// The chosen dictionaries' language tags, in the stored order; empty when none is stored.
    /// Tags are separated by spaces (as written) or commas (as a person may write them). A tag
    /// that is no plain language tag (letters, digits, '_', '-', '@', at most
    /// kMaxLanguageTagBytes) is left out, as are repeats and the tags after the first
    /// kMaxSpellingLanguages; a stored list longer than kMaxLanguageListBytes reads as none.
    std::vector<std::string> SpellingLanguages() const;
    /// Stores the tags separated by spaces; tags that would not read back are left out.
    void SetSpellingLanguages(const std::vector<std::string>& tags);

    // Section "Recent File List": entry 1 is the most recent; empty when missing, and when the
    // value is longer than any path can be (IsPathLengthValid), since it names no file.
    std::string RecentFile(int number) const;
    void SetRecentFile(int number, const std::string& path);

    // Section "Search": history entry 1 to 20 in its stored text form; empty when missing.
    std::string MRUSearchItem(int number) const;
    void SetMRUSearchItem(int number, const std::string& entry);

    // Section "Configurations": the stored arrangement of the document at `path`; empty when none.
    std::string Configuration(const std::string& path) const;
    void SetConfiguration(const std::string& path, const std::string& arrangement);

private:
    bool ReadBool(const char* section, const char* name, bool defaultValue) const;
    void WriteBool(const char* section, const char* name, bool on);
    int ReadInt(const char* section, const char* name, int defaultValue) const;
    /// A stored value outside [low, high] reads as the default.
    int ReadIntInRange(const char* section, const char* name, int defaultValue, int low, int high) const;
    void WriteInt(const char* section, const char* name, int value);
    std::string ReadString(const char* section, const std::string& name) const;
    void WriteString(const char* section, const std::string& name, const std::string& value);

    ISettingsStore& m_store;
};

} // namespace orlith
