// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/main_frame.h"

#include "core/app/screen_fit.h"
#include "core/commands/command_ids.h"
#include "core/commands/command_table.h"
#include "core/document/file_error.h"
#include "core/document/recent_file_list.h"
#include "core/help/help_topics.h"
#include "core/outline/expand_collapse.h"
#include "core/output/outline_import.h"
#include "core/program_texts.h"
#include "core/settings/settings.h"
#include "core/util/file_descriptor.h"
#include "core/util/fill_placeholder.h"
#include "core/util/path_text.h"
#include "gui/app/document_host.h"
#include "gui/app/help_window.h"
#include "gui/app/main_status_bar.h"
#include "gui/app/pane_commands.h"
#include "gui/common/command_actions.h"
#include "gui/common/font_chooser.h"
#include "gui/common/message_box.h"
#include "gui/common/out_of_memory.h"
#include "gui/common/outline_splitter.h"
#include "gui/common/pane_focus_frame.h"
#include "gui/common/program_icon.h"
#include "gui/common/program_text.h"
#include "gui/common/screen_placement.h"
#include "gui/common/wait_cursor.h"
#include "gui/outline/edit_commands.h"
#include "gui/outline/outline_commands.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/output/output_commands.h"
#include "gui/print/print_commands.h"
#include "gui/search/search_commands.h"
#include "gui/settings/settings_sheet.h"
#include "gui/text/spelling_commands.h"
#include "gui/text/text_commands.h"
#include "gui/text/text_view.h"
#include "gui/text/web_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <utility>

