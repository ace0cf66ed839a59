// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/loaded_pane_text.h"

#include "core/text/pane_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace orlith {
namespace {

// Texts of every kind the pane meets: breaks of each sort, characters of one to four bytes,
// surrogate halves in their three-byte form, malformed bytes; and a long one past the marks.
std::vector<std::string> Texts()
{
    std::string longText;
    // The three kinds of piece take 4 to 6 bytes' worth of characters each, so the text runs to
    // over 12,000 pane units. The \xF0 piece holds a character outside the Basic Multilingual
    // Plane, which becomes two UTF-16 units in the pane and so shifts item and pane positions
    // against each other.
    for (int i = 0; i < 3000; ++i)
        longText += i % 7 == 0 ? "line\r\n" : (i % 11 == 0 ? "x\xF0\x9F\x98\x80 " : "caf\xC3\xA9 ");
    // The literal ending in \xA9 is split before the b because a hex escape takes in each hex
    // digit that follows it, and b is one.
    return {"",
            "plain words",
            "a\r\nb\r\n",
            "a\rb",
            "a\nb",
            "a\xE2\x80\xA9"
            "b",
            "x\xF0\x9F\x98\x80y",
            "lone \xED\xA0\x80 high",
            "halves \xED\xA0\x80\xED\xB0\x80 pair up",
            "low then high \xED\xB0\x80\xED\xA0\x80 stay",
            "bad \xFF byte",
            longText};
}

TEST(LoadedPaneTextTest, CanonicalTextsAreThoseThatReadBackAsTheyAre)
{
    for (const std::string& text : Texts()) {
        SCOPED_TRACE(text.substr(0, 40));
        const LoadedPaneText loaded(text);
        // The expected answer comes from the slow way: convert the whole text to the pane and
        // back, and see whether the bytes are the same.
        EXPECT_EQ(loaded.IsCanonical(), ItemTextFromPane(PaneTextFromItem(text)) == text);
        EXPECT_EQ(loaded.PaneLength(), PaneLength(text));
    }
}

TEST(LoadedPaneTextTest, StretchesAreWholeCharactersAtTheirPositions)
{
    for (const std::string& text : Texts()) {
        SCOPED_TRACE(text.substr(0, 40));
        const LoadedPaneText loaded(text);
        const std::u16string pane = PaneTextFromItem(text);
        const std::size_t n = pane.size();
        // Pairs of positions grow with the square of the length. At step 1 the long text would
        // need over 70 million of them, so it is sampled at every 97th position, while the short
        // texts are tried in full.
        const std::size_t step = n > 200 ? 97 : 1;
        // In the short texts the bound n + 1 also asks for a position past the end, which the
        // checks expect to be treated as n.
        for (std::size_t from = 0; from <= n + 1; from += step)
            for (std::size_t to = from; to <= n + 1; to += step) {
                const LoadedPaneText::Stretch got = loaded.WholeCharacters(from, to);
                // The stretch may only widen the range asked for. In x, a four-byte character, y,
                // the pane has the pair at units 1 and 2, so a start of 2 has to move back to 1.
                ASSERT_LE(got.paneFrom, std::min(from, n));
                ASSERT_GE(got.paneTo, std::min(to, n));
                ASSERT_EQ(got.itemFrom, ItemPositionFromPane(text, std::min(from, n)));
                ASSERT_EQ(got.paneFrom, PanePositionFromItem(text, got.itemFrom));
                ASSERT_EQ(got.itemTo, ItemPositionFromPane(text, got.paneTo));
                ASSERT_EQ(loaded.PaneForm(got), pane.substr(got.paneFrom, got.paneTo - got.paneFrom));
                // At most one character more at each end than asked for.
                ASSERT_LE(got.paneTo - std::min(to, n), 1u);
            }
    }
}

TEST(LoadedPaneTextTest, ReadingBackAnEditGivesWhatReadingTheWholePaneGives)
{
    std::mt19937 random(11);
    const std::u16string typed[] = {u"", u"x", u"\n", u"\U0001F600", u"\xDC00", u"\xD800", u"ab\ncd"};
    for (const std::string& text : Texts()) {
        const LoadedPaneText loaded(text);
        // The edits below are tried only on texts that survive a full round trip through the pane
        // unchanged.
        if (!loaded.IsCanonical())
            continue;
        const std::u16string pane = PaneTextFromItem(text);
        for (int round = 0; round < 200; ++round) {
            // Some units of the pane replaced by others, as typing, Backspace or a paste does.
            const std::size_t from = random() % (pane.size() + 1);
            // Between 0 and 5 units are replaced, fewer near the end. The + 1 keeps the modulus
            // above zero when from is the end of the pane.
            const std::size_t to = from + random() % (std::min<std::size_t>(pane.size() - from, 5) + 1);
            // The lone halves among the typed strings can pair with a half next to them, or split
            // a pair when they replace one of its units, so the effect of an edit may reach beyond
            // the edited units.
            const std::u16string& added = typed[random() % std::size(typed)];
            const std::u16string edited = pane.substr(0, from) + added + pane.substr(to);
            SCOPED_TRACE(testing::Message() << text.substr(0, 40) << " round " << round << " from " << from);

            const LoadedPaneText::Stretch stretch = loaded.EditStretch(from, to);
            // The stretch is given in positions of the pane before the edit, so its end moves by
            // the units added less those removed. An end of 6 with 2 units replaced by 5 becomes
            // 9.
            const std::size_t editedTo = stretch.paneTo + added.size() - (to - from);
            ASSERT_EQ(loaded.ReadBack(
                          stretch, std::u16string_view(edited).substr(stretch.paneFrom, editedTo - stretch.paneFrom)),
                      ItemTextFromPane(edited, text));
        }
    }
}

} // namespace
} // namespace orlith
