// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/file_access.h"

#include "core/document/atomic_save_file.h"
#include "core/format/outline_file.h"
#include "core/util/file_descriptor.h"
#include "tool/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace orlith::tool {

namespace {

// A missing folder on the way to a new file is a bad path, not a missing file.
FileError CreateErrorFromErrno(int errorNumber)
{
    return errorNumber == ENOENT ? FileError::BadPath : FileErrorFromErrno(errorNumber);
}

} // namespace

// The error number of a failed read becomes message text here, with the path in hand, so callers
// can print the failure as it is.
Expected<std::string, std::string> ReadWholeFile(const std::string& path)
{
    using Result = Expected<std::string, std::string>;
    auto bytes = ReadRegularFile(path);
    if (!bytes)
        return Result::Failure(ReadFailureMessage(bytes.Error(), path));
    return std::move(*bytes);
}

Expected<std::string, std::string> ReadStandardInput()
{
    using Result = Expected<std::string, std::string>;
    // A descriptor of our own, so that closing it leaves standard input open.
    const FileDescriptor input(::dup(STDIN_FILENO));
    std::string bytes;
    // If dup failed, its errno is still the reason at this point; a call put in between could
    // overwrite it.
    const int error = input.IsOpen() ? input.ReadRest(0, bytes) : errno;
    if (error != 0)
        return Result::Failure(ReadFailureMessage(error, "the standard input"));
    return bytes;
}

Expected<std::string, std::string> ReadWholeFileOrInput(const std::string& path)
{
    // Only the exact string "-" means standard input, so a file of that name has to be given as
    // "./-".
    return path == kStandardStream ? ReadStandardInput() : ReadWholeFile(path);
}

// The order is Create, Write, Finish, Commit. Each failure returns before the next step, so the
// target is replaced only after Finish has reported success.
std::optional<FileError> WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    auto file = AtomicSaveFile::Create(path);
    if (!file)
        return CreateErrorFromErrno(file.Error());
    (*file)->Sink().Write(bytes.data(), bytes.size());
    if (const int error = (*file)->Finish())
        return FileErrorFromErrno(error);
    // A failed commit is translated by the file object itself, not by the plain errno mapping used
    // for the earlier steps.
    if (const int error = (*file)->Commit())
        return (*file)->CommitFailure(error);
    return std::nullopt;
}

std::optional<FileError> WriteDocumentAtomically(const std::string& path, const ItemArray& rows)
{
    auto file = AtomicSaveFile::Create(path);
    if (!file)
        return CreateErrorFromErrno(file.Error());
    const bool written = WriteOutlineRows(rows, (*file)->Sink());
    // Finish runs even when the encoding failed; its result is looked at only once the rows are
    // known to be written.
    const int finishError = (*file)->Finish();
    if (!written) {
        // A recorded write error is the more exact reason. When there is none, the rows failed for
        // another cause and the error is Generic.
        const int writeError = (*file)->WriteError();
        return writeError != 0 ? FileErrorFromErrno(writeError) : FileError::Generic;
    }
    if (finishError != 0)
        return FileErrorFromErrno(finishError);
    if (const int error = (*file)->Commit())
        return (*file)->CommitFailure(error);
    return std::nullopt;
}

} // namespace orlith::tool
