// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/run_search.h"

#include "core/outline/visible_list.h"
#include "core/text/title_collator.h"
#include "core/util/end_request.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orlith {
namespace {

using Item = COutlineListBoxItem;

// Every item of the outline, rows and hidden, by title.
std::map<std::string, Item*> ItemsByTitle(const VisibleList& list)
{
    std::map<std::string, Item*> items;
    std::vector<Item*> pending;
    for (const auto& row : list.Rows())
        pending.push_back(row.get());
    while (!pending.empty()) {
        Item* item = pending.back();
        pending.pop_back();
        if (!item)
            continue;
        items[item->Title()] = item;
        for (const auto& child : item->HiddenItems())
            pending.push_back(child.get());
    }
    return items;
}

// The found items as their result rows, in result order.
std::string Found(const SearchResults& results)
{
    std::string text;
    for (const Item* item : results.Items())
        text += (text.empty() ? "" : " ") + ResultRowText(*item);
    return text;
}

// The defaults search titles and texts, require all the words, accept parts of words and ignore
// case.
SearchQuery Query(std::vector<std::string> words, bool titlesAndText = true, bool anyWord = false,
                  bool wholeWord = false, bool matchCase = false)
{
    SearchQuery query;
    query.m_words = std::move(words);
    query.m_bTitlesAndText = titlesAndText;
    query.m_bAnyWord = anyWord;
    query.m_bWholeWord = wholeWord;
    query.m_bMatchCase = matchCase;
    return query;
}

struct ItemCase {
    const char* title;
    const char* text;
    SearchQuery query;
    bool matches;
};

class SearchItemTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(SearchItemTest, TestsTitleAndText)
{
    const ItemCase& c = GetParam();
    Item item(c.title, 0);
    item.SetText(c.text);
    EXPECT_EQ(ItemMatches(item, PreparedQuery(c.query)), c.matches) << c.title << " / " << c.text;
}

// After the words, the flags of Query are titles and text, any word, whole word, match case. So
// {"cat"}, false, false, true looks in titles for the whole word, which "Cats" does not contain.
// In the first case each field holds one of the two words; the fields are not pooled, so it does
// not match.
INSTANTIATE_TEST_SUITE_P(Table, SearchItemTest,
                         ::testing::Values(
                             // All words, titles and text: every term in the title, or every term in the text.
                             ItemCase{"alpha", "beta", Query({"alpha", "beta"}), false},
                             ItemCase{"alpha beta", "", Query({"alpha", "beta"}), true},
                             ItemCase{"x", "beta and alpha", Query({"alpha", "beta"}), true},
                             ItemCase{"alpha", "alpha beta", Query({"alpha", "beta"}), true},
                             // Any word: one term anywhere.
                             ItemCase{"alpha", "", Query({"zeta", "alpha"}, true, true), true},
                             ItemCase{"x", "beta", Query({"alpha", "beta"}, true, true), true},
                             ItemCase{"x", "y", Query({"alpha", "beta"}, true, true), false},
                             // Titles only: the text does not count.
                             ItemCase{"x", "alpha", Query({"alpha"}, false), false},
                             ItemCase{"alpha beta", "", Query({"beta", "alpha"}, false), true},
                             ItemCase{"alpha", "", Query({"beta", "alpha"}, false), false},
                             ItemCase{"alpha", "", Query({"beta", "alpha"}, false, true), true},
                             // A term longer than the title is not found there, without error.
                             ItemCase{"ab", "abcdef", Query({"abcdef"}, false), false},
                             // The options reach every test.
                             ItemCase{"Cats", "", Query({"cat"}, false, false, true), false},
                             ItemCase{"Cat", "", Query({"cat"}, false, false, false, true), false},
                             ItemCase{"Cat", "", Query({"cat"}, false, false, true, false), true}));

class RunSearchTest : public ::testing::Test {
protected:
    void Fill(const char* outline, std::map<std::string, std::string> texts = {})
    {
        FillList(m_list, outline);
        for (auto& [title, item] : ItemsByTitle(m_list)) {
            const auto text = texts.find(title);
            if (text != texts.end())
                item->SetText(text->second);
        }
    }
    void Select(std::initializer_list<int> rows)
    {
        for (const int row : rows)
            m_list.SetSelected(row, true);
    }

