// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/spelling/enchant_broker.h"

#include <enchant.h>

#include <algorithm>

namespace orlith {

// Wraps Enchant's broker handle, which the constructor acquires and the destructor frees. Listing
// languages and opening dictionaries both go through that handle, and both opening methods share
// Open. If the handle is null, the list is empty and opening gives null.
EnchantBroker::EnchantBroker() : m_pBroker(enchant_broker_init())
{
}

EnchantBroker::~EnchantBroker()
{
    if (m_pBroker != nullptr)
        enchant_broker_free(m_pBroker);
}

std::vector<std::string> EnchantBroker::InstalledLanguages() const
{
    std::vector<std::string> tags;
    if (m_pBroker == nullptr)
        return tags;
    enchant_broker_list_dicts(
        m_pBroker,
        [](const char* tag, const char*, const char*, const char*, void* data) {
            // Copies the tag, so the list does not depend on Enchant's string after the callback
            // returns.
            static_cast<std::vector<std::string>*>(data)->emplace_back(tag);
        },
        &tags);
    // Several providers (Hunspell, Aspell) may each have a dictionary of one language.
    std::sort(tags.begin(), tags.end());
    // std::unique drops only adjacent duplicates, so the sort must come first.
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return tags;
}

std::unique_ptr<EnchantDictionary> EnchantBroker::OpenLanguage(const std::string& tag)
{
    return Open(enchant_broker_request_dict, tag);
}

std::unique_ptr<EnchantDictionary> EnchantBroker::OpenWordList(const std::string& path)
{
    return Open(enchant_broker_request_pwl_dict, path);
}

// Both Enchant request functions have this signature, so the caller picks one and the null
// handling stays here.
std::unique_ptr<EnchantDictionary> EnchantBroker::Open(RequestDict request, const std::string& name)
{
    if (m_pBroker == nullptr)
        return nullptr;
    EnchantDict* dict = request(m_pBroker, name.c_str());
    if (dict == nullptr)
        return nullptr;
    return std::make_unique<EnchantDictionary>(m_pBroker, dict);
}

} // namespace orlith
