// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// An item's text as the text pane was loaded with it, read through once so that the pane's
/// edits of a long text can be read back, and told from the text, at the cost of the edited
/// stretch instead of the whole text (see pane_text.h for the forms and the rules): where every
/// 4096th pane position lies in the bytes, and whether reading back keeps nothing of the loaded
/// bytes that converting the pane would not give anyway.
class LoadedPaneText {
public:
    /// A stretch of whole characters: pane positions [paneFrom, paneTo), bytes [itemFrom, itemTo).
    struct Stretch {
        std::size_t paneFrom = 0;
        std::size_t paneTo = 0;
        std::size_t itemFrom = 0;
        std::size_t itemTo = 0;
    };

    /// Reads `itemText`, which must stay as it is while this object lives.
    explicit LoadedPaneText(std::string_view itemText);

    /// Whether ItemTextFromPane(pane, text) is ItemTextFromPane(pane) for every pane text:
    /// the text is well-formed UTF-8, every line break in it is a CR LF, and no two surrogate
    /// halves in it stand next to each other as a pair would in the pane.
    bool IsCanonical() const { return m_bCanonical; }
    /// PaneLength(text).
    std::size_t PaneLength() const { return m_nPaneLength; }

    /// The fewest whole characters that hold pane positions [paneFrom, paneTo), both clamped
    /// to the text.
    Stretch WholeCharacters(std::size_t paneFrom, std::size_t paneTo) const;
    /// What to read back after an edit of pane positions [paneFrom, paneTo) of this text:
    /// WholeCharacters and one character more on either side where there is one.
    Stretch EditStretch(std::size_t paneFrom, std::size_t paneTo) const;
    /// The pane form of `stretch`.
    std::u16string PaneForm(const Stretch& stretch) const;
    /// ItemTextFromPane(pane, text) for a canonical text and a pane text that holds `edited` in
    /// the place of EditStretch's `stretch` and the text's pane form everywhere else.
    std::string ReadBack(const Stretch& stretch, std::u16string_view edited) const;

private:
    struct Mark {
        std::size_t pane = 0;
        std::size_t item = 0;
    };
    /// The start of the character holding pane position `pane` (the end for one past it).
    Mark CharacterAt(std::size_t pane) const;
    /// From a character's start at `from`, the start of the character holding `pane` (>= from).
    Mark AdvanceTo(Mark from, std::size_t pane) const;

    std::string_view m_text;
    std::vector<Mark> m_marks; // m_marks[i]: the character holding pane position i * kMarkEvery
    std::size_t m_nPaneLength = 0;
    bool m_bCanonical = true;
};

} // namespace orlith
