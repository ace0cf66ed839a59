// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/window_placement.h"
#include "core/document/orlith_doc.h"
#include "core/format/progress_meter.h"
#include "core/output/outline_import.h"
#include "core/settings/program_fonts.h"

#include <QList>
#include <QMainWindow>
#include <QUrl>

#include <memory>

class QTimer;
class QToolBar;

namespace orlith {

class CMainStatusBar;
class CommandActions;
class COutlineSplitter;
class COutlineView;
class CTextView;
class DocumentHost;
class ISettingsStore;
class EditCommands;
class OutlineCommands;
class OutputCommands;
class OutlineEditor;
class PaneCommands;
class PrintCommands;
class RecentFileList;
class SearchCommands;
class SpellingCommands;
class WebCommands;
class TextCommands;

/// Where CMainFrame::RememberPlacement keeps the window's placement.
enum class PlacementMemory { WindowOnly, AlsoInSettings };
/// The bars a setting shows or hides: the toolbar ("ShowToolbar") and the status bar ("ShowStatusbar").
enum class Bar { ToolBar, StatusBar };

/// The main window: menus, toolbar and status bar over the splitter with the outline pane and
/// the text pane, the one document, and the routing of every command to whoever handles it.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(ISettingsStore& store, QWidget* parent = nullptr);
    ~CMainFrame() override;

    COrlithDoc& Document() { return *m_pDoc; }
    CommandActions& Commands() { return *m_pCommands; }
    COutlineSplitter& Splitter() { return *m_pSplitter; }
    COutlineView& OutlineView() { return *m_pOutlineView; }
    CTextView& TextView() { return *m_pTextView; }
    /// The outline editing commands; dragging moves rows through EditCommands::DropSelectedOn.
    EditCommands& Edit() { return *m_pEditCommands; }
    /// Export and Send.
    OutputCommands& Output() { return *m_pOutputCommands; }
    OutlineEditor& Editor();
    CMainStatusBar& MainStatusBar() { return *m_pStatusBar; }
    SearchCommands& Search() { return *m_pSearchCommands; }
    WebCommands& Web() { return *m_pWebCommands; }
    SpellingCommands& Spelling() { return *m_pSpellingCommands; }

    /// Runs the command after the one running now has finished.
    void PostCommand(int nId);
    /// Opens a document through the document's open flow (the save-changes question first).
    bool OpenDocumentFile(const QString& path);
    /// Opens another outliner's file (OPML, Markdown, CherryTree) as a new, untitled, modified
    /// document (after the save-changes question). False when it cannot be read (the user has been
    /// told, with the file's name) or the question was cancelled.
    bool OpenImportedFile(const QString& path, ImportFormat format);
    /// Opens `path` as File > Open and a drop do: another outliner's file by its extension as an
    /// import, anything else as a document.
    bool OpenFileOfAnyKind(const QString& path);

    /// Shows the bar as its setting says: a bar turned off stays in place but hidden and disabled.
    void ApplyBarSetting(Bar bar);
    QToolBar* ToolBar() const { return m_pToolBar; }
    /// Whether creation gave the window its stored rectangle.
    bool HasRestoredPlacement() const { return m_bPlacementRestored; }
    /// Records the rectangle, the outline pane's size and the maximized state unless the window
    /// is minimized; with PlacementMemory::AlsoInSettings, writes them to "SizeAndPosition" as
    /// the settings allow.
    void RememberPlacement(PlacementMemory memory);
    const WindowPlacement& Placement() const { return m_placement; }

    /// The recent-file list the File menu shows and the document adds to; null for none.
    void SetRecentFileList(RecentFileList* list);
    void UpdateRecentFileMenu();

    /// Lets files be dropped on the window.
    void DragAcceptFiles();
    /// Opens the first local file of a drop; the others are ignored.
    void OpenDroppedFiles(const QList<QUrl>& urls);

    /// One tick of the auto-save timer.
    void OnAutoSaveTimer();
    /// The auto-save timer's interval, fixed at creation.
    int AutoSaveInterval() const;
    bool IsAutoSaveIdle() const { return m_bAutoSaveIdle; }

    /// Closes the window without the save-changes question, as an ending session does once
    /// its unsaved work is kept elsewhere; the arrangement and the placement are stored as at Exit.
    void CloseWithoutAsking();
    /// This window's close ends the process (the application's main window): the outline's
    /// items are then left to the end of the process, not destroyed one by one.
    void SetEndsProcessOnClose() { m_bEndsProcessOnClose = true; }
    /// The caption as the desktop shows it: "plans.orl - Orlith", "plans.orl* - Orlith" while
    /// there are unsaved changes.
    QString ShownTitle() const;

    /// The maker's web address that "Visit Our &Web Site" opens.
    QString WebSiteAddress() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreatePanes();
    void CreateBars();
    void RegisterFrameCommands();
    void ConnectSelection();
    void OnOutlineSelectionChanged();
    void UpdateModifiedMark();
    void OnFileOpen();
    void OnSettings();
    void RestoreSizeAndPosition();
    void ApplyInitialPaneSize();
    void KeepFrameOnScreen();
    void StartAutoSaveTimer();
    void OnOpenRecentFile(int index);
    void ShowPaneContextMenu(QWidget* pane, const QPoint& globalPos, int menuPosition);

    ISettingsStore& m_store;
    ProgramFonts m_fonts;
    SteadyClock m_clock;
    std::unique_ptr<CommandActions> m_pCommands;
    COutlineSplitter* m_pSplitter = nullptr;
    COutlineView* m_pOutlineView = nullptr;
    CTextView* m_pTextView = nullptr;
    CMainStatusBar* m_pStatusBar = nullptr;
    std::unique_ptr<DocumentHost> m_pHost;
    std::unique_ptr<COrlithDoc> m_pDoc;
    std::unique_ptr<OutlineCommands> m_pOutlineCommands;
    std::unique_ptr<EditCommands> m_pEditCommands;
    std::unique_ptr<OutputCommands> m_pOutputCommands;
    std::unique_ptr<TextCommands> m_pTextCommands;
    std::unique_ptr<PaneCommands> m_pPaneCommands;
    std::unique_ptr<SearchCommands> m_pSearchCommands;
    std::unique_ptr<WebCommands> m_pWebCommands;
    std::unique_ptr<SpellingCommands> m_pSpellingCommands;
    std::unique_ptr<PrintCommands> m_pPrintCommands;
    bool m_bDestroying = false;
    bool m_bClosingWithoutAsking = false;
    bool m_bEndsProcessOnClose = false;
    QToolBar* m_pToolBar = nullptr;
    WindowPlacement m_placement;
    bool m_bPlacementRestored = false;
    bool m_bPlacementPersisted = false;
    /// The outline pane's first size, given once the splitter is laid out: a size, the marker
    /// for half the space, or -1 when there is nothing (more) to give.
    bool m_bShownBefore = false;
    int m_nInitialPaneSize = -1;
    RecentFileList* m_pRecentFiles = nullptr;
    QTimer* m_pAutoSaveTimer = nullptr;
    // Cleared while an auto-save runs: its save pumps events, and a tick then must not start another.
    bool m_bAutoSaveIdle = true;
};

} // namespace orlith
