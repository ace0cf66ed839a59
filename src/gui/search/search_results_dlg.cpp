// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/search/search_results_dlg.h"

#include "core/help/help_topics.h"
#include "core/program_texts.h"
#include "core/text/title_collator.h"
#include "core/util/fill_placeholder.h"
#include "gui/common/button_mnemonics.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_help.h"
#include "gui/common/dialog_keyboard.h"
#include "gui/common/list_extent.h"
#include "gui/common/program_text.h"
#include "gui/common/screen_placement.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace orlith {

namespace {

// Lists the session's results in sorted order and records what the user wants done next, without
// doing it. The model keeps each row's index into the session's results, so a row number and a
// result index are different things and are converted through ResultIndex and RowOf, with -1 for
// none. The session's current result is written on opening and when a new search is asked for. The
// caller reads the outcome and the chosen index after exec has returned.
QString Text(const char* text)
{
    return ProgramText(text);
}

} // namespace

SearchResultsModel::SearchResultsModel(std::vector<ResultRow> rows, const QFont& font, QObject* parent)
    : QAbstractListModel(parent), m_rows(std::move(rows))
{
    // The font must be the one the list draws with, or the dialog's width will not fit the rows.
    // The rows are measured only here, so a later font change does not alter the extent.
    const QFontMetrics metrics(font);
    for (const ResultRow& row : m_rows)
        m_nExtent = std::max(m_nExtent, ListRowExtent(metrics, QString::fromStdString(row.m_strText)));
    // The rows take the list's width (a narrower row would not be drawn shorter), so one wider
    // than the list is elided to it rather than scrolled.
    m_rowSize = QSize(1, metrics.height());
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_rows.size())
        return {};
    const ResultRow& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(row.m_strText);
    case Qt::UserRole:
        return QVariant::fromValue<qlonglong>(row.m_nIndex);
    // The same size for each row is what lets the view use uniform item sizes.
    case Qt::SizeHintRole:
        return m_rowSize;
    default:
        return {};
    }
}

std::int64_t SearchResultsModel::ResultIndex(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return -1;
    return m_rows[static_cast<std::size_t>(row)].m_nIndex;
}

// The inverse of ResultIndex. With rows holding the results 2, 0, 1, result 0 is in row 1, and
// ResultIndex(1) gives 0 back.
int SearchResultsModel::RowOf(std::int64_t resultIndex) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [resultIndex](const ResultRow& row) { return row.m_nIndex == resultIndex; });
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

