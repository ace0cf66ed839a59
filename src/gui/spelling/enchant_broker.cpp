#include "gui/spelling/enchant_broker.h"

#include <enchant.h>

#include <algorithm>

namespace orlith {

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
            static_cast<std::vector<std::string>*>(data)->emplace_back(tag);
        },
        &tags);
    // Several providers (Hunspell, Aspell) may each have a dictionary of one language.
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return tags;
}

std::unique_ptr<EnchantDictionary> EnchantBroker::OpenLanguage(const std::string& tag)
{
    if (m_pBroker == nullptr)
        return nullptr;
    EnchantDict* dict = enchant_broker_request_dict(m_pBroker, tag.c_str());
    if (dict == nullptr)
        return nullptr;
    return std::make_unique<EnchantDictionary>(m_pBroker, dict);
}

std::unique_ptr<EnchantDictionary> EnchantBroker::OpenWordList(const std::string& path)
{
    if (m_pBroker == nullptr)
        return nullptr;
    EnchantDict* dict = enchant_broker_request_pwl_dict(m_pBroker, path.c_str());
    if (dict == nullptr)
        return nullptr;
    return std::make_unique<EnchantDictionary>(m_pBroker, dict);
}

} // namespace orlith
