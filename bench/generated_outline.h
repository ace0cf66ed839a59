// SPDX-License-Identifier: GPL-3.0-or-later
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

/// A well-formed outline of `count` items made by `make(random, level)`, fully expanded, the same
/// for the same count and seed: up to seven levels, a row at most one level deeper than the row
/// above, and rows followed by deeper rows expanded, the others leaves.
template <typename MakeItem>
ItemArray GeneratedRows(int count, std::mt19937::result_type seed, MakeItem&& make)
{
    std::mt19937 random(seed);
    ItemArray rows;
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
        rows.push_back(make(random, level));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool parent = i + 1 < rows.size() && rows[i + 1]->Level() > rows[i]->Level();
        rows[i]->SetState(parent ? ItemState::Expanded : ItemState::Leaf);
    }
    return rows;
}

/// GeneratedRows with titles of about 20 bytes and texts of about 200, made by Words.
inline ItemArray ExpandedRows(int count)
{
    return GeneratedRows(count, 42, [](std::mt19937& random, int level) {
        auto item = std::make_unique<COutlineListBoxItem>(Words(random, 20), level);
        item->SetText(Words(random, 200));
        return item;
    });
}

} // namespace orlith::bench
