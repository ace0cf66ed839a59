// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/termination_signals.h"

#include "core/util/end_request.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace orlith {

namespace {

constexpr std::array kCaught = {SIGTERM, SIGHUP, SIGINT};

// Read by the handler; a plain int written before the handlers exist.
volatile std::sig_atomic_t g_nWriteFd = -1;

extern "C" void OnTerminationSignal(int signalNumber)
{
    const int savedErrno = errno;
    // A long operation running now gives way at its next step, so the event loop soon reads the byte.
    RequestEnd();
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe drops the byte; the ones already in it end the program all the same.
    if (g_nWriteFd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(g_nWriteFd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readFd = fds[0];
    m_writeFd = fds[1];
    g_nWriteFd = m_writeFd;
    m_pNotifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &TerminationSignals::OnReadable);

    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kCaught)
        ::sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kCaught)
        ::sigaction(signalNumber, &action, nullptr);
    g_nWriteFd = -1;
    delete m_pNotifier;
    if (m_readFd >= 0)
        ::close(m_readFd);
    if (m_writeFd >= 0)
        ::close(m_writeFd);
}

void TerminationSignals::OnReadable()
{
    unsigned char bytes[16];
    for (;;) {
        const ssize_t got = ::read(m_readFd, bytes, sizeof bytes);
        if (got <= 0)
            return;
        for (ssize_t i = 0; i < got; ++i)
            emit Received(bytes[i]);
    }
}

} // namespace orlith
