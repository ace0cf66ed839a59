// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/util/buffered_output.h"

namespace orlith {

// Hands the buffer to the sink until a write fails, then just discards it.
void BufferedOutput::Drain()
{
    if (!m_bFailed && !m_buffer.empty())
        m_bFailed = !m_sink.Write(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
}

} // namespace orlith
