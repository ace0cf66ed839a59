/*
 * Builds the main window, connects panes, document and commands, and guards closing. The
 * constructor works in dependency order: fonts, panes, bars, document, command handlers, and last
 * a new document. Commands reach their handlers through m_commands, whose enabled state is
 * refreshed after changes of selection, focus or document. Selection changes from the outline's
 * list and from its list box meet in OnOutlineSelectionChanged, which decides what the text pane
 * shows.
 */
#include "shell/main_frame.h"

#include "commands/command_ids.h"
#include "commands/command_table.h"
#include "model/expand_collapse.h"
#include "outline/outline_commands.h"
#include "outline/outline_list_box.h"
#include "outline/outline_view.h"
#include "settings/settings.h"
#include "shell/command_actions.h"
#include "shell/document_host.h"
#include "shell/font_chooser.h"
#include "shell/main_status_bar.h"
#include "shell/outline_splitter.h"
#include "shell/pane_commands.h"
#include "shell/program_icon.h"
#include "text/text_commands.h"
#include "text/text_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenu>
#include <QScreen>
#include <QToolBar>

namespace orlith {

namespace {
const char* const kOpenFilter = "Orlith Files (*.orl)";
} // namespace

CMainFrame::CMainFrame(ISettingsStore& store, QWidget* parent)
    : QMainWindow(parent), m_store(store), m_commands(std::make_unique<CommandActions>(this))
{
    setWindowIcon(LoadProgramIcon());
    // CreatePanes turns these fonts into the panes' fonts, so they are loaded before it runs.
    m_fonts.SelectSectionsAndLoad(m_store);
    CreatePanes();
    CreateBars();

    // The host is given both panes, so it can only be made after CreatePanes.
    m_host = std::make_unique<DocumentHost>(this, m_outlineView, m_textView);
    m_host->SetStatusText([this](const QString& text) { m_statusBar->SetMessageText(text); });
    // The host is passed for two separate parameters. As m_host is declared before m_doc, it is
    // destroyed after it, so the document never outlives its host.
    m_doc = std::make_unique<COrlithDoc>(m_store, *m_host, *m_host, m_clock);
    // Edits in the text pane mark the document modified, which is the way typed text comes to be
    // covered by the save question.
    m_textView->SetModifiedFlagHandler([this] { m_doc->SetModifiedFlag(true); });

    m_outlineCommands = std::make_unique<OutlineCommands>(*m_outlineView, *m_textView, *m_splitter, m_store,
                                                          m_fonts.m_outlineFont);
    m_outlineCommands->Register(*m_commands);
    m_textCommands = std::make_unique<TextCommands>(*m_textView, *m_splitter, m_store, m_fonts.m_textFont);
    m_textCommands->Register(*m_commands);
    m_paneCommands = std::make_unique<PaneCommands>(*m_splitter, *m_outlineView, *m_textView);
    m_paneCommands->Register(*m_commands);
    RegisterFrameCommands();
    ConnectSelection();
    m_commands->InstallAccelerators(this);

    // The first document is created once panes, handlers and selection wiring are all in place.
    m_doc->OnNewDocument();
    m_commands->UpdateEnabled();
}

CMainFrame::~CMainFrame()
{
    // The base class closes the window after the members are gone; nothing may reach them then.
    m_bDestroying = true;
    // Hiding the window moves the focus, and the focusChanged handler from ConnectSelection uses
    // m_commands. The connection is therefore cut before hide().
    disconnect(qApp, nullptr, this, nullptr);
    hide();
}

void CMainFrame::CreatePanes()
{
    // Qt parents own the splitter, the panes and the bars; the raw pointers to them are never
    // deleted here.
    m_splitter = new COutlineSplitter(this);
    m_splitter->SetHorizontal(Settings(m_store).Horizontal());
    m_outlineView = new COutlineView(m_splitter);
    m_outlineView->SetSettingsStore(&m_store);
    m_outlineView->ApplyOutlineFont(FontFromLogFont(m_fonts.m_outlineFont.Font()));
    m_textView = new CTextView(m_splitter);
    m_textView->SetOutlineList(&m_outlineView->GetVisibleList());
    // The font is given as a function, so the text pane gets the current setting each time it
    // asks.
    m_textView->SetTextFontSource([this] { return FontFromLogFont(m_fonts.m_textFont.Font()); });
    m_textView->OnInitialUpdate();
    m_splitter->addWidget(m_outlineView);
    m_splitter->addWidget(m_textView);
    setCentralWidget(m_splitter);
}

void CMainFrame::CreateBars()
{
    setMenuBar(m_commands->BuildMenuBar(this));
    // The toolbar is picked by the width of the screen, not of the window; 1024 stands in when no
    // screen is known.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int width = screen ? screen->geometry().width() : 1024;
    QToolBar* toolbar = m_commands->BuildToolBar(CommandTable::ToolbarForScreenWidth(width), this);
    // QMainWindow's saved state identifies toolbars by object name, so changing this name would
    // lose a stored position.
    toolbar->setObjectName(QStringLiteral("toolBar59392"));
    addToolBar(Qt::TopToolBarArea, toolbar);
    m_statusBar = new CMainStatusBar(this);
    setStatusBar(m_statusBar);
}

// These commands stay enabled whatever is selected or focused.
void CMainFrame::RegisterFrameCommands()
{
    CommandActions& commands = *m_commands;
    const auto always = [] { return true; };
    commands.SetEnabledRule(ID_FILE_NEW, always);
    commands.SetHandler(ID_FILE_NEW, [this] { m_doc->OnFileNew(); });
    commands.SetEnabledRule(ID_FILE_OPEN, always);
    commands.SetHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    commands.SetEnabledRule(ID_FILE_SAVE, always);
    commands.SetHandler(ID_FILE_SAVE, [this] { m_doc->OnFileSave(); });
    commands.SetEnabledRule(ID_FILE_SAVE_AS, always);
    commands.SetHandler(ID_FILE_SAVE_AS, [this] { m_doc->OnFileSaveAs(); });
    commands.SetEnabledRule(ID_APP_EXIT, always);
    // Exit goes through close(), so closeEvent can still ask about unsaved changes and keep the
    // window open.
    commands.SetHandler(ID_APP_EXIT, [this] { close(); });
}

void CMainFrame::ConnectSelection()
{
    VisibleList& list = m_outlineView->GetVisibleList();
    // Selection changes are handled after the command that made them, once per announcement.
    list.SetSelectionAnnouncer([this] {
        QMetaObject::invokeMethod(this, [this] { OnOutlineSelectionChanged(); }, Qt::QueuedConnection);
    });
    COutlineListBox* box = m_outlineView->GetOutlineList();
    // The list box signal is handled directly, unlike the announcer above, which waits for the
    // event loop.
    connect(box, &COutlineListBox::SelectionChanged, this, [this] { OnOutlineSelectionChanged(); });
    // Double-clicking expands or collapses the selection, then refreshes the outline and the
    // enabled commands by hand.
    connect(box, &COutlineListBox::DoubleClicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ToggleSelected(m_outlineView->GetVisibleList());
        m_outlineView->OutlineChanged();
        QApplication::restoreOverrideCursor();
        m_commands->UpdateEnabled();
    });
    connect(m_textView, &CTextView::ContextMenuRequested, this, [this](QPoint globalPos) {
        ShowPaneContextMenu(m_textView, globalPos, CommandTable::kEditMenuPosition);
    });
    connect(qApp, &QApplication::focusChanged, this, [this] { m_commands->UpdateEnabled(); });
}