namespace orlith {

namespace {
// Joins the document, the outline and text panes, the bars and the command sets into one main
// window. The constructor builds them in dependency order; from then on menu entries, keys and
// buttons reach their handlers through the shared CommandActions table, and the document reports
// back through DocumentHost. A change of selection binds the selected item to the text pane, and
// the unsaved mark is worked out anew from the document and that pane. Work that must not run
// inside the event or command that caused it is queued to the event loop. Closing asks about
// changes first, then closes the document, stores the placement and stops the auto-save timer.
constexpr int kMillisecondsPerMinute = 60000;
// The first size is that of the client area; RestoreSizeAndPosition adds the frame margins to it
// before centring.
constexpr int kDefaultWidth = 900;
constexpr int kDefaultHeight = 600;
// The first size of the outline pane when it is to get half the space.
constexpr int kEqualPanes = -2;
} // namespace

// The order here matters. The fonts are loaded before the panes that show them, the document
// exists before the panes that take its visible list, and the panes exist before the command sets
// that take references to them. Handlers installed early can be called before the later members
// exist, which is why some of them test a pointer first.
CMainFrame::CMainFrame(ISettingsStore& store, QWidget* parent)
    : QMainWindow(parent), m_store(store), m_pCommands(std::make_unique<CommandActions>(this))
{
    setWindowIcon(LoadProgramIcon());
    m_fonts.SelectSectionsAndLoad(m_store);
    RestoreSizeAndPosition();
    // The document first: the panes show its outline.
    m_pHost = std::make_unique<DocumentHost>(this);
    // The host is passed twice because it fills two separate roles for the document. It has no
    // panes yet at this point; SetPanes supplies them once CreatePanes has made them.
    m_pDoc = std::make_unique<COrlithDoc>(m_store, *m_pHost, *m_pHost, m_clock);
    CreatePanes();
    CreateBars();
    m_pHost->SetPanes(m_pOutlineView, m_pTextView);

    m_pHost->SetStatusText([this](const QString& text) { m_pStatusBar->SetMessageText(text); });
    // The recent file list comes from outside through SetRecentFileList, so until that call a
    // reported path is dropped.
    m_pHost->SetRecentFileHandler([this](const std::string& path) {
        if (m_pRecentFiles) {
            m_pRecentFiles->Add(path);
            UpdateRecentFileMenu();
        }
    });
    m_pTextView->SetModifiedFlagHandler([this] { m_pDoc->SetModifiedFlag(true); });
    // The caption's mark shows unsaved changes, the text pane's typing among them.
    m_pHost->SetModifiedHandler([this] {
        // Saved, opened or new: the outline as it is now is the one on disk.
        if (m_pEditCommands && !m_pDoc->IsModified())
            m_pEditCommands->Editor().History().MarkSaved();
        UpdateModifiedMark();
    });
    // A cleared document makes the undo steps meaningless, so they go too. The test covers a call
    // that arrives before the edit commands are created further down.
    m_pHost->SetClearedHandler([this] {
        if (m_pEditCommands)
            m_pEditCommands->Editor().History().Clear();
    });
    // The pane's part of the mark is whether its text differs from its item's, which any change of
    // the text, and any command (one may change the item's text under the pane), may change.
    connect(m_pTextView->document(), &QTextDocument::contentsChanged, this, [this] { UpdateModifiedMark(); });
    connect(m_pTextView->document(), &QTextDocument::modificationChanged, this, [this] { UpdateModifiedMark(); });
    connect(m_pCommands.get(), &CommandActions::CommandRan, this, [this] { UpdateModifiedMark(); });

    m_pOutlineCommands = std::make_unique<OutlineCommands>(*m_pOutlineView, *m_pTextView, *m_pSplitter, m_store,
                                                           m_fonts.m_outlineFont);
    m_pOutlineCommands->Register(*m_pCommands);
    // The results passed here belong to the same search session that SearchCommands receives
    // below, so both sets work on one search. The hooks let an edit set the document's modified
    // flag and refresh the panes without knowing the frame.
    m_pEditCommands = std::make_unique<EditCommands>(
        *m_pOutlineView, *m_pTextView, m_pDoc->Outline().GetSearchSession().m_results,
        EditCommands::Hooks{[this](bool modified) { m_pDoc->SetModifiedFlag(modified); },
                            [this] { OnOutlineSelectionChanged(); }});
    m_pEditCommands->Register(*m_pCommands);
    // A command that this set starts by number goes through PostCommand, so it runs after the
    // current one has returned.
    m_pTextCommands = std::make_unique<TextCommands>(*m_pTextView, *m_pSplitter, m_store, m_fonts.m_textFont,
                                                     [this](int nId) { PostCommand(nId); });
    m_pTextCommands->Register(*m_pCommands);
    m_pPaneCommands = std::make_unique<PaneCommands>(*m_pSplitter, *m_pOutlineView, *m_pTextView);
    m_pPaneCommands->Register(*m_pCommands);
    m_pOutputCommands = std::make_unique<OutputCommands>(*m_pOutlineView, *m_pTextView, m_store, this);
    m_pOutputCommands->Register(*m_pCommands);
    m_pSearchCommands = std::make_unique<SearchCommands>(*m_pOutlineView, *m_pTextView,
                                                         m_pDoc->Outline().GetSearchSession(), m_store,
                                                         [this](int nId) { PostCommand(nId); });
    m_pSearchCommands->Register(*m_pCommands);
    m_pWebCommands = std::make_unique<WebCommands>(*m_pTextView, *m_pSplitter, m_pOutlineView->GetVisibleList());
    m_pWebCommands->Register(*m_pCommands);
    m_pSpellingCommands = std::make_unique<SpellingCommands>(*m_pTextView, m_store, this);
    m_pSpellingCommands->Register(*m_pCommands);
    m_pPrintCommands = std::make_unique<PrintCommands>(*m_pOutlineView, m_store, this,
                                                       [this] { return m_pDoc->GetPathName(); });
    m_pPrintCommands->Register(*m_pCommands);
    RegisterFrameCommands();
    InstallHelp(*this);
    ConnectSelection();
    m_pCommands->InstallAccelerators(this);
    m_pCommands->SetOutlinePaneActive([this] { return m_pSplitter->ActivePane() == Pane::Outline; });

    // Only a bar that is switched off needs the call, since CreateBars leaves both enabled.
    if (!Settings(m_store).ShowToolbar())
        ApplyBarSetting(Bar::ToolBar);
    if (!Settings(m_store).ShowStatusbar())
        ApplyBarSetting(Bar::StatusBar);
    StartAutoSaveTimer();

    // The first empty document is started after the handlers and command sets are in place, so
    // what it reports through the host finds them ready.
    m_pDoc->OnNewDocument();
    UpdateRecentFileMenu();
    m_pCommands->UpdateEnabled();
}

// Saves the placement if closeEvent has not done so, then cuts the ties to objects that can still
// send signals. Qt drops connections made with this frame as context only in the QObject
// destructor, which runs after the frame's own members are gone, so waiting for that would be too
// late.
CMainFrame::~CMainFrame()
{
    // The base class closes the window after the members are gone; nothing may reach them then.
    if (!m_bPlacementPersisted)
        RememberPlacement(PlacementMemory::AlsoInSettings);
    // From here UpdateModifiedMark does nothing and closeEvent accepts at once, so neither touches
    // the document.
    m_bDestroying = true;
    // These come before hide(), which can move the focus and so would call into the commands
    // through focusChanged.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QApplication::clipboard(), nullptr, this, nullptr);
    disconnect(m_pTextView, nullptr, this, nullptr);
    disconnect(m_pTextView->document(), nullptr, this, nullptr);
    hide();
    // The document, and with it the outline, goes with the members, before the panes.
    m_pOutlineView->ForgetVisibleList();
    // The text pane was given the same visible list as the outline pane, so it has to let go of it
    // as well.
    m_pTextView->SetOutlineList(nullptr);
}

// Valid only once the constructor has created the edit commands; there is no null test.
OutlineEditor& CMainFrame::Editor()
{
    return m_pEditCommands->Editor();
}

// Runs before the panes exist and settles only the window's rectangle; the pane sizes wait for
// ApplyInitialPaneSize. Without a screen the desktop rectangle passed on is empty.
void CMainFrame::RestoreSizeAndPosition()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    const std::optional<ScreenRect> rect = WindowPlacement::RestoredRect(m_store, ToScreenRect(desktop));
    // showEvent reads this later: a restored rectangle stays as it is, while a first size is
    // checked again once the real frame is known.
    m_bPlacementRestored = rect.has_value();
    if (rect) {
        // Right and bottom lie just outside the rectangle, so the size is a plain difference: left
        // 100 and right 1000 give a width of 900.
        setGeometry(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
        return;
    }
    // The first size, centred, shrunk to the screen where it is smaller (as at a scale factor
    // of 2), with the title bar on the screen.
    const ScreenRect available = AvailableScreenRect(this);
    const QMargins margins = FrameMarginsOf(this);
    const int width = kDefaultWidth + margins.left() + margins.right();
    const int height = kDefaultHeight + margins.top() + margins.bottom();
    // Half the spare width goes to the left. With an available area from 0 to 1920 and no margins,
    // (1920 - 900) / 2 puts the window at 510. On a screen narrower than the window the result
    // lies left of the area, and FitIntoScreen below deals with that.
    const int left = available.left + (available.right - available.left - width) / 2;
    const int top = available.top + (available.bottom - available.top - height) / 2;
    SetFrameRect(this, FitIntoScreen({left, top, left + width, top + height}, available), margins);
}

// Creates both panes on one visible list, owned by the document's outline, and puts them into the
// splitter. The sizes are only chosen here, in m_nInitialPaneSize, because the splitter has no
// real extent before the window is shown.
void CMainFrame::CreatePanes()
{
    m_pSplitter = new COutlineSplitter(this);
    m_pSplitter->SetHorizontal(Settings(m_store).Horizontal());
    m_pOutlineView = new COutlineView(m_pDoc->Outline().GetVisibleList(), m_pSplitter);
    m_pOutlineView->SetSettingsStore(&m_store);
    m_pOutlineView->ApplyOutlineFont(FontFromLogFont(m_fonts.m_outlineFont.Font()));
    m_pTextView = new CTextView(m_pSplitter);
    m_pTextView->SetOutlineList(&m_pOutlineView->GetVisibleList());
    // The pane gets a function rather than a font, so each call reads the font held in m_fonts at
    // that moment.
    m_pTextView->SetTextFontSource([this] { return FontFromLogFont(m_fonts.m_textFont.Font()); });
    m_pTextView->OnInitialUpdate();
    // The pane with the keyboard focus carries a highlight border.
    new PaneFocusFrame(m_pOutlineView);
    new PaneFocusFrame(m_pTextView);
    m_pSplitter->addWidget(m_pOutlineView);
    m_pSplitter->addWidget(m_pTextView);
    setCentralWidget(m_pSplitter);
    // As the window grows or shrinks the outline pane keeps its size and the text pane takes the rest.
    m_pSplitter->setStretchFactor(0, 0);
    m_pSplitter->setStretchFactor(1, 1);
    // Without a remembered position the outline pane starts as large as the whole client area;
    // a remembered position that is no size (negative) gives both panes half the space.
    const Settings settings(m_store);
    // Far larger than any window; ApplyInitialPaneSize clamps it to the splitter's extent, which
    // leaves the text pane a size of 0.
    m_nInitialPaneSize = QWIDGETSIZE_MAX;
    if (settings.SaveSizeAndPosition()) {
        const int position = settings.SplitterPosition();
        m_nInitialPaneSize = position == Settings::kNoSplitterPosition ? kEqualPanes : position;
    }
}

// Shares the splitter's extent between the panes once. With a splitter 906 wide and a handle of 6
// the extent is 900: equal panes get 450 each, a remembered 300 gives 300 and 600, and
// QWIDGETSIZE_MAX gives 900 and 0.
void CMainFrame::ApplyInitialPaneSize()
{
    if (m_nInitialPaneSize < 0 && m_nInitialPaneSize != kEqualPanes)
        return;
    // A horizontal splitter has its panes one above the other, so its height is what they share.
    // The handle takes its part first.
    const int extent = (m_pSplitter->IsHorizontal() ? m_pSplitter->height() : m_pSplitter->width()) -
                       m_pSplitter->handleWidth();
    // An extent below zero, from a splitter smaller than its handle, counts as 0; std::clamp needs
    // an upper bound that is not below the lower one.
    const int first = m_nInitialPaneSize == kEqualPanes ? std::max(0, extent) / 2
                                                        : std::clamp(m_nInitialPaneSize, 0, std::max(0, extent));
    // Marks the size as given. A later show then queues nothing, and a call already queued by a
    // second show returns at the top, so a size the user has dragged is kept.
    m_nInitialPaneSize = -1;
    m_pSplitter->SetPaneSize(Pane::Outline, first, 0);
    m_pSplitter->SetPaneSize(Pane::Text, std::max(0, extent - first), 0);
    m_pSplitter->RecalcLayout();
}

void CMainFrame::CreateBars()
{
    setMenuBar(m_pCommands->BuildMenuBar(this));
    // The toolbar is picked by the width of the window's own screen, then of the primary one, and
    // by 1024 when there is no screen at all.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int width = screen ? screen->geometry().width() : 1024;
    QToolBar* toolbar = m_pCommands->BuildToolBar(CommandTable::ToolbarForScreenWidth(width), this);
    toolbar->setObjectName(QStringLiteral("toolBar59392"));
    addToolBar(Qt::TopToolBarArea, toolbar);
    m_pToolBar = toolbar;
    m_pStatusBar = new CMainStatusBar(this);
    setStatusBar(m_pStatusBar);
}

void CMainFrame::RegisterFrameCommands()
{
    CommandActions& commands = *m_pCommands;
    const auto always = [] { return true; };
    commands.SetEnabledRule(ID_FILE_NEW, always);
    commands.SetHandler(ID_FILE_NEW, [this] { m_pDoc->OnFileNew(); });
    commands.SetEnabledRule(ID_FILE_OPEN, always);
    commands.SetHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    commands.SetEnabledRule(ID_FILE_SAVE, always);
    commands.SetHandler(ID_FILE_SAVE, [this] { m_pDoc->OnFileSave(); });
    commands.SetEnabledRule(ID_FILE_SAVE_AS, always);
    commands.SetHandler(ID_FILE_SAVE_AS, [this] { m_pDoc->OnFileSaveAs(); });
    commands.SetEnabledRule(ID_APP_EXIT, always);
    commands.SetHandler(ID_APP_EXIT, [this] { close(); });
    commands.SetEnabledRule(ID_HELP_VISIT_OUR_SITE, always);
    commands.SetHandler(ID_HELP_VISIT_OUR_SITE, [this] { QDesktopServices::openUrl(QUrl(WebSiteAddress())); });
    commands.SetEnabledRule(ID_OPTIONS_SETTINGS, always);
    commands.SetHandler(ID_OPTIONS_SETTINGS, [this] { OnSettings(); });
    // The recent file commands have consecutive numbers from ID_FILE_MRU_FIRST. Each rule asks the
    // list anew, so with three files the entries 0 to 2 are enabled and the rest are not.
    for (int index = 0; index < kRecentFileCommandCount; ++index) {
        commands.SetEnabledRule(ID_FILE_MRU_FIRST + index,
                                [this, index] { return m_pRecentFiles && index < m_pRecentFiles->GetCount(); });
        commands.SetHandler(ID_FILE_MRU_FIRST + index, [this, index] { OnOpenRecentFile(index); });
    }
}

// Wires the events that come from the panes, the focus and the clipboard rather than from a
// command. The sources that are not the frame's own members, and the text pane, are disconnected
// again in the destructor.
void CMainFrame::ConnectSelection()
{
    VisibleList& list = m_pOutlineView->GetVisibleList();
    // Selection changes are handled after the command that made them, once per announcement.
    list.SetSelectionAnnouncer([this] {
        QMetaObject::invokeMethod(
            this, [this] { OnOutlineSelectionChanged(); }, Qt::QueuedConnection);
    });
    COutlineListBox* box = m_pOutlineView->GetOutlineListBox();
    connect(box, &COutlineListBox::SelectionChanged, this, [this] { OnOutlineSelectionChanged(); });
    connect(box, &COutlineListBox::DoubleClicked, this, [this] {
        // Memory running out leaves the row as it was, as the Expand and Collapse commands do.
        bool outOfMemory = false;
        {
            // The inner block ends the wait cursor before the out-of-memory message opens, so the
            // user does not face a message box under a busy cursor.
            const WaitCursor wait;
            try {
                ToggleSelected(m_pOutlineView->GetVisibleList());
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
            }
            // Also reached after memory ran out, so the pane is brought in line with the list in
            // either case.
            m_pOutlineView->OutlineChanged();
        }
        if (outOfMemory)
            ShowOutOfMemory(this);
        m_pCommands->UpdateEnabled();
    });
    box->SetDropHandler([this](COutlineListBoxItem* target) { m_pEditCommands->DropSelectedOn(target); });
    connect(box, &COutlineListBox::ContextMenuRequested, this,
            [this, box](QPoint globalPos) { ShowPaneContextMenu(box, globalPos, CommandTable::kOutlineMenuPosition); });
    connect(m_pTextView, &CTextView::ContextMenuRequested, this, [this](QPoint globalPos) {
        // On a misspelt word the Edit menu opens with the word's suggestions above its entries.
        QMenu* edit = m_pCommands->Popup(CommandTable::kEditMenuPosition);
        // Kept in a local variable although nothing reads it: exec() in ShowPaneContextMenu
        // returns only when the menu has closed, so the object lives for as long as the menu is
        // open.
        const SpellingMenuEntries spelling = edit != nullptr
                                                 ? m_pSpellingCommands->InsertContextEntries(*edit, *m_pCommands)
                                                 : SpellingMenuEntries();
        ShowPaneContextMenu(m_pTextView, globalPos, CommandTable::kEditMenuPosition);
    });
    connect(qApp, &QApplication::focusChanged, this, [this] { m_pCommands->UpdateEnabled(); });
    // The text pane's commands read its text, selection and undo state, and Paste the clipboard,
    // all of which change without a command: their buttons follow as they change.
    const auto textPaneChanged = [this] { m_pCommands->UpdateEnabledOf(RuleReads::TextPane); };
    // Only the rules that read the text pane are evaluated here, because these signals come with
    // each key typed.
    connect(m_pTextView, &QPlainTextEdit::textChanged, this, textPaneChanged);
    connect(m_pTextView, &QPlainTextEdit::selectionChanged, this, textPaneChanged);
    connect(m_pTextView, &QPlainTextEdit::undoAvailable, this, textPaneChanged);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { m_pCommands->UpdateEnabledOf(RuleReads::Clipboard); });
}

