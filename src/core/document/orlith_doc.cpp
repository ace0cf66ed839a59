// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/orlith_doc.h"

#include "core/document/arrangement_memory.h"
#include "core/document/atomic_save_file.h"
#include "core/document/background_recovery.h"
#include "core/document/backup_file.h"
#include "core/document/document_path.h"
#include "core/document/file_error.h"
#include "core/document/recovery_store.h"
#include "core/outline/visible_list.h"
#include "core/program_texts.h"
#include "core/settings/settings.h"
#include "core/util/file_descriptor.h"
#include "core/util/fill_placeholder.h"

#include <cerrno>
#include <cstdint>
#include <new>

namespace orlith {

namespace {

// Sets a guard flag for as long as it lives.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

// The wait cursor asked of the user port for as long as it lives (the GUI answers with its
// WaitCursor, the one place that sets the cursor).
class UserWaitCursor {
public:
    explicit UserWaitCursor(IDocumentUser& user) : m_user(user) { m_user.BeginWaitCursor(); }
    ~UserWaitCursor() { m_user.EndWaitCursor(); }
    UserWaitCursor(const UserWaitCursor&) = delete;
    UserWaitCursor& operator=(const UserWaitCursor&) = delete;

private:
    IDocumentUser& m_user;
};

// While it lives, a load or save goes on to its end when the program is told to end.
class FinishingOnEnd {
public:
    explicit FinishingOnEnd(ProgressMeter& progress) : m_progress(progress)
    {
        m_progress.SetOnEndRequest(OnEndRequest::Finish);
    }
    ~FinishingOnEnd() { m_progress.SetOnEndRequest(OnEndRequest::GiveUp); }
    FinishingOnEnd(const FinishingOnEnd&) = delete;
    FinishingOnEnd& operator=(const FinishingOnEnd&) = delete;

private:
    ProgressMeter& m_progress;
};

} // namespace

COrlithDoc::COrlithDoc(ISettingsStore& settings, IDocumentUser& user, IDocumentPanes& panes, IClock& clock)
    : m_settings(settings), m_user(user), m_panes(panes), m_progress(clock, &panes), m_strTitle(Tr(texts::kUntitled))
{
}

bool COrlithDoc::OnFileNew()
{
    if (!SaveModified())
        return false;
    return OnNewDocument();
}

bool COrlithDoc::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    m_diskStamp.reset();
    SetModifiedFlag(false);
    SetTitle(Tr(texts::kUntitled));
    return true;
}

bool COrlithDoc::OpenDocumentFile(const std::string& requestedPath)
{
    // Memory running out anywhere in an open refuses the file; it never ends the program.
    bool putAway = false;
    try {
        return OpenFile(requestedPath, putAway);
    } catch (const std::bad_alloc&) {
        if (putAway) {
            m_strPathName.clear();
            OnNewDocument();
        }
        ReportFailure(Tr(texts::kFailedToOpenDocument));
        return false;
    }
}

