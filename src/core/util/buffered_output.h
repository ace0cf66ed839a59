// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/util/byte_sink.h"

#include <cstddef>
#include <string>

namespace orlith {

/// Output made piece by piece in a buffer that goes on to a sink whenever it holds a block, so
/// that a long output (an export of a whole outline) never sits in memory whole: a writer
/// appends each piece to Buffer() and calls Pass() after it.
class BufferedOutput {
public:
    static constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

    explicit BufferedOutput(IByteSink& sink) : m_sink(sink) {}

    std::string& Buffer() { return m_buffer; }
    /// Hands the buffer on once it holds a block.
    void Pass()
    {
        if (m_buffer.size() >= kBlockBytes)
            Drain();
    }
    /// Hands on what is left. False when a write failed (nothing is written after the first
    /// failure).
    bool Finish()
    {
        Drain();
        return !m_bFailed;
    }

private:
    void Drain();

    IByteSink& m_sink;
    std::string m_buffer;
    bool m_bFailed = false;
};

} // namespace orlith