    VisibleList m_list;
    // The results point at items owned by m_list. Declared after the list, the session is
    // destroyed before it.
    SearchSession m_session;
};

TEST_F(RunSearchTest, FindsRowsBeforeTheirHiddenDescendantsInOutlineOrder)
{
    // Rows A (expanded) > B (collapsed, hiding C > D, and E), then F collapsed hiding G.
    Fill("Aa0e Bab1c[Cab2c[Dab3l] Ex2l] Fab0c[Gab1l]");
    RunSearch(m_list, Query({"ab"}, false), SearchScope::AllItems, m_session);
    EXPECT_EQ(Found(m_session.m_results), "Aa/Bab Aa/Bab/Cab Aa/Bab/Cab/Dab Fab Fab/Gab");
    EXPECT_TRUE(ItemsByTitle(m_list)["Ex"]->SearchPath().empty()); // not found: untouched
}

TEST_F(RunSearchTest, SelectedScopeTakesDescendantsOfSelectedRowsAndTheirHiddenItems)
{
    // Row 1 (B) is selected: its row descendant C and C's hidden D are in scope; A, E are not.
    Fill("Ak0e Bk1e Ck2c[Dk3l] Ek0c[Fk1l]");
    Select({1});
    RunSearch(m_list, Query({"k"}, false), SearchScope::SelectedItems, m_session);
    EXPECT_EQ(Found(m_session.m_results), "Ak/Bk Ak/Bk/Ck Ak/Bk/Ck/Dk");

    m_list.SetSelected(1, false);
    // Ek is row 3, not 4, because the hidden Dk has no row number. Its hidden child Fk is searched
    // along with it.
    Select({3});
    RunSearch(m_list, Query({"k"}, false), SearchScope::SelectedItems, m_session);
    EXPECT_EQ(Found(m_session.m_results), "Ek Ek/Fk");
}

TEST_F(RunSearchTest, SearchesTextsOfHiddenItemsAndWritesThePathOnEveryHit)
{
    Fill("Projects0c[Garden1c[Roses2l] Kitchen1l]", {{"Roses", "prune in March"}, {"Kitchen", "march on"}});
    RunSearch(m_list, Query({"march"}), SearchScope::AllItems, m_session);
    EXPECT_EQ(Found(m_session.m_results), "Projects/Garden/Roses Projects/Kitchen");
    // A search path names the ancestors, top level first.
    Item* roses = ItemsByTitle(m_list)["Roses"];
    ASSERT_EQ(roses->SearchPath().size(), 2u);
    EXPECT_EQ(roses->SearchPath()[0]->Title(), "Projects");
}

// Told to end (a termination signal), a search stops where it is, so the end need not wait
// for it: here before the first row, and before the hidden items of a row it had reached.
TEST_F(RunSearchTest, ASearchStopsOnceTheProgramIsToldToEnd)
{
    struct Forgotten {
        ~Forgotten() { ClearEndRequest(); }
    } const forgotten;
    Fill("Aa0c[Ba1l Ca1l] Da0l");
    RequestEnd();
    RunSearch(m_list, Query({"a"}, false), SearchScope::AllItems, m_session);
    EXPECT_TRUE(m_session.m_results.IsEmpty());
    std::vector<Item*> path;
    const PreparedQuery prepared(Query({"a"}, false));
    SearchItem(*m_list.ItemAt(0), prepared, path, m_session.m_results);
    EXPECT_EQ(Found(m_session.m_results), "Aa");
    ClearEndRequest();
    RunSearch(m_list, Query({"a"}, false), SearchScope::AllItems, m_session);
    EXPECT_EQ(Found(m_session.m_results), "Aa Aa/Ba Aa/Ca Da");
}

TEST_F(RunSearchTest, ASearchThatFindsNothingEmptiesTheResultsAndReplacesTheQuery)
{
    Fill("Alpha0l Beta0l");
    RunSearch(m_list, Query({"alpha"}), SearchScope::AllItems, m_session);
    ASSERT_EQ(m_session.m_results.Size(), 1u);
    // Differs from the first query in its words and in all four flags, so the comparison at the
    // end would notice a part carried over from the earlier search.
    const SearchQuery nothing = Query({"zzz", "yyy"}, false, true, true, true);
    RunSearch(m_list, nothing, SearchScope::AllItems, m_session);
    EXPECT_TRUE(m_session.m_results.IsEmpty());
    EXPECT_EQ(m_session.m_lastQuery, nothing);
}

TEST_F(RunSearchTest, RowsSortByTextIgnoringCaseAndKeepTheirResultIndex)
{
    Fill("beta0l Alpha0l alpha0l Gamma0l");
    // All four titles contain an "a", so the result indexes 0 to 3 follow the outline. Sorting
    // moves the rows, and m_nIndex still leads from a sorted row to its item in the results.
    RunSearch(m_list, Query({"a"}, false), SearchScope::AllItems, m_session);
    const TitleCollator collator("en");
    std::string rows;
    for (const ResultRow& row : SortedResultRows(m_session.m_results, collator))
        rows += row.m_strText + "=" + std::to_string(row.m_nIndex) + " ";
    // Alpha and alpha are equal without case, so they stay in outline order.
    EXPECT_EQ(rows, "Alpha=1 alpha=2 beta=0 Gamma=3 ");
}

// A start of -1 stands for no caret. A search without a match is expected to give position -1 and
// length 0.
struct NearestCase {
    std::vector<std::string> words;
    const char* text;
    std::int64_t start;
    SearchDirection direction;
    std::int64_t pos;
    std::size_t length;
};

constexpr SearchDirection F = SearchDirection::Forward;
constexpr SearchDirection B = SearchDirection::Backward;

class FindSearchWordTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(FindSearchWordTest, KeepsTheNearestOccurrence)
{
    const NearestCase& c = GetParam();
    const WordMatch match = FindSearchWord(c.text, PreparedQuery(Query(c.words)), c.start, c.direction);
    EXPECT_EQ(match.pos, c.pos);
    EXPECT_EQ(match.length, c.length);
}

// In "xa xb xa" the letter a is at 1 and 7, and b at 4. Forward from 1, the a at 1 no longer
// counts, so b at 4 beats a at 7; backward from 8, a at 7 wins. In "xab" the match covers 1 and 2
// and ends at 3, past a caret at 2, so the backward search rejects it.
INSTANTIATE_TEST_SUITE_P(
    Table, FindSearchWordTest,
    ::testing::Values(NearestCase{{"win", "window"}, "windows", -1, F, 0, 3}, // the earlier term wins ties
                      NearestCase{{"window", "win"}, "windows", -1, F, 0, 6},
                      NearestCase{{"b", "a"}, "xa xb xa", -1, F, 1, 1}, // forward: smallest
                      NearestCase{{"b", "a"}, "xa xb xa", 1, F, 4, 1},  // strictly after the caret
                      NearestCase{{"a", "b"}, "xa xb xa", 8, B, 7, 1},  // backward: largest
                      NearestCase{{"ab"}, "xab", 2, B, -1, 0},          // never one spanning the caret
                      NearestCase{{"ab"}, "xab", -1, B, -1, 0},         // no caret: nothing backward
                      NearestCase{{"zz"}, "xab", -1, F, -1, 0}));

} // namespace
} // namespace orlith