// Reached from the list's announcer, from the list box and from the edit commands, so it must give
// the same result when run twice for one change. Exactly one selected row binds its item to the
// text pane; none or several disable the pane.
void CMainFrame::OnOutlineSelectionChanged()
{
    VisibleList& list = m_pOutlineView->GetVisibleList();
    if (list.GetSelCount() == 1) {
        if (COutlineListBoxItem* item = list.SelectedItem())
            m_pTextView->BindItem(item);
    } else {
        m_pTextView->EnableForOutline(false);
    }
    m_pOutlineView->OutlineChanged();
    m_pCommands->UpdateEnabled();
    // Comes after the binding, since the mark compares the pane's text with the item it is bound
    // to.
    UpdateModifiedMark();
}

// The mark shows when the document is modified or the text pane holds text not yet stored in its
// item. Either alone is enough, so all the handlers call this instead of setting the mark
// themselves.
void CMainFrame::UpdateModifiedMark()
{
    if (m_pDoc && !m_bDestroying)
        setWindowModified(m_pDoc->IsModified() || m_pTextView->WouldStoreChange());
}

// Gives the title as the user sees it, with Qt's "[*]" placeholder resolved. A native window
// already holds the finished text; before that it is worked out here, so "a.orl[*]" becomes
// "a.orl*" when modified and "a.orl" otherwise.
QString CMainFrame::ShownTitle() const
{
    if (windowHandle() != nullptr)
        return windowHandle()->title();
    // Before the window exists: the mark's place without the doubled placeholders of a name.
    QString title = windowTitle();
    if (const qsizetype mark = title.lastIndexOf(QStringLiteral("[*]")); mark >= 0)
        title.replace(mark, 3, isWindowModified() ? QStringLiteral("*") : QString());
    // Qt reads a doubled "[*][*]" as a literal "[*]", so a name that contains one gets it back.
    return title.replace(QStringLiteral("[*][*]"), QStringLiteral("[*]"));
}