void CMainFrame::OnOutlineSelectionChanged()
{
    VisibleList& list = m_outlineView->GetVisibleList();
    // Text belongs to exactly one item. With none or several selected, the text pane is disabled
    // instead of showing one of them.
    if (list.GetSelCount() == 1) {
        if (COutlineListBoxItem* item = list.SelectedItem())
            m_textView->BindItem(item);
    } else {
        m_textView->EnableForOutline(false);
    }
    m_outlineView->OutlineChanged();
    m_commands->UpdateEnabled();
}

void CMainFrame::ShowPaneContextMenu(QWidget* pane, const QPoint& globalPos, int menuPosition)
{
    if (QMenu* popup = m_commands->Popup(menuPosition)) {
        // The pane takes the focus before the menu opens, so the chosen command finds it as the
        // active pane.
        pane->setFocus(Qt::MouseFocusReason);
        popup->exec(globalPos);
    }
}

// The call returns before the command runs, so a handler can use it to start another command
// without nesting.
void CMainFrame::PostCommand(int nId)
{
    QMetaObject::invokeMethod(this, [this, nId] { m_commands->Run(nId); }, Qt::QueuedConnection);
}

void CMainFrame::OnFileOpen()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QString(), QString::fromUtf8(kOpenFilter));
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

bool CMainFrame::OpenDocumentFile(const QString& path)
{
    const bool opened = m_doc->OpenDocumentFile(path.toStdString());
    // The commands are refreshed even when opening failed or was refused.
    m_commands->UpdateEnabled();
    return opened;
}

// A close during destruction is accepted without touching the document. Otherwise a false answer
// from SaveModified keeps the window open, and OnCloseDocument runs only once closing is certain.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_bDestroying) {
        event->accept();
        return;
    }
    if (!m_doc->SaveModified()) {
        event->ignore();
        return;
    }
    m_doc->OnCloseDocument();
    event->accept();
}

} // namespace orlith
