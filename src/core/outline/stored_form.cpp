// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/stored_form.h"

namespace orlith {

// Hashes bytes as unsigned, so char's signedness cannot change the result, and mixes the length in
// last.
std::uint64_t TextFingerprint(std::string_view text)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 0x100000001B3ull;
    }
    return hash ^ text.size();
}

} // namespace orlith
