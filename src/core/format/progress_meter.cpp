// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/progress_meter.h"

#include "core/program_texts.h"
#include "core/util/end_request.h"

#include <chrono>

namespace orlith {

std::uint32_t SteadyClock::TickCount()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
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
