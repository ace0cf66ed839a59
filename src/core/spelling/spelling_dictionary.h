// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// One dictionary of words: a language's, or the user's own list. Words are UTF-8. The GUI
/// answers it with Enchant; tests may answer it with a list of their own.
class ISpellingDictionary {
public:
    virtual ~ISpellingDictionary() = default;
    /// Whether the dictionary takes `word` as spelt right.
    virtual bool Check(std::string_view word) = 0;
    /// Words the dictionary offers instead of `word`, best first.
    virtual std::vector<std::string> Suggest(std::string_view word) = 0;
    /// Takes `word` into the dictionary (for good, where the dictionary keeps a file).
    virtual void Add(std::string_view word) = 0;
};

} // namespace orlith
