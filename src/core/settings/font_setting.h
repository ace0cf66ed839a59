// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/log_font.h"
#include "core/settings/settings_store.h"

#include <string>
#include <string_view>
#include <utility>

namespace orlith {

/// One stored font choice: a logical font and the section of the settings store that keeps it.
/// An empty section name makes the setting non-persistent: Load then only clears it and Save
/// does nothing.
class CFontSetting {
public:
    CFontSetting() = default;
    explicit CFontSetting(std::string section) : m_strSection(std::move(section)) {}

    const std::string& Section() const { return m_strSection; }
    void SetSection(std::string section) { m_strSection = std::move(section); }

    LogFont& Font() { return m_logFont; }
    const LogFont& Font() const { return m_logFont; }

    /// Clears every field, then reads them from the section: missing values read as 0 (an empty
    /// face name), height and width are clamped to -LogFont::kMaxHeight to kMaxHeight, the byte
    /// fields keep the low 8 bits of what is stored, the face name is cut to fit its field.
    void Load(ISettingsStore& store);
    /// Writes the five integer fields, the eight byte fields (0 to 255) and the face name, in
    /// that order.
    void Save(ISettingsStore& store) const;

    /// The face name as its field holds it: up to the first NUL, and at most kFaceSize - 1
    /// characters, never cutting a character's UTF-8 sequence in two.
    static std::string FitFaceName(std::string_view name);

private:
    LogFont m_logFont;
    std::string m_strSection;
};

} // namespace orlith
