#pragma once

#include "model/orlith_doc.h"
#include "model/progress_meter.h"
#include "settings/program_fonts.h"

#include <QMainWindow>

#include <memory>

namespace orlith {

class CMainStatusBar;
class CommandActions;
class COutlineSplitter;
class COutlineView;
class CTextView;
class DocumentHost;
class ISettingsStore;
class OutlineCommands;
class PaneCommands;
class TextCommands;

/// The main window: menus, toolbar and status bar over the splitter with the outline pane and
/// the text pane, the one document, and the routing of every command to whoever handles it.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(ISettingsStore& store, QWidget* parent = nullptr);
    ~CMainFrame() override;

    COrlithDoc& Document() { return *m_doc; }
    CommandActions& Commands() { return *m_commands; }
    COutlineSplitter& Splitter() { return *m_splitter; }
    COutlineView& OutlineView() { return *m_outlineView; }
    CTextView& TextView() { return *m_textView; }
    CMainStatusBar& MainStatusBar() { return *m_statusBar; }

    /// Runs the command after the one running now has finished.
    void PostCommand(int nId);
    /// Opens a document through the document's open flow (the save-changes question first).
    bool OpenDocumentFile(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreatePanes();
    void CreateBars();
    void RegisterFrameCommands();
    void ConnectSelection();
    void OnOutlineSelectionChanged();
    void OnFileOpen();
    void ShowPaneContextMenu(QWidget* pane, const QPoint& globalPos, int menuPosition);

    ISettingsStore& m_store;
    ProgramFonts m_fonts;
    SteadyClock m_clock;
    std::unique_ptr<CommandActions> m_commands;
    COutlineSplitter* m_splitter = nullptr;
    COutlineView* m_outlineView = nullptr;
    CTextView* m_textView = nullptr;
    CMainStatusBar* m_statusBar = nullptr;
    std::unique_ptr<DocumentHost> m_host;
    std::unique_ptr<COrlithDoc> m_doc;
    std::unique_ptr<OutlineCommands> m_outlineCommands;
    std::unique_ptr<TextCommands> m_textCommands;
    std::unique_ptr<PaneCommands> m_paneCommands;
    bool m_bDestroying = false;
};

} // namespace orlith
