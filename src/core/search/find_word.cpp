#include "core/search/find_word.h"

#include "core/text/utf8.h"

#include <unicode/uchar.h>
#include <unicode/uset.h>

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
// the processor can, sixteen bytes are compared with all of them at once and every candidate of
// the block is tried before the next block is loaded.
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
    const std::string_view firsts = term.FirstBytes();
    if (firsts.size() <= 4) {
        __m128i needles[4];
        for (std::size_t i = 0; i < 4; ++i)
            needles[i] = _mm_set1_epi8(firsts[i < firsts.size() ? i : 0]);
        for (; pos + 16 <= size; pos += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
            const __m128i any = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(block, needles[0]), _mm_cmpeq_epi8(block, needles[1])),
                _mm_or_si128(_mm_cmpeq_epi8(block, needles[2]), _mm_cmpeq_epi8(block, needles[3])));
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

SearchTerm::SearchTerm(std::string term) : m_strTerm(std::move(term))
{
    for (std::size_t pos = 0; pos < m_strTerm.size();) {
        const DecodedCodePoint decoded = DecodeUtf8At(m_strTerm, pos);
        m_folded += FoldCodePoint(decoded.cp);
        pos += decoded.length;
    }
    if (m_folded.empty())
        return;
    // Every code point that folds to the term's first one: "k" is also started by "K" and the
    // Kelvin sign. The set is small; its lead bytes are the candidates of a scan.
    const char32_t first = m_folded.front();
    UErrorCode status = U_ZERO_ERROR;
    USet* same = uset_openEmpty();
    uset_add(same, static_cast<UChar32>(first));
    uset_closeOver(same, USET_CASE_INSENSITIVE);
    auto addLeadByte = [this](char32_t cp) {
        std::string utf8;
        AppendUtf8(utf8, cp);
        const auto lead = static_cast<unsigned char>(utf8[0]);
        if (!m_startsWith[lead] && m_nFirstBytes < m_firstBytes.size())
            m_firstBytes[m_nFirstBytes++] = utf8[0];
        m_startsWith[lead] = true;
    };
    addLeadByte(first);
    const int32_t ranges = uset_getItemCount(same);
    for (int32_t i = 0; i < ranges; ++i) {
        UChar32 low = 0;
        UChar32 high = 0;
        status = U_ZERO_ERROR;
        if (uset_getItem(same, i, &low, &high, nullptr, 0, &status) != 0)
            continue; // a string of several code points, which simple folding never matches
        for (UChar32 cp = low; cp <= high; ++cp) {
            if (FoldCodePoint(static_cast<char32_t>(cp)) == first)
                addLeadByte(static_cast<char32_t>(cp));
        }
    }
    uset_close(same);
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
