// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spelling/spelling_words.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

namespace orlith {

namespace {

// Picks the words to check out of UTF-16 text with ICU's word iterator, and works out which
// stretch around the visible part to read. StretchToCheck reports which ends of its stretch are
// cuts, in the form FindSpellingWords takes to drop words touching them. Word positions count from
// the start of the text passed in, so for a stretch they must be shifted by its nFrom to fit the
// whole text.
struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

bool IsSpace(char16_t unit)
{
    return u_isUWhiteSpace(unit) || unit == u'\u2029' || unit == u'\u2028';
}

bool StartsWithWww(std::u16string_view run)
{
    // The length test comes first, since it makes run[3] and the three units before it readable.
    if (run.size() < 4 || run[3] != u'.')
        return false;
    return std::all_of(run.begin(), run.begin() + 3, [](char16_t unit) { return unit == u'w' || unit == u'W'; });
}

bool IsAddress(std::u16string_view run)
{
    return run.find(u"://") != std::u16string_view::npos || run.find(u'@') != std::u16string_view::npos ||
           StartsWithWww(run);
}

// The stretches of `text` that are web or mail addresses: runs without white space that look
// like one. Their parts are names, not words of a language.
std::vector<SpellingWord> FindAddressRuns(std::u16string_view text)
{
    std::vector<SpellingWord> runs;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && !IsSpace(text[at]))
            ++at;
        // The run is empty only when white space ends the text.
        if (at > start && IsAddress(text.substr(start, at - start)))
            runs.push_back({start, at - start});
    }
    return runs;
}

bool HasDigit(std::u16string_view word)
{
    std::size_t at = 0;
    while (at < word.size()) {
        UChar32 ch = 0;
        // U16_NEXT moves `at` by one unit, or by two for a surrogate pair, so digits beyond U+FFFF
        // are recognised too.
        U16_NEXT(word.data(), at, word.size(), ch);
        if (u_isdigit(ch))
            return true;
    }
    return false;
}

} // namespace

std::vector<SpellingWord> FindSpellingWords(std::u16string_view text, StretchEdges edges)
{
    std::vector<SpellingWord> words;
    if (text.empty())
        return words;
    // Opening an iterator costs more than walking a screenful of text, so each thread keeps one.
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator;
    UErrorCode status = U_ZERO_ERROR;
    if (!iterator) {
        iterator.reset(ubrk_open(UBRK_WORD, "", nullptr, 0, &status));
        // After a failure the thread's iterator stays empty, so the next call tries to open it
        // again; this call reports no words.
        if (U_FAILURE(status) || !iterator) {
            iterator.reset();
            return words;
        }
    }
    // ICU refers to the text without copying it, and the iterator outlives this call. It must
    // therefore be given the new text before any other use.
    ubrk_setText(iterator.get(), text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return words;

    const std::vector<SpellingWord> addresses = FindAddressRuns(text);
    auto address = addresses.begin();
    const bool cutAtStart = edges == StretchEdges::CutAtStart || edges == StretchEdges::CutAtBoth;
    const bool cutAtEnd = edges == StretchEdges::CutAtEnd || edges == StretchEdges::CutAtBoth;

    int32_t start = ubrk_first(iterator.get());
    for (int32_t end = ubrk_next(iterator.get()); end != UBRK_DONE; start = end, end = ubrk_next(iterator.get())) {
        // The status describes the piece that ends at the current boundary, so it is read before
        // the iterator moves on. Spaces, punctuation and plain numbers have values outside the
        // letter range.
        const int32_t rule = ubrk_getRuleStatus(iterator.get());
        if (rule < UBRK_WORD_LETTER || rule >= UBRK_WORD_LETTER_LIMIT)
            continue;
        const auto from = static_cast<std::size_t>(start);
        const auto to = static_cast<std::size_t>(end);
        if ((cutAtStart && from == 0) || (cutAtEnd && to == text.size()))
            continue;
        // Words and addresses both come in ascending order, so one cursor that moves only forward
        // is enough. With an address at 4 of length 16, a word at 4..8 overlaps it and is skipped,
        // while a word starting at 21 moves the cursor past it.
        while (address != addresses.end() && address->nStart + address->nLength <= from)
            ++address;
        if (address != addresses.end() && address->nStart < to)
            continue;
        if (HasDigit(text.substr(from, to - from)))
            continue;
        words.push_back({from, to - from});
    }
    return words;
}

SpellingStretch StretchToCheck(std::size_t length, std::size_t visibleFrom, std::size_t visibleTo)
{
    // The end is limited first and the start then to that end, so an inverted or outlying range
    // becomes an empty one and the subtractions below cannot wrap.
    visibleTo = std::min(visibleTo, length);
    visibleFrom = std::min(visibleFrom, visibleTo);
    SpellingStretch stretch;
    // With a length of 1000 and 100..500 visible, the start is 0, as 100 is within the margin, and
    // the end is 628, so only the end counts as cut.
    stretch.nFrom = visibleFrom > kSpellingMargin ? visibleFrom - kSpellingMargin : 0;
    stretch.nTo = length - visibleTo > kSpellingMargin ? visibleTo + kSpellingMargin : length;
    const bool cutAtStart = stretch.nFrom > 0;
    const bool cutAtEnd = stretch.nTo < length;
    stretch.edges = cutAtStart ? (cutAtEnd ? StretchEdges::CutAtBoth : StretchEdges::CutAtStart)
                               : (cutAtEnd ? StretchEdges::CutAtEnd : StretchEdges::Whole);
    return stretch;
}

} // namespace orlith
