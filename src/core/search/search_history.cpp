// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/search_history.h"

#include "core/settings/settings.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace orlith {

namespace {

// Leading white space, an optional sign and the digits that follow; 0 without digits. Out of
// range values stop at the int's limits instead of overflowing.
int ReadCode(std::string_view field)
{
    std::size_t i = 0;
    // std::isspace is undefined for negative values other than EOF, so bytes from 0x80 up must be
    // cast to unsigned char first.
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i])))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    long long value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        // Stopping one above INT_MAX keeps the next multiplication within long long and still lets
        // a negative value reach INT_MIN: "-2147483649" is held at 2147483648, then negated to
        // exactly INT_MIN, while the same digits without the sign are clamped to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

// Works on a copy and replaces each unknown id with a default on its own, so one bad code does not
// cost the others. The query and the two flags pass through unchanged.
SearchHistoryEntry SearchHistoryEntry::Validated() const
{
    SearchHistoryEntry entry = *this;
    if (entry.m_nScopeId != kIdSearchAllItems && entry.m_nScopeId != kIdSearchSelectedItems)
        entry.m_nScopeId = kIdSearchAllItems;
    if (entry.m_nFieldsId != kIdSearchTitles && entry.m_nFieldsId != kIdSearchTitlesAndText)
        entry.m_nFieldsId = kIdSearchTitlesAndText;
    if (entry.m_nWordsId != kIdAllWords && entry.m_nWordsId != kIdAnyWord)
        entry.m_nWordsId = kIdAllWords;
    return entry;
}

// Joins the six fields with five line feeds and puts none at the end, in the order
// ParseHistoryValue reads them back.
std::string FormatHistoryValue(const SearchHistoryEntry& entry)
{
    std::string value = entry.m_strQuery;
    for (const int code :
         {entry.m_nScopeId, entry.m_nFieldsId, entry.m_bWholeWord, entry.m_bMatchCase, entry.m_nWordsId}) {
        value += '\n';
        value += std::to_string(code);
    }
    return value;
}

std::optional<SearchHistoryEntry> ParseHistoryValue(std::string_view value)
{
    // Each line feed ends a field, an empty one too; the rest is a field only when not empty.
    std::vector<std::string_view> fields;
    std::size_t begin = 0;
    for (std::size_t lf = value.find('\n'); lf != std::string_view::npos; lf = value.find('\n', begin)) {
        fields.push_back(value.substr(begin, lf - begin));
        begin = lf + 1;
        // Gives up at the seventh field, so a long value is not split to its end.
        if (fields.size() > 6)
            return std::nullopt;
    }
    // After five line feeds the sixth code is still left over here. A value that ends right after
    // the fifth has only five fields and is refused.
    if (begin < value.size())
        fields.push_back(value.substr(begin));
    if (fields.size() != 6)
        return std::nullopt;
    SearchHistoryEntry entry;
    entry.m_strQuery = std::string(fields[0]);
    entry.m_nScopeId = ReadCode(fields[1]);
    entry.m_nFieldsId = ReadCode(fields[2]);
    entry.m_bWholeWord = ReadCode(fields[3]);
    entry.m_bMatchCase = ReadCode(fields[4]);
    entry.m_nWordsId = ReadCode(fields[5]);
    return entry;
}

void SearchHistory::Add(SearchHistoryEntry entry)
{
    // Only the query text decides equality, so searching again with other options replaces the old
    // entry and moves it to the front.
    const auto same = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&](const SearchHistoryEntry& old) { return old.m_strQuery == entry.m_strQuery; });
    if (same != m_entries.end())
        m_entries.erase(same);
    m_entries.insert(m_entries.begin(), std::move(entry));
    // The newest entry is at the front, so the cut drops the oldest.
    if (m_entries.size() > kMaxEntries)
        m_entries.resize(kMaxEntries);
}

void SearchHistory::Load(const Settings& settings)
{
    // Slots count from 1, the most recent first. Entries are appended to those already held, and
    // empty or unreadable slots leave no gap.
    for (int number = 1; number <= static_cast<int>(kMaxEntries); ++number) {
        const std::string value = settings.MRUSearchItem(number);
        if (value.empty())
            continue;
        if (auto entry = ParseHistoryValue(value))
            m_entries.push_back(std::move(*entry));
    }
}

void SearchHistory::Save(Settings& settings) const
{
    // Named so that it lives until the function returns and spans every write of the loop.
    const SettingsWriteBatch batch(settings.Store());
    const std::size_t count = std::min(m_entries.size(), kMaxEntries);
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].m_strQuery.empty())
            continue;
        settings.SetMRUSearchItem(static_cast<int>(i) + 1, FormatHistoryValue(m_entries[i]));
    }
}

} // namespace orlith
