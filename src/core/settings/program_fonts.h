// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/font_setting.h"
#include "core/settings/settings_store.h"

namespace orlith {

/// The program's three font settings: the outline pane's, the text pane's and the printer's.
/// They start non-persistent with the platform's default font, and get their sections when the
/// program starts.
struct ProgramFonts {
    /// Gives each setting its section ("OutlineFont", "TextFont", "PrinterFont") and loads them
    /// in the order printer, outline, text.
    void SelectSectionsAndLoad(ISettingsStore& store);

    CFontSetting m_outlineFont;
    CFontSetting m_textFont;
    CFontSetting m_printerFont;
};

} // namespace orlith
