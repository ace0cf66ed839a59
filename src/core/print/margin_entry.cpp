// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/margin_entry.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace orlith {

// Converts a margin between its typed text and a float, writing `value` only when the entry is
// Valid, so a refused edit keeps the old number.
MarginEntry ParseMarginEntry(std::string_view text, float& value)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // from_chars reads the C locale's numbers whatever the user's locale says.
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number,
                                              std::chars_format::general);
    // Input must be used up, so "1.5x" and "1,5" fail. from_chars also reads "inf" and "nan", and
    // a NaN would pass both range comparisons below.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return MarginEntry::NotANumber;
    if (number < 0.0 || number > 100.0)
        return MarginEntry::OutOfRange;
    value = static_cast<float>(number);
    return MarginEntry::Valid;
}

std::string FormatMarginEntry(float value)
{
    char text[32];
    // Six digits hide the float's rounding: 0.1f widens to 0.10000000149 and prints as 0.1.
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    return text;
}

} // namespace orlith