void CMainFrame::ShowPaneContextMenu(QWidget* pane, const QPoint& globalPos, int menuPosition)
{
    if (QMenu* popup = m_pCommands->Popup(menuPosition)) {
        // The focus moves before the menu opens: the focus change updates the enabled commands, so
        // the entries suit the pane that was clicked.
        pane->setFocus(Qt::MouseFocusReason);
        popup->exec(globalPos);
    }
}

// Runs the command from the event loop after the caller has returned. The frame is the context
// object, so a call still waiting when the frame is destroyed is dropped.
void CMainFrame::PostCommand(int nId)
{
    QMetaObject::invokeMethod(
        this, [this, nId] { m_pCommands->Run(nId); }, Qt::QueuedConnection);
}

void CMainFrame::OnFileOpen()
{
    QString filters = ProgramText(texts::kOrlithFilter);
    for (const char* filter : {texts::kOpmlFilter, texts::kMarkdownFilter, texts::kCherryTreeFilter})
        filters += QStringLiteral(";;") + ProgramText(filter);
    const QString path = QFileDialog::getOpenFileName(this, ProgramText(texts::kOpenTitle), QString(), filters);
    if (path.isEmpty())
        return;
    OpenFileOfAnyKind(path);
}

// The path alone decides: one that names an import format is converted into a new document, and
// any other is opened as the program's own file.
bool CMainFrame::OpenFileOfAnyKind(const QString& path)
{
    if (const auto format = ImportFormatOfPath(path.toStdString()))
        return OpenImportedFile(path, *format);
    return OpenDocumentFile(path);
}

