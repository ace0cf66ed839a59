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
    const int error = input.IsOpen() ? input.ReadRest(0, bytes) : errno;
    if (error != 0)
        return Result::Failure(ReadFailureMessage(error, "the standard input"));
    return bytes;
}

Expected<std::string, std::string> ReadWholeFileOrInput(const std::string& path)
{
    return path == kStandardStream ? ReadStandardInput() : ReadWholeFile(path);
}

std::optional<FileError> WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    auto file = WriteFinishedFile(path, bytes);
    if (!file)
        return file.Error();
    return CommitFile(**file);
}

std::optional<FileError> StreamFileAtomically(const std::string& path, const std::function<void(IByteSink&)>& write)
{
    auto file = StreamFinishedFile(path, write);
    if (!file)
        return file.Error();
    return CommitFile(**file);
}

Expected<std::unique_ptr<AtomicSaveFile>, FileError> StreamFinishedFile(const std::string& path,
                                                                        const std::function<void(IByteSink&)>& write)
{
    using Result = Expected<std::unique_ptr<AtomicSaveFile>, FileError>;
    auto file = AtomicSaveFile::Create(path);
    if (!file)
        return Result::Failure(CreateErrorFromErrno(file.Error()));
    write((*file)->Sink());
    if (const int error = (*file)->Finish())
        return Result::Failure(FileErrorFromErrno(error));
    return std::move(*file);
}

Expected<std::unique_ptr<AtomicSaveFile>, FileError> WriteFinishedFile(const std::string& path, std::string_view bytes)
{
    return StreamFinishedFile(path, [bytes](IByteSink& sink) {
        // In stretches, so that each is on its way to the disk while the next is written.
        constexpr std::size_t kStretch = std::size_t{8} * 1024 * 1024;
        for (std::size_t done = 0; done < bytes.size(); done += kStretch) {
            const std::string_view stretch = bytes.substr(done, kStretch);
            if (!sink.Write(stretch.data(), stretch.size()))
                break;
        }
    });
}

std::optional<FileError> CommitFile(AtomicSaveFile& file)
{
    if (const int error = file.Commit())
        return file.CommitFailure(error);
    return std::nullopt;
}

std::optional<FileError> WriteDocumentAtomically(const std::string& path, const ItemArray& rows)
{
    auto file = AtomicSaveFile::Create(path);
    if (!file)
        return CreateErrorFromErrno(file.Error());
    const bool written = WriteOutlineRows(rows, (*file)->Sink());
    const int finishError = (*file)->Finish();
    if (!written) {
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
