// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/util/text_catalogue.h"

#include <atomic>

namespace orlith {

namespace {

// Not owned. The atomic protects the pointer alone, not the lifetime of the catalogue behind it.
std::atomic<const ITextCatalogue*> g_catalogue{nullptr};

std::string ReplaceCount(std::string text, const std::string& number)
{
    // The search resumes behind the inserted number, so inserted text is never scanned again and
    // the loop ends even if it held "%n".
    for (std::size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + number.size()))
        text.replace(at, 2, number);
    return text;
}

} // namespace

void SetTextCatalogue(const ITextCatalogue* catalogue)
{
    g_catalogue.store(catalogue);
}

std::string Tr(std::string_view text)
{
    const ITextCatalogue* catalogue = g_catalogue.load();
    if (catalogue && !text.empty()) {
        std::string translated = catalogue->Translate(text);
        if (!translated.empty())
            return translated;
    }
    return std::string(text);
}

std::string TrCount(const CountText& text, long long count)
{
    const ITextCatalogue* catalogue = g_catalogue.load();
    // The lookup key is strOther even when count is 1; the catalogue picks the plural form from
    // count.
    std::string form = catalogue ? catalogue->TranslateCount(text.strOther, count) : std::string();
    // English fallback: exactly 1 takes strOne, while 0, 2 and -1 take strOther.
    if (form.empty())
        form = count == 1 ? text.strOne : text.strOther;
    return ReplaceCount(std::move(form), FormatNumber(count));
}

std::string FormatNumber(long long number)
{
    const ITextCatalogue* catalogue = g_catalogue.load();
    return catalogue ? catalogue->FormatNumber(number) : std::to_string(number);
}

} // namespace orlith
