// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings_sheet_values.h"

namespace orlith {

// Carries the Settings sheet's values from the store into one plain struct and, on OK, back again.
// Reading fills every field, so the struct's initial values, some of which differ from the store's
// defaults, do not show through. Writing goes through one batch and calls the frame between the
// writes, at points where the values concerned are already stored.
SettingsSheetValues ReadSettingsSheetValues(const Settings& settings)
{
    SettingsSheetValues values;
    values.startupChoice = settings.RadioButton();
    values.strStartupFileName = settings.StartupFileName();
    values.bAutoSave = settings.AutoSave();
    values.nAutoSaveMinutes = settings.AutoSaveMinutes();
    values.bSaveBackup = settings.SaveBackup();
    values.bRememberOutlineArrangement = settings.RememberOutlineArrangement();
    values.bSaveSizeAndPosition = settings.SaveSizeAndPosition();
    values.nOrientation = settings.Horizontal() ? 1 : 0;
    values.bDrawOutlineGraphics = settings.DrawOutlineGraphics();
    values.bDrawNestingLines = settings.DrawNestingLines();
    values.bShowToolbar = settings.ShowToolbar();
    values.bShowStatusbar = settings.ShowStatusbar();
    values.bNumberOutline = settings.NumberOutline();
    values.nMRUFiles = settings.MRUFiles();
    return values;
}

// Only an empty name is refused; whether the file exists is not tested, and the other two choices
// ignore the name.
StartupPageCheck CheckStartupPage(StartupFile choice, const std::string& strFileName)
{
    return choice == StartupFile::NamedFile && strFileName.empty() ? StartupPageCheck::NeedsFile : StartupPageCheck::Ok;
}

std::string SliderValueText(int position)
{
    return std::to_string(position);
}

bool OrientationChanged(bool bHorizontalBefore, bool bHorizontalAfter)
{
    return bHorizontalBefore != bHorizontalAfter;
}

void WriteSettingsSheetValues(Settings& settings, const SettingsSheetValues& values, bool bHorizontalBefore,
                              ISettingsSheetFrame& frame)
{
    // Held until the function ends, so EndWrites runs after RepaintOutline, also when a frame call
    // throws. Reads in between see the writes, which the check of Horizontal below relies on.
    const SettingsWriteBatch batch(settings.Store());
    settings.SetStartupFileName(values.strStartupFileName);
    settings.SetRadioButton(values.startupChoice);
    settings.SetAutoSave(values.bAutoSave);
    settings.SetAutoSaveMinutes(values.nAutoSaveMinutes);
    settings.SetSaveBackup(values.bSaveBackup);
    settings.SetDrawNestingLines(values.bDrawNestingLines);
    settings.SetDrawOutlineGraphics(values.bDrawOutlineGraphics);
    settings.SetSaveSizeAndPosition(values.bSaveSizeAndPosition);
    // Any number other than 1 is stored as vertical.
    settings.SetHorizontal(values.nOrientation == 1);
    settings.SetRememberOutlineArrangement(values.bRememberOutlineArrangement);
    // Read back from the store: the notice is about what is stored now, not what was asked.
    if (OrientationChanged(bHorizontalBefore, settings.Horizontal()))
        frame.ShowOrientationNotice();
    // Both bars must be stored before ApplyBars, which takes their state from the store.
    settings.SetShowToolbar(values.bShowToolbar);
    settings.SetShowStatusbar(values.bShowStatusbar);
    frame.ApplyBars();
    settings.SetNumberOutline(values.bNumberOutline);
    settings.SetMRUFiles(values.nMRUFiles);
    frame.RepaintOutline();
}

} // namespace orlith