bool COrlithDoc::OpenFile(const std::string& requestedPath, bool& putAway)
{
    const std::string path = MakeFullPath(requestedPath);
    if (IsSameDocumentFile(path, m_strPathName)) {
        m_user.BringMainWindowForward();
        return true;
    }
    if (!SaveModified())
        return false;

    UserWaitCursor wait(m_user);
    // The outline is put away only once the file is open; until then a failure touches nothing.
    bool opened = false;
    std::optional<DiskStamp> stamp;
    auto putAwayTheOutline = [&](const FileDescriptor& file) {
        opened = true;
        stamp = DiskStamp::OfDescriptor(file.Get());
        putAway = true;
        DeleteContents();
        // Set during the load, so that a load failing half-way leaves a modified document.
        SetModifiedFlag(true);
    };
    // The file is read where it is mapped; the items copy what they keep. Read again when the
    // file was cut short meanwhile, this gives its failure message, or nothing.
    std::optional<RecoveredDocument> recovered;
    auto readFile = [&](std::string_view bytes) {
        std::string failure;
        recovered.reset();
        if (bytes.empty()) {
            // An empty file is an empty outline.
        } else if (IsRecoveryFile(bytes)) {
            recovered = ParseRecoveryFile(bytes);
            if (!recovered)
                failure = MessageOf(OutlineReadError::UnexpectedFileFormat);
            else if (const auto formatError = ReadIntoOutline(recovered->strOutline, recovered->strOriginalPath))
                failure = MessageOf(*formatError);
        } else if (const auto formatError = ReadIntoOutline(bytes, path)) {
            failure = MessageOf(*formatError);
        }
        return failure;
    };
    // A name longer than the system takes is refused as an invalid path, whatever it holds.
    const auto read = IsPathLengthValid(path) ? ReadRegularFileWith(path, putAwayTheOutline, readFile)
                                              : Expected<std::string, int>::Failure(ENAMETOOLONG);
    if (!opened) {
        // Nothing has been touched yet: the outline and its modified flag stay as they were.
        if (read.Error() == ENOMEM)
            ReportFailure(ReadFailureMessage(read.Error(), path));
        else
            ReportFileError(read.Error(), path);
        return false;
    }

    const std::string failure = read ? *read : ReadFailureMessage(read.Error(), path);
    if (!failure.empty()) {
        FailOpen(failure);
        return false;
    }
    if (recovered) {
        TakeRecoveredName(*recovered);
        return true;
    }
    SetModifiedFlag(false);
    SetPathName(path);
    m_diskStamp = stamp;
    return true;
}

bool COrlithDoc::OpenRecovered(const RecoveredDocument& recovered)
{
    if (!SaveModified())
        return false;
    const UserWaitCursor wait(m_user);
    DeleteContents();
    SetModifiedFlag(true);
    // The recovered work exists nowhere else once its file is this session's: an end requested
    // meanwhile waits for it, and then keeps it again.
    const FinishingOnEnd finishing(m_progress);
    if (const auto formatError = ReadIntoOutline(recovered.strOutline, recovered.strOriginalPath)) {
        FailOpen(MessageOf(*formatError));
        return false;
    }
    TakeRecoveredName(recovered);
    return true;
}

void COrlithDoc::TakeRecoveredName(const RecoveredDocument& recovered)
{
    // Still modified: nothing of it is in its file yet. The stamp is the one the ended session
    // had, so a file changed since then is not overwritten without a question.
    m_strPathName = recovered.strOriginalPath;
    m_diskStamp = recovered.diskStamp;
    SetTitle(m_strPathName.empty() ? Tr(texts::kUntitled) : DisplayNameOf(m_strPathName));
    SetModifiedFlag(true);
}

void COrlithDoc::FailOpen(const std::string& failure)
{
    // The rows read so far are not the previous file's outline: forget the path first so
    // that putting them away does not overwrite that file's remembered arrangement.
    m_strPathName.clear();
    DeleteContents();
    // The document is new and unmodified before the message box opens, so that an
    // auto-save reached from the box's event loop finds nothing to save.
    OnNewDocument();
    ReportFailure(failure);
}

int COrlithDoc::KeepInRecovery(RecoveryStore& store)
{
    m_panes.StoreText();
    const VisibleList& list = m_outline.GetVisibleList();
    if (list.IsRebuilding())
        return EAGAIN;
    if (!IsModified()) {
        store.RemoveOwn();
        return 0;
    }
    return store.Keep(list.Rows(), m_strPathName, m_diskStamp);
}

bool COrlithDoc::HasUnsavedWork()
{
    return IsModified() || m_panes.HasPendingEdits();
}

int COrlithDoc::KeepInRecoveryInBackground(BackgroundRecovery& writer)
{
    const VisibleList& list = m_outline.GetVisibleList();
    if (list.IsRebuilding() || m_bSerializing || m_bSaving)
        return EAGAIN;
    const std::optional<PendingText> pending = m_panes.PendingEdits();
    return writer.Start(list.Rows(), m_strPathName, m_diskStamp, pending ? &*pending : nullptr);
}

