// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/orlith_app.h"

#include "core/program_texts.h"

#include "core/app/startup_rules.h"
#include "core/commands/command_ids.h"
#include "core/document/document_path.h"
#include "core/document/save_leftovers.h"
#include "core/outline/visible_list.h"
#include "core/settings/settings.h"
#include "gui/app/already_running_dlg.h"
#include "gui/app/desktop_registration.h"
#include "gui/app/main_frame.h"
#include "gui/app/main_status_bar.h"
#include "gui/app/session_guard.h"
#include "gui/app/startup_timing.h"
#include "gui/common/message_box.h"
#include "gui/common/program_text.h"
#include "gui/outline/outline_view.h"

#include <QApplication>
#include <QTimer>

#include <string>
#include <vector>

namespace orlith {

namespace {
constexpr int kModalRetryMs = 250;
} // namespace

COrlithApp::COrlithApp(ISettingsStore& store, QStringList arguments, QObject* parent)
    : QObject(parent), m_store(store), m_arguments(std::move(arguments))
{
    // Made full once, here, so that every later rule (the stored arrangement, another instance
    // with another current folder) sees the name the document will have.
    std::vector<std::string> commandLine;
    commandLine.reserve(static_cast<size_t>(m_arguments.size()));
    for (const QString& argument : m_arguments)
        commandLine.push_back(argument.toStdString());
    m_strCommandLineFile = QString::fromStdString(MakeFullPath(CommandLineFile(commandLine)));
}

COrlithApp::~COrlithApp()
{
    if (qApp)
        qApp->removeEventFilter(this);
    // The guard refers to the window: it goes first.
    m_pSession.reset();
}

QString COrlithApp::IdleHint()
{
    return ProgramText(texts::kIdleHint);
}

QString COrlithApp::InvalidStartupFileMessage()
{
    return ProgramText(texts::kInvalidStartupFile);
}

bool COrlithApp::CheckOtherInstances()
{
    // An instance started just before this one may not listen yet; the lock waits for it, and
    // stays ours until our own window listens.
    m_server.LockStartup();
    const QList<InstanceServer::Instance> others = InstanceServer::FindOthers(m_server.ServerPath());
    if (others.isEmpty())
        return true;
    // Others started while the user decides find the same instances; they need not wait.
    m_server.UnlockStartup();
    CAlreadyRunningDlg dialog(others);
    const int result = dialog.exec();
    if (result == CAlreadyRunningDlg::IDCANCEL)
        return false;
    if (result == CAlreadyRunningDlg::IDC_GO_TO_EXISTING && !dialog.m_hChosenWindow.isEmpty()) {
        // A file the user opened from the file manager goes to the session they chose.
        if (!m_strCommandLineFile.isEmpty())
            InstanceServer::OpenFile(dialog.m_hChosenWindow, m_strCommandLineFile);
        else
            InstanceServer::BringToFront(dialog.m_hChosenWindow);
        return false;
    }
    return true;
}

bool COrlithApp::InitInstance()
{
    if (!CheckOtherInstances())
        return false;
    // Temporary files that saves of sessions killed part-way left, wherever they saved.
    SaveLeftovers::SetNotesFolder(SaveLeftovers::DefaultNotesFolder());
    SaveLeftovers::ClearAbandoned();

    // The settings root is the store the caller gave us.
    m_bStartMaximized = orlith::StartsMaximized(m_store);
    m_pRecentFiles = std::make_unique<RecentFileList>(Settings(m_store).MRUFiles());
    m_pRecentFiles->ReadList(m_store);

    // So that a file manager opens documents with this program, even when it was never installed.
    DesktopRegistration::RegisterIfUnknown();

    m_strStartupFile = QString::fromStdString(ChooseStartupFile(m_store, m_strCommandLineFile.toStdString()));

    // The fonts are loaded as the window makes its panes.
    m_pFrame = std::make_unique<CMainFrame>(m_store);
    m_pFrame->SetRecentFileList(m_pRecentFiles.get());
    m_pFrame->SetEndsProcessOnClose();
    StartupTiming::InstallIfRequested(*m_pFrame);
    if (m_bStartMaximized)
        m_pFrame->showMaximized();
    else
        m_pFrame->show();
    // Findable from here on, while the start-up file loads or a message box of the start-up is
    // open; a file sent meanwhile waits until the start-up is done.
    ServeOtherInstances();
    // Work kept by a session that was ended comes back before any file is opened.
    m_pSession = std::make_unique<SessionGuard>(*m_pFrame);
    if (m_bCatchEndOfSession)
        m_pSession->CatchEndOfSession();
    // An end for lack of memory keeps the work too, rather than losing it with the process.
    m_pSession->KeepWorkOnFatalOutOfMemory();
    const bool recovered = m_pSession->OfferRecovery();
    if (!recovered && !m_strStartupFile.isEmpty()) {
        // The new window paints before the file is read.
        QCoreApplication::processEvents();
        if (!m_pFrame->OpenDocumentFile(m_strStartupFile))
            MessageBox::Show(m_pFrame.get(), InvalidStartupFileMessage(), MessageIcon::Information,
                             texts::kInvalidStartupFileHelp);
    }
    m_pFrame->DragAcceptFiles();
    if (ShouldEqualisePanes(m_store))
        m_pFrame->PostCommand(ID_VIEW_OUTLINE_AND_TEXT);
    if (ShouldSelectFirstRow(m_store, m_strStartupFile.toStdString()))
        m_pFrame->PostCommand(ID_OUTLINE_SELECT_FIRST_ROW);
    m_bStarted = true;

    m_pIdleTimer = new QTimer(this);
    m_pIdleTimer->setSingleShot(true);
    m_pIdleTimer->setInterval(0);
    connect(m_pIdleTimer, &QTimer::timeout, this, &COrlithApp::OnIdle);
    qApp->installEventFilter(this);
    m_pIdleTimer->start();
    return true;
}

void COrlithApp::ServeOtherInstances()
{
    CMainFrame* frame = m_pFrame.get();
    m_server.SetTitleSource([frame] { return frame->ShownTitle(); });
    m_server.SetRaiseAction([frame] {
        // The window comes forward with its open dialog, if it has one that can take input.
        QWidget* target = QApplication::activeModalWidget();
        if (!target || !target->isEnabled())
            target = frame;
        // Restored to what it was before it was minimized, maximized included.
        if (frame->isMinimized())
            frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
        target->raise();
        target->activateWindow();
    });
    m_server.SetOpenAction([this](const QString& path) { OpenFileFromOtherInstance(path); });
    m_server.Listen();
}

void COrlithApp::OpenFileFromOtherInstance(const QString& path)
{
    if (!m_pFrame)
        return;
    // A file sent while a dialog is open waits until the user has finished with the dialog, and
    // one sent during the start-up until the start-up file has been opened, so that it is not
    // replaced by it.
    if (!m_bStarted || QApplication::activeModalWidget()) {
        QTimer::singleShot(kModalRetryMs, this, [this, path] { OpenFileFromOtherInstance(path); });
        return;
    }
    m_pFrame->OpenDocumentFile(path);
}

bool COrlithApp::eventFilter(QObject* watched, QEvent* event)
{
    // Idle comes once after each burst of events, the way a message loop runs its idle
    // processing when the queue has gone empty; the idle timer's own events do not count.
    if (watched != m_pIdleTimer && m_pIdleTimer && !m_pIdleTimer->isActive())
        m_pIdleTimer->start();
    return QObject::eventFilter(watched, event);
}

void COrlithApp::OnIdle()
{
    if (!m_pFrame)
        return;
    const VisibleList& list = m_pFrame->Document().Outline().GetVisibleList();
    if (list.IsRebuilding())
        return;
    CMainStatusBar& statusBar = m_pFrame->MainStatusBar();
    if (list.GetCount() == 0) {
        if (statusBar.MessageText() != IdleHint())
            statusBar.SetMessageText(IdleHint());
    } else if (statusBar.MessageText() == IdleHint()) {
        // The hint is about an empty outline; once rows came (added, pasted, read), the pane
        // goes back to its usual text.
        statusBar.SetMessageText(ProgramText(texts::kIdleStatus));
    }
}

int COrlithApp::ExitInstance(int exitCode)
{
    if (qApp)
        qApp->removeEventFilter(this);
    if (m_pSession)
        m_pSession->OnNormalExit();
    // Without a list the section is not ours to touch.
    if (m_pRecentFiles && m_pRecentFiles->GetSize() > 0)
        m_pRecentFiles->WriteList(m_store);
    SaveLeftovers::ClearOwn();
    return exitCode;
}

} // namespace orlith
