// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/search_query.h"

namespace orlith {

// Splits search text into terms. ParseQuery and HasSeveralTerms both trim first and apply the same
// rule: white space separates only after an even number of double quotes.
std::string_view TrimQuery(std::string_view text)
{
    while (!text.empty() && IsQuerySpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsQuerySpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string> ParseQuery(std::string_view text)
{
    text = TrimQuery(text);
    std::vector<std::string> terms;
    std::string term;
    int quotes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool outside = quotes % 2 == 0;
        if (c == '"')
            ++quotes;
        else if (!(IsQuerySpace(c) && outside))
            term += c;
        // The count after a quote decides nothing here: a quote is never white space.
        if ((IsQuerySpace(c) && outside) || i + 1 == text.size()) {
            // Runs of white space and an empty pair of quotes leave nothing to push.
            if (!term.empty())
                terms.push_back(std::move(term));
            // A moved-from string has an unspecified value, so it is emptied before the next term.
            term.clear();
        }
    }
    return terms;
}

// Can be true where ParseQuery gives one term: "" a has a space outside the quotes but yields only
// a.
bool HasSeveralTerms(std::string_view text)
{
    text = TrimQuery(text);
    int quotes = 0;
    for (const char c : text) {
        if (c == '"')
            ++quotes;
        else if (IsQuerySpace(c) && quotes % 2 == 0)
            return true;
    }
    return false;
}

} // namespace orlith
