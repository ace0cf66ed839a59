// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/already_running_dlg.h"

#include "core/program_texts.h"
#include "core/util/fill_placeholder.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_keyboard.h"
#include "gui/common/program_text.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace orlith {

namespace {
// Builds a dialog whose result tells the caller what to do next. The constructor sorts the
// instances, puts each one's server path into its list entry under this role and wires the
// buttons. OnGoToExisting reads the path back from the current entry into m_hChosenWindow and ends
// with IDC_GO_TO_EXISTING. The other ways out end with IDOK or IDCANCEL and leave that member as
// it was.
constexpr int kServerPathRole = Qt::UserRole;
} // namespace

CAlreadyRunningDlg::CAlreadyRunningDlg(const QList<InstanceServer::Instance>& instances, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(ProgramText(texts::kAlreadyRunningCaption));
    auto* explanation = new QLabel(ProgramText(texts::kAlreadyRunningExplanation), this);
    explanation->setWordWrap(true);
    auto* listLabel = new QLabel(ProgramText(texts::kExistingSessionsLabel), this);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("list%1").arg(IDC_SESSION_LIST));
    listLabel->setBuddy(m_pList);
    // A list is not named by its buddy label for screen readers by itself.
    NameAfterLabel(m_pList, listLabel);

    // A sorted list box orders its entries by their text, whatever order the instances were
    // found in.
    QList<std::pair<QString, const InstanceServer::Instance*>> entries;
    // The entries point into the caller's list, which stays unchanged while the constructor runs.
    for (const InstanceServer::Instance& instance : instances)
        entries.append({EntryText(instance), &instance});
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        // Case is folded on both sides, so "Plans" and "plans" tie, and the stable sort leaves
        // them in the order they were found.
        return QString::localeAwareCompare(a.first.toCaseFolded(), b.first.toCaseFolded()) < 0;
    });
    // Stays -1 when no instance answers; then no row is preselected.
    int firstAnswering = -1;
    for (const auto& [text, instance] : entries) {
        auto* item = new QListWidgetItem(text, m_pList);
        // An instance that did not answer cannot be gone to: its entry only says that it is there.
        if (!instance->bAnswering)
            item->setFlags(Qt::NoItemFlags);
        else if (firstAnswering < 0)
            firstAnswering = m_pList->row(item);
        item->setData(kServerPathRole, instance->serverPath);
    }
    if (firstAnswering >= 0)
        m_pList->setCurrentRow(firstAnswering);

    m_pGoToExisting = new QPushButton(ProgramText(texts::kGoToExistingButton), this);
    m_pGoToNew = new QPushButton(ProgramText(texts::kGoToNewButton), this);
    m_pCancel = new QPushButton(ProgramText(texts::kCancelButton), this);
    m_pGoToExisting->setDefault(true);
    connect(m_pGoToExisting, &QPushButton::clicked, this, &CAlreadyRunningDlg::OnGoToExisting);
    // OnGoToExisting works on the current entry, not the clicked one, so a disabled entry is
    // stopped here.
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this](const QListWidgetItem* item) {
        if (item->flags() & Qt::ItemIsEnabled)
            OnGoToExisting();
    });
    connect(m_pGoToNew, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(m_pCancel, &QPushButton::clicked, this, &CAlreadyRunningDlg::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_pGoToExisting);
    buttons->addWidget(m_pGoToNew);
    buttons->addWidget(m_pCancel);
    buttons->addStretch();
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(explanation);
    listColumn->addWidget(listLabel);
    listColumn->addWidget(m_pList);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(listColumn, 1);
    layout->addLayout(buttons);

    adjustSize();
    // Needs the size set by adjustSize. A 400x200 dialog on a free area of 1920x1080 at the origin
    // goes to (959-199, 539-99) = (760, 440).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FinishDialogButtons(this);
}

QString CAlreadyRunningDlg::EntryText(const InstanceServer::Instance& instance)
{
    if (instance.bAnswering)
        return instance.title;
    return QString::fromStdString(FillPlaceholder(Tr(texts::kNotAnsweringSession), std::to_string(instance.processId)));
}

void CAlreadyRunningDlg::OnGoToExisting()
{
    const QListWidgetItem* item = m_pList->currentItem();
    // Without a selected, enabled entry the result is IDOK, the same as for m_pGoToNew.
    if (!item || !item->isSelected() || !(item->flags() & Qt::ItemIsEnabled)) {
        done(IDOK);
        return;
    }
    // Stored before done(), so that the path is there when exec() returns.
    m_hChosenWindow = item->data(kServerPathRole).toString();
    done(IDC_GO_TO_EXISTING);
}

void CAlreadyRunningDlg::reject()
{
    // QDialog's own reject() would end with 0; Escape comes through here too and so gives the same
    // IDCANCEL as the button.
    done(IDCANCEL);
}

} // namespace orlith
