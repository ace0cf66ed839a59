// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/backup_file.h"
#include "core/document/disk_stamp.h"
#include "core/document/document_panes.h"
#include "core/document/document_user.h"
#include "core/document/file_error.h"
#include "core/document/outline_model.h"
#include "core/format/outline_file.h"
#include "core/format/progress_meter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orlith {

class AtomicSaveFile;
class BackgroundRecovery;
class ISettingsStore;
class RecoveryStore;
struct RecoveredDocument;

/// The one document of a run, reused for every New and Open. It owns the outline (OutlineModel:
/// the rows the outline pane shows and the search results), reads it from its file and writes it
/// back. It keeps the modified flag, stores pending text before it asks or writes, keeps
/// a ".BAK" copy of the previous file, has the outline's arrangement remembered when an outline
/// is put away, and carries out the auto-save.
///
/// Everything it shows or asks goes through IDocumentUser, everything it does to the two panes
/// through IDocumentPanes. A save never destroys the previous file: see OnSaveDocument.
/// Failure messages name the file by its full path, as the user typed or chose it; they carry
/// the warning icon and the help context of the file messages.
class COrlithDoc {
public:
    /// Wraps the sink a save writes the file through; lets a test fail a save part-way.
    using SaveSinkFilter = std::function<std::unique_ptr<IByteSink>(IByteSink& fileSink)>;

    COrlithDoc(ISettingsStore& settings, IDocumentUser& user, IDocumentPanes& panes, IClock& clock);
    COrlithDoc(const COrlithDoc&) = delete;
    COrlithDoc& operator=(const COrlithDoc&) = delete;

    /// The outline, which the panes show and the commands edit.
    OutlineModel& Outline() { return m_outline; }
    const OutlineModel& Outline() const { return m_outline; }

    bool IsModified() const { return m_bModified; }
    /// Sets the flag; the user hears of each change (IDocumentUser::ModifiedChanged).
    void SetModifiedFlag(bool modified = true);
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
    /// hold with "Failed to open document.". A recovery file opens as the document it keeps (see
    /// OpenRecovered).
    bool OpenDocumentFile(const std::string& requestedPath);
    /// Puts a document kept in a recovery file back, after the save-changes question: its
    /// outline, modified and under its original name (or "Untitled"), so that Save writes it
    /// where it belongs, asking first if that file has changed since. False when cancelled or
    /// unreadable (the user has been told).
    bool OpenRecovered(const RecoveredDocument& recovered);
    /// Keeps the document in this process's recovery file when it has unsaved changes (pending
    /// text stored first), or removes that file when there are none. Returns 0, EAGAIN while
    /// an editing command has the rows out (try again once it has finished), or the errno of
    /// the failed write.
    int KeepInRecovery(RecoveryStore& store);
    /// Whether there is work a recovery file would keep: unsaved changes, or text typed into
    /// the text pane and not yet stored.
    bool HasUnsavedWork();
    /// Starts `writer` on the document as it is now, the text pane's pending edits included,
    /// storing nothing and changing nothing. Returns 0, EAGAIN while an editing command has the
    /// rows out or a load or save runs, or what BackgroundRecovery::Start returns.
    int KeepInRecoveryInBackground(BackgroundRecovery& writer);
    /// Grows with every change reported through SetModifiedFlag(true), also while the document
    /// is already modified.
    std::uint64_t ChangeCount() const { return m_nChanges; }

