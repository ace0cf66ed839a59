// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/phone_handoff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orlith {
namespace {

// Covers the steps that hand a phone number to a desktop program: building a tel URL, reading the
// default handlers from a MIME association list, checking that a desktop entry declares the type,
// and turning its Exec line into an argument list. The functions work on text passed in, so the
// tables need no files and start no program. The later tests look for the same MIME type, and the
// last one passes on a URL in the form the first one produces.
TEST(PhoneHandoffTest, TheTelUrlKeepsTheNumbersOwnCharactersAndEncodesTheRest)
{
    const struct {
        const char* number;
        const char* expected;
    } cases[] = {
        {"5551234", "tel:5551234"},
        {"+49-30-1234(5).6", "tel:+49-30-1234(5).6"},
        {"+1 (555) 123-4567 ext. 89", "tel:+1%20(555)%20123-4567%20ext.%2089"},
        {"555\r\n1234", "tel:555%0D%0A1234"},
        {"0%;/?#&", "tel:0%25%3B%2F%3F%23%26"},
        {"\xc3\xa9", "tel:%C3%A9"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.number);
        EXPECT_EQ(TelUrl(testCase.number), testCase.expected);
    }
}

// Blanks around the key and the equals sign, a trailing semicolon and CRLF line ends leave no
// trace in the list. When the key occurs twice, the first line wins; the lists are not merged.
TEST(PhoneHandoffTest, TheDefaultHandlerIsReadFromTheDefaultApplicationsGroup)
{
    using List = std::vector<std::string>;
    const struct {
        const char* text;
        List expected;
    } cases[] = {
        {"", {}},
        {"[Default Applications]\nx-scheme-handler/tel=dialer.desktop\n", {"dialer.desktop"}},
        {"[Default Applications]\r\n  x-scheme-handler/tel = a.desktop;b.desktop;\r\n", {"a.desktop", "b.desktop"}},
        {"[Added Associations]\nx-scheme-handler/tel=added.desktop\n", {}},
        {"[Default Applications]\nx-scheme-handler/telx=other.desktop\n# x-scheme-handler/tel=c.desktop\n", {}},
        {"[Default Applications]\nx-scheme-handler/tel=first.desktop\nx-scheme-handler/tel=second.desktop\n",
         {"first.desktop"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(DefaultDesktopEntries(testCase.text, kTelSchemeMimeType), testCase.expected);
    }
}

// A type counts when it equals a whole list element, so "telx" and "te" do not match "tel". The
// same key in an action group or behind a comment sign is ignored.
TEST(PhoneHandoffTest, AnEntryDeclaresATypeInItsMimeTypeList)
{
    const struct {
        const char* text;
        bool declared;
    } cases[] = {
        {"[Desktop Entry]\nMimeType=x-scheme-handler/tel;\n", true},
        {"[Desktop Entry]\r\nMimeType = text/plain; x-scheme-handler/tel\r\n", true},
        {"[Desktop Entry]\nMimeType=x-scheme-handler/telx;x-scheme-handler/te;\n", false},
        {"[Desktop Action Dial]\nMimeType=x-scheme-handler/tel;\n", false},
        {"[Desktop Entry]\n# MimeType=x-scheme-handler/tel;\nExec=dial %u\n", false},
        {"", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(DeclaresMimeType(testCase.text, kTelSchemeMimeType), testCase.declared);
    }
}

// Quotes group an argument and "%%" becomes a percent sign, while %i, %c and %F vanish. Without %u
// or %U the URL is added at the end. No shell reads the line, so "dialer;" stays an ordinary word.
TEST(PhoneHandoffTest, TheExecLineGetsTheUrlAsOneArgument)
{
    using List = std::vector<std::string>;
    const std::string url = "tel:555%201234";
    const struct {
        const char* text;
        // Holds no value when the main group has no Exec line, when its value is empty or when a
        // quote is left open.
        std::optional<List> expected;
    } cases[] = {
        {"[Desktop Entry]\nExec=dialer %u\n", List{"dialer", url}},
        {"[Desktop Entry]\nExec=\"/opt/my dialer/run\" --call=%U --flag\n",
         List{"/opt/my dialer/run", "--call=" + url, "--flag"}},
        {"[Desktop Entry]\nExec=dialer %i %c 100%%\n", List{"dialer", "100%", url}},
        {"[Desktop Entry]\nExec=dialer \"a \\\"b\\\"\" %F %u\n", List{"dialer", "a \"b\"", url}},
        {"[Desktop Entry]\nExec=dialer; rm -rf x %u\n", List{"dialer;", "rm", "-rf", "x", url}},
        {"[Desktop Entry]\nName=No exec\n", std::nullopt},
        {"[Desktop Action call]\nExec=dialer %u\n", std::nullopt},
        {"[Desktop Entry]\nExec=\"unclosed %u\n", std::nullopt},
        {"[Desktop Entry]\nExec=\n", std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(DesktopEntryCommand(testCase.text, url), testCase.expected);
    }
}

} // namespace
} // namespace orlith
