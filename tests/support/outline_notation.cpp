// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/outline_notation.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace orlith {

namespace {

using Owned = COutlineListBoxItem::Owned;

// Shared by ParseOne and TitleText, so both agree on which titles need no quotes. Bytes from 0x80
// up are parts of UTF-8 characters; the cast keeps them from reaching isalpha as negative values,
// which is undefined.
bool IsTitleLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

// Recursive descent with a single cursor, m_pos: ParseList calls ParseOne for each item, and
// ParseOne calls ParseList for a bracketed branch. It only views the text, which must outlive the
// parser.
class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    ItemArray ParseAll()
    {
        ItemArray items = ParseList();
        // ParseList also stops at ']', so a stray one at the top level, as in "A0l]", is caught
        // here.
        if (m_pos != m_text.size())
            Fail("unexpected character");
        return items;
    }

private:
    // Items separated by blanks, up to the end or a closing bracket.
    ItemArray ParseList()
    {
        ItemArray items;
        SkipBlanks();
        while (m_pos < m_text.size() && m_text[m_pos] != ']') {
            items.push_back(ParseOne());
            SkipBlanks();
        }
        return items;
    }

    Owned ParseOne()
    {
        if (Peek() == '_') {
            ++m_pos;
            return nullptr;
        }
        std::string title;
        if (Peek() == '\'') {
            // A quoted title is taken as it stands, without escapes, and may be empty. The cursor
            // has not moved yet, so a missing quote is reported at the opening one.
            const size_t end = m_text.find('\'', m_pos + 1);
            if (end == std::string_view::npos)
                Fail("closing quote expected");
            title = m_text.substr(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
        } else {
            // A digit ends the title and starts the level: "A12l" is A at level 12.
            while (IsTitleLetter(Peek()))
                title += m_text[m_pos++];
            if (title.empty())
                Fail("title expected");
        }
        auto item = std::make_unique<COutlineListBoxItem>(title, ParseNumber());
        // Only peeks, so that a failure names the position of the wrong character. The end of the
        // text fails here too, which keeps the read after the switch in range.
        switch (Peek()) {
        case 'c':
            item->SetState(ItemState::Collapsed);
            break;
        case 'e':
            item->SetState(ItemState::Expanded);
            break;
        case 'l':
            item->SetState(ItemState::Leaf);
            break;
        case '#':
            break;
        default:
            Fail("state expected");
        }
        if (m_text[m_pos++] == '#')
            item->SetStoredState(ParseNumber());
        if (Peek() == '[') {
            ++m_pos;
            item->SetHiddenItems(ParseList());
            // ParseList returns at ']' or at the end of the text; only the first closes the
            // branch.
            if (Peek() != ']')
                Fail("']' expected");
            ++m_pos;
        }
        return item;
    }

    int ParseNumber()
    {
        if (!std::isdigit(static_cast<unsigned char>(Peek())))
            Fail("number expected");
        int value = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek())))
            value = value * 10 + (m_text[m_pos++] - '0');
        return value;
    }

    // The '\0' at the end is no letter, digit or bracket, so callers need no bounds check of their
    // own.
    char Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    void SkipBlanks()
    {
        while (Peek() == ' ')
            ++m_pos;
    }
    [[noreturn]] void Fail(const char* what) const
    {
        throw std::invalid_argument(std::string(what) + " at " + std::to_string(m_pos) + " in \"" +
                                    std::string(m_text) + "\"");
    }

    std::string_view m_text;
    size_t m_pos = 0;
};

std::string TitleText(const std::string& title)
{
    if (!title.empty() && std::all_of(title.begin(), title.end(), IsTitleLetter))
        return title;
    return "'" + title + "'";
}

std::string StateText(int state)
{
    switch (static_cast<ItemState>(state)) {
    case ItemState::Collapsed:
        return "c";
    case ItemState::Expanded:
        return "e";
    case ItemState::Leaf:
        return "l";
    default:
        // Keeps a stored value without a letter visible in the result, and ParseOne can read it
        // back.
        return std::string("#").append(std::to_string(state));
    }
}

} // namespace

ItemArray ParseOutline(std::string_view text)
{
    return Parser(text).ParseAll();
}

Owned ParseItem(std::string_view text)
{
    ItemArray items = ParseOutline(text);
    // Rejects a lone "_" too, so the caller never gets null.
    if (items.size() != 1 || !items.front())
        throw std::invalid_argument("exactly one item expected in \"" + std::string(text) + "\"");
    return std::move(items.front());
}

std::string FormatItem(const COutlineListBoxItem* item)
{
    if (!item)
        return "_";
    std::string text = TitleText(item->Title()) + std::to_string(item->Level()) + StateText(item->StoredState());
    if (item->HasHiddenItems())
        text.append("[").append(FormatRows(item->HiddenItems())).append("]");
    return text;
}

std::string FormatRows(const ItemArray& rows)
{
    std::string text;
    for (const auto& row : rows) {
        // FormatItem returns at least "_", so the text is empty only before the first row.
        if (!text.empty())
            text += ' ';
        text += FormatItem(row.get());
    }
    return text;
}

void FillList(VisibleList& list, std::string_view text)
{
    // The text is parsed before the list is touched, so malformed text throws and leaves the old
    // rows in place.
    list.ReplaceRows(ParseOutline(text));
}

void AppendToList(VisibleList& list, std::string_view text)
{
    // The count is read anew for each insert, which keeps the rows in the order of the text.
    for (auto& item : ParseOutline(text))
        list.Insert(list.GetCount(), std::move(item));
}

std::string NumberedLeaves(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "'Row " + std::to_string(i) + "'0l ";
    // The blank at the end lets a caller append more items, and the parser skips it.
    return text;
}

std::string SelectedRows(const VisibleList& list)
{
    std::string text;
    for (int row = 0; row < list.GetCount(); ++row) {
        if (!list.IsSelected(row))
            continue;
        if (!text.empty())
            text += ' ';
        text += std::to_string(row);
    }
    return text;
}

} // namespace orlith
