// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/find_word.h"

#include "core/text/utf8.h"

#include <unicode/uchar.h>
#include <unicode/uset.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orlith {

namespace {

constexpr std::array<char, 128> MakeAsciiFold()
{
    std::array<char, 128> fold{};
    for (int c = 0; c < 128; ++c)
        fold[static_cast<std::size_t>(c)] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return fold;
}
constexpr std::array<char, 128> kAsciiFold = MakeAsciiFold();

constexpr bool IsAsciiLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char32_t FoldCodePoint(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<unsigned char>(kAsciiFold[cp]);
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT));
}

// The folded code point at `pos` and the bytes it takes; ASCII without decoding.
inline char32_t FoldedAt(std::string_view text, std::size_t pos, std::size_t& length)
{
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
        length = 1;
        return static_cast<unsigned char>(kAsciiFold[byte]);
    }
    const DecodedCodePoint decoded = DecodeUtf8At(text, pos);
    length = decoded.length;
    return FoldCodePoint(decoded.cp);
}

// The length of the case-insensitive match of `term` at `pos`, or 0 when there is none.
inline std::size_t FoldedMatchAt(std::string_view text, std::size_t pos, const std::u32string& term)
{
    std::size_t at = pos;
    for (const char32_t want : term) {
        if (at >= text.size())
            return 0;
        std::size_t length = 0;
        if (FoldedAt(text, at, length) != want)
            return 0;
        at += length;
    }
    return at - pos;
}

bool IsContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool LetterBefore(std::string_view text, std::size_t pos)
{
    if (pos == 0)
        return false;
    const auto last = static_cast<unsigned char>(text[pos - 1]);
    if (last < 0x80)
        return IsAsciiLetter(last);
    std::size_t start = pos - 1;
    for (int back = 0; back < 3 && start > 0 && IsContinuationByte(static_cast<unsigned char>(text[start])); ++back)
        --start;
    const DecodedCodePoint decoded = DecodeUtf8At(text, start);
    // A malformed byte is no letter, and neither is a sequence that does not end right here.
    return !decoded.malformed && start + decoded.length == pos && IsWordLetter(decoded.cp);
}

bool LetterAt(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return false;
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80)
        return IsAsciiLetter(byte);
    const DecodedCodePoint decoded = DecodeUtf8At(text, pos);
    return !decoded.malformed && IsWordLetter(decoded.cp);
}

bool IsWholeWord(std::string_view text, std::size_t pos, std::size_t length)
{
    return !LetterBefore(text, pos) && !LetterAt(text, pos + length);
}

// Forward, case-insensitive: a full comparison at every candidate, a position holding a byte a
// match can start with. A term's first letter has a handful of such bytes ("m" and "M"); where
// the processor can, sixteen positions are compared with all of them at once, and with the
// bytes of the next letters at the next positions (SearchTerm::FilterBytes), and every
// candidate of the block is tried before the next block is loaded.
WordMatch FindFoldedForward(std::string_view text, const SearchTerm& term, std::size_t from, bool wholeWord)
{
    const char* const data = text.data();
    const std::size_t size = text.size();
    auto tryAt = [&](std::size_t pos) -> WordMatch {
        const std::size_t length = FoldedMatchAt(text, pos, term.Folded());
        if (length != 0 && (!wholeWord || IsWholeWord(text, pos, length)))
            return {static_cast<std::int64_t>(pos), length};
        return {};
    };
    std::size_t pos = from;
#if defined(__SSE2__)
    const std::size_t filterLength = term.FilterLength();
    if (filterLength > 0) {
        __m128i needles[SearchTerm::kMaxFilterBytes][4];
        for (std::size_t j = 0; j < filterLength; ++j) {
            const std::string_view bytes = term.FilterBytes(j);
            for (std::size_t i = 0; i < 4; ++i)
                needles[j][i] = _mm_set1_epi8(bytes[i < bytes.size() ? i : 0]);
        }
        auto oneOf = [&needles, data](std::size_t at, std::size_t j) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            return _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(block, needles[j][0]), _mm_cmpeq_epi8(block, needles[j][1])),
                _mm_or_si128(_mm_cmpeq_epi8(block, needles[j][2]), _mm_cmpeq_epi8(block, needles[j][3])));
        };
        // The blocks of the later bytes start one and two bytes further on, so that bit i of
        // each mask speaks of the same candidate.
        for (; pos + 16 + filterLength - 1 <= size; pos += 16) {
            __m128i any = oneOf(pos, 0);
            for (std::size_t j = 1; j < filterLength; ++j)
                any = _mm_and_si128(any, oneOf(pos + j, j));
            for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(any)); mask != 0; mask &= mask - 1) {
                const WordMatch match = tryAt(pos + static_cast<std::size_t>(__builtin_ctz(mask)));
                if (match.Found())
                    return match;
            }
        }
    }
#endif
    for (; pos < size; ++pos) {
        if (term.CanStartWith(static_cast<unsigned char>(data[pos]))) {
            const WordMatch match = tryAt(pos);
            if (match.Found())
                return match;
        }
    }
    return {};
}

WordMatch FindFoldedBackward(std::string_view text, const SearchTerm& term, std::size_t end, bool wholeWord)
{
    for (std::size_t pos = end; pos-- > 0;) {
        if (!term.CanStartWith(static_cast<unsigned char>(text[pos])))
            continue;
        const std::size_t length = FoldedMatchAt(text, pos, term.Folded());
        if (length != 0 && pos + length <= end && (!wholeWord || IsWholeWord(text, pos, length)))
            return {static_cast<std::int64_t>(pos), length};
    }
    return {};
}

