#pragma once

#include <cstdint>
#include <string>

namespace orlith {

/// The per-user store of named sections holding named values, each a 32-bit integer or a string.
/// Reads of a missing section or value give the caller's default; writes create what they need
/// and a failed write is ignored. Value names are arbitrary strings (full file paths among them).
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    virtual std::int32_t GetProfileInt(const std::string& section, const std::string& name,
                                       std::int32_t defaultValue) = 0;
    virtual std::string GetProfileString(const std::string& section, const std::string& name,
                                         const std::string& defaultValue) = 0;
    virtual void WriteProfileInt(const std::string& section, const std::string& name, std::int32_t value) = 0;
    virtual void WriteProfileString(const std::string& section, const std::string& name, const std::string& value) = 0;
};

} // namespace orlith
