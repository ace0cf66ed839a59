// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/search/search_combo_box.h"

#include "core/settings/settings.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace orlith {

CSearchComboBox::CSearchComboBox(ISettingsStore& store, QWidget* parent) : QComboBox(parent), m_store(store)
{
    setEditable(true);
    // The history decides the rows; Enter in the field presses OK instead of adding a row.
    setInsertPolicy(QComboBox::NoInsert);
    // The history is offered through the drop-down only. The default completer would finish a
    // typed query as a remembered one, matching case-blind, and Enter would then pick that row
    // with its remembered options: what is typed is what runs.
    setCompleter(nullptr);
    setMaxVisibleItems(static_cast<int>(SearchHistory::kMaxEntries));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(30);
}

CSearchComboBox::~CSearchComboBox()
{
    // The store must still exist when the box is destroyed.
    SaveHistory();
}

void CSearchComboBox::LoadHistory()
{
    m_history.Load(Settings(m_store));
    // Rebuilding overwrites the edit field, so typed text is kept and put back.
    const QString text = currentText();
    RebuildRows();
    const QSignalBlocker blocker(this);
    setCurrentIndex(-1);
    setEditText(text);
}

void CSearchComboBox::AddToHistory(const SearchHistoryEntry& entry)
{
    m_history.Add(entry);
    RebuildRows();
    const QSignalBlocker blocker(this);
    setCurrentIndex(0);
}

bool CSearchComboBox::GetSelectedEntry(SearchHistoryEntry& entry) const
{
    const std::vector<SearchHistoryEntry>& entries = m_history.Entries();
    // Typed text can leave no current row, index -1; the most recent entry then stands in.
    const int row = currentIndex() < 0 ? 0 : currentIndex();
    if (static_cast<std::size_t>(row) >= entries.size())
        return false;
    entry = entries[static_cast<std::size_t>(row)];
    return true;
}

void CSearchComboBox::SaveHistory()
{
    Settings settings(m_store);
    m_history.Save(settings);
}

void CSearchComboBox::RebuildRows()
{
    const QSignalBlocker blocker(this);
    clear();
    for (const SearchHistoryEntry& entry : m_history.Entries())
        addItem(QString::fromStdString(entry.m_strQuery));
}

} // namespace orlith
