// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace orlith {

/// A word of a text, in UTF-16 code units from the text's start.
struct SpellingWord {
    std::size_t nStart = 0;
    std::size_t nLength = 0;
    bool operator==(const SpellingWord&) const = default;
};

/// Whether a stretch of text is cut out of a longer one at its start or its end, so that a word
/// touching that edge may be only part of a word.
enum class StretchEdges { Whole, CutAtStart, CutAtEnd, CutAtBoth };

/// The words of `text` that spelling checks, in order: ICU's word boundaries (Unicode's rules),
/// keeping the words of letters. Left out: words with a digit, words inside a web or mail
/// address (a run without spaces holding "://", "@" or starting with "www."), and words touching
/// an edge that `edges` says is cut.
std::vector<SpellingWord> FindSpellingWords(std::u16string_view text, StretchEdges edges = StretchEdges::Whole);

/// The stretch [from, to) of a text `length` units long that the check of the visible
/// [visibleFrom, visibleTo) reads: the visible part and `kSpellingMargin` units either side, so
/// a word crossing the window's edge is read whole.
struct SpellingStretch {
    std::size_t nFrom = 0;
    std::size_t nTo = 0;
    StretchEdges edges = StretchEdges::Whole;
};
inline constexpr std::size_t kSpellingMargin = 128;
SpellingStretch StretchToCheck(std::size_t length, std::size_t visibleFrom, std::size_t visibleTo);

} // namespace orlith
