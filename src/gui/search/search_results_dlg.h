// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/search/run_search.h"

#include <QAbstractListModel>
#include <QDialog>

#include <cstdint>
#include <vector>

class QLabel;
class QListView;

namespace orlith {

/// The rows of the result list, sorted, each holding its result index. The width of the widest
/// row is measured once, for the dialog's width; every row reports the same height and no width
/// of its own, so each is drawn as wide as the list.
class SearchResultsModel : public QAbstractListModel {
    Q_OBJECT

public:
    SearchResultsModel(std::vector<ResultRow> rows, const QFont& font, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    /// The result index of a row, or -1 for no row.
    std::int64_t ResultIndex(int row) const;
    /// The row holding the result index, or -1.
    int RowOf(std::int64_t resultIndex) const;
    /// The width of the widest row's text followed by "X", in the list's font; 0 for no rows.
    int ListExtent() const { return m_nExtent; }

private:
    std::vector<ResultRow> m_rows;
    QSize m_rowSize;
    int m_nExtent = 0;
};

/// The Search Results dialog: the found items as "Ancestor/Parent/Title" rows, sorted, with Go To
/// Item, New Search... and Close. The session's current result is set at opening and by New
/// Search...; what the buttons ask for is done by the caller once the dialog has gone, so that
/// the item shown and the focus given land in the main window, not under the closing dialog.
class CSearchResultsDlg : public QDialog {
    Q_OBJECT

public:
    enum class Outcome { Closed, GoToItem, NewSearch };

    /// `initialResult` is the result shown selected: 0 after a new search, the current result
    /// otherwise.
    CSearchResultsDlg(SearchSession& session, std::int64_t initialResult, QWidget* parent = nullptr);

    Outcome GetOutcome() const { return m_outcome; }
    /// The result of the row selected when Go To Item was pressed; -1 for none.
    std::int64_t ChosenResult() const { return m_nChosen; }

    QListView* List() const { return m_pList; }
    const SearchResultsModel& Model() const { return *m_pModel; }

private:
    QSize OpeningSize() const;
    std::int64_t SelectedResult() const;
    void GoToItem();
    void NewSearch();

    SearchSession& m_session;
    Outcome m_outcome = Outcome::Closed;
    std::int64_t m_nChosen = -1;
    QListView* m_pList = nullptr;
    SearchResultsModel* m_pModel = nullptr;
    QLabel* m_pCount = nullptr;
};

} // namespace orlith
