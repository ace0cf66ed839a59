#pragma once

#include "core/outline/outline_list_box_item.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace orlith::bench {

/// Words, some of them not ASCII, joined by spaces and now and then a line break, to about
/// `length` bytes.
inline std::string Words(std::mt19937& random, std::size_t length)
{
    static const char* const kWords[] = {"plan",    "budget", "staff",   "notes", "review", "Straße",  "café",
                                         "roadmap", "ideas",  "meeting", "draft", "naïve",  "summary", "tasks"};
    std::string out;
    while (out.size() < length) {
        if (!out.empty())
            out += random() % 12 == 0 ? "\r\n" : " ";
        out += kWords[random() % std::size(kWords)];
    }
    return out;
}

/// A well-formed outline of `count` items, fully expanded, the same for the same count: titles
/// of about 20 bytes, texts of about 200, up to seven levels; levels step down at most one at a
/// time, and rows followed by deeper rows are expanded.
inline std::vector<COutlineListBoxItem::Owned> ExpandedRows(int count)
{
    std::mt19937 random(42);
    std::vector<COutlineListBoxItem::Owned> rows;
    rows.reserve(static_cast<std::size_t>(count));
    int level = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            const int roll = static_cast<int>(random() % 10);
            if (roll < 3 && level < 6)
                ++level;
            else if (roll < 6)
                level = static_cast<int>(random() % static_cast<unsigned>(level + 1));
        }
        auto item = std::make_unique<COutlineListBoxItem>(Words(random, 20), level);
        item->m_strText = Words(random, 200);
        rows.push_back(std::move(item));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool parent = i + 1 < rows.size() && rows[i + 1]->m_nLevel > rows[i]->m_nLevel;
        rows[i]->m_nState = parent ? COutlineListBoxItem::stateExpanded : COutlineListBoxItem::stateLeaf;
    }
    return rows;
}

} // namespace orlith::bench
