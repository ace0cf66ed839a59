// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace orlith {

/// Where written bytes go. Write returns false on failure (disk full, I/O error).
class IByteSink {
public:
    virtual ~IByteSink() = default;
    virtual bool Write(const char* data, std::size_t size) = 0;
};

/// Collects the bytes in memory.
class StringByteSink final : public IByteSink {
public:
    bool Write(const char* data, std::size_t size) override
    {
        m_bytes.append(data, size);
        return true;
    }
    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

} // namespace orlith
