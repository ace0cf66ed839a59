// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/spelling/spelling_dictionary.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orlith {

/// Spelling over several languages at once: a word is right when any chosen language's
/// dictionary has it, when the user added it to the personal dictionary, or when the user chose
/// to ignore it in this session. Verdicts are kept per word, so a text checked again (each key
/// press checks what is visible) asks the dictionaries only about words it has not seen.
class SpellChecker {
public:
    static constexpr std::size_t kMaxSuggestions = 8;
    /// Past this many remembered verdicts the memory starts again empty.
    static constexpr std::size_t kMaxRememberedVerdicts = 1 << 18;

    /// The dictionaries to ask, not owned: the languages in the chosen order, and the user's own
    /// list (null for none). Forgets every verdict.
    void SetDictionaries(std::vector<ISpellingDictionary*> languages, ISpellingDictionary* personal);
    /// Whether any language dictionary is set; without one nothing is judged and every word is right.
    bool HasLanguages() const { return !m_languages.empty(); }

    bool IsCorrect(std::string_view word);
    /// What the languages offer instead of `word`, taken in turn from each (its best first),
    /// without repeats, at most `maximum`.
    std::vector<std::string> Suggestions(std::string_view word, std::size_t maximum = kMaxSuggestions);
    /// Puts `word` into the personal dictionary (for good); without one, ignores it.
    void AddToDictionary(std::string_view word);
    /// Takes `word` as right until the program ends.
    void Ignore(std::string_view word);
    /// Grows whenever a verdict given before may no longer hold, so views check again.
    std::uint64_t Generation() const { return m_nGeneration; }

private:
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>()(word); }
    };
    using WordSet = std::unordered_set<std::string, WordHash, std::equal_to<>>;

    bool AskDictionaries(std::string_view word);
    void Forget();

    std::vector<ISpellingDictionary*> m_languages;
    ISpellingDictionary* m_pPersonal = nullptr;
    WordSet m_ignored;
    std::unordered_map<std::string, bool, WordHash, std::equal_to<>> m_verdicts;
    std::uint64_t m_nGeneration = 0;
};

} // namespace orlith