// Reads, converts, and only then replaces the document, so a failure in the first two steps leaves
// the open outline as it was. OnFileNew can still refuse, and then the converted rows are
// discarded. Returns true once the rows are in place.
bool CMainFrame::OpenImportedFile(const QString& path, ImportFormat format)
{
    // The file is read whole through the document's own read, so a folder, a device or a file too
    // large for the memory left is refused before anything of the document changes.
    auto bytes = ReadRegularFile(path.toStdString());
    // Lack of memory has its own message; other read errors are turned into the file error text
    // and help topic for their errno value.
    if (!bytes) {
        if (bytes.Error() == ENOMEM)
            ShowOutOfMemory(this);
        else
            MessageBox::Show(this,
                             QString::fromStdString(MessageOf(FileErrorFromErrno(bytes.Error()), path.toStdString())),
                             MessageIcon::Warning, HelpContextOf(FileErrorFromErrno(bytes.Error())));
        return false;
    }
    // Two layers with different meanings: the optional is filled when the conversion ran to its
    // end, and the Expected inside tells whether the content could be understood.
    std::optional<Expected<ItemArray, ImportError>> read;
    bool bStatesKept = false;
    if (!RunOrShowOutOfMemory(this, [&] { read.emplace(ReadImportedOutline(format, *bytes, &bStatesKept)); }))
        return false;
    auto& rows = *read;
    if (!rows) {
        const std::string text = FillPlaceholder(Tr(CannotImportText(format)),
                                                 ElidePathForDisplay(path.toStdString())) +
                                 "\n" + rows.Error().Describe();
        MessageBox::Show(this, QString::fromStdString(text), MessageIcon::Warning, kHelpFileMessages);
        return false;
    }
    // A new, untitled document holding the outline: Save asks for an .orl name, so the other
    // program's file is never overwritten.
    if (!m_pDoc->OnFileNew())
        return false;
    VisibleList& list = m_pOutlineView->GetVisibleList();
    // Noted before the rows are moved away, as the moved-from array can no longer tell.
    const bool any = !rows->empty();
    list.ReplaceRows(std::move(*rows));
    // An outline that says which branches were open opens as it was left; any other opens closed,
    // as a document does.
    if (!bStatesKept)
        orlith::CollapseAll(list);
    if (any)
        list.SelectOnly(0);
    m_pOutlineView->OutlineChanged();
    // The imported outline exists only in memory, so it counts as unsaved and closing asks about
    // it. This follows OnFileNew, which starts a fresh document.
    m_pDoc->SetModifiedFlag(true);
    m_pCommands->UpdateEnabled();
    return true;
}

