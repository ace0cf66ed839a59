// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orlith {

/// Hierarchical numbers such as 1.2.3. for the titles of exports, e-mails and printouts: one
/// 16-bit counter per outline level 0 to 99. Each user owns its instance and resets it at the
/// start of every run. Levels outside 0 to 99 are counted by nothing and get no number.
class COutlineNumbering {
public:
    static constexpr int kLevels = 100;

    /// All counters to zero.
    void Reset() { m_counters.fill(0); }
    /// Counts one more item at `level`; deeper counters start again. When nothing was counted at
    /// level 0 yet, the levels above `level` start at 1, so an outline whose first numbered item is
    /// deep begins at 1.1.... Only level 0 is tested: levels skipped after it stay 0 (1. then 1.0.1.).
    void Advance(int level);
    /// The counters of levels 0 to `level`, each as "%d.": "1.2.3." for level 2; empty outside 0..99.
    std::string Format(int level) const;

private:
    std::array<std::uint16_t, kLevels> m_counters{};
};

} // namespace orlith
