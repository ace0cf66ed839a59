// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/pane_text.h"

#include "core/text/utf8.h"

#include <cstdint>

namespace orlith {

namespace {

// The characters a text widget turns into a paragraph break of its own.
constexpr bool IsWidgetBreak(char32_t cp)
{
    return cp == u'\n' || cp == u'\r' || cp == 0x2029 || cp == 0xFDD0 || cp == 0xFDD1;
}

constexpr bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsWellFormed(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const ItemToken token = ReadItemToken(text, pos);
        if (token.malformed)
            return false;
        pos += token.bytes;
    }
    return true;
}

} // namespace

// Decodes the way EncodeUtf16 does, so that pane lengths agree with it: a byte that does not
// start a well-formed, shortest-form sequence is one U+FFFD.
ItemToken ReadItemToken(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    if (lead == '\r') {
        const bool pair = pos + 1 < text.size() && text[pos + 1] == '\n';
        return {pair ? 2u : 1u, 1, u'\n', true, false};
    }
    if (lead < 0x80)
        return {1, 1, lead, lead == '\n', false};

    const DecodedCodePoint decoded = DecodeUtf8At(text, pos);
    if (decoded.malformed)
        return {1, 1, kReplacementCharacter, false, true};
    const char32_t cp = decoded.cp;
    const std::size_t length = decoded.length;
    if (IsWidgetBreak(cp))
        return {length, 1, u'\n', true, false};
    return {length, cp >= 0x10000 ? 2u : 1u, cp, false, false};
}

std::u16string PaneTextFromItem(std::string_view itemText)
{
    std::u16string pane;
    pane.reserve(itemText.size());
    for (std::size_t pos = 0; pos < itemText.size();) {
        const ItemToken token = ReadItemToken(itemText, pos);
        AppendUtf16(pane, token.cp);
        pos += token.bytes;
    }
    return pane;
}

std::string ItemTextFromPane(std::u16string_view paneText)
{
    std::string item;
    item.reserve(paneText.size() + paneText.size() / 8);
    for (std::size_t i = 0; i < paneText.size(); ++i) {
        const char16_t unit = paneText[i];
        if (IsWidgetBreak(unit)) {
            item += "\r\n";
        } else if (IsHighSurrogate(unit) && i + 1 < paneText.size() && IsLowSurrogate(paneText[i + 1])) {
            AppendUtf8(item, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(paneText[i + 1]) - 0xDC00));
            ++i;
        } else {
            // An unpaired surrogate keeps its code point, so it comes back as the same unit.
            AppendUtf8(item, unit);
        }
    }
    return item;
}

std::string ItemTextFromPane(std::u16string_view paneText, std::string_view loadedItemText)
{
    const std::u16string loadedPane = PaneTextFromItem(loadedItemText);
    const std::size_t n = paneText.size();
    const std::size_t m = loadedPane.size();

    std::size_t prefix = 0;
    while (prefix < n && prefix < m && paneText[prefix] == loadedPane[prefix])
        ++prefix;
    if (prefix == n && prefix == m)
        return std::string(loadedItemText);
    // Never keep half of a surrogate pair whose other half was edited.
    if (prefix > 0 && IsHighSurrogate(paneText[prefix - 1]))
        --prefix;
    std::size_t suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix && paneText[n - 1 - suffix] == loadedPane[m - 1 - suffix])
        ++suffix;
    if (suffix > 0 && IsLowSurrogate(paneText[n - suffix]))
        --suffix;

    const std::size_t keptHead = ItemPositionFromPane(loadedItemText, prefix);
    const std::size_t keptTail = ItemPositionFromPane(loadedItemText, m - suffix);
    const std::string middle = ItemTextFromPane(paneText.substr(prefix, n - prefix - suffix));

    std::string item;
    item.reserve(keptHead + middle.size() + (loadedItemText.size() - keptTail) + 1);
    item.append(loadedItemText.substr(0, keptHead));
    // A kept lone CR meeting a kept lone LF would fuse into one CR LF and lose a line break.
    if (middle.empty() && keptHead > 0 && loadedItemText[keptHead - 1] == '\r' && keptTail < loadedItemText.size() &&
        loadedItemText[keptTail] == '\n')
        item += '\n';
    item.append(middle);
    item.append(loadedItemText.substr(keptTail));

    // Malformed bytes on both sides of the edit could join into a character that was not there.
    // Well-formed text cannot, since every seam lies on a character boundary.
    if (!IsWellFormed(loadedItemText)) {
        std::string canonical = ItemTextFromPane(paneText);
        if (PaneTextFromItem(item) != PaneTextFromItem(canonical))
            return canonical;
    }
    return item;
}

std::size_t PaneLength(std::string_view itemText)
{
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < itemText.size();) {
        const ItemToken token = ReadItemToken(itemText, pos);
        units += token.units;
        pos += token.bytes;
    }
    return units;
}

std::size_t PanePositionFromItem(std::string_view itemText, std::size_t itemPos)
{
    std::size_t pane = 0;
    for (std::size_t pos = 0; pos < itemText.size();) {
        const ItemToken token = ReadItemToken(itemText, pos);
        if (pos + token.bytes > itemPos)
            return pane;
        pos += token.bytes;
        pane += token.units;
    }
    return pane;
}

std::size_t ItemPositionFromPane(std::string_view itemText, std::size_t panePos)
{
    std::size_t pane = 0;
    std::size_t pos = 0;
    while (pos < itemText.size()) {
        const ItemToken token = ReadItemToken(itemText, pos);
        if (pane + token.units > panePos)
            return pos;
        pos += token.bytes;
        pane += token.units;
    }
    return pos;
}

} // namespace orlith
