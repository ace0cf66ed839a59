#include "shell/already_running_dlg.h"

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
const char* const kCaption = "Orlith is Already Running";
const char* const kExplanation = "To go to an existing Orlith session, select it and press \"Go To Existing "
                                 "Session\".  Otherwise, press \"Go To New Session\".";
const char* const kListLabel = "&Existing Session(s):";
const char* const kGoToExisting = "&Go To Existing Session";
const char* const kGoToNew = "Go To &New Session";
const char* const kCancel = "&Cancel";
constexpr int kServerPathRole = Qt::UserRole;
} // namespace

CAlreadyRunningDlg::CAlreadyRunningDlg(const QList<InstanceServer::Instance>& instances, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    auto* explanation = new QLabel(QString::fromUtf8(kExplanation), this);
    explanation->setWordWrap(true);
    auto* listLabel = new QLabel(QString::fromUtf8(kListLabel), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("list%1").arg(IDC_SESSION_LIST));
    listLabel->setBuddy(m_list);

    // A sorted list box orders its entries by title, whatever order the instances were found in.
    QList<InstanceServer::Instance> sorted = instances;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.title.toCaseFolded(), b.title.toCaseFolded()) < 0;
    });
    for (const InstanceServer::Instance& instance : sorted) {
        auto* item = new QListWidgetItem(instance.title, m_list);
        item->setData(kServerPathRole, instance.serverPath);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);

    m_goToExisting = new QPushButton(QString::fromUtf8(kGoToExisting), this);
    m_goToNew = new QPushButton(QString::fromUtf8(kGoToNew), this);
    m_cancel = new QPushButton(QString::fromUtf8(kCancel), this);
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

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void CAlreadyRunningDlg::OnGoToExisting()
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected()) {
        done(IDOK);
        return;
    }
    m_hChosenWindow = item->data(kServerPathRole).toString();
    done(IDC_GO_TO_EXISTING);
}

void CAlreadyRunningDlg::reject()
{
    done(IDCANCEL);
}

} // namespace orlith
