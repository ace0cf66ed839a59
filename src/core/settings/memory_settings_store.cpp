// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/memory_settings_store.h"

namespace orlith {

// Keeps settings in one map keyed by section and name together, each value being an integer or a
// string. A write replaces what the key held, even a value of the other type. A read converts
// nothing: it gives the caller's default unless the key exists with the type asked for.
std::int32_t MemorySettingsStore::GetProfileInt(const std::string& section, const std::string& name,
                                                std::int32_t defaultValue)
{
    const auto found = m_values.find({section, name});
    if (found == m_values.end())
        return defaultValue;
    if (const auto* value = std::get_if<std::int32_t>(&found->second))
        return *value;
    return defaultValue;
}

std::string MemorySettingsStore::GetProfileString(const std::string& section, const std::string& name,
                                                  const std::string& defaultValue)
{
    const auto found = m_values.find({section, name});
    if (found == m_values.end())
        return defaultValue;
    // An integer 12 under this key gives the default here, not the text 12.
    if (const auto* value = std::get_if<std::string>(&found->second))
        return *value;
    return defaultValue;
}

void MemorySettingsStore::WriteProfileInt(const std::string& section, const std::string& name, std::int32_t value)
{
    m_values[{section, name}] = value;
}

void MemorySettingsStore::WriteProfileString(const std::string& section, const std::string& name,
                                             const std::string& value)
{
    m_values[{section, name}] = value;
}

void MemorySettingsStore::RemoveSection(const std::string& section)
{
    // Compares the whole section name, so removing Font leaves Font2 alone.
    std::erase_if(m_values, [&](const auto& entry) { return entry.first.first == section; });
}

bool MemorySettingsStore::Contains(const std::string& section, const std::string& name) const
{
    // True for either type, so a key found here can still read as the default.
    return m_values.contains({section, name});
}

} // namespace orlith
