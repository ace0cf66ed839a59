// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/outline_numbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orlith {
namespace {

// Each case: the levels advanced in order and the number each gets.
struct NumberingCase {
    // Item i of levels gets item i of numbers; the number is read straight after its level is
    // advanced.
    std::vector<int> levels;
    std::vector<std::string> numbers;
};

TEST(COutlineNumberingTest, NumbersTheLevelsInOrder)
{
    // Advancing a level adds one to its counter and starts the deeper ones afresh. In 0, 2, 1, 2
    // the second item skips level 1, giving 1.0.1.; the third makes that counter 1, and the last
    // counts from 1 again: 1.1.1.
    const NumberingCase cases[] = {
        {{0, 1, 1, 2, 0, 1}, {"1.", "1.1.", "1.2.", "1.2.1.", "2.", "2.1."}},
        {{2, 2, 0}, {"1.1.1.", "1.1.2.", "2."}},            // a deep first item starts at 1.1....
        {{0, 2, 1, 2}, {"1.", "1.0.1.", "1.1.", "1.1.1."}}, // skipped levels stay 0 after level 0
        {{1, 0, 3}, {"1.1.", "2.", "2.0.0.1."}},
        {{99}, {std::string(), std::string()}},
    };
    for (const NumberingCase& c : cases) {
        COutlineNumbering numbering;
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            numbering.Advance(c.levels[i]);
            // As a first item, level 99 sets all hundred counters to 1. The result is checked by
            // length and beginning, so the strings listed for it are not read.
            if (c.levels[i] == 99) {
                const std::string number = numbering.Format(99);
                EXPECT_EQ(number.size(), 200u); // "1." a hundred times
                EXPECT_EQ(number.substr(0, 4), "1.1.");
                continue;
            }
            EXPECT_EQ(numbering.Format(c.levels[i]), c.numbers[i]) << "item " << i;
        }
    }
}

TEST(COutlineNumberingTest, LevelsOutside0To99CountNothingAndHaveNoNumber)
{
    COutlineNumbering numbering;
    numbering.Advance(0);
    for (const int level : {-1, 100, 65535}) {
        numbering.Advance(level);
        EXPECT_EQ(numbering.Format(level), "");
    }
    // Gives 1.1., so the levels out of range left the counter at level 0 alone.
    numbering.Advance(1);
    EXPECT_EQ(numbering.Format(1), "1.1.");
}

TEST(COutlineNumberingTest, ResetStartsAgainAndCountersAre16Bits)
{
    COutlineNumbering numbering;
    numbering.Advance(0);
    numbering.Advance(0);
    numbering.Reset();
    EXPECT_EQ(numbering.Format(2), "0.0.0.");
    numbering.Advance(0);
    EXPECT_EQ(numbering.Format(0), "1.");
    // The counter is at 1 here; 65535 more make 65536, which wraps to 0 in 16 bits.
    for (int i = 0; i < 65535; ++i)
        numbering.Advance(0);
    EXPECT_EQ(numbering.Format(0), "0.");
}

} // namespace
} // namespace orlith
