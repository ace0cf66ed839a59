// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/outline_numbering.h"

namespace orlith {

// Keeps a running count per outline level and prints the counts down to a level; an item must be
// passed to Advance before Format, which only reads them.
void COutlineNumbering::Advance(int level)
{
    if (level < 0 || level >= kLevels)
        return;
    const auto index = static_cast<std::size_t>(level);
    if (level > 0 && m_counters[0] == 0) {
        for (std::size_t i = 0; i < index; ++i)
            m_counters[i] = 1;
    }
    ++m_counters[index]; // 16 bits, as the counters always were: 65536 items at one level wrap to 0
    // After 1.2.3. another item at level 1 gives 1.3., and a child of it starts at 1.3.1.
    for (std::size_t i = index + 1; i < m_counters.size(); ++i)
        m_counters[i] = 0;
}

std::string COutlineNumbering::Format(int level) const
{
    std::string number;
    if (level < 0 || level >= kLevels)
        return number;
    for (std::size_t i = 0; i <= static_cast<std::size_t>(level); ++i) {
        number += std::to_string(m_counters[i]);
        number += '.';
    }
    return number;
}

} // namespace orlith
