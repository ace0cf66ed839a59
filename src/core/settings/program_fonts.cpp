// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/program_fonts.h"

#include "core/settings/setting_names.h"

namespace orlith {

// Assigns all three sections before the first load, so that no font setting is loaded while it
// still lacks the section its values are stored under.
void ProgramFonts::SelectSectionsAndLoad(ISettingsStore& store)
{
    m_outlineFont.SetSection(setting_names::kOutlineFontSection);
    m_textFont.SetSection(setting_names::kTextFontSection);
    m_printerFont.SetSection(setting_names::kPrinterFontSection);
    m_printerFont.Load(store);
    m_outlineFont.Load(store);
    m_textFont.Load(store);
}

} // namespace orlith
