// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orlith {

/// One search term made ready for matching: its case-folded code points and the bytes a match
/// of it can start with, computed once per search so that testing an item allocates nothing.
///
/// Case folding is ICU's simple (one-to-one) folding, so a match has as many characters as the
/// term; its length in UTF-8 bytes may differ ("K" matches the Kelvin sign).
class SearchTerm {
public:
    explicit SearchTerm(std::string term);

    const std::string& Text() const { return m_strTerm; }
    const std::u32string& Folded() const { return m_folded; }
    /// Whether a case-insensitive match can begin with the byte.
    bool CanStartWith(unsigned char byte) const { return m_startsWith[byte]; }

    /// The most leading code points a scan tests one byte of each before a full comparison.
    static constexpr std::size_t kMaxFilterBytes = 3;
    /// How many leading code points the scan's filter tests: the i-th byte of a match is one of
    /// FilterBytes(i) for i below this. Every code point before the last tested one is a single
    /// byte in every form that matches it, so the bytes' positions are fixed.
    std::size_t FilterLength() const { return m_nFilterLength; }
    std::string_view FilterBytes(std::size_t i) const { return m_filterBytes[i].View(); }

private:
    // The lead bytes of every code point that folds to one folded code point; at most 16.
    struct LeadBytes {
        std::array<char, 16> bytes{};
        std::size_t count = 0;
        bool allAscii = true;  ///< every code point of the set is one byte
        bool overflow = false; ///< more lead bytes than the array holds

        std::string_view View() const { return {bytes.data(), count}; }
    };
    static LeadBytes LeadBytesOf(char32_t folded);

    std::string m_strTerm;
    std::u32string m_folded;
    std::array<bool, 256> m_startsWith{};
    std::array<LeadBytes, kMaxFilterBytes> m_filterBytes{};
    std::size_t m_nFilterLength = 0;
};

/// Which way FindWord looks from its start position.
enum class SearchDirection { Forward, Backward };

/// Where a term was found: the byte position and the length of the matched text, or -1 and 0.
struct WordMatch {
    std::int64_t pos = -1;
    std::size_t length = 0;

    bool Found() const { return pos >= 0; }
};

/// Looks for `term` in the UTF-8 `text`. Positions are byte offsets into `text`.
///
/// Forward, the candidates run upwards from start + 1, so start -1 searches from the beginning
/// and a match at start itself is not found again. Backward, only matches that end at or before
/// start count, the nearest first. With wholeWord the characters on either side of a match must
/// not be letters (Unicode alphabetic: digits, '_', punctuation and spaces are boundaries).
/// Without matchCase both sides are compared case-folded.
WordMatch FindWord(std::string_view text, const SearchTerm& term, std::int64_t start, SearchDirection direction,
                   bool wholeWord, bool matchCase);

/// The same for a term given as text; prepares it on every call.
std::int64_t FindWord(std::string_view text, std::string_view term, std::int64_t start, SearchDirection direction,
                      bool wholeWord, bool matchCase);

/// Whether the code point counts as a letter for whole-word matching.
bool IsWordLetter(char32_t cp);

} // namespace orlith
