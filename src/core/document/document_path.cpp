// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/document_path.h"

#include "core/program_texts.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace orlith {

namespace fs = std::filesystem;

std::string MakeFullPath(std::string_view requested)
{
    if (requested.size() >= 2 && requested.front() == '"' && requested.back() == '"')
        requested = requested.substr(1, requested.size() - 2);
    if (requested.empty())
        return {};
    // Such a name names no file, and splitting millions of characters into parts would be slow.
    if (!IsPathLengthValid(requested))
        return std::string(requested);
    std::error_code error;
    fs::path full = fs::absolute(fs::path(requested), error);
    if (error)
        full = fs::path(requested);
    return full.lexically_normal().string();
}

namespace {

// Byte offsets of UTF-8 code point starts counted from the end: where the last `count` code
// points begin, or npos when the text has fewer.
std::size_t StartOfLastCodePoints(std::string_view text, int count)
{
    std::size_t at = text.size();
    while (count > 0) {
        if (at == 0)
            return std::string_view::npos;
        --at;
        while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            --at;
        --count;
    }
    return at;
}

bool EndsWithBakIgnoringCase(std::string_view path)
{
    if (path.size() < 4)
        return false;
    const std::string_view tail = path.substr(path.size() - 4);
    const char* bak = texts::kBackupExtension;
    for (std::size_t i = 0; i < 4; ++i) {
        char c = tail[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != bak[i])
            return false;
    }
    return true;
}

} // namespace

bool IsSameDocumentFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    if (a == b)
        return true;
    // Names that differ, in case or otherwise, are one document only when they reach one file:
    // a name that reaches nothing is another document, even when only its case differs from
    // the name of a file that was renamed away.
    struct stat infoA {};
    struct stat infoB {};
    if (::stat(a.c_str(), &infoA) != 0 || ::stat(b.c_str(), &infoB) != 0)
        return false;
    return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

std::string DisplayNameOf(const std::string& path)
{
    return fs::path(path).filename().string();
}

std::string ProposedSaveName(const std::string& title)
{
    const std::size_t bad = title.find_first_of(" #%;/\\");
    return title.substr(0, bad) + texts::kDocumentExtension;
}

std::optional<std::string> BackupPathFor(const std::string& path)
{
    if (EndsWithBakIgnoringCase(path))
        return std::nullopt;
    const std::size_t nameStart = path.find_last_of('/') + 1; // 0 when there is no folder
    const std::size_t cut = StartOfLastCodePoints(std::string_view(path).substr(nameStart), 4);
    if (cut == std::string_view::npos)
        return std::nullopt;
    return path.substr(0, nameStart + cut) + texts::kBackupExtension;
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

bool IsReadOnlyFile(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

} // namespace orlith
