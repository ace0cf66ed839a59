// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/settings_store.h"

#include <map>
#include <utility>
#include <variant>

namespace orlith {

/// A settings store held in memory, for tests and for runs without a settings file.
class MemorySettingsStore final : public ISettingsStore {
public:
    std::int32_t GetProfileInt(const std::string& section, const std::string& name, std::int32_t defaultValue) override;
    std::string GetProfileString(const std::string& section, const std::string& name,
                                 const std::string& defaultValue) override;
    void WriteProfileInt(const std::string& section, const std::string& name, std::int32_t value) override;
    void WriteProfileString(const std::string& section, const std::string& name, const std::string& value) override;
    void RemoveSection(const std::string& section) override;

    bool Contains(const std::string& section, const std::string& name) const;
    /// How many values are stored, over all sections.
    std::size_t Size() const { return m_values.size(); }

private:
    using Value = std::variant<std::int32_t, std::string>;
    std::map<std::pair<std::string, std::string>, Value> m_values;
};

} // namespace orlith
