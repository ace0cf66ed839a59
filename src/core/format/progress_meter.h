// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace orlith {

/// Milliseconds since some fixed point, wrapping like a 32-bit tick counter.
class IClock {
public:
    virtual ~IClock() = default;
    virtual std::uint32_t TickCount() = 0;
};

/// Where progress texts go: the first pane of the status bar.
class IProgressSink {
public:
    virtual ~IProgressSink() = default;
    virtual void ShowProgressText(const std::string& text) = 0;
};

/// The steady clock of the machine.
class SteadyClock final : public IClock {
public:
    std::uint32_t TickCount() override;
};

enum class ProgressKind { Opening, Saving };

/// What a load or save does once the program is told to end (IsEndRequested).
enum class OnEndRequest {
    GiveUp, ///< stops at the next item, so the end need not wait for it
    Finish, ///< goes on to the end: what it reads is unsaved work that exists nowhere else
};

/// Reports how far a load or save has come, at most once a second however many items pass.
/// One meter lives for the whole run: the time of the last report carries over between operations.
class ProgressMeter {
public:
    ProgressMeter(IClock& clock, IProgressSink* sink) : m_clock(clock), m_pSink(sink) {}

    /// Called before every item read or written. `done` and `total` are bytes when opening and
    /// items when saving; -1 for either means unknown. Returns false once the program has been
    /// told to end (IsEndRequested), unless OnEndRequest::Finish is set: the load or save then
    /// gives up, so the end need not wait.
    bool BeforeItem(ProgressKind kind, std::int64_t done, std::int64_t total);
    void SetOnEndRequest(OnEndRequest onEnd) { m_onEnd = onEnd; }

    /// The text for a percentage: "Opening file:  %d%% complete" or "Saving file:  %d%% complete".
    static std::string Text(ProgressKind kind, std::int64_t done, std::int64_t total);

private:
    IClock& m_clock;
    IProgressSink* m_pSink;
    std::uint32_t m_dwLastProgressTick = 0;
    OnEndRequest m_onEnd = OnEndRequest::GiveUp;
};

} // namespace orlith
