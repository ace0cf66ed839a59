// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/text/web_sites_dlg.h"

#include "core/help/help_topics.h"
#include "core/program_texts.h"
#include "core/text/web_addresses.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_help.h"
#include "gui/common/dialog_keyboard.h"
#include "gui/common/list_extent.h"
#include "gui/common/program_text.h"
#include "gui/text/url_opener.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace orlith {

namespace {

QString Text(const char* text)
{
    return ProgramText(text);
}

} // namespace

CWebSitesDlg::CWebSitesDlg(std::string scanText, IUrlOpener& opener, QWidget* parent)
    : QDialog(parent), m_strScanText(std::move(scanText)), m_opener(opener)
{
    setWindowTitle(Text(texts::kWebSitesCaption));
    auto* label = new QLabel(Text(texts::kWebSitesLabel), this);
    m_pListSites = new QListWidget(this);
    m_pListSites->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pListSites->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    label->setBuddy(m_pListSites);
    // A list is not named by its buddy label for screen readers by itself.
    NameAfterLabel(m_pListSites, label);
    m_pBtnGoTo = new QPushButton(Text(texts::kGoToWebSiteButton), this);
    m_pBtnGoTo->setDefault(true);
    auto* close = new QPushButton(Text(texts::kCloseButton), this);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_pBtnGoTo);
    buttons->addWidget(close);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(m_pListSites, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);

    // Rows in the list's sorted order, case ignored as the old list box did; repeats stay.
    std::vector<std::string> addresses;
    FindWebAddresses(m_strScanText, addresses);
    QStringList rows;
    for (const std::string& address : addresses)
        rows.append(QString::fromStdString(address));
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_pListSites->addItems(rows);
    if (m_pListSites->count() > 0)
        m_pListSites->setCurrentRow(0);
    SetListExtent(*m_pListSites);
    UpdateGoTo();

    connect(m_pListSites, &QListWidget::itemSelectionChanged, this, &CWebSitesDlg::UpdateGoTo);
    connect(m_pListSites, &QListWidget::itemDoubleClicked, this, [this] { GoToWebSite(); });
    connect(m_pBtnGoTo, &QPushButton::clicked, this, &CWebSitesDlg::GoToWebSite);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // 270 x 188 dialog units: a unit is a quarter of the average character wide, an eighth of a
    // line high.
    const QFontMetrics metrics(font());
    resize(metrics.averageCharWidth() * 270 / 4, metrics.height() * 188 / 8);
    InstallDialogHelp(this, DialogHelpContext(kWebSitesDialog));
    FinishDialogButtons(this);
}

void CWebSitesDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_bShownOnce)
        return;
    m_bShownOnce = true;
    // A single address needs no choosing: open it and let the dialog go right after it appears.
    if (m_pListSites->count() == 1) {
        GoToWebSite();
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

void CWebSitesDlg::GoToWebSite()
{
    const QList<QListWidgetItem*> selected = m_pListSites->selectedItems();
    if (selected.isEmpty() || selected.front()->text().isEmpty())
        return;
    // A refused address is not reported: the desktop shows its own message if it has one.
    m_opener.OpenUrl(UrlForWebAddress(selected.front()->text().toStdString()));
}

void CWebSitesDlg::UpdateGoTo()
{
    m_pBtnGoTo->setEnabled(!m_pListSites->selectedItems().isEmpty());
}

} // namespace orlith
