#include "model/orlith_doc.h"

#include "model/arrangement_memory.h"
#include "model/atomic_save_file.h"
#include "model/backup_file.h"
#include "model/document_path.h"
#include "model/file_error.h"
#include "model/visible_list.h"
#include "program_texts.h"
#include "settings/settings.h"
#include "util/file_descriptor.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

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

class WaitCursor {
public:
    explicit WaitCursor(IDocumentUser& user) : m_user(user) { m_user.BeginWaitCursor(); }
    ~WaitCursor() { m_user.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    IDocumentUser& m_user;
};

std::string ReplaceFirst(std::string text, std::string_view placeholder, std::string_view value)
{
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, placeholder.size(), value);
    return text;
}

const std::vector<COutlineListBoxItem::Owned> kNoRows;

} // namespace

COrlithDoc::COrlithDoc(ISettingsStore& settings, IDocumentUser& user, IDocumentPanes& panes, IClock& clock)
    : m_settings(settings), m_user(user), m_panes(panes), m_progress(clock, &panes), m_strTitle(texts::kUntitled)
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
    SetModifiedFlag(false);
    SetTitle(texts::kUntitled);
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
        ReportFailure(texts::kFailedToOpenDocument);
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

    WaitCursor wait(m_user);
    std::uint64_t size = 0;
    const auto file = FileDescriptor::OpenRegularFile(path, &size);
    if (!file) {
        // Nothing has been touched yet: the outline and its modified flag stay as they were.
        ReportFailure(ReadFailureMessage(file.Error(), path));
        return false;
    }

    putAway = true;
    DeleteContents();
    // Set during the load, so that a load failing half-way leaves a modified document.
    SetModifiedFlag(true);
    std::string failure;
    if (size != 0) {
        std::string bytes;
        const int readError = size > SIZE_MAX ? ENOMEM : file->ReadRest(static_cast<std::size_t>(size), bytes);
        if (readError != 0)
            failure = ReadFailureMessage(readError, path);
        else if (const auto formatError = ReadIntoOutline(bytes, path))
            failure = MessageOf(*formatError);
    }
    if (!failure.empty()) {
        // The rows read so far are not the previous file's outline: forget the path first so
        // that putting them away does not overwrite that file's remembered arrangement.
        m_strPathName.clear();
        DeleteContents();
        // The document is new and unmodified before the message box opens, so that an
        // auto-save reached from the box's event loop finds nothing to save.
        OnNewDocument();
        ReportFailure(failure);
        return false;
    }
    SetModifiedFlag(false);
    SetPathName(path);
    return true;
}

std::optional<OutlineReadError> COrlithDoc::ReadIntoOutline(const std::string& bytes, const std::string& path)
{
    const FlagGuard serializing(m_bSerializing);
    VisibleList scratch; // only while the outline view does not exist
    VisibleList* list = m_panes.OutlineList();
    VisibleList& target = list ? *list : scratch;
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
    m_panes.ShowProgressText(texts::kIdleStatus);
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
    switch (m_user.AskYesNoCancel(ReplaceFirst(texts::kSaveChangesTo, "%1", name))) {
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
            const auto chosen = m_user.AskSaveFileName(proposed, texts::kSaveAsTitle, texts::kOrlithFilter);
            if (!chosen || chosen->empty())
                return false;
            name = MakeFullPath(*chosen);
        }
        // A failed save leaves nothing of its own at the chosen name, and whatever file was there
        // is intact, so there is nothing to delete afterwards.
        const WaitCursor wait(m_user);
        if (!OnSaveDocument(name))
            return false;
        SetPathName(name);
        return true;
    } catch (const std::bad_alloc&) {
        ReportSaveOutOfMemory();
        return false;
    }
}

void COrlithDoc::ReportSaveOutOfMemory()
{
    m_panes.ShowProgressText(texts::kIdleStatus);
    ReportFailure(texts::kFailedToSaveDocument);
}

bool COrlithDoc::OnSaveDocument(const std::string& path)
{
    m_panes.StoreText();
    auto created = AtomicSaveFile::Create(path);
    if (!created) {
        ReportFileError(created.Error(), path);
        return false;
    }
    AtomicSaveFile& file = **created;
    if (!WriteOutlineTo(file, path))
        return false;
    const BackupOutcome backup = KeepBackup(file.TargetPath());
    if (const int error = file.Commit()) {
        if (backup == BackupOutcome::Renamed)
            std::rename(BackupPathFor(file.TargetPath())->c_str(), file.TargetPath().c_str());
        ReportFileError(error, path);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool COrlithDoc::WriteOutlineTo(AtomicSaveFile& file, const std::string& path)
{
    bool written = false;
    {
        const FlagGuard serializing(m_bSerializing);
        const WaitCursor wait(m_user);
        std::unique_ptr<IByteSink> filtered = m_saveSinkFilter ? m_saveSinkFilter(file.Sink()) : nullptr;
        IByteSink& sink = filtered ? *filtered : file.Sink();
        const VisibleList* list = m_panes.OutlineList();
        written = WriteOutlineRows(list ? list->Rows() : kNoRows, sink, &m_progress);
        m_panes.ShowProgressText(texts::kIdleStatus);
    }
    const int finishError = file.Finish();
    if (!written) {
        // A sink that failed without an errno is no file error of the system's.
        const int writeError = file.WriteError();
        ReportFailure(writeError != 0 ? MessageOf(FileErrorFromErrno(writeError), path)
                                      : std::string(texts::kFailedToSaveDocument));
        return false;
    }
    if (finishError != 0) {
        ReportFileError(finishError, path);
        return false;
    }
    return true;
}

BackupOutcome COrlithDoc::KeepBackup(const std::string& target)
{
    if (!SaveBackupIsOn())
        return BackupOutcome::NoFile;
    const auto backupPath = BackupPathFor(target);
    if (!backupPath)
        return BackupOutcome::NoFile;
    const BackupOutcome outcome = MakeBackupFile(target, *backupPath);
    if (outcome == BackupOutcome::Failed)
        m_user.ShowMessage(ReplaceFirst(texts::kCannotSaveBackup, "%s", *backupPath), MessageIcon::Warning,
                           texts::kCannotSaveBackupHelp);
    return outcome;
}

void COrlithDoc::AutoSave()
{
    m_panes.StoreText();
    // An editing command that asks a question with the rows taken out must not have them saved
    // as an empty outline.
    const VisibleList* list = m_panes.OutlineList();
    if (list && list->IsRebuilding())
        return;
    if (IsModified() && !m_bSerializing && !m_bSaving && !m_bInSaveModified)
        DoFileSave();
}

void COrlithDoc::DeleteContents()
{
    RememberOutlineArrangement();
    m_panes.ClearOutline();
    m_panes.EmptyTextPane();
}

void COrlithDoc::OnCloseDocument()
{
    RememberOutlineArrangement();
    // What follows is the closing of the main window with both views, which takes the outline
    // with it; the arrangement is not stored a second time.
    m_panes.ClearOutline();
    m_panes.EmptyTextPane();
}

void COrlithDoc::RememberOutlineArrangement()
{
    if (const VisibleList* list = m_panes.OutlineList())
        RememberArrangement(m_settings, *list, m_strPathName);
}

bool COrlithDoc::SaveBackupIsOn()
{
    return Settings(m_settings).SaveBackup();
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
    ReportFailure(MessageOf(FileErrorFromErrno(errorNumber), path));
}

void COrlithDoc::ReportFailure(const std::string& message)
{
    m_user.ShowMessage(message, MessageIcon::Warning, 0);
}

} // namespace orlith
