// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/loaded_pane_text.h"

#include "core/text/pane_text.h"

#include <algorithm>

namespace orlith {

namespace {

constexpr std::size_t kMarkEvery = 4096;

constexpr bool IsHighSurrogate(char32_t cp)
{
    return cp >= 0xD800 && cp <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t cp)
{
    return cp >= 0xDC00 && cp <= 0xDFFF;
}

} // namespace

LoadedPaneText::LoadedPaneText(std::string_view itemText) : m_text(itemText)
{
    std::size_t pane = 0;
    bool afterHighSurrogate = false;
    for (std::size_t pos = 0; pos < m_text.size();) {
        const ItemToken token = ReadItemToken(m_text, pos);
        while (m_marks.size() * kMarkEvery < pane + token.units)
            m_marks.push_back({pane, pos});
        // What the pane would write back otherwise: a replacement character, a CR LF for another
        // kind of break, one character of two halves.
        if (token.malformed || (token.isBreak && !(token.bytes == 2 && m_text[pos] == '\r')) ||
            (afterHighSurrogate && IsLowSurrogate(token.cp)))
            m_bCanonical = false;
        afterHighSurrogate = IsHighSurrogate(token.cp);
        pane += token.units;
        pos += token.bytes;
    }
    m_nPaneLength = pane;
}

LoadedPaneText::Mark LoadedPaneText::AdvanceTo(Mark from, std::size_t pane) const
{
    while (from.item < m_text.size()) {
        const ItemToken token = ReadItemToken(m_text, from.item);
        if (from.pane + token.units > pane)
            break;
        from.pane += token.units;
        from.item += token.bytes;
    }
    return from;
}

LoadedPaneText::Mark LoadedPaneText::CharacterAt(std::size_t pane) const
{
    const std::size_t index = pane / kMarkEvery;
    if (index >= m_marks.size())
        return AdvanceTo(m_marks.empty() ? Mark{} : m_marks.back(), pane);
    return AdvanceTo(m_marks[index], pane);
}

LoadedPaneText::Stretch LoadedPaneText::WholeCharacters(std::size_t paneFrom, std::size_t paneTo) const
{
    paneFrom = std::min(paneFrom, m_nPaneLength);
    paneTo = std::clamp(paneTo, paneFrom, m_nPaneLength);
    const Mark from = CharacterAt(paneFrom);
    Mark to = AdvanceTo(from, paneTo);
    // A stretch that ends inside a character takes all of it.
    if (to.pane < paneTo) {
        const ItemToken token = ReadItemToken(m_text, to.item);
        to.pane += token.units;
        to.item += token.bytes;
    }
    return {from.pane, to.pane, from.item, to.item};
}

LoadedPaneText::Stretch LoadedPaneText::EditStretch(std::size_t paneFrom, std::size_t paneTo) const
{
    paneTo = std::clamp(paneTo, std::min(paneFrom, m_nPaneLength), m_nPaneLength);
    // The characters next to the edit are read back from the pane too, so that nothing the
    // pane would join across the stretch's ends (two surrogate halves) is kept apart.
    Stretch stretch = WholeCharacters(paneFrom > 0 ? paneFrom - 1 : 0, paneTo);
    if (stretch.itemTo < m_text.size()) {
        const ItemToken token = ReadItemToken(m_text, stretch.itemTo);
        stretch.paneTo += token.units;
        stretch.itemTo += token.bytes;
    }
    return stretch;
}

std::u16string LoadedPaneText::PaneForm(const Stretch& stretch) const
{
    return PaneTextFromItem(m_text.substr(stretch.itemFrom, stretch.itemTo - stretch.itemFrom));
}

std::string LoadedPaneText::ReadBack(const Stretch& stretch, std::u16string_view edited) const
{
    const std::string middle = ItemTextFromPane(edited);
    std::string item;
    item.reserve(stretch.itemFrom + middle.size() + (m_text.size() - stretch.itemTo));
    item.append(m_text.substr(0, stretch.itemFrom));
    item.append(middle);
    item.append(m_text.substr(stretch.itemTo));
    return item;
}

} // namespace orlith
