// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/settings.h"

#include <string>

namespace orlith {

/// Every value the Settings sheet shows, as its four pages hold them between the store and
/// their controls. The sheet writes all of them on OK, also those of pages never shown.
struct SettingsSheetValues {
    // Startup File page.
    StartupFile startupChoice = StartupFile::NewDocument;
    std::string strStartupFileName;
    // Saving page.
    bool bAutoSave = false;
    int nAutoSaveMinutes = 15;
    bool bSaveBackup = false;
    // Appearance page.
    bool bRememberOutlineArrangement = false;
    bool bSaveSizeAndPosition = false;
    /// 0 for vertical, 1 for horizontal.
    int nOrientation = 0;
    bool bDrawOutlineGraphics = false;
    bool bDrawNestingLines = false;
    bool bShowToolbar = false;
    bool bShowStatusbar = false;
    // Misc page.
    bool bNumberOutline = false;
    int nMRUFiles = 4;
};

/// What the sheet's owner does while the values are written: the notice that the splitter
/// orientation waits for the next start, the two bars applied at once, the outline repainted.
class ISettingsSheetFrame {
public:
    virtual ~ISettingsSheetFrame() = default;
    virtual void ShowOrientationNotice() = 0;
    /// Shows or hides the toolbar and then the status bar as the store now says.
    virtual void ApplyBars() = 0;
    virtual void RepaintOutline() = 0;
};

/// The values as the store holds them, each read with its rule (a stored "AutoSaveMinutes" of
/// 90 reads as 15).
SettingsSheetValues ReadSettingsSheetValues(const Settings& settings);

/// Whether the Startup File page may be left: the first choice needs a file name.
enum class StartupPageCheck { Ok, NeedsFile };
StartupPageCheck CheckStartupPage(StartupFile choice, const std::string& strFileName);

/// The text beside a slider: its position as a decimal number.
std::string SliderValueText(int position);

/// Whether the orientation notice is due: "Horizontal" read before the sheet and after the
/// writes differ.
bool OrientationChanged(bool bHorizontalBefore, bool bHorizontalAfter);

/// Writes every value on OK, in the order other instances and the frame rely on, telling the
/// frame in between: the start-up file, saving and most of the appearance, then the orientation
/// notice when "Horizontal" really changed, then the bars (applied at once), then numbering and
/// the recent-file count, and last the outline repaint.
void WriteSettingsSheetValues(Settings& settings, const SettingsSheetValues& values, bool bHorizontalBefore,
                              ISettingsSheetFrame& frame);

} // namespace orlith
