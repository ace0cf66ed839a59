// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/search/find_word.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace orlith {

/// Which terms of a query have been found in one text: a flag per term, cleared at once.
class FoundTerms {
public:
    explicit FoundTerms(std::size_t terms) : m_stamps(terms, 0) {}

    /// Clears every flag without touching them: the flags of the previous stamp stop counting.
    void Clear();
    bool Has(std::size_t term) const { return m_stamps[term] == m_nStamp; }
    void Set(std::size_t term);
    std::size_t Count() const { return m_nCount; }

private:
    std::vector<std::uint32_t> m_stamps;
    std::uint32_t m_nStamp = 1;
    std::size_t m_nCount = 0;
};

/// Every term of a query looked for in one pass over a text, whatever the number of terms: an
/// Aho-Corasick automaton over code points (case-folded unless case counts), built once per
/// search. It finds exactly what FindWord finds for each term.
///
/// Whole words are part of the automaton: the text is read with a mark after every character that
/// is no letter (and at the start) and another before it (and at the end), and each term is looked
/// for as it reads that way between the two marks. A term then matches only where FindWord's
/// letter test on its two sides passes, and every match found is a term found, so a text costs
/// its length plus the distinct terms it holds.
///
/// FindWord reads a malformed byte as U+FFFD in a case-insensitive search; the automaton reads it
/// as no character at all. The two agree unless a term holds U+FFFD (or is not UTF-8 in a
/// case-sensitive search); Usable says so, and a query it refuses is matched term by term, as is
/// a text for which NeedsTermByTerm holds.
class TermMatcher {
public:
    TermMatcher(const std::vector<SearchTerm>& terms, bool wholeWord, bool matchCase);

    /// Whether the automaton gives FindWord's answers for these terms.
    bool Usable() const { return m_bUsable; }

    /// Whether this text must be matched term by term: a case-insensitive whole-word search of a
    /// text holding U+0345, the one character that is no letter while its folded form is one (a
    /// term holding it makes the matcher not Usable).
    bool NeedsTermByTerm(std::string_view text) const;

    /// Sets in `found` the flag of each term that occurs in `text`, stopping once `found` counts
    /// `stopAt` terms. `found` is cleared first. A term found implies that every term found
    /// with it at that place is set too, which lets a later match stop at the first term already
    /// set: the cost is the text's length plus the terms found, never text times terms.
    void MarkFound(std::string_view text, FoundTerms& found, std::size_t stopAt) const;

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    struct Node {
        std::uint32_t fail = 0;
        std::uint32_t output = kNone;    ///< nearest node on the failure chain, this one included, that ends a term
        std::uint32_t firstTerm = kNone; ///< a term ending here; further ones through m_nextTerm
    };

    std::uint32_t Child(std::uint32_t node, char32_t symbol) const;
    std::uint32_t AddChild(std::uint32_t node, char32_t symbol);
    void AddTerm(const std::vector<char32_t>& symbols, std::uint32_t term);
    void Link();
    std::uint32_t Step(std::uint32_t node, char32_t symbol) const;

    bool m_bUsable = true;
    bool m_bWholeWord;
    bool m_bMatchCase;
    std::vector<Node> m_nodes;
    std::vector<std::uint32_t> m_nextTerm;
    /// Open addressing over (node, symbol) keys; a slot's key 0 is empty (no edge leads to node 0).
    std::vector<std::uint64_t> m_edgeKeys;
    std::vector<std::uint32_t> m_edgeTargets;
    std::size_t m_nEdges = 0;
    /// The children of the root by ASCII symbol, the common case, without hashing.
    std::vector<std::uint32_t> m_rootAscii;
};

} // namespace orlith
