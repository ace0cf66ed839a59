#include "tool/file_access.h"

#include "core/document/atomic_save_file.h"
#include "core/util/file_descriptor.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orlith::tool {

namespace {

// A missing folder on the way to a new file is a bad path, not a missing file.
FileError CreateErrorFromErrno(int errorNumber)
{
    return errorNumber == ENOENT ? FileError::BadPath : FileErrorFromErrno(errorNumber);
}

} // namespace

Expected<std::string, FileError> ReadWholeFile(const std::string& path)
{
    using Result = Expected<std::string, FileError>;
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen())
        return Result::Failure(FileErrorFromErrno(errno));
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return Result::Failure(FileErrorFromErrno(errno));
    if (S_ISDIR(info.st_mode))
        return Result::Failure(FileErrorFromErrno(EISDIR));
    std::string bytes;
    const std::size_t sizeHint = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
    if (const int readError = file.ReadRest(sizeHint, bytes))
        return Result::Failure(FileErrorFromErrno(readError));
    return bytes;
}

std::optional<FileError> WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    auto file = AtomicSaveFile::Create(path);
    if (!file)
        return CreateErrorFromErrno(file.Error());
    (*file)->Sink().Write(bytes.data(), bytes.size());
    if (const int error = (*file)->Finish())
        return FileErrorFromErrno(error);
    if (const int error = (*file)->Commit())
        return FileErrorFromErrno(error);
    return std::nullopt;
}

} // namespace orlith::tool
