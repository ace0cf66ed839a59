// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/progress_meter.h"

#include "core/program_texts.h"
#include "core/util/end_request.h"

#include <ctime>

namespace orlith {

std::uint32_t SteadyClock::TickCount()
{
    // Read before every item of a load or save: the coarse clock (a few milliseconds apart, for
    // a report once a second) is a read of memory, where the precise one costs a tenth of a
    // million-item save on some machines.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000U +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000U);
}

bool ProgressMeter::BeforeItem(ProgressKind kind, std::int64_t done, std::int64_t total)
{
    if (m_onEnd == OnEndRequest::GiveUp && IsEndRequested())
        return false;
    const std::uint32_t now = m_clock.TickCount();
    if (static_cast<std::uint32_t>(now - m_dwLastProgressTick) < 1000)
        return true;
    m_dwLastProgressTick = now;
    if (m_pSink)
        m_pSink->ShowProgressText(Text(kind, done, total));
    return true;
}

std::string ProgressMeter::Text(ProgressKind kind, std::int64_t done, std::int64_t total)
{
    std::int64_t percent = 0;
    if (done != -1 && total != -1 && total != 0)
        percent = done * 100 / total;
    const char* prefix = kind == ProgressKind::Opening ? texts::kOpeningProgressPrefix : texts::kSavingProgressPrefix;
    return Tr(prefix) + FormatNumber(percent) + Tr(texts::kProgressSuffix);
}

} // namespace orlith
