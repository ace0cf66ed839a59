// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/term_matcher.h"

#include "core/text/utf8.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace orlith {

namespace {

// Symbols past the last code point: the marks around a character that is no letter, and a
// malformed byte, which no term holds.
constexpr char32_t kNoLetterFollows = 0x110000;
constexpr char32_t kNoLetterBefore = 0x110001;
constexpr char32_t kMalformedByte = 0x110002;
constexpr unsigned kSymbolBits = 21;

char32_t Fold(char32_t cp)
{
    if (cp < 0x80)
        return cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp;
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT));
}

// Calls `emit` with each symbol of `text` as the automaton reads it: code points (folded when
// case does not count), and with whole words the marks around each character that is no letter.
template <typename Emit>
bool ForEachSymbol(std::string_view text, bool wholeWord, bool matchCase, Emit&& emit)
{
    if (wholeWord && !emit(kNoLetterBefore))
        return false;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        char32_t symbol = byte;
        bool letter = false;
        if (byte < 0x80) {
            letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
            ++pos;
        } else {
            const DecodedCodePoint decoded = DecodeUtf8At(text, pos);
            pos += decoded.length;
            symbol = decoded.malformed ? kMalformedByte : decoded.cp;
            letter = !decoded.malformed && IsWordLetter(decoded.cp);
        }
        if (!matchCase && symbol != kMalformedByte)
            symbol = Fold(symbol);
        if (wholeWord && !letter) {
            if (!emit(kNoLetterFollows) || !emit(symbol) || !emit(kNoLetterBefore))
                return false;
        } else if (!emit(symbol)) {
            return false;
        }
    }
    return !wholeWord || emit(kNoLetterFollows);
}

std::uint64_t EdgeKey(std::uint32_t node, char32_t symbol)
{
    return ((static_cast<std::uint64_t>(node) + 1) << kSymbolBits) | symbol;
}

std::size_t EdgeSlot(std::uint64_t key, std::size_t mask)
{
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

} // namespace

void FoundTerms::Clear()
{
    m_nCount = 0;
    if (++m_nStamp == 0) {
        std::fill(m_stamps.begin(), m_stamps.end(), 0);
        m_nStamp = 1;
    }
}

void FoundTerms::Set(std::size_t term)
{
    if (m_stamps[term] != m_nStamp) {
        m_stamps[term] = m_nStamp;
        ++m_nCount;
    }
}

TermMatcher::TermMatcher(const std::vector<SearchTerm>& terms, bool wholeWord, bool matchCase)
    : m_bWholeWord(wholeWord), m_bMatchCase(matchCase), m_nextTerm(terms.size(), kNone), m_rootAscii(128, kNone)
{
    m_nodes.emplace_back();
    m_edgeKeys.assign(64, 0);
    m_edgeTargets.assign(64, 0);
    std::vector<char32_t> symbols;
    for (std::size_t i = 0; i < terms.size() && m_bUsable; ++i) {
        const std::string& text = terms[i].Text();
        if (!matchCase) {
            m_bUsable = terms[i].Folded().find(kReplacementCharacter) == std::u32string::npos && !NeedsTermByTerm(text);
        } else {
            for (std::size_t pos = 0; pos < text.size() && m_bUsable;) {
                const DecodedCodePoint decoded = DecodeUtf8At(text, pos);
                m_bUsable = !decoded.malformed;
                pos += decoded.length;
            }
        }
        symbols.clear();
        ForEachSymbol(text, wholeWord, matchCase, [&](char32_t symbol) {
            symbols.push_back(symbol);
            return true;
        });
        AddTerm(symbols, static_cast<std::uint32_t>(i));
    }
    if (m_bUsable)
        Link();
}

bool TermMatcher::NeedsTermByTerm(std::string_view text) const
{
    // U+0345 (CD 85 in UTF-8) is the one character that is no letter while its simple case
    // folding (U+03B9) is one, so where it meets its folded form the marks of the automaton's
    // reading would differ on the two sides.
    return m_bWholeWord && !m_bMatchCase && text.find("\xCD\x85") != std::string_view::npos;
}

std::uint32_t TermMatcher::Child(std::uint32_t node, char32_t symbol) const
{
    if (node == 0 && symbol < 0x80)
        return m_rootAscii[symbol];
    const std::uint64_t key = EdgeKey(node, symbol);
    const std::size_t mask = m_edgeKeys.size() - 1;
    for (std::size_t slot = EdgeSlot(key, mask);; slot = (slot + 1) & mask) {
        if (m_edgeKeys[slot] == key)
            return m_edgeTargets[slot];
        if (m_edgeKeys[slot] == 0)
            return kNone;
    }
}

