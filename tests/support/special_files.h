// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Things that are not regular files, made for real in a test folder, and a guard against a
// call that never returns.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orlith::test {

/// Creates a named pipe that nobody writes to.
inline void MakeFifo(const std::string& path)
{
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

/// Creates a Unix socket file at `path`. The socket stays open (listening) while the returned
/// descriptor lives.
inline int MakeListeningSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    EXPECT_LT(path.size(), sizeof(address.sun_path)) << path;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << path;
    EXPECT_EQ(::listen(fd, 1), 0);
    return fd;
}

/// Paths of everything that is not a regular file, each made in `folder` where it must be:
/// a named pipe without a writer, endless devices, a folder and a Unix socket.
struct SpecialFiles {
    explicit SpecialFiles(const std::string& folder)
        : fifo(folder + "/pipe.orl"), directory(folder + "/folder.orl"), socket(folder + "/socket.orl")
    {
        MakeFifo(fifo);
        ::mkdir(directory.c_str(), 0700);
        m_socketFd = MakeListeningSocket(socket);
    }
    ~SpecialFiles()
    {
        if (m_socketFd >= 0)
            ::close(m_socketFd);
    }
    SpecialFiles(const SpecialFiles&) = delete;
    SpecialFiles& operator=(const SpecialFiles&) = delete;

    /// Every one of them: none is a file the program may read.
    std::vector<std::string> All() const { return {fifo, "/dev/zero", "/dev/urandom", directory, socket}; }

    std::string fifo;
    std::string directory;
    std::string socket;

private:
    int m_socketFd = -1;
};

/// Runs `call` and reports whether it returned within a minute. One that hangs is left behind on
/// its own thread, so the test fails instead of waiting for ever.
inline bool ReturnsInTime(std::function<void()> call)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([call = std::move(call), done] {
        call();
        done->set_value();
    }).detach();
    return finished.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
}

} // namespace orlith::test