// The enabled commands are updated after a failure too, since an attempt may already have changed
// the document's state.
bool CMainFrame::OpenDocumentFile(const QString& path)
{
    const bool opened = m_pDoc->OpenDocumentFile(path.toStdString());
    m_pCommands->UpdateEnabled();
    return opened;
}

void CMainFrame::OnSettings()
{
    SettingsSheetOwner owner;
    owner.applyBars = [this] {
        ApplyBarSetting(Bar::ToolBar);
        ApplyBarSetting(Bar::StatusBar);
    };
    owner.repaintOutline = [this] { m_pOutlineView->GetOutlineListBox()->viewport()->update(); };
    CSettingsSheet sheet(m_store, std::move(owner), this);
    sheet.exec();
}

QString CMainFrame::WebSiteAddress() const
{
    return QString::fromStdString(Settings(m_store).WebSiteAddress());
}

// Brings one bar in line with its stored setting. A hidden bar is disabled as well as made
// invisible.
void CMainFrame::ApplyBarSetting(Bar bar)
{
    const Settings settings(m_store);
    QWidget* widget = bar == Bar::ToolBar ? static_cast<QWidget*>(m_pToolBar) : static_cast<QWidget*>(m_pStatusBar);
    if (widget == nullptr)
        return;
    const bool on = bar == Bar::ToolBar ? settings.ShowToolbar() : settings.ShowStatusbar();
    widget->setEnabled(on);
    widget->setVisible(on);
}