CSearchResultsDlg::CSearchResultsDlg(SearchSession& session, std::int64_t initialResult, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setWindowTitle(Text(texts::kSearchResultsCaption));
    m_pCount = new QLabel(this);
    m_pCount->setObjectName(QStringLiteral("static1059"));
    m_pList = new QListView(this);
    m_pList->setObjectName(QStringLiteral("list1015"));
    m_pList->setUniformItemSizes(true);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The dialog opens wide enough for the widest row where the screen allows; a row wider than
    // that keeps its start (where it lies) and its end (its own title), what tells rows apart.
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pList->setTextElideMode(Qt::ElideMiddle);
    m_pCount->setBuddy(m_pList);

    const TitleCollator collator;
    // The rows are sorted once, here, and do not follow later changes to the session. The model
    // has to exist before OpeningSize and RowOf are used below.
    m_pModel = new SearchResultsModel(SortedResultRows(session.m_results, collator), m_pList->font(), this);
    m_pList->setModel(m_pModel);

    auto* goTo = new QPushButton(Text(texts::kGoToItemButton), this);
    goTo->setObjectName(QStringLiteral("button1016"));
    goTo->setDefault(true);
    auto* newSearch = new QPushButton(Text(texts::kNewSearchButton), this);
    newSearch->setObjectName(QStringLiteral("button1022"));
    auto* close = new QPushButton(Text(texts::kCloseButton), this);
    close->setObjectName(QStringLiteral("button1"));
    connect(goTo, &QPushButton::clicked, this, [this] { GoToItem(); });
    connect(m_pList, &QListView::doubleClicked, this, [this] { GoToItem(); });
    connect(newSearch, &QPushButton::clicked, this, [this] { NewSearch(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(goTo);
    buttons->addWidget(newSearch);
    buttons->addWidget(close);
    buttons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(m_pCount);
    left->addWidget(m_pList, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // Comes after the layout and the model, since the size is worked out from both.
    resize(OpeningSize());

    // Written even when no row holds this index; the list then opens without a selected row.
    m_session.m_nCurrentResult = initialResult;
    const int row = m_pModel->RowOf(m_session.m_nCurrentResult);
    if (row >= 0) {
        // In a single-selection list, making the row current also selects it, and the selection is
        // what SelectedResult reads.
        const QModelIndex index = m_pModel->index(row);
        m_pList->setCurrentIndex(index);
        m_pList->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    m_pCount->setText(
        QString::fromStdString(FillPlaceholder(Tr(texts::kItemsFoundLabel), FormatNumber(m_pModel->rowCount()))));
    // A list is not named by its buddy label for screen readers by itself.
    NameAfterLabel(m_pList, m_pCount);
    m_pList->setFocus(Qt::OtherFocusReason);

    InstallDialogHelp(this, DialogHelpContext(kSearchResultsDialog));
    InstallPlainMnemonics(this);
    FinishDialogButtons(this);
}

// At least 60 characters by 20 lines; wider where the widest row needs it, as far as the screen
// the dialog opens on allows, its frame included.
QSize CSearchResultsDlg::OpeningSize() const
{
    const QFontMetrics metrics(font());
    const QSize least(metrics.averageCharWidth() * 60, metrics.height() * 20);
    QStyle* style = m_pList->style();
    // Qt's common style insets item text by the focus margin plus one pixel on each side.
    const int nTextMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_pList) + 1);
    // Room for the vertical scroll bar is counted whether or not it will show, so that its
    // appearance does not cut the widest row.
    const int nListChrome = 2 * m_pList->frameWidth() +
                            style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pList);
    // What the layout needs apart from the list: a layout hint of 400 with a list hint of 256
    // leaves 144 for the buttons, spacing and margins.
    const int nBesideList = layout()->sizeHint().width() - m_pList->sizeHint().width();
    const int nWanted = m_pModel->ListExtent() + nTextMargins + nListChrome + nBesideList;

    QWidget* near = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const ScreenRect available = AvailableScreenRect(near);
    const QMargins frame = FrameMarginsOf(this, near);
    QSize size(std::max(least.width(), nWanted), std::max(least.height(), layout()->sizeHint().height()));
    // The screen wins over the wanted and the least size: a wanted width of 900 on a screen 800
    // wide, with 16 for the frame, becomes 784. An empty rectangle gives no limit, and the size
    // stays as it is.
    if (!available.IsEmpty()) {
        size = size.boundedTo(ToQRect(available).size().shrunkBy(frame));
    }
    return size;
}

std::int64_t CSearchResultsDlg::SelectedResult() const
{
    const QModelIndexList selected = m_pList->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : m_pModel->ResultIndex(selected.front().row());
}

// With nothing selected the chosen index is -1, which the caller must accept. The outcome is
// stored before accept ends the dialog.
void CSearchResultsDlg::GoToItem()
{
    m_nChosen = SelectedResult();
    m_outcome = Outcome::GoToItem;
    accept();
}

void CSearchResultsDlg::NewSearch()
{
    // With no row selected this stores -1, so the command for the next item would then go to
    // result 0.
    m_session.m_nCurrentResult = SelectedResult();
    m_outcome = Outcome::NewSearch;
    // The exec code is the same as for Close; only the outcome tells the two apart.
    reject();
}

} // namespace orlith
