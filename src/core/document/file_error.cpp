// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/file_error.h"

#include "core/program_texts.h"
#include "core/util/file_descriptor.h"
#include "core/util/fill_placeholder.h"
#include "core/util/path_text.h"

#include <cerrno>

namespace orlith {

// Turns system error numbers into the kinds of file failure the program tells apart, and those
// kinds into a message and a help topic. An errno is first sorted into a FileError, with a
// separate sorting for a failed rename; the kind then selects both the text and the help context.
// The functions share no state, so calls need no order. A new kind needs its own case in the text
// lookup, or it shows the generic message.
FileError FileErrorFromErrno(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return FileError::FileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileError::AccessDenied;
    case EISDIR:
        return FileError::IsFolder;
    // Not one of the system's E names but a constant of the program's own; its value must differ
    // from every errno listed here, or the switch would not compile.
    case kNotRegularFileError:
    case ENXIO:
        return FileError::NotRegularFile;
    case ENAMETOOLONG:
    case ENOTDIR:
    case ELOOP:
        return FileError::BadPath;
    case EMFILE:
    case ENFILE:
        return FileError::TooManyOpenFiles;
    case EIO:
        return FileError::HardIO;
    case EBUSY:
    case ETXTBSY:
        return FileError::SharingViolation;
    case ENOLCK:
    case EDEADLK:
        return FileError::LockViolation;
    case ENOSPC:
    case EDQUOT:
        return FileError::DiskFull;
    default:
        return FileError::Generic;
    }
}

// Takes out only the codes that mean something else for a rename. EBUSY, for example, would
// otherwise become SharingViolation, and EEXIST, which has no case in FileErrorFromErrno, would
// become Generic. EROFS and ENOSPC pass through and stay AccessDenied and DiskFull.
FileError RenameErrorFromErrno(int errorNumber)
{
    switch (errorNumber) {
    case EACCES:
    case EPERM:
    case EBUSY:
    case ETXTBSY:
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
        return FileError::RenameRefused;
    default:
        return FileErrorFromErrno(errorNumber);
    }
}

int HelpContextOf(FileError error)
{
    switch (error) {
    case FileError::IsFolder:
        return texts::kFileIsFolderHelp;
    case FileError::NotRegularFile:
        return texts::kFileNotRegularHelp;
    case FileError::RenameRefused:
        return texts::kFileRenameRefusedHelp;
    default:
        return texts::kFileMessageHelp;
    }
}

namespace {

const char* TemplateOf(FileError error)
{
    // Without a default label, a compiler that checks enum switches can point out a kind that has
    // no text.
    switch (error) {
    case FileError::FileNotFound:
        return texts::kFileNotFound;
    case FileError::BadPath:
        return texts::kFileBadPath;
    case FileError::TooManyOpenFiles:
        return texts::kFileTooManyOpen;
    case FileError::AccessDenied:
        return texts::kFileAccessDenied;
    case FileError::HardIO:
        return texts::kFileHardIO;
    case FileError::SharingViolation:
        return texts::kFileSharingViolation;
    case FileError::LockViolation:
        return texts::kFileLockViolation;
    case FileError::DiskFull:
        return texts::kFileDiskFull;
    case FileError::IsFolder:
        return texts::kFileIsFolder;
    case FileError::NotRegularFile:
        return texts::kFileNotRegular;
    case FileError::RenameRefused:
        return texts::kFileRenameRefused;
    case FileError::Generic:
        break;
    }
    // Reached for Generic and for a value outside the enumerators, so the result is never a null
    // pointer.
    return texts::kFileGeneric;
}

} // namespace

// Tr gets the fixed template with %1 still in it; the name goes in afterwards, so it is never part
// of the text passed to Tr.
std::string MessageOf(FileError error, std::string_view fileName)
{
    // Every template names the file exactly once, as %1. A name of any length must not make
    // the message box unusable, so a long one loses its middle.
    return FillPlaceholder(Tr(TemplateOf(error)), ElidePathForDisplay(fileName));
}

std::string ReadFailureMessage(int errorNumber, std::string_view fileName)
{
    // Tested first because FileErrorFromErrno has no case for ENOMEM and would report an unknown
    // error. This text does not use fileName.
    if (errorNumber == ENOMEM)
        return Tr(texts::kFailedToOpenDocument);
    return MessageOf(FileErrorFromErrno(errorNumber), fileName);
}

} // namespace orlith
