// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/search_results.h"

#include "core/editor/outline_editor.h"
#include "core/search/run_search.h"
#include "editor_test_support.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <string>

namespace orlith {
namespace {

using Item = COutlineListBoxItem;

// The editor's panes as the window has them: removed items leave the search results.
class ResultsPanes : public RecordingEditorPanes {
public:
    explicit ResultsPanes(SearchResults& results) : m_results(results) {}
    void RemoveFromResults(const Item* item) override { m_results.Remove(item); }

private:
    // Held by reference, so the results must outlive these panes.
    SearchResults& m_results;
};

// Reads each title through the stored pointer, so the results may hold only items that still
// exist. The titles come out in result order.
std::string Titles(const SearchResults& results)
{
    std::string text;
    for (const Item* item : results.Items())
        text += (text.empty() ? "" : " ") + item->Title();
    return text;
}

SearchQuery TitleQuery(const char* word)
{
    SearchQuery query;
    query.m_words = {word};
    query.m_bTitlesAndText = false;
    return query;
}

// Member order matters: the panes bind to the session's results, and the editor to the list, user
// and panes, so each must be declared after what it refers to.
class SearchResultsEditorTest : public ::testing::TestWithParam<OutlineEditor::Strategy> {
protected:
    void SetUp() override { m_editor.SetStrategy(GetParam()); }

    VisibleList m_list;
    SearchSession m_session;
    ScriptedEditorUser m_user;
    ResultsPanes m_panes{m_session.m_results};
    OutlineEditor m_editor{m_list, m_user, m_panes};
};

TEST_P(SearchResultsEditorTest, DeletingRemovesFoundItemsAndTheirHiddenDescendants)
{
    // Rows: Ax (collapsed, hiding Bx > Cx), Dx, Ex; delete Ax and Ex.
    FillList(m_list, "Ax0c[Bx1c[Cx2l]] Dx0l Ex0l");
    // The search also finds Bx and Cx inside the collapsed branch, which have no rows of their
    // own.
    RunSearch(m_list, TitleQuery("x"), SearchScope::AllItems, m_session);
    ASSERT_EQ(Titles(m_session.m_results), "Ax Bx Cx Dx Ex");
    m_session.m_nCurrentResult = 4;
    m_list.SetSelected(0, true);
    // Row 2 is Ex, because the hidden items are not counted as rows.
    m_list.SetSelected(2, true);
    m_user.m_deleteAnswerSource = [] { return DeleteAnswer::Yes; };
    m_editor.RemoveSelected(RemoveMode::Delete);
    EXPECT_EQ(Titles(m_session.m_results), "Dx");
    // Index 4 now lies past the single result left, so code using the current index must allow for
    // one that is out of range.
    EXPECT_EQ(m_session.m_nCurrentResult, 4); // the current result is not adjusted
}

TEST_P(SearchResultsEditorTest, CuttingAnExpandedRowRemovesItsDescendantRows)
{
    FillList(m_list, "Ax0e Bx1e Cx2l Dx0l");
    RunSearch(m_list, TitleQuery("x"), SearchScope::AllItems, m_session);
    // Only Ax is selected; Bx and Cx have visible rows but must leave the results along with their
    // parent.
    m_list.SetSelected(0, true);
    m_editor.RemoveSelected(RemoveMode::Cut);
    EXPECT_EQ(Titles(m_session.m_results), "Dx");
}

// Both removal strategies must leave the same results.
INSTANTIATE_TEST_SUITE_P(Strategies, SearchResultsEditorTest,
                         ::testing::Values(OutlineEditor::Strategy::Bulk, OutlineEditor::Strategy::RowByRow));

TEST(SearchResultsTest, RemovesFromLongListsThroughItsIndexInOrder)
{
    // Past the size where removal goes through the index: every third item goes, in any order.
    std::vector<std::unique_ptr<Item>> items;
    SearchResults results;
    // The results store plain pointers while the vector owns the items. Growing the vector moves
    // the owners but not the items, so the stored addresses stay valid.
    for (int i = 0; i < 300; ++i) {
        items.push_back(std::make_unique<Item>(std::to_string(i), 0));
        results.Append(items.back().get());
    }
    // Removes 299, 296 and so on down to 2, which is 100 items. The survivors start 0, 1, 3, 4, so
    // item 3 is at position 2 and item 298 is last at 199.
    for (int i = 299; i >= 0; i -= 3)
        results.Remove(items[static_cast<std::size_t>(i)].get());
    results.Remove(items[299].get()); // already gone: nothing happens
    ASSERT_EQ(results.Size(), 200u);
    EXPECT_EQ(results.At(0), items[0].get());
    EXPECT_EQ(results.At(2), items[3].get());
    EXPECT_EQ(results.IndexOf(items[298].get()), 199);
    EXPECT_EQ(results.At(200), nullptr);
    // The appended item lands at position 200, and removing the first one shifts it to 199. This
    // checks that positions stay right when appends and removals are mixed.
    results.Append(items[299].get());
    results.Remove(items[0].get());
    EXPECT_EQ(results.At(199), items[299].get());
    EXPECT_EQ(results.At(0), items[1].get());
}

} // namespace
} // namespace orlith
