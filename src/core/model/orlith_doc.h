#pragma once

#include "model/backup_file.h"
#include "model/document_panes.h"
#include "model/document_user.h"
#include "model/outline_file.h"
#include "model/progress_meter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orlith {

class AtomicSaveFile;
class ISettingsStore;

/// The one document of a run, reused for every New and Open. It holds no outline of its own:
/// the outline is the outline pane's visible list, which the document reads from its file and
/// writes back. It keeps the modified flag, stores pending text before it asks or writes, keeps
/// a ".BAK" copy of the previous file, has the outline's arrangement remembered when an outline
/// is put away, and carries out the auto-save.
///
/// Everything it shows or asks goes through IDocumentUser, everything it does to the two panes
/// through IDocumentPanes. A save never destroys the previous file: see OnSaveDocument.
/// Failure messages name the file by its full path, as the user typed or chose it; they carry
/// the warning icon and no help topic of their own.
class COrlithDoc {
public:
    /// Wraps the sink a save writes the file through; lets a test fail a save part-way.
    using SaveSinkFilter = std::function<std::unique_ptr<IByteSink>(IByteSink& fileSink)>;

    COrlithDoc(ISettingsStore& settings, IDocumentUser& user, IDocumentPanes& panes, IClock& clock);
    COrlithDoc(const COrlithDoc&) = delete;
    COrlithDoc& operator=(const COrlithDoc&) = delete;

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    /// The full path of the document's file; empty for a document never saved.
    const std::string& GetPathName() const { return m_strPathName; }
    /// The file's name without its folder, or "Untitled".
    const std::string& GetTitle() const { return m_strTitle; }

    bool IsSerializing() const { return m_bSerializing; }
    bool IsSaving() const { return m_bSaving; }
    bool IsInSaveModified() const { return m_bInSaveModified; }

    /// File New: the save-changes question, then a new empty document. False when cancelled.
    bool OnFileNew();
    /// Empties the outline and makes the document a new, unmodified "Untitled" one.
    bool OnNewDocument();
    /// Opens a file into the document (File Open, a recent file, a dropped file, the start-up
    /// file). The file already open is only brought forward. Returns whether the document now
    /// shows that file; the user has been told why not. Only a regular file is read: a folder,
    /// named pipe, device or socket is refused as access denied, and a file that memory cannot
    /// hold with "Failed to open document.".
    bool OpenDocumentFile(const std::string& requestedPath);

    /// The save-changes question. False means the operation that asked is cancelled.
    bool SaveModified();
    /// The Save command.
    void OnFileSave();
    /// The Save As command.
    void OnFileSaveAs();
    /// Saves under the path name, or asks for a name when there is none or its file is missing
    /// or read-only. Returns whether the document was saved.
    bool DoFileSave();
    /// Saves under `path`, or under a name the user chooses when none is given. A save that runs
    /// out of memory fails with "Failed to save document.", the file as it was.
    bool DoSave(const std::optional<std::string>& path);
    /// Writes the outline to `path`, keeping the previous file as the backup when "SaveBackup"
    /// is on. The new contents go to a temporary file beside it and replace the file only once
    /// they are on disk, so a failed save leaves the file as it was and the document modified.
    bool OnSaveDocument(const std::string& path);

    /// Called by the main window's auto-save timer.
    void AutoSave();
    /// Puts the outline away: its arrangement is remembered, then both panes are emptied.
    void DeleteContents();
    /// The document closes at exit, after the save-changes question.
    void OnCloseDocument();

    void SetSaveSinkFilter(SaveSinkFilter filter) { m_saveSinkFilter = std::move(filter); }

private:
    /// OpenDocumentFile without its guard against memory running out; `putAway` is set once
    /// the outline has been put away for the file's.
    bool OpenFile(const std::string& requestedPath, bool& putAway);
    void SetPathName(const std::string& path);
    void SetTitle(const std::string& title);
    std::optional<OutlineReadError> ReadIntoOutline(const std::string& bytes, const std::string& path);
    bool WriteOutlineTo(AtomicSaveFile& file, const std::string& path);
    BackupOutcome KeepBackup(const std::string& target);
    bool SaveBackupIsOn();
    void RememberOutlineArrangement();
    void ReportFileError(int errorNumber, const std::string& path);
    /// "Failed to save document.": a save ran out of memory.
    void ReportSaveOutOfMemory();
    void ReportFailure(const std::string& message);

    ISettingsStore& m_settings;
    IDocumentUser& m_user;
    IDocumentPanes& m_panes;
    ProgressMeter m_progress;
    SaveSinkFilter m_saveSinkFilter;

    std::string m_strPathName;
    std::string m_strTitle;
    bool m_bModified = false;
    bool m_bSerializing = false;
    bool m_bSaving = false;
    bool m_bInSaveModified = false;
};

} // namespace orlith
