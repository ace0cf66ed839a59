// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spelling/spell_checker.h"

#include <algorithm>
#include <utility>

namespace orlith {

// Answers whether a word is right from remembered verdicts, and on a miss asks the ignored words,
// the personal dictionary and then the languages. Each call that changes these sources ends in
// Forget, which drops the verdicts and raises the generation; a new way of changing them must do
// the same, or stale verdicts survive. The dictionary pointers are stored as given, so they must
// stay valid until they are replaced.
void SpellChecker::SetDictionaries(std::vector<ISpellingDictionary*> languages, ISpellingDictionary* personal)
{
    m_languages = std::move(languages);
    m_pPersonal = personal;
    Forget();
}

bool SpellChecker::IsCorrect(std::string_view word)
{
    if (m_languages.empty() || word.empty())
        return true;
    if (const auto known = m_verdicts.find(word); known != m_verdicts.end())
        return known->second;
    const bool correct = AskDictionaries(word);
    // Emptying the memory leaves the generation alone: the dropped verdicts still hold and are
    // merely asked for again.
    if (m_verdicts.size() >= kMaxRememberedVerdicts)
        m_verdicts.clear();
    m_verdicts.emplace(std::string(word), correct);
    return correct;
}

std::vector<std::string> SpellChecker::Suggestions(std::string_view word, std::size_t maximum)
{
    std::vector<std::vector<std::string>> offers;
    offers.reserve(m_languages.size());
    for (ISpellingDictionary* language : m_languages)
        offers.push_back(language->Suggest(word));
    std::vector<std::string> suggestions;
    // One from each language in turn, so that a word of the second language is not pushed off
    // the list by the first language's long tail.
    for (std::size_t rank = 0; suggestions.size() < maximum; ++rank) {
        bool anyLeft = false;
        for (const std::vector<std::string>& offer : offers) {
            if (rank >= offer.size())
                continue;
            // Set before the repeat test, so a rank that offers only repeats does not end the
            // search while longer lists remain.
            anyLeft = true;
            const std::string& candidate = offer[rank];
            // The size is tested again because one rank can add a word per language: with 7 of 8
            // places taken, two languages could otherwise make it 9.
            if (suggestions.size() < maximum &&
                std::find(suggestions.begin(), suggestions.end(), candidate) == suggestions.end())
                suggestions.push_back(candidate);
        }
        if (!anyLeft)
            break;
    }
    return suggestions;
}

void SpellChecker::AddToDictionary(std::string_view word)
{
    if (m_pPersonal != nullptr)
        m_pPersonal->Add(word);
    else
        m_ignored.emplace(word);
    Forget();
}

void SpellChecker::Ignore(std::string_view word)
{
    m_ignored.emplace(word);
    Forget();
}

bool SpellChecker::AskDictionaries(std::string_view word)
{
    if (m_ignored.find(word) != m_ignored.end())
        return true;
    if (m_pPersonal != nullptr && m_pPersonal->Check(word))
        return true;
    return std::any_of(m_languages.begin(), m_languages.end(),
                       [word](ISpellingDictionary* language) { return language->Check(word); });
}

void SpellChecker::Forget()
{
    m_verdicts.clear();
    ++m_nGeneration;
}

} // namespace orlith
