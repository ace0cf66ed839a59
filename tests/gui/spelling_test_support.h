// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the spelling tests share: the real dictionaries they need, a folder of their own for the
// personal word list, and the settings that turn spelling on.

#include "core/settings/settings.h"
#include "core/settings/settings_store.h"
#include "gui/spelling/enchant_broker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

namespace orlith {

/// Whether Enchant finds the dictionaries of every tag in `tags`.
inline bool DictionariesInstalled(const std::vector<std::string>& tags)
{
    const std::vector<std::string> installed = EnchantBroker().InstalledLanguages();
    return std::all_of(tags.begin(), tags.end(), [&installed](const std::string& tag) {
        return std::find(installed.begin(), installed.end(), tag) != installed.end();
    });
}

/// A temporary folder, removed with everything in it when this goes.
class SpellingFolder {
public:
    SpellingFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orlith-spelling-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~SpellingFolder()
    {
        if (!m_path.empty())
            std::filesystem::remove_all(m_path);
    }
    SpellingFolder(const SpellingFolder&) = delete;
    SpellingFolder& operator=(const SpellingFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string WordListPath() const { return (m_path / "Tollenmark" / "Orlith.dic").string(); }

private:
    std::filesystem::path m_path;
};

inline void TurnSpellingOn(ISettingsStore& store, const std::vector<std::string>& tags)
{
    Settings settings(store);
    settings.SetCheckSpelling(true);
    settings.SetSpellingLanguages(tags);
}

} // namespace orlith

/// Skips the test when the English and German dictionaries are not installed (the set-up script
/// installs them).
#define ORLITH_NEED_DICTIONARIES()                                                \
    do {                                                                          \
        if (!::orlith::DictionariesInstalled({"en_US", "de_DE"}))                 \
            GTEST_SKIP() << "the en_US and de_DE dictionaries are not installed"; \
    } while (false)
