// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/spelling/enchant_dictionary.h"

#include <enchant.h>

#include <sys/types.h>

namespace orlith {

// Answers spelling questions through one Enchant dictionary handle, released here through its
// broker, which must still exist. Words are passed with their length, since a string_view need not
// end in a null character.
EnchantDictionary::~EnchantDictionary()
{
    enchant_broker_free_dict(m_pBroker, m_pDict);
}

bool EnchantDictionary::Check(std::string_view word)
{
    // Enchant returns 0 for a known word, a positive number for an unknown one and a negative one
    // on error.
    return enchant_dict_check(m_pDict, word.data(), static_cast<ssize_t>(word.size())) <= 0;
}

std::vector<std::string> EnchantDictionary::Suggest(std::string_view word)
{
    std::vector<std::string> suggestions;
    size_t count = 0;
    char** list = enchant_dict_suggest(m_pDict, word.data(), static_cast<ssize_t>(word.size()), &count);
    if (list == nullptr)
        return suggestions;
    suggestions.reserve(count);
    for (size_t n = 0; n < count; ++n)
        suggestions.emplace_back(list[n]);
    // The strings were copied above, so Enchant's list can go.
    enchant_dict_free_string_list(m_pDict, list);
    return suggestions;
}

void EnchantDictionary::Add(std::string_view word)
{
    enchant_dict_add(m_pDict, word.data(), static_cast<ssize_t>(word.size()));
}

} // namespace orlith