std::optional<OutlineReadError> COrlithDoc::ReadIntoOutline(std::string_view bytes, const std::string& path)
{
    const FlagGuard serializing(m_bSerializing);
    VisibleList& target = m_outline.GetVisibleList();
    m_panes.BeginOutlineLoad();
    std::optional<OutlineReadError> error;
    try {
        error = ReadOutline(bytes, target, &m_progress);
        if (!error)
            RestoreArrangement(m_settings, target, path);
    } catch (const std::bad_alloc&) {
        // An outline too large for the memory left is refused like any file that cannot be
        // read; the caller empties the list, whatever part of it was built.
        error = OutlineReadError::FailedToOpen;
    }
    m_panes.EndOutlineLoad();
    m_panes.ShowProgressText(Tr(texts::kIdleStatus));
    return error;
}

bool COrlithDoc::SaveModified()
{
    if (m_bInSaveModified)
        return false;
    const FlagGuard asking(m_bInSaveModified);
    m_panes.StoreText();
    if (!IsModified())
        return true;
    const std::string name = m_strPathName.empty() ? m_strTitle : DisplayNameOf(m_strPathName);
    switch (m_user.AskYesNoCancel(FillPlaceholder(Tr(texts::kSaveChangesTo), ElidePathForDisplay(name)))) {
    case UserAnswer::Yes:
        return DoFileSave();
    case UserAnswer::No:
        return true;
    case UserAnswer::Cancel:
        break;
    }
    return false;
}

void COrlithDoc::OnFileSave()
{
    if (m_bSaving)
        return;
    const FlagGuard saving(m_bSaving);
    DoFileSave();
}

void COrlithDoc::OnFileSaveAs()
{
    if (m_bSaving)
        return;
    const FlagGuard saving(m_bSaving);
    DoSave(std::nullopt);
}

bool COrlithDoc::DoFileSave()
{
    try {
        if (m_strPathName.empty() || !FileExists(m_strPathName) || IsReadOnlyFile(m_strPathName))
            return DoSave(std::nullopt);
        return DoSave(m_strPathName);
    } catch (const std::bad_alloc&) {
        ReportSaveOutOfMemory();
        return false;
    }
}

bool COrlithDoc::DoSave(const std::optional<std::string>& path)
{
    // The previous file is untouched until the new one is complete, so a save that runs out of
    // memory is a failed save: the document stays modified, and the next save starts afresh.
    try {
        std::string name;
        if (path) {
            name = *path;
        } else {
            const std::string proposed = m_strPathName.empty() ? ProposedSaveName(m_strTitle) : m_strPathName;
            const auto chosen = m_user.AskSaveFileName(proposed, Tr(texts::kSaveAsTitle), Tr(texts::kOrlithFilter));
            if (!chosen || chosen->empty())
                return false;
            name = MakeFullPath(*chosen);
        }
        for (;;) {
            bool saveElsewhere = false;
            if (!MayReplaceFile(name, saveElsewhere))
                return saveElsewhere ? DoSave(std::nullopt) : false;
            // The document's own file as it is now, unchanged or agreed to: the save replaces that
            // and nothing another program writes meanwhile.
            const bool ownFile = !m_strPathName.empty() && IsSameDocumentFile(name, m_strPathName);
            const std::optional<DiskStamp> agreed = ownFile ? DiskStamp::Of(name) : std::nullopt;
            // A failed save leaves nothing of its own at the chosen name, and whatever file was
            // there is intact, so there is nothing to delete afterwards.
            SaveOutcome outcome = SaveOutcome::Failed;
            {
                const UserWaitCursor wait(m_user);
                outcome = SaveDocument(name, agreed);
            }
            if (outcome == SaveOutcome::Saved)
                break;
            if (outcome == SaveOutcome::Failed || outcome == SaveOutcome::Cancelled)
                return false;
            // Changed while this document was being written: decided again, as before the write.
        }
        SetPathName(name);
        return true;
    } catch (const std::bad_alloc&) {
        ReportSaveOutOfMemory();
        return false;
    }
}

void COrlithDoc::ReportSaveOutOfMemory()
{
    m_panes.ShowProgressText(Tr(texts::kIdleStatus));
    ReportFailure(Tr(texts::kFailedToSaveDocument));
}

