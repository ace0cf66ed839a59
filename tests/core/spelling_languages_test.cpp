// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spelling/spelling_languages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orlith {
namespace {

using Tags = std::vector<std::string>;

// A stored choice wins in its own order once uninstalled tags and repeats are dropped. The locale
// decides when nothing of it is left, as for a lone "xx_XX".
TEST(SpellingLanguagesTest, TheStoredChoiceCountsAsFarAsItsDictionariesAreInstalled)
{
    const Tags installed = {"de_BE", "de_DE", "en_US", "fr_FR"};
    const struct {
        Tags stored;
        const char* locale;
        Tags expected;
    } cases[] = {
        {{"de_DE", "en_US"}, "C", {"de_DE", "en_US"}},
        {{"en_US", "de_DE"}, "de_DE.UTF-8", {"en_US", "de_DE"}},
        {{"xx_XX", "fr_FR", "fr_FR"}, "C", {"fr_FR"}},
        {{}, "de_DE.UTF-8", {"de_DE"}},
        {{}, "fr_FR@euro", {"fr_FR"}},
        {{}, "de_AT.UTF-8", {"de_BE"}},
        {{}, "nl_NL.UTF-8", {"en_US"}},
        {{}, "C.UTF-8", {"en_US"}},
        {{}, "", {"en_US"}},
        {{"xx_XX"}, "POSIX", {"en_US"}},
    };
    // de_AT has no dictionary here, so the first installed German one, de_BE, stands in; nl_NL
    // finds no Dutch one and ends at en_US.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(ChooseSpellingLanguages(c.stored, installed, c.locale), c.expected);
    }
    // With no en_US to end at, the first installed tag is taken.
    EXPECT_EQ(ChooseSpellingLanguages({}, {"sv_SE", "nb_NO"}, "C"), Tags{"sv_SE"});
    EXPECT_EQ(ChooseSpellingLanguages({"en_US"}, {}, "en_US.UTF-8"), Tags{});
}

} // namespace
} // namespace orlith
