// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/spelling/enchant_dictionary.h"

#include <memory>
#include <string>
#include <vector>

struct str_enchant_broker;

namespace orlith {

/// Enchant's broker: the installed dictionaries and the way to open one. Owns the broker, so
/// it must outlive every dictionary it opens.
class EnchantBroker {
public:
    EnchantBroker();
    ~EnchantBroker();
    EnchantBroker(const EnchantBroker&) = delete;
    EnchantBroker& operator=(const EnchantBroker&) = delete;

    /// The language tags of the installed dictionaries, sorted, each once ("de_DE", "en_US").
    std::vector<std::string> InstalledLanguages() const;
    /// The dictionary of `tag`; null when none is installed.
    std::unique_ptr<EnchantDictionary> OpenLanguage(const std::string& tag);
    /// The personal word list in the file at `path` (made when the first word is added; its
    /// folder must exist); null when it cannot be opened.
    std::unique_ptr<EnchantDictionary> OpenWordList(const std::string& path);

private:
    using RequestDict = str_enchant_dict* (*)(str_enchant_broker*, const char*);
    std::unique_ptr<EnchantDictionary> Open(RequestDict request, const std::string& name);

    str_enchant_broker* m_pBroker;
};

} // namespace orlith
