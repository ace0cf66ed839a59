// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/title_collator.h"

#include "core/outline/outline_list_box_item.h"

#include <gtest/gtest.h>

namespace orlith {
namespace {

// The locale is named outright, so the expected order does not depend on the machine's own. Rows
// expecting 0 hold for titles that differ only in case, also in accented letters.
TEST(TitleCollatorTest, OrdersByLocaleIgnoringCase)
{
    const TitleCollator collator("en");
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"alpha", "Beta", -1},
        {"Beta", "alpha", 1},
        {"ALPHA", "alpha", 0},
        {"apple", "Apples", -1},
        {"\xc3\xa9t\xc3\xa9", "ete", 1},               // accents count
        {"\xc3\x89T\xc3\x89", "\xc3\xa9t\xc3\xa9", 0}, // but not the case of accented letters
        {"zebra", "\xc3\x84pfel", 1},                  // an umlaut sorts with its letter, not after z
        {"", "a", -1},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.a) + " vs " + testCase.b);
        const int result = collator.Compare(testCase.a, testCase.b);
        // Reduces a result to its sign, since its size has no meaning here: 5 gives 1 - 0 = 1 and
        // -3 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), testCase.expected);
        // Sort keys order the same way, byte by byte.
        const int keys = collator.SortKey(testCase.a).compare(collator.SortKey(testCase.b));
        EXPECT_EQ((keys > 0) - (keys < 0), testCase.expected);
    }
}

TEST(TitleCollatorTest, TitleLessSortsHiddenArrays)
{
    const TitleCollator collator("en");
    COutlineListBoxItem root("root", 0);
    root.SetState(ItemState::Collapsed);
    // The capital "C" tells the collator from a plain byte comparison, which would put it before
    // "a" and "b".
    for (const char* title : {"b", "C", "a"})
        root.AddHiddenItem(std::make_unique<COutlineListBoxItem>(title, 1));
    // SortHidden reports through this flag that it moved something; it starts false so that the
    // report can be seen.
    bool changed = false;
    root.SortHidden(changed, collator.TitleLess());
    EXPECT_TRUE(changed);
    EXPECT_EQ(root.HiddenItems()[0]->Title(), "a");
    EXPECT_EQ(root.HiddenItems()[1]->Title(), "b");
    EXPECT_EQ(root.HiddenItems()[2]->Title(), "C");
}

} // namespace
} // namespace orlith