WordMatch FindExact(std::string_view text, std::string_view term, std::int64_t start, bool forward, bool wholeWord)
{
    const auto textLength = static_cast<std::int64_t>(text.size());
    const auto termLength = static_cast<std::int64_t>(term.size());
    std::int64_t first = forward ? start + 1 : start - termLength;
    if (first < 0 || first > textLength - 1)
        return {};
    for (;;) {
        const std::size_t pos = forward ? text.find(term, static_cast<std::size_t>(first))
                                        : text.rfind(term, static_cast<std::size_t>(first));
        if (pos == std::string_view::npos)
            return {};
        if (!wholeWord || IsWholeWord(text, pos, term.size()))
            return {static_cast<std::int64_t>(pos), term.size()};
        if (!forward && pos == 0)
            return {};
        first = forward ? static_cast<std::int64_t>(pos) + 1 : static_cast<std::int64_t>(pos) - 1;
    }
}

} // namespace

bool IsWordLetter(char32_t cp)
{
    if (cp < 0x80)
        return IsAsciiLetter(static_cast<unsigned char>(cp));
    return u_isalpha(static_cast<UChar32>(cp)) != 0;
}

SearchTerm::LeadBytes SearchTerm::LeadBytesOf(char32_t folded)
{
    // Every code point that folds to this one: "k" is also started by "K" and the Kelvin sign.
    // The set is small.
    LeadBytes lead;
    auto add = [&lead](char32_t cp) {
        std::string utf8;
        AppendUtf8(utf8, cp);
        lead.allAscii = lead.allAscii && utf8.size() == 1;
        if (lead.View().find(utf8[0]) != std::string_view::npos)
            return;
        if (lead.count == lead.bytes.size()) {
            lead.overflow = true; // never with simple folding, whose sets are a few code points
            return;
        }
        lead.bytes[lead.count++] = utf8[0];
    };
    add(folded);
    UErrorCode status = U_ZERO_ERROR;
    USet* same = uset_openEmpty();
    uset_add(same, static_cast<UChar32>(folded));
    uset_closeOver(same, USET_CASE_INSENSITIVE);
    const int32_t ranges = uset_getItemCount(same);
    for (int32_t i = 0; i < ranges; ++i) {
        UChar32 low = 0;
        UChar32 high = 0;
        status = U_ZERO_ERROR;
        if (uset_getItem(same, i, &low, &high, nullptr, 0, &status) != 0)
            continue; // a string of several code points, which simple folding never matches
        for (UChar32 cp = low; cp <= high; ++cp) {
            if (FoldCodePoint(static_cast<char32_t>(cp)) == folded)
                add(static_cast<char32_t>(cp));
        }
    }
    uset_close(same);
    return lead;
}

SearchTerm::SearchTerm(std::string term) : m_strTerm(std::move(term))
{
    for (std::size_t pos = 0; pos < m_strTerm.size();) {
        const DecodedCodePoint decoded = DecodeUtf8At(m_strTerm, pos);
        m_folded += FoldCodePoint(decoded.cp);
        pos += decoded.length;
    }
    if (m_folded.empty())
        return;
    // The lead bytes of the first code point are the candidates of a scan. A candidate is
    // tested on the next code points' bytes too while each code point before stays one byte in
    // all its forms ("ma" of "mandate": "m" or "M", then "a" or "A"), which leaves far fewer
    // full comparisons than the first byte alone.
    const LeadBytes first = LeadBytesOf(m_folded.front());
    for (const char c : first.View())
        m_startsWith[static_cast<unsigned char>(c)] = true;
    if (first.overflow) {
        for (std::size_t byte = 0x80; byte < m_startsWith.size(); ++byte)
            m_startsWith[byte] = true; // a full comparison at every non-ASCII byte instead
    }
    m_filterBytes[0] = first;
    m_nFilterLength = first.overflow || first.count > 4 ? 0 : 1;
    while (m_nFilterLength > 0 && m_nFilterLength < std::min(kMaxFilterBytes, m_folded.size()) &&
           m_filterBytes[m_nFilterLength - 1].allAscii) {
        const LeadBytes next = LeadBytesOf(m_folded[m_nFilterLength]);
        if (next.overflow || next.count > 4)
            break; // compared four at a time
        m_filterBytes[m_nFilterLength++] = next;
    }
}

WordMatch FindWord(std::string_view text, const SearchTerm& term, std::int64_t start, SearchDirection direction,
                   bool wholeWord, bool matchCase)
{
    const bool forward = direction == SearchDirection::Forward;
    const std::string& word = term.Text();
    if (text.empty() || word.empty())
        return {};
    if (matchCase) {
        if (word.size() > text.size())
            return {};
        return FindExact(text, word, start, forward, wholeWord);
    }
    // Folded, a match has as many code points as the term, each of at least one byte.
    if (term.Folded().size() > text.size())
        return {};
    const auto textLength = static_cast<std::int64_t>(text.size());
    if (forward) {
        if (start + 1 < 0 || start + 1 > textLength - 1)
            return {};
        return FindFoldedForward(text, term, static_cast<std::size_t>(start + 1), wholeWord);
    }
    // As with exact matching: nothing before the term's length, nothing past the text's end.
    const auto termLength = static_cast<std::int64_t>(term.Folded().size());
    if (start - termLength < 0 || start - termLength > textLength - 1)
        return {};
    const std::int64_t end = start < textLength ? start : textLength;
    return FindFoldedBackward(text, term, static_cast<std::size_t>(end), wholeWord);
}

std::int64_t FindWord(std::string_view text, std::string_view term, std::int64_t start, SearchDirection direction,
                      bool wholeWord, bool matchCase)
{
    return FindWord(text, SearchTerm(std::string(term)), start, direction, wholeWord, matchCase).pos;
}

} // namespace orlith
