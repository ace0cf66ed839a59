// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/search/search_history.h"

#include <QComboBox>

namespace orlith {

class ISettingsStore;

/// The Search dialog's query box: an editable drop-down list of the last twenty searches, each
/// row carrying the options it was run with. The rows mirror a SearchHistory, which decides the
/// order; the history is written to the settings store when the box is destroyed.
class CSearchComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CSearchComboBox(ISettingsStore& store, QWidget* parent = nullptr);
    ~CSearchComboBox() override;

    /// Appends the stored searches, most recent first; no row is selected.
    void LoadHistory();
    /// Puts the search at the top (a row with exactly the same query goes first) and selects it
    /// without a selection-change notification.
    void AddToHistory(const SearchHistoryEntry& entry);
    /// The entry of the selected row, row 0 when none is selected; false for an empty list.
    bool GetSelectedEntry(SearchHistoryEntry& entry) const;
    /// Writes the rows to the settings store.
    void SaveHistory();

    const SearchHistory& History() const { return m_history; }

private:
    void RebuildRows();

    ISettingsStore& m_store;
    SearchHistory m_history;
};

} // namespace orlith
