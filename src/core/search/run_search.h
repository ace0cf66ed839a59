// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/search/find_word.h"
#include "core/search/search_query.h"
#include "core/search/search_results.h"
#include "core/search/term_matcher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orlith {

class COutlineListBoxItem;
class TitleCollator;
class VisibleList;

/// Which rows a search visits.
enum class SearchScope { AllItems, SelectedItems };

/// A query with its terms prepared for matching, made once per search.
struct PreparedQuery {
    /// From this many terms on, an item is matched against all of them in one pass over its
    /// title and one over its text; fewer are looked for one after the other, which is faster
    /// below about twelve terms (each scan skips sixteen bytes at a time; the one pass reads
    /// every character).
    static constexpr std::size_t kOnePassFromTerms = 12;

    explicit PreparedQuery(const SearchQuery& query);

    SearchQuery m_query;
    std::vector<SearchTerm> m_terms;
    /// The one-pass matcher, when there are enough terms and it can give FindWord's answers.
    std::unique_ptr<TermMatcher> m_pMatcher;
    /// Its flags, reused for every item so that an item costs nothing per term.
    mutable FoundTerms m_found{0};
};

/// Whether the item's title, or title and text, match the query. With all words and titles and
/// text, every term must be in the title or every term in the text: terms spread between the
/// two do not match.
bool ItemMatches(const COutlineListBoxItem& item, const PreparedQuery& query);

/// Tests the item and then its hidden descendants, depth first in stored order, appending each
/// match to `results` and recording its ancestors (`path` followed by the hidden ancestors) in
/// its m_searchPath. `path` is the item's ancestors, top level first; it is given back unchanged.
void SearchItem(COutlineListBoxItem& item, const PreparedQuery& query, std::vector<COutlineListBoxItem*>& path,
                SearchResults& results);

/// Empties the session's results and fills them with the matching items of the outline in
/// outline order (rows top to bottom, each before its hidden descendants); with
/// SearchScope::SelectedItems only selected rows and the rows below a selected ancestor are
/// searched, with their hidden descendants. The query becomes the session's last query. Once
/// the program is told to end (IsEndRequested) the search stops with the results found so far.
void RunSearch(const VisibleList& list, const SearchQuery& query, SearchScope scope, SearchSession& session);

/// The result list dialog's text for a found item: the titles of its search path, each followed
/// by "/", then its own title ("Projects/Garden/Roses").
std::string ResultRowText(const COutlineListBoxItem& item);

/// One row of the result list dialog: its text and the index of its item in the results.
struct ResultRow {
    std::string m_strText;
    std::int64_t m_nIndex = 0;
};

/// The rows of the result list in the dialog's order: by text as the collator orders it (case
/// does not count), equal texts in outline order. Empty entries have no row.
std::vector<ResultRow> SortedResultRows(const SearchResults& results, const TitleCollator& collator);

/// The nearest occurrence of a term of `query` in `text` after (forward) or ending before
/// (backward) `start`, as the word commands step through a found item's text: forward the
/// smallest position, backward the largest, the earlier term on equal positions.
WordMatch FindSearchWord(std::string_view text, const PreparedQuery& query, std::int64_t start,
                         SearchDirection direction);

} // namespace orlith
