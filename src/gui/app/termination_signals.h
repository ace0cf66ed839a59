// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace orlith {

/// Turns SIGTERM, SIGHUP and SIGINT into a Qt signal delivered by the event loop, so that what
/// they ask for (ending the program) runs as ordinary code and not inside a signal handler.
/// The handler only writes the signal's number into a pipe (the self-pipe pattern: write is
/// async-signal-safe); a socket notifier on the pipe's other end emits Received.
///
/// One instance at a time; its destructor gives the three signals back their default actions.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    /// Whether the pipe and the handlers are in place.
    bool IsCatching() const { return m_pNotifier != nullptr; }

signals:
    void Received(int signalNumber);

private:
    void OnReadable();

    int m_readFd = -1;
    int m_writeFd = -1;
    QSocketNotifier* m_pNotifier = nullptr;
};

} // namespace orlith
