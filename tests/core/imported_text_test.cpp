// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/imported_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orlith {
namespace {

TEST(ImportedTextTest, TextsTakeCrLfForEveryLineBreakAndTitlesASpaceForEachBreakAndTab)
{
    // A CR followed directly by LF is one break, and any other CR or LF is a break of its own. So
    // "a\r\r\nb" has two breaks, the lone CR and then the pair, and its title gets two spaces.
    const struct {
        std::string given;
        std::string text;
        std::string title;
    } cases[] = {
        {"", "", ""},
        {"plain", "plain", "plain"},
        {"a\nb", "a\r\nb", "a b"},
        {"a\rb", "a\r\nb", "a b"},
        {"a\r\nb", "a\r\nb", "a b"},
        {"a\n\nb", "a\r\n\r\nb", "a  b"},
        {"a\n\rb", "a\r\n\r\nb", "a  b"}, // LF CR is two line breaks
        {"a\r\r\nb", "a\r\n\r\nb", "a  b"},
        {"\na\r", "\r\na\r\n", " a "},
        {"tab\there", "tab\there", "tab here"},
        {"caf\xC3\xA9\n\xE2\x82\xAC", "caf\xC3\xA9\r\n\xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(ImportedText(c.given), c.text);
        EXPECT_EQ(ImportedTitle(c.given), c.title);
        // The check must agree with the conversion: a string counts as imported exactly when
        // converting it changes nothing. "tab\there" passes as a text but not as a title, because
        // only titles replace tabs.
        EXPECT_EQ(IsImportedText(c.given), c.text == c.given);
        EXPECT_EQ(IsImportedTitle(c.given), c.title == c.given);
        // What has been imported once stays as it is.
        EXPECT_EQ(ImportedText(c.text), c.text);
        EXPECT_TRUE(IsImportedText(c.text));
        EXPECT_EQ(ImportedTitle(c.title), c.title);
        EXPECT_TRUE(IsImportedTitle(c.title));
    }
}

} // namespace
} // namespace orlith