bool COrlithDoc::MayReplaceFile(const std::string& name, bool& saveElsewhere)
{
    // Only the document's own file can have been changed behind its back; another file chosen
    // in Save As was confirmed by the user in that dialog.
    if (m_strPathName.empty() || !IsSameDocumentFile(name, m_strPathName))
        return true;
    if (CompareWithDisk(m_diskStamp, name) != DiskChange::Changed)
        return true;
    if (m_bAutoSaving) {
        m_panes.ShowProgressText(FillPlaceholder(Tr(texts::kAutoSaveSkippedChanged), DisplayNameOf(name)));
        return false;
    }
    switch (m_user.AskOverwriteChangedFile(FillPlaceholder(Tr(texts::kFileChangedOnDisk), ElidePathForDisplay(name)))) {
    case ChangedFileAnswer::Overwrite:
        return true;
    case ChangedFileAnswer::SaveAs:
        saveElsewhere = true;
        return false;
    case ChangedFileAnswer::Cancel:
        break;
    }
    return false;
}

bool COrlithDoc::OnSaveDocument(const std::string& path)
{
    return SaveDocument(path, std::nullopt) == SaveOutcome::Saved;
}

COrlithDoc::SaveOutcome COrlithDoc::SaveDocument(const std::string& path, const std::optional<DiskStamp>& agreed)
{
    m_panes.StoreText();
    // A length cut to 32 bits would corrupt the file without a word: refuse before touching it.
    if (FindOverlongString(m_outline.GetVisibleList().Rows(), m_nMaxStringBytes)) {
        ReportFailure(Tr(texts::kItemTooLongToSave));
        return SaveOutcome::Failed;
    }
    auto created = AtomicSaveFile::Create(path, AtomicSaveFile::InPlaceFallback::Allow);
    if (!created) {
        ReportFileError(created.Error(), path);
        return SaveOutcome::Failed;
    }
    AtomicSaveFile& file = **created;
    // A folder that takes no new file leaves only the file itself to write: the user hears
    // first that neither a backup nor the old contents will survive a write that fails.
    const bool inPlace = file.GetMethod() == AtomicSaveFile::Method::InPlace;
    if (inPlace && !ConfirmSaveInPlace(file.TargetPath()))
        return SaveOutcome::Cancelled;
    // Written in place, a save given up part-way would leave the file cut: it finishes.
    std::optional<FinishingOnEnd> finishing;
    if (inPlace)
        finishing.emplace(m_progress);
    if (!WriteOutlineTo(file, path)) {
        // Written in place, the document's file now holds what this save got to write: a retry
        // must not take that for another program's change.
        if (inPlace && agreed)
            m_diskStamp = DiskStamp::Of(file.TargetPath());
        return SaveOutcome::Failed;
    }
    // Writing takes a while; the file is compared again just before it is replaced. Written in
    // place, the file is this save's own by now, so there is nothing left to compare.
    if (agreed && !inPlace && CompareWithDisk(agreed, file.TargetPath()) == DiskChange::Changed)
        return SaveOutcome::ChangedMeanwhile;
    const std::unique_ptr<BackupFile> backup = inPlace ? nullptr : KeepBackup(file.TargetPath());
    if (const int error = file.Commit()) {
        ReportFileError(file.CommitFailure(error), path);
        return SaveOutcome::Failed;
    }
    if (backup && !backup->Put())
        WarnCannotSaveBackup(backup->BackupPath());
    // What this document wrote is what a later save compares the file with.
    m_diskStamp = DiskStamp::Of(file.TargetPath());
    SetModifiedFlag(false);
    return SaveOutcome::Saved;
}

