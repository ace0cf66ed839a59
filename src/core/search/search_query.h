// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// What one search looks for: the terms as typed and the four options of the Search dialog.
struct SearchQuery {
    /// In the order they were typed; never holds an empty string.
    std::vector<std::string> m_words;
    bool m_bAnyWord = false;      ///< false: every term must be found; true: one is enough
    bool m_bTitlesAndText = true; ///< false: titles only
    bool m_bWholeWord = false;    ///< a match must not be part of a longer word
    bool m_bMatchCase = false;    ///< upper and lower case are told apart

    bool operator==(const SearchQuery&) const = default;
};

/// Space, tab, line feed, vertical tab, form feed and carriage return; no byte of 128 or above.
constexpr bool IsQuerySpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// The text without the query white space at both ends.
std::string_view TrimQuery(std::string_view text);

/// The terms of a query. White space outside double quotes separates terms; a double quote is
/// never part of a term and toggles whether white space belongs to the term, so "annual report"
/// is one term and an unmatched quote runs to the end. Terms are neither trimmed nor folded.
std::vector<std::string> ParseQuery(std::string_view text);

/// Whether the trimmed query holds white space outside double quotes, that is, more than one term
/// as far as the Search dialog's all-words/any-word choice is concerned.
bool HasSeveralTerms(std::string_view text);

} // namespace orlith
