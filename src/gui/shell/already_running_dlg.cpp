/*
 * Lets the user choose between the instances already running and a new one, and reports the choice
 * through the dialog's result code. The constructor copies and sorts the instances and ties each
 * socket path to its list row, so OnGoToExisting can read the path back from the row itself. A
 * caller that gets IDC_GO_TO_EXISTING finds that path in m_hChosenWindow; IDOK stands for going on
 * with a new instance and IDCANCEL for giving up.
 */
#include "shell/already_running_dlg.h"

#include "program_texts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace orlith {

namespace {
constexpr int kServerPathRole = Qt::UserRole;
} // namespace

CAlreadyRunningDlg::CAlreadyRunningDlg(const QList<InstanceServer::Instance>& instances, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(texts::kAlreadyRunningCaption));
    auto* explanation = new QLabel(QString::fromUtf8(texts::kAlreadyRunningExplanation), this);
    explanation->setWordWrap(true);
    auto* listLabel = new QLabel(QString::fromUtf8(texts::kExistingSessionsLabel), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("list%1").arg(IDC_SESSION_LIST));
    listLabel->setBuddy(m_list);

    // A sorted list box orders its entries by title, whatever order the instances were found in.
    QList<InstanceServer::Instance> sorted = instances;
    // Folding the case puts "apple" before "Banana", and the stable sort leaves instances with
    // equal titles in the order they were found.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.title.toCaseFolded(), b.title.toCaseFolded()) < 0;
    });
    for (const InstanceServer::Instance& instance : sorted) {
        auto* item = new QListWidgetItem(instance.title, m_list);
        item->setData(kServerPathRole, instance.serverPath);
    }
    // A selected first row lets Enter go straight to an instance through the default button.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);

    m_goToExisting = new QPushButton(QString::fromUtf8(texts::kGoToExistingButton), this);
    m_goToNew = new QPushButton(QString::fromUtf8(texts::kGoToNewButton), this);
    m_cancel = new QPushButton(QString::fromUtf8(texts::kCancelButton), this);
    m_goToExisting->setDefault(true);
    connect(m_goToExisting, &QPushButton::clicked, this, &CAlreadyRunningDlg::OnGoToExisting);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CAlreadyRunningDlg::OnGoToExisting);
    connect(m_goToNew, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(m_cancel, &QPushButton::clicked, this, &CAlreadyRunningDlg::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_goToExisting);
    buttons->addWidget(m_goToNew);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(explanation);
    listColumn->addWidget(listLabel);
    listColumn->addWidget(m_list);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(listColumn, 1);
    layout->addLayout(buttons);

    // The size has to be settled first, because rect().center() below is half of it.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void CAlreadyRunningDlg::OnGoToExisting()
{
    const QListWidgetItem* item = m_list->currentItem();
    // A list can have a current row that is not selected. That case and an empty list count as
    // choosing a new instance.
    if (!item || !item->isSelected()) {
        done(IDOK);
        return;
    }
    // This holds the socket path as text, not a window handle, and is set before done() ends the
    // dialog.
    m_hChosenWindow = item->data(kServerPathRole).toString();
    done(IDC_GO_TO_EXISTING);
}

void CAlreadyRunningDlg::reject()
{
    // Escape and the window's close button also arrive here, so they give the same code as Cancel.
    done(IDCANCEL);
}

} // namespace orlith