// Notes the window's state in m_placement and, with AlsoInSettings, writes it to the store. The
// splitter position is left out while there is no splitter.
void CMainFrame::RememberPlacement(PlacementMemory memory)
{
    std::optional<int> splitterPosition;
    if (m_pSplitter) {
        int current = 0;
        int minimum = 0;
        m_pSplitter->GetPaneSize(Pane::Outline, current, minimum);
        splitterPosition = current;
    }
    m_placement.Remember(isMinimized(), ToScreenRect(geometry()), splitterPosition, isMaximized());
    if (memory == PlacementMemory::AlsoInSettings) {
        m_placement.Persist(m_store);
        // Tells the destructor that closeEvent has already stored the placement, so a window
        // hidden since then does not overwrite it.
        m_bPlacementPersisted = true;
    }
}

void CMainFrame::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Moving and resizing send a stream of events, so these update the memory copy and leave the
    // settings store alone.
    RememberPlacement(PlacementMemory::WindowOnly);
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    RememberPlacement(PlacementMemory::WindowOnly);
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first size allowed for a frame the window system had not drawn yet; now it has. This
    // comes first, so the pane sizes below are given for the window's final size.
    if (!m_bShownBefore && !m_bPlacementRestored)
        QMetaObject::invokeMethod(
            this, [this] { KeepFrameOnScreen(); }, Qt::QueuedConnection);
    // The pane sizes can only be given once the splitter has its size, after this show.
    if (m_nInitialPaneSize >= 0 || m_nInitialPaneSize == kEqualPanes)
        QMetaObject::invokeMethod(
            this, [this] { ApplyInitialPaneSize(); }, Qt::QueuedConnection);
    // Limits the frame check to the first show, so a window hidden and shown again stays where the
    // user put it.
    m_bShownBefore = true;
}

// Queued by the first showEvent. Maximized, minimized and full-screen windows are left to the
// window system, and a frame that already fits is not moved.
void CMainFrame::KeepFrameOnScreen()
{
    if (isMaximized() || isMinimized() || isFullScreen())
        return;
    const ScreenRect frame = ToScreenRect(frameGeometry());
    const ScreenRect fitted = FitIntoScreen(frame, AvailableScreenRect(this));
    if (fitted != frame)
        SetFrameRect(this, fitted, FrameMarginsOf(this));
}

// The timer runs even with auto-save switched off, because OnAutoSaveTimer looks at that setting
// on each tick; switching it on therefore works without a restart. The interval is read once,
// here.
void CMainFrame::StartAutoSaveTimer()
{
    m_pAutoSaveTimer = new QTimer(this);
    // Ten minutes become 600000 milliseconds. An int holds up to 35791 minutes this way.
    m_pAutoSaveTimer->setInterval(Settings(m_store).AutoSaveMinutes() * kMillisecondsPerMinute);
    connect(m_pAutoSaveTimer, &QTimer::timeout, this, &CMainFrame::OnAutoSaveTimer);
    m_pAutoSaveTimer->start();
}

int CMainFrame::AutoSaveInterval() const
{
    return m_pAutoSaveTimer ? m_pAutoSaveTimer->interval() : 0;
}

// The idle flag keeps a tick from starting a second save inside the first, which could happen if
// AutoSave runs an event loop, as a message box does.
void CMainFrame::OnAutoSaveTimer()
{
    if (!m_bAutoSaveIdle || !Settings(m_store).AutoSave())
        return;
    m_bAutoSaveIdle = false;
    m_pDoc->AutoSave();
    m_bAutoSaveIdle = true;
}

void CMainFrame::DragAcceptFiles()
{
    setAcceptDrops(true);
}

