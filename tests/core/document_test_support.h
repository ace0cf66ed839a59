// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Real folders and files for the document tests, and a compact way to build outlines.

#include "core/document/save_calls.h"
#include "core/format/outline_file.h"
#include "core/outline/visible_list.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace orlith::test {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orlith-doc-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot create a temporary folder";
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    /// The names in the folder, sorted, joined by spaces (hidden files included).
    std::string Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string out;
        for (const auto& name : names)
            out += (out.empty() ? "" : " ") + name;
        return out;
    }

private:
    std::string m_path;
};

/// A child process that runs `body` with a descriptor to report on (a byte, then it waits at its
/// point) and is killed as kill -9 would kill it, when this goes or at Kill.
class StoppedChild {
public:
    explicit StoppedChild(const std::function<void(int reportFd)>& body)
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(pipeFds[0]);
            body(pipeFds[1]);
            ::_exit(1);
        }
        ::close(pipeFds[1]);
        while (::read(pipeFds[0], &m_report, 1) < 0 && errno == EINTR) {
        }
        ::close(pipeFds[0]);
    }
    ~StoppedChild() { Kill(); }
    StoppedChild(const StoppedChild&) = delete;
    StoppedChild& operator=(const StoppedChild&) = delete;

    /// The byte the child reported, or 0 when it ended without one.
    char Report() const { return m_report; }
    pid_t Pid() const { return m_pid; }

    /// Kills the child and waits until it is gone.
    void Kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }

    /// Where the child waits to be killed.
    [[noreturn]] static void WaitForTheEnd()
    {
        for (;;)
            ::pause();
    }

private:
    pid_t m_pid = -1;
    char m_report = 0;
};

/// Installs a hook over the calls of every save for as long as it lives.
class ScopedSaveCallHook {
public:
    explicit ScopedSaveCallHook(SaveCallHook hook) { SetSaveCallHook(std::move(hook)); }
    ~ScopedSaveCallHook() { SetSaveCallHook(nullptr); }
    ScopedSaveCallHook(const ScopedSaveCallHook&) = delete;
    ScopedSaveCallHook& operator=(const ScopedSaveCallHook&) = delete;
};

/// Refuses the calls a file system without unnamed files and hard links does not offer.
inline int WithoutUnnamedFilesOrHardLinks(SaveCall call, const std::string&)
{
    return call == SaveCall::OpenUnnamed || call == SaveCall::Link ? EPERM : 0;
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The document file of the outline `notation` (see support/outline_notation.h).
inline std::string OutlineFileBytes(std::string_view notation)
{
    return EncodeOutlineRows(ParseOutline(notation));
}

} // namespace orlith::test