    /// The save-changes question. False means the operation that asked is cancelled.
    bool SaveModified();
    /// The Save command.
    void OnFileSave();
    /// The Save As command.
    void OnFileSaveAs();
    /// Saves under the path name, or asks for a name when there is none or its file is missing
    /// or read-only. Returns whether the document was saved.
    bool DoFileSave();
    /// Saves under `path`, or under a name the user chooses when none is given. Before it
    /// replaces the document's own file that another program changed since the document read
    /// or wrote it, it asks (Overwrite, Save As, Cancel); an auto-save leaves such a file alone
    /// and says so in the status bar. A file deleted since is saved without a question. A save
    /// that runs out of memory fails with "Failed to save document.", the file as it was.
    bool DoSave(const std::optional<std::string>& path);
    /// Writes the outline to `path`, keeping the previous file as the backup when "SaveBackup"
    /// is on. The new contents go to a temporary file beside it and replace the file only once
    /// they are on disk, so a failed save leaves the file and the backup as they were and the
    /// document modified. In a folder that takes no new file the file is written in place, after
    /// the warning that no backup can be saved.
    bool OnSaveDocument(const std::string& path);

    /// Called by the main window's auto-save timer.
    void AutoSave();
    /// Puts the outline away: its arrangement is remembered, then both panes are emptied.
    void DeleteContents();
    /// The document closes at exit, after the save-changes question.
    void OnCloseDocument();
    /// From here on the process is ending: putting the outline away leaves its items to the end
    /// of the process instead of destroying them one by one.
    void SetProcessEnding() { m_itemDisposal = ItemDisposal::KeepUntilExit; }

    void SetSaveSinkFilter(SaveSinkFilter filter) { m_saveSinkFilter = std::move(filter); }
    /// The document's file as the document last read or wrote it; none for a new document.
    const std::optional<DiskStamp>& RecordedDiskStamp() const { return m_diskStamp; }
    /// Lowers the longest title or text a save accepts (kMaxStoredStringBytes), for tests.
    void SetMaxStringBytes(std::uint64_t bytes) { m_nMaxStringBytes = bytes; }

private:
    /// OpenDocumentFile without its guard against memory running out; `putAway` is set once
    /// the outline has been put away for the file's.
    bool OpenFile(const std::string& requestedPath, bool& putAway);
    /// Cancelled: the user would not have the file written over in place; nothing was written.
    enum class SaveOutcome { Saved, Failed, Cancelled, ChangedMeanwhile };

    SaveOutcome SaveDocument(const std::string& path, const std::optional<DiskStamp>& agreed);
    void SetPathName(const std::string& path);
    void SetTitle(const std::string& title);
    std::optional<OutlineReadError> ReadIntoOutline(std::string_view bytes, const std::string& path);
    void FailOpen(const std::string& failure);
    void TakeRecoveredName(const RecoveredDocument& recovered);
    bool MayReplaceFile(const std::string& name, bool& saveElsewhere);
    bool WriteOutlineTo(AtomicSaveFile& file, const std::string& path);
    std::unique_ptr<BackupFile> KeepBackup(const std::string& target);
    void WarnCannotSaveBackup(const std::string& backupPath);
    /// Asks (OK, Cancel) before the file is written over in place; true for OK.
    bool ConfirmSaveInPlace(const std::string& target);
    bool SaveBackupIsOn();
    void RememberOutlineArrangement();
    /// Empties the outline and the text pane, the panes letting go of the items first.
    void ClearPanes();
    void ReportFileError(int errorNumber, const std::string& path);
    void ReportFileError(FileError error, const std::string& path);
    /// "Failed to save document.": a save ran out of memory.
    void ReportSaveOutOfMemory();
    void ReportFailure(const std::string& message);

    ISettingsStore& m_settings;
    IDocumentUser& m_user;
    IDocumentPanes& m_panes;
    OutlineModel m_outline;
    ItemDisposal m_itemDisposal = ItemDisposal::Destroy;
    ProgressMeter m_progress;
    SaveSinkFilter m_saveSinkFilter;
    std::uint64_t m_nMaxStringBytes = kMaxStoredStringBytes;

    std::string m_strPathName;
    std::string m_strTitle;
    bool m_bModified = false;
    bool m_bSerializing = false;
    bool m_bSaving = false;
    bool m_bInSaveModified = false;
    bool m_bAutoSaving = false;
    std::uint64_t m_nChanges = 0;
    std::optional<DiskStamp> m_diskStamp;
};

} // namespace orlith
