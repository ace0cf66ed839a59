// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/spelling/spelling_dictionary.h"

struct str_enchant_broker;
struct str_enchant_dict;

namespace orlith {

/// One Enchant dictionary (a language's, or a personal word list kept in a file), answering the
/// core's dictionary port. Made by EnchantBroker, which must outlive it.
class EnchantDictionary : public ISpellingDictionary {
public:
    EnchantDictionary(str_enchant_broker* broker, str_enchant_dict* dict) : m_pBroker(broker), m_pDict(dict) {}
    ~EnchantDictionary() override;
    EnchantDictionary(const EnchantDictionary&) = delete;
    EnchantDictionary& operator=(const EnchantDictionary&) = delete;

    /// A word the dictionary cannot judge (Enchant reports an error, as for an overlong word)
    /// counts as right: nothing is underlined that no dictionary refused.
    bool Check(std::string_view word) override;
    std::vector<std::string> Suggest(std::string_view word) override;
    void Add(std::string_view word) override;

private:
    str_enchant_broker* m_pBroker;
    str_enchant_dict* m_pDict;
};

} // namespace orlith