std::uint32_t TermMatcher::AddChild(std::uint32_t node, char32_t symbol)
{
    const auto child = static_cast<std::uint32_t>(m_nodes.size());
    m_nodes.emplace_back();
    if (node == 0 && symbol < 0x80) {
        m_rootAscii[symbol] = child;
        return child;
    }
    // Half full at most, so that a miss ends after a slot or two.
    if (2 * (m_nEdges + 1) > m_edgeKeys.size()) {
        std::vector<std::uint64_t> keys(2 * m_edgeKeys.size(), 0);
        std::vector<std::uint32_t> targets(keys.size(), 0);
        for (std::size_t i = 0; i < m_edgeKeys.size(); ++i) {
            if (m_edgeKeys[i] == 0)
                continue;
            std::size_t slot = EdgeSlot(m_edgeKeys[i], keys.size() - 1);
            while (keys[slot] != 0)
                slot = (slot + 1) & (keys.size() - 1);
            keys[slot] = m_edgeKeys[i];
            targets[slot] = m_edgeTargets[i];
        }
        m_edgeKeys.swap(keys);
        m_edgeTargets.swap(targets);
    }
    const std::uint64_t key = EdgeKey(node, symbol);
    const std::size_t mask = m_edgeKeys.size() - 1;
    std::size_t slot = EdgeSlot(key, mask);
    while (m_edgeKeys[slot] != 0)
        slot = (slot + 1) & mask;
    m_edgeKeys[slot] = key;
    m_edgeTargets[slot] = child;
    ++m_nEdges;
    return child;
}

void TermMatcher::AddTerm(const std::vector<char32_t>& symbols, std::uint32_t term)
{
    std::uint32_t node = 0;
    for (const char32_t symbol : symbols) {
        const std::uint32_t next = Child(node, symbol);
        node = next != kNone ? next : AddChild(node, symbol);
    }
    m_nextTerm[term] = m_nodes[node].firstTerm;
    m_nodes[node].firstTerm = term;
}

void TermMatcher::Link()
{
    // Breadth first, so that a node's failure target, which is shallower, is linked before it.
    std::vector<std::vector<std::pair<char32_t, std::uint32_t>>> children(m_nodes.size());
    for (char32_t symbol = 0; symbol < 0x80; ++symbol) {
        if (m_rootAscii[symbol] != kNone)
            children[0].emplace_back(symbol, m_rootAscii[symbol]);
    }
    for (std::size_t slot = 0; slot < m_edgeKeys.size(); ++slot) {
        if (m_edgeKeys[slot] == 0)
            continue;
        const auto parent = static_cast<std::size_t>((m_edgeKeys[slot] >> kSymbolBits) - 1);
        const auto symbol = static_cast<char32_t>(m_edgeKeys[slot] & ((1U << kSymbolBits) - 1));
        children[parent].emplace_back(symbol, m_edgeTargets[slot]);
    }
    std::vector<std::uint32_t> queue{0};
    m_nodes[0].output = m_nodes[0].firstTerm;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::uint32_t parent = queue[head];
        for (const auto& [symbol, child] : children[parent]) {
            Node& node = m_nodes[child];
            node.fail = parent == 0 ? 0 : Step(m_nodes[parent].fail, symbol);
            node.output = node.firstTerm != kNone ? child : m_nodes[node.fail].output;
            queue.push_back(child);
        }
        children[parent].clear();
        children[parent].shrink_to_fit();
    }
}

std::uint32_t TermMatcher::Step(std::uint32_t node, char32_t symbol) const
{
    for (;;) {
        const std::uint32_t child = Child(node, symbol);
        if (child != kNone)
            return child;
        if (node == 0)
            return 0;
        node = m_nodes[node].fail;
    }
}

void TermMatcher::MarkFound(std::string_view text, FoundTerms& found, std::size_t stopAt) const
{
    found.Clear();
    if (stopAt == 0)
        return;
    std::uint32_t node = 0;
    ForEachSymbol(text, m_bWholeWord, m_bMatchCase, [&](char32_t symbol) {
        node = Step(node, symbol);
        // The terms ending here are the chain of output links. Where one is already set, so is
        // the rest of its chain, set when it was first reached.
        for (std::uint32_t at = m_nodes[node].output; at != kNone; at = m_nodes[m_nodes[at].fail].output) {
            const std::uint32_t first = m_nodes[at].firstTerm;
            if (found.Has(first))
                break;
            for (std::uint32_t term = first; term != kNone; term = m_nextTerm[term])
                found.Set(term);
            if (found.Count() >= stopAt)
                return false;
        }
        return true;
    });
}

} // namespace orlith
