// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/web_addresses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orlith {
namespace {

std::vector<std::string> Found(std::string_view text)
{
    std::vector<std::string> addresses{"left over"};
    FindWebAddresses(text, addresses);
    return addresses;
}

TEST(WebAddressesTest, FindsTheAddressesBetweenDelimitersAsWritten)
{
    using List = std::vector<std::string>;
    const struct {
        const char* text;
        List expected;
    } cases[] = {
        {"", {}},
        {"no address here", {}},
        {"see www.a.org, then", {"www.a.org"}},
        {"(http://b.org) and <https://c.org>", {"http://b.org", "https://c.org"}},
        {"\"www.q.org\"", {"www.q.org"}},
        {"www.a.org\r\nwww.b.org\nwww.c.org\twww.d.org", {"www.a.org", "www.b.org", "www.c.org", "www.d.org"}},
        // A full stop or a semicolon after an address stays part of it.
        {"Go to www.a.org. Or www.b.org; now", {"www.a.org.", "www.b.org;"}},
        // Capitals are found and kept.
        {"HTTP://BIG.ORG and WWW.Shout.ORG", {"HTTP://BIG.ORG", "WWW.Shout.ORG"}},
        // A text starting with the file prefix keeps spaces; elsewhere a space ends an address.
        {"file:///home/me/My Notes.txt, more", {"file:///home/me/My Notes.txt"}},
        {"see file:///home/me/My Notes.txt", {"file:///home/me/My"}},
        {"FILE:///home/me/My Notes.txt",
         {
             "FILE:///home/me/My",
         }},
        // Other schemes and bare host names are not addresses.
        {"mailto:a@b.org ftp://f.org example.org wwwx.org http:/one", {}},
        // Repeats stay repeats, in the order written.
        {"www.z.org www.a.org www.z.org", {"www.z.org", "www.a.org", "www.z.org"}},
        // Runs of delimiters give no empty addresses; non-ASCII bytes are part of an address.
        {",,(( www.caf\xc3\xa9.org ))", {"www.caf\xc3\xa9.org"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(Found(testCase.text), testCase.expected);
    }
}

TEST(WebAddressesTest, OnlyAWwwAddressGetsASchemeToOpen)
{
    const struct {
        const char* address;
        const char* expected;
    } cases[] = {
        {"www.x.org", "http://www.x.org"},
        {"WWW.X.ORG", "http://WWW.X.ORG"},
        {"https://x.org/a;", "https://x.org/a;"},
        {"file:///tmp/a b.txt", "file:///tmp/a b.txt"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.address);
        EXPECT_EQ(WebAddressToOpen(testCase.address), testCase.expected);
    }
}

} // namespace
} // namespace orlith
