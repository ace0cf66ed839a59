// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

class Settings;

/// The ids of the Search dialog's option buttons. They are also the codes of the stored history,
/// so they are fixed numbers.
inline constexpr int kIdSearchAllItems = 1062;
inline constexpr int kIdSearchSelectedItems = 1063;
inline constexpr int kIdSearchTitles = 1011;
inline constexpr int kIdSearchTitlesAndText = 1012;
inline constexpr int kIdAllWords = 1053;
inline constexpr int kIdAnyWord = 1054;

/// One remembered search: the query as run and its options as stored codes.
struct SearchHistoryEntry {
    std::string m_strQuery;
    int m_nScopeId = kIdSearchAllItems;
    int m_nFieldsId = kIdSearchTitlesAndText;
    int m_nWordsId = kIdAllWords;
    int m_bWholeWord = 0;
    int m_bMatchCase = 0;

    bool operator==(const SearchHistoryEntry&) const = default;

    /// The codes with anything unknown read as the defaults: all items, titles and text, all words.
    SearchHistoryEntry Validated() const;
};

/// The stored form: query, scope id, field id, whole-word state, match-case state and multi-word
/// id, separated by line feeds.
std::string FormatHistoryValue(const SearchHistoryEntry& entry);
/// The entry of a stored value, or nothing when the value does not have exactly six fields.
std::optional<SearchHistoryEntry> ParseHistoryValue(std::string_view value);

/// The most recent searches, most recent first: what the Search dialog's query box lists.
class SearchHistory {
public:
    static constexpr std::size_t kMaxEntries = 20;

    const std::vector<SearchHistoryEntry>& Entries() const { return m_entries; }
    /// Puts the search at the top; an entry with exactly the same query (case counts) goes.
    void Add(SearchHistoryEntry entry);
    /// Appends the stored entries, skipping empty and malformed values.
    void Load(const Settings& settings);
    /// Writes the first twenty entries as values 1 to 20; values beyond them stay as stored.
    void Save(Settings& settings) const;

    std::vector<SearchHistoryEntry> m_entries;
};

} // namespace orlith
