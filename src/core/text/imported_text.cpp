// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/imported_text.h"

namespace orlith {

// Normalises the line breaks of texts, and the breaks and tabs of titles, in one pass each, with a
// matching test that tells whether the pass would change anything. Each test must accept exactly
// what its conversion leaves alone, so the two have to change together.
std::string ImportedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        out += "\r\n";
        // The LF of a pair is stepped over, or CR LF would count as two breaks.
        if (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
            ++pos;
    }
    return out;
}

std::string ImportedTitle(std::string_view title)
{
    std::string out;
    out.reserve(title.size());
    for (std::size_t pos = 0; pos < title.size(); ++pos) {
        const char c = title[pos];
        if (c != '\r' && c != '\n' && c != '\t') {
            out += c;
            continue;
        }
        out += ' ';
        if (c == '\r' && pos + 1 < title.size() && title[pos + 1] == '\n')
            ++pos;
    }
    return out;
}

bool IsImportedText(std::string_view text)
{
    for (std::size_t pos = text.find_first_of("\r\n"); pos != std::string_view::npos;
         pos = text.find_first_of("\r\n", pos + 1)) {
        // An LF found here stands alone, because the LF of a pair is skipped below. The end is
        // tested before the next character is read.
        if (text[pos] == '\n' || pos + 1 == text.size() || text[pos + 1] != '\n')
            return false;
        ++pos; // the LF of this CR LF
    }
    return true;
}

bool IsImportedTitle(std::string_view title)
{
    return title.find_first_of("\r\n\t") == std::string_view::npos;
}

} // namespace orlith
