// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/sibling_positions.h"

#include "core/outline/visible_list.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace orlith {
namespace {

// The row-by-row count the positions replace: up to the nearest row of a lower level, then down
// to the next one, counting the rows of the row's own level.
std::string ReferencePosition(const VisibleList& list, int row)
{
    const int level = list.ItemAt(row)->Level();
    int first = row;
    while (first > 0 && list.ItemAt(first - 1)->Level() >= level)
        --first;
    int index = 0;
    int count = 0;
    for (int r = first; r < list.GetCount() && list.ItemAt(r)->Level() >= level; ++r) {
        if (list.ItemAt(r)->Level() != level)
            continue;
        ++count;
        if (r <= row)
            ++index;
    }
    return std::to_string(index) + "/" + std::to_string(count);
}

std::string Positions(SiblingPositions& positions, const VisibleList& list)
{
    std::string text;
    for (int row = 0; row < list.GetCount(); ++row) {
        const SiblingPositions::Position at = positions.Of(list, row);
        text += (row ? " " : "") + std::to_string(at.index) + "/" + std::to_string(at.count);
    }
    return text;
}

TEST(SiblingPositionsTest, CountsTheSiblingsUnderTheSameParent)
{
    struct Case {
        const char* rows;
        const char* positions;
    };
    const Case cases[] = {
        {"A0l B0l C0l", "1/3 2/3 3/3"},
        // B's branch lies between A's children B and E; F starts over under its own parent.
        {"A0e B1e C2l D2l E1l F0e G1l", "1/2 1/2 1/2 2/2 2/2 2/2 1/1"},
        // A file may store a row several levels below the one above: it opens a group of its own.
        {"A0l B3l C3l D1l E0l", "1/2 1/2 2/2 1/1 2/2"},
    };
    for (const Case& c : cases) {
        VisibleList list;
        FillList(list, c.rows);
        SiblingPositions positions;
        EXPECT_EQ(Positions(positions, list), c.positions) << c.rows;
    }
}

TEST(SiblingPositionsTest, RowsThatDoNotExistHaveNoPosition)
{
    VisibleList list;
    FillList(list, "A0l");
    SiblingPositions positions;
    for (int row : {-1, 1}) {
        const SiblingPositions::Position at = positions.Of(list, row);
        EXPECT_EQ(at.index, 0);
        EXPECT_EQ(at.count, 0);
    }
}

TEST(SiblingPositionsTest, WorksThePositionsOutOncePerRevision)
{
    VisibleList list;
    FillList(list, "A0e B1l C1l");
    SiblingPositions positions;
    EXPECT_EQ(Positions(positions, list), "1/1 1/2 2/2");
    EXPECT_EQ(positions.BuildCount(), 1u);
    list.SetItemLevel(*list.ItemAt(2), 0);
    EXPECT_EQ(Positions(positions, list), "1/2 1/1 2/2");
    EXPECT_EQ(positions.BuildCount(), 2u);
}

TEST(SiblingPositionsTest, MatchesTheRowByRowCountOnRandomOutlines)
{
    std::mt19937 random(11);
    for (int round = 0; round < 30; ++round) {
        std::string rows;
        int level = 0;
        const int size = 1 + static_cast<int>(random() % 50);
        for (int i = 0; i < size; ++i) {
            // Every other round arbitrary levels, as a file may hold them.
            level = round % 2 ? static_cast<int>(random() % 5)
                              : (i == 0 ? 0 : std::max(0, level + static_cast<int>(random() % 4) - 2));
            rows += "t" + std::to_string(level) + "l ";
        }
        VisibleList list;
        FillList(list, rows);
        SiblingPositions positions;
        for (int row = 0; row < list.GetCount(); ++row) {
            const SiblingPositions::Position at = positions.Of(list, row);
            ASSERT_EQ(std::to_string(at.index) + "/" + std::to_string(at.count), ReferencePosition(list, row))
                << rows << " row " << row;
        }
    }
}

} // namespace
} // namespace orlith
