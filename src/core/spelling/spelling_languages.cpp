// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spelling/spelling_languages.h"

#include <algorithm>

namespace orlith {

namespace {

// Narrows the stored tags to installed ones, without repeats and in stored order, and falls back
// to a single tag derived from the locale name when none is left. Contains compares tags exactly,
// so "de-DE" does not match "de_DE"; only the fallback's comparison by language accepts either
// separator.
bool Contains(const std::vector<std::string>& tags, std::string_view tag)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// "de_DE.UTF-8@euro" -> "de_DE": the part a dictionary tag can match.
std::string_view LocaleTag(std::string_view localeName)
{
    return localeName.substr(0, localeName.find_first_of(".@"));
}

// Both "de_DE" and "de-AT" give "de"; a tag with neither separator comes back whole, because
// substr takes npos as the rest.
std::string_view LanguageOf(std::string_view tag)
{
    return tag.substr(0, tag.find_first_of("_-"));
}

std::vector<std::string> DefaultLanguage(const std::vector<std::string>& installed, std::string_view localeName)
{
    if (installed.empty())
        return {};
    const std::string_view localeTag = LocaleTag(localeName);
    if (!localeTag.empty() && Contains(installed, localeTag))
        return {std::string(localeTag)};
    const std::string_view language = LanguageOf(localeTag);
    // "C" and "POSIX" are locale names without a language, so they go straight to the general
    // fallbacks.
    if (!language.empty() && language != "C" && language != "POSIX") {
        // The order of `installed` decides: for "de_CH" with "en_US", "de_AT" and "de_DE"
        // installed, this picks "de_AT".
        const auto same = std::find_if(installed.begin(), installed.end(),
                                       [language](const std::string& tag) { return LanguageOf(tag) == language; });
        if (same != installed.end())
            return {*same};
    }
    if (Contains(installed, "en_US"))
        return {"en_US"};
    return {installed.front()};
}

} // namespace

std::vector<std::string> ChooseSpellingLanguages(const std::vector<std::string>& stored,
                                                 const std::vector<std::string>& installed, std::string_view localeName)
{
    std::vector<std::string> chosen;
    for (const std::string& tag : stored)
        if (Contains(installed, tag) && !Contains(chosen, tag))
            chosen.push_back(tag);
    if (chosen.empty())
        return DefaultLanguage(installed, localeName);
    return chosen;
}

} // namespace orlith
