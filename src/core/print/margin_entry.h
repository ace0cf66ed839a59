// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orlith {

/// What the Margins dialog makes of one edit.
enum class MarginEntry { Valid, NotANumber, OutOfRange };

/// Reads a margin as typed: a decimal number (blanks around it allowed, nothing else) from 0 to
/// 100 inclusive. `value` gets the number when it is one.
MarginEntry ParseMarginEntry(std::string_view text, float& value);

/// A stored margin as the edit shows it: up to six significant digits, so 0.5 shows as 0.5.
std::string FormatMarginEntry(float value);

} // namespace orlith