// One local file among the dragged addresses is enough to accept; web addresses alone go to the
// base class.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (mime && mime->hasUrls()) {
        for (const QUrl& url : mime->urls()) {
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
        }
    }
    QMainWindow::dragEnterEvent(event);
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!mime || !mime->hasUrls()) {
        QMainWindow::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    // Copied by value into the queued call, because the event and its data are gone by the time
    // that call runs.
    const QList<QUrl> urls = mime->urls();
    // The drop's source waits until we return; the open (and its questions) comes after.
    QMetaObject::invokeMethod(
        this, [this, urls] { OpenDroppedFiles(urls); }, Qt::QueuedConnection);
}

// Opens the first local file and ignores the rest, as the window holds one document: a web
// address, a.orl and b.orl dropped together open a.orl.
void CMainFrame::OpenDroppedFiles(const QList<QUrl>& urls)
{
    activateWindow();
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) {
            OpenFileOfAnyKind(url.toLocalFile());
            return;
        }
    }
}

// The list is not owned: the caller keeps it alive while the frame may use it. Null brings back
// the placeholder entry.
void CMainFrame::SetRecentFileList(RecentFileList* list)
{
    m_pRecentFiles = list;
    UpdateRecentFileMenu();
}

// The menu is built with the first recent file entry alone. The first successful call inserts the
// others behind it, and later calls find them present and just refresh texts and visibility.
void CMainFrame::UpdateRecentFileMenu()
{
    QAction* placeholder = m_pCommands->Action(ID_FILE_MRU_FIRST);
    QMenu* fileMenu = m_pCommands->Popup(0);
    if (!placeholder || !fileMenu)
        return;
    const QList<QAction*> entries = fileMenu->actions();
    const qsizetype at = entries.indexOf(placeholder);
    if (at < 0)
        return;
    // The other entries follow the first in the menu, shown only while the list fills them.
    QAction* after = at + 1 < entries.size() ? entries[at + 1] : nullptr;
    // Each action goes in front of the same following entry, so they end up in ascending order.
    for (int index = 1; index < kRecentFileCommandCount; ++index) {
        QAction* action = m_pCommands->Action(ID_FILE_MRU_FIRST + index);
        if (action && !entries.contains(action))
            fileMenu->insertAction(after, action);
    }
    const int count = m_pRecentFiles ? m_pRecentFiles->GetCount() : 0;
    const std::string folder = QDir::currentPath().toStdString();
    for (int index = 0; index < kRecentFileCommandCount; ++index) {
        QAction* action = m_pCommands->Action(ID_FILE_MRU_FIRST + index);
        if (!action)
            continue;
        if (index < count)
            action->setText(QString::fromStdString(m_pRecentFiles->MenuText(index, folder)));
        else if (index == 0)
            action->setText(ProgramText(texts::kRecentFilePlaceholder));
        // The first entry stays visible for an empty list, showing the placeholder text, and its
        // rule keeps it disabled. With three files, entries 0 to 2 are visible.
        action->setVisible(index < std::max(count, 1));
    }
    m_pCommands->UpdateEnabled();
}

void CMainFrame::OnOpenRecentFile(int index)
{
    if (!m_pRecentFiles)
        return;
    // The enabled rule keeps the index below the list's count when the command is chosen from the
    // menu.
    const QString path = QString::fromStdString(m_pRecentFiles->File(index));
    // A file that can no longer be opened leaves the list.
    if (!OpenDocumentFile(path)) {
        m_pRecentFiles->Remove(index);
        UpdateRecentFileMenu();
    }
}

// closeEvent sees the flag and skips the question about unsaved changes, so those changes are
// lost. The flag is not reset.
void CMainFrame::CloseWithoutAsking()
{
    m_bClosingWithoutAsking = true;
    close();
}

// The only step that can refuse is the question, so it comes before anything is shut down. After
// it the document is closed, the placement stored and the timer stopped.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The document may already be destroyed when the base class closes the window, so this test
    // has to come first.
    if (m_bDestroying) {
        event->accept();
        return;
    }
    if (!m_bClosingWithoutAsking && !m_pDoc->SaveModified()) {
        event->ignore();
        return;
    }
    if (m_bEndsProcessOnClose)
        m_pDoc->SetProcessEnding();
    m_pDoc->OnCloseDocument();
    RememberPlacement(PlacementMemory::AlsoInSettings);
    // Without this a tick could still reach AutoSave after the document has been closed.
    if (m_pAutoSaveTimer)
        m_pAutoSaveTimer->stop();
    event->accept();
}

} // namespace orlith
