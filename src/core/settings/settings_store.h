// SPDX-License-Identifier: GPL-3.0-or-later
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
    /// Removes the section and every value in it; nothing when there is none.
    virtual void RemoveSection(const std::string& section) = 0;

    /// Writes between BeginWrites and EndWrites may reach the disk together at EndWrites: a store
    /// that rewrites a file for each write then rewrites it once. Pairs nest; reads in between see
    /// the writes. Through SettingsWriteBatch.
    virtual void BeginWrites() {}
    virtual void EndWrites() {}
};

/// The writes made while it lives reach the store's disk together, when it goes.
class SettingsWriteBatch {
public:
    explicit SettingsWriteBatch(ISettingsStore& store) : m_store(store) { m_store.BeginWrites(); }
    ~SettingsWriteBatch() { m_store.EndWrites(); }
    SettingsWriteBatch(const SettingsWriteBatch&) = delete;
    SettingsWriteBatch& operator=(const SettingsWriteBatch&) = delete;

private:
    ISettingsStore& m_store;
};

} // namespace orlith
