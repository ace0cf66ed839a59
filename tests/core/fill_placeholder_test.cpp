// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/util/fill_placeholder.h"

#include "core/program_texts.h"

#include <gtest/gtest.h>

namespace orlith {
namespace {

// Checks that a value replaces just the first placeholder of a text, whether it is written %1, %s
// or %d, and that the rest of the text stays as it is. The program's own texts are run through it
// beside small made-up ones.
TEST(FillPlaceholderTest, FillsTheFirstPlaceholderOfEitherStyle)
{
    struct Case {
        const char* text;
        const char* value;
        const char* expected;
    };
    // Position decides, not style: in "%1 then %s" the %s stays. A lone "%" is no placeholder, and
    // "%%" is neither filled nor shortened to one sign.
    const Case cases[] = {
        {texts::kSaveChangesTo, "/notes/plans.orl", "Save changes to /notes/plans.orl?"},
        {texts::kCannotSaveBackup, "plans.BAK", "Warning:  Cannot save backup file plans.BAK."},
        {texts::kDeleteLeafQuestion, "Groceries", "Delete \"Groceries\"?"},
        {texts::kNotAnsweringSession, "4711", "Orlith (process 4711) is not answering"},
        {texts::kItemsFoundLabel, "3", "&Items Found (3):"},
        {"%d then %1", "x", "x then %1"},
        {"%1 then %s", "x", "x then %s"},
        {"%s then %1", "x", "x then %1"},
        {"no placeholder", "x", "no placeholder"},
        {"", "x", ""},
        {"%", "x", "%"},
        {"100%% %1", "x", "100%% x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillPlaceholder(c.text, c.value), c.expected) << c.text;
}

TEST(FillPlaceholderTest, PutsTheValueInAsItIs)
{
    // A name that holds placeholders of its own is not filled again.
    EXPECT_EQ(FillPlaceholder(texts::kFileNotFound, "%1 and %s.orl"), "%1 and %s.orl was not found.");
    // An empty value still uses up the placeholder, leaving the two quotes side by side.
    EXPECT_EQ(FillPlaceholder(texts::kDeleteBranchQuestion, ""), "Delete \"\" and all subordinate items?");
}

} // namespace
} // namespace orlith
