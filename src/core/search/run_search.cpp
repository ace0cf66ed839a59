// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/run_search.h"

#include "core/outline/hidden_branch.h"
#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "core/text/title_collator.h"
#include "core/util/end_request.h"

#include <algorithm>
#include <numeric>

namespace orlith {

PreparedQuery::PreparedQuery(const SearchQuery& query) : m_query(query)
{
    m_terms.reserve(query.m_words.size());
    for (const std::string& word : query.m_words)
        m_terms.emplace_back(word);
    if (m_terms.size() < kOnePassFromTerms)
        return;
    m_pMatcher = std::make_unique<TermMatcher>(m_terms, query.m_bWholeWord, query.m_bMatchCase);
    if (m_pMatcher->Usable())
        m_found = FoundTerms(m_terms.size());
    else
        m_pMatcher.reset();
}

namespace {

// Only presence matters, so the start is -1, which makes offset 0 the first candidate; starting at
// 0 would miss a term that opens the text.
bool Contains(std::string_view text, const SearchTerm& term, const SearchQuery& query)
{
    return FindWord(text, term, -1, SearchDirection::Forward, query.m_bWholeWord, query.m_bMatchCase).Found();
}

// Each side read once for all terms: with any word the first term found decides, with all words
// a side must hold every term.
bool ItemMatchesInOnePass(const COutlineListBoxItem& item, const PreparedQuery& prepared)
{
    const SearchQuery& query = prepared.m_query;
    const std::size_t terms = prepared.m_terms.size();
    const std::size_t wanted = query.m_bAnyWord ? 1 : terms;
    prepared.m_pMatcher->MarkFound(item.Title(), prepared.m_found, wanted);
    if (prepared.m_found.Count() >= wanted)
        return true;
    if (!query.m_bTitlesAndText)
        return false;
    prepared.m_pMatcher->MarkFound(item.Text(), prepared.m_found, wanted);
    return prepared.m_found.Count() >= wanted;
}

} // namespace

bool ItemMatches(const COutlineListBoxItem& item, const PreparedQuery& prepared)
{
    const SearchQuery& query = prepared.m_query;
    const std::size_t terms = prepared.m_terms.size();
    if (terms == 0)
        return false;
    if (prepared.m_pMatcher && !prepared.m_pMatcher->NeedsTermByTerm(item.Title()) &&
        !(query.m_bTitlesAndText && prepared.m_pMatcher->NeedsTermByTerm(item.Text())))
        return ItemMatchesInOnePass(item, prepared);
    if (!query.m_bTitlesAndText) {
        std::size_t found = 0;
        for (const SearchTerm& term : prepared.m_terms) {
            if (Contains(item.Title(), term, query)) {
                ++found;
                if (query.m_bAnyWord)
                    break;
            } else if (!query.m_bAnyWord) {
                return false; // one term missing decides it
            }
        }
        return query.m_bAnyWord ? found >= 1 : found == terms;
    }
    if (query.m_bAnyWord) {
        for (const SearchTerm& term : prepared.m_terms) {
            if (Contains(item.Title(), term, query) || Contains(item.Text(), term, query))
                return true;
        }
        return false;
    }
    // All words: the title or the text must hold every term. Once a side has missed one it can
    // no longer match, so it is not looked at again.
    bool titleMayMatch = true;
    bool textMayMatch = true;
    for (const SearchTerm& term : prepared.m_terms) {
        if (titleMayMatch && !Contains(item.Title(), term, query))
            titleMayMatch = false;
        if (textMayMatch && !Contains(item.Text(), term, query))
            textMayMatch = false;
        if (!titleMayMatch && !textMayMatch)
            return false;
    }
    return true;
}

void SearchItem(COutlineListBoxItem& item, const PreparedQuery& query, std::vector<COutlineListBoxItem*>& path,
                SearchResults& results)
{
    // The path of an item at depth d is the one the search came with and its d ancestors.
    const std::size_t base = path.size();
    auto visit = [&](COutlineListBoxItem& next, std::size_t depth) {
        path.resize(base + depth);
        if (ItemMatches(next, query)) {
            results.Append(&next);
            next.SetSearchPath(path);
        }
        path.push_back(&next);
    };
    visit(item, 0);
    // A search the program is ended during gives up: the end need not wait for its results.
    ForEachHiddenItem(item, [&](COutlineListBoxItem& next, std::size_t depth) {
        if (IsEndRequested())
            return false;
        visit(next, depth);
        return true;
    });
    path.resize(base);
}

void RunSearch(const VisibleList& list, const SearchQuery& query, SearchScope scope, SearchSession& session)
{
    session.m_results.Clear();
    session.m_lastQuery = query;
    const PreparedQuery prepared(query);
    std::vector<COutlineListBoxItem*> stack;
    std::vector<COutlineListBoxItem*> path;
    // In scope: selected, or below a selected row. A row's ancestor is the nearest row above one
    // level up, so the latest row seen at each level says whether its descendants are in scope.
    std::vector<char> inScopeAtLevel;
    const ItemArray& rows = list.Rows();
    for (std::size_t row = 0; row < rows.size() && !IsEndRequested(); ++row) {
        COutlineListBoxItem* item = rows[row].get();
        if (!item)
            continue;
        const std::size_t level = item->Level() > 0 ? static_cast<std::size_t>(item->Level()) : 0;
        while (stack.size() > level)
            stack.pop_back();
        stack.push_back(item);
        if (scope == SearchScope::SelectedItems) {
            const bool inScope = list.IsSelected(static_cast<int>(row)) ||
                                 (level > 0 && level - 1 < inScopeAtLevel.size() && inScopeAtLevel[level - 1]);
            if (inScopeAtLevel.size() <= level)
                inScopeAtLevel.resize(level + 1, 0);
            inScopeAtLevel[level] = inScope ? 1 : 0;
            if (!inScope)
                continue;
        }
        path.assign(stack.begin(), stack.end() - 1);
        SearchItem(*item, prepared, path, session.m_results);
    }
}

std::string ResultRowText(const COutlineListBoxItem& item)
{
    std::string text;
    for (const COutlineListBoxItem* ancestor : item.SearchPath()) {
        if (ancestor)
            text += ancestor->Title();
        text += '/';
    }
    text += item.Title();
    return text;
}

std::vector<ResultRow> SortedResultRows(const SearchResults& results, const TitleCollator& collator)
{
    const std::vector<COutlineListBoxItem*>& items = results.Items();
    std::vector<ResultRow> rows;
    std::vector<std::string> keys;
    rows.reserve(items.size());
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i])
            continue;
        // The stored index is the position in the results, not in rows; the two drift apart once a
        // null entry has been skipped.
        rows.push_back({ResultRowText(*items[i]), static_cast<std::int64_t>(i)});
        keys.push_back(collator.SortKey(rows.back().m_strText));
    }
    // Sort keys once per row instead of a collation per comparison: 100,000 rows sort at once.
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indices are sorted instead of rows, so that keys and rows stay aligned while comparing. Keys
    // "b", "a", "b" give the order 1, 0, 2, where stability keeps the two equal ones in outline
    // order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<ResultRow> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    return sorted;
}

WordMatch FindSearchWord(std::string_view text, const PreparedQuery& query, std::int64_t start,
                         SearchDirection direction)
{
    const bool forward = direction == SearchDirection::Forward;
    WordMatch best;
    for (const SearchTerm& term : query.m_terms) {
        const WordMatch found = FindWord(text, term, start, direction, query.m_query.m_bWholeWord,
                                         query.m_query.m_bMatchCase);
        if (!found.Found())
            continue;
        // The first hit is taken unconditionally, since no forward position could be smaller than
        // the initial -1. The comparisons are strict, so with forward hits at 12, 5 and 5 the
        // second term wins and the third does not replace it.
        if (!best.Found() || (forward ? found.pos < best.pos : found.pos > best.pos))
            best = found;
    }
    return best;
}

} // namespace orlith
