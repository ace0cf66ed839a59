// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/search_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orlith {
namespace {

using Terms = std::vector<std::string>;

struct GrammarCase {
    const char* query;
    Terms terms;
    bool several;
};

class SearchQueryTest : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(SearchQueryTest, ParsesTermsAndCountsThem)
{
    const GrammarCase& c = GetParam();
    EXPECT_EQ(ParseQuery(c.query), c.terms) << "[" << c.query << "]";
    EXPECT_EQ(HasSeveralTerms(c.query), c.several) << "[" << c.query << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, SearchQueryTest,
    ::testing::Values(GrammarCase{"budget \"annual report\" 1999", {"budget", "annual report", "1999"}, true},
                      GrammarCase{"ab\"c d\"e", {"abc de"}, false}, // quotes open and close inside a term
                      GrammarCase{"\"Windows 95\"", {"Windows 95"}, false},
                      GrammarCase{"  alpha \t\n beta\r\n", {"alpha", "beta"}, true},  // runs of white space
                      GrammarCase{"say \"hello world", {"say", "hello world"}, true}, // unmatched quote to the end
                      GrammarCase{"\"   \"", {"   "}, false},                         // a term of spaces
                      GrammarCase{"   ", {}, false}, GrammarCase{"\"\"", {}, false},
                      GrammarCase{"\" \" \"", {" "}, true}, GrammarCase{"", {}, false}, GrammarCase{"x", {"x"}, false},
                      GrammarCase{"a\vb\fc", {"a", "b", "c"}, true},
                      // No byte of 128 or above is white space: a no-break space joins.
                      GrammarCase{"caf\xC3\xA9\xC2\xA0noir", {"caf\xC3\xA9\xC2\xA0noir"}, false},
                      GrammarCase{"dup dup", {"dup", "dup"}, true}, // never de-duplicated
                      GrammarCase{"Mixed CASE", {"Mixed", "CASE"}, true}));

} // namespace
} // namespace orlith