bool COrlithDoc::WriteOutlineTo(AtomicSaveFile& file, const std::string& path)
{
    bool written = false;
    {
        const FlagGuard serializing(m_bSerializing);
        const UserWaitCursor wait(m_user);
        std::unique_ptr<IByteSink> filtered = m_saveSinkFilter ? m_saveSinkFilter(file.Sink()) : nullptr;
        IByteSink& sink = filtered ? *filtered : file.Sink();
        written = WriteOutlineRows(m_outline.GetVisibleList().Rows(), sink, &m_progress, m_nMaxStringBytes);
        m_panes.ShowProgressText(Tr(texts::kIdleStatus));
    }
    const int finishError = file.Finish();
    if (!written) {
        // A sink that failed without an errno is no file error of the system's.
        const int writeError = file.WriteError();
        ReportFailure(writeError != 0 ? MessageOf(FileErrorFromErrno(writeError), path)
                                      : Tr(texts::kFailedToSaveDocument));
        return false;
    }
    if (finishError != 0) {
        ReportFileError(finishError, path);
        return false;
    }
    return true;
}

std::unique_ptr<BackupFile> COrlithDoc::KeepBackup(const std::string& target)
{
    if (!SaveBackupIsOn())
        return nullptr;
    const auto backupPath = BackupPathFor(target);
    if (!backupPath)
        return nullptr;
    auto backup = std::make_unique<BackupFile>(target, *backupPath);
    if (backup->Outcome() == BackupOutcome::Failed) {
        WarnCannotSaveBackup(*backupPath);
        return nullptr;
    }
    return backup;
}

bool COrlithDoc::ConfirmSaveInPlace(const std::string& target)
{
    // An auto-save asks too: nobody agreed to a save that can leave the file incomplete.
    const std::string backup = BackupPathFor(target).value_or(target);
    return m_user.AskOkCancel(FillPlaceholder(Tr(texts::kSaveInPlaceQuestion), ElidePathForDisplay(backup)),
                              texts::kCannotSaveBackupHelp);
}

void COrlithDoc::WarnCannotSaveBackup(const std::string& backupPath)
{
    m_user.ShowMessage(FillPlaceholder(Tr(texts::kCannotSaveBackup), ElidePathForDisplay(backupPath)),
                       MessageIcon::Warning, texts::kCannotSaveBackupHelp);
}

void COrlithDoc::AutoSave()
{
    m_panes.StoreText();
    // An editing command that asks a question with the rows taken out must not have them saved
    // as an empty outline.
    if (m_outline.GetVisibleList().IsRebuilding())
        return;
    if (IsModified() && !m_bSerializing && !m_bSaving && !m_bInSaveModified) {
        const FlagGuard autoSaving(m_bAutoSaving);
        DoFileSave();
    }
}

void COrlithDoc::DeleteContents()
{
    RememberOutlineArrangement();
    ClearPanes();
}

void COrlithDoc::OnCloseDocument()
{
    RememberOutlineArrangement();
    // What follows is the closing of the main window with both views; the arrangement is not
    // stored a second time.
    ClearPanes();
}

void COrlithDoc::ClearPanes()
{
    m_panes.BeginOutlineClear();
    m_outline.Clear(m_itemDisposal);
    m_panes.EndOutlineClear();
    m_panes.EmptyTextPane();
}

void COrlithDoc::RememberOutlineArrangement()
{
    RememberArrangement(m_settings, m_outline.GetVisibleList(), m_strPathName);
}

bool COrlithDoc::SaveBackupIsOn()
{
    return Settings(m_settings).SaveBackup();
}

void COrlithDoc::SetModifiedFlag(bool modified)
{
    if (modified)
        ++m_nChanges;
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    m_user.ModifiedChanged(modified);
}

void COrlithDoc::SetPathName(const std::string& path)
{
    m_strPathName = path;
    SetTitle(DisplayNameOf(path));
    m_user.AddToRecentFileList(path);
}

void COrlithDoc::SetTitle(const std::string& title)
{
    m_strTitle = title;
    m_user.TitleChanged(title);
}

void COrlithDoc::ReportFileError(int errorNumber, const std::string& path)
{
    ReportFileError(FileErrorFromErrno(errorNumber), path);
}

void COrlithDoc::ReportFileError(FileError error, const std::string& path)
{
    m_user.ShowMessage(MessageOf(error, path), MessageIcon::Warning, HelpContextOf(error));
}

void COrlithDoc::ReportFailure(const std::string& message)
{
    m_user.ShowMessage(message, MessageIcon::Warning, texts::kFileMessageHelp);
}

} // namespace orlith
