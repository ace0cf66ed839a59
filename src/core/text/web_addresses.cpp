// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/web_addresses.h"

#include <array>

namespace orlith {

namespace {

// Picks web addresses out of a text and makes a found one ready to open. The text is cut into
// tokens at delimiters, and a token is kept when it begins with one of the prefixes here. The same
// case-blind prefix test later decides whether an address needs a scheme put in front.
constexpr std::string_view kFilePrefix = "file://";
constexpr std::string_view kWwwPrefix = "www.";
constexpr std::array<std::string_view, 4> kPrefixes = {kWwwPrefix, "http://", "https://", kFilePrefix};

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t n = 0; n < prefix.size(); ++n) {
        if (LowerAscii(text[n]) != prefix[n])
            return false;
    }
    return true;
}

bool IsDelimiter(char c, bool spaceDelimits)
{
    switch (c) {
    case ',':
    case '\r':
    case '\n':
    case '\t':
    case '"':
    case '(':
    case ')':
    case '<':
    case '>':
        return true;
    case ' ':
        return spaceDelimits;
    default:
        return false;
    }
}

} // namespace

void FindWebAddresses(std::string_view text, std::vector<std::string>& addresses)
{
    addresses.clear();
    // A text that is one file address may name a path with spaces; only the exact lower-case
    // prefix at the very start turns the space into part of an address.
    const bool spaceDelimits = !text.starts_with(kFilePrefix);
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsDelimiter(text[pos], spaceDelimits))
            ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !IsDelimiter(text[pos], spaceDelimits))
            ++pos;
        // Delimiters at the end of the text leave an empty token here, which is shorter than every
        // prefix and so is dropped.
        const std::string_view token = text.substr(start, pos - start);
        for (const std::string_view prefix : kPrefixes) {
            if (StartsWithIgnoringCase(token, prefix)) {
                addresses.emplace_back(token);
                // One match is enough; going on could not add anything but a second copy.
                break;
            }
        }
    }
}

std::string WebAddressToOpen(std::string_view address)
{
    if (StartsWithIgnoringCase(address, kWwwPrefix))
        return "http://" + std::string(address);
    return std::string(address);
}

} // namespace orlith
