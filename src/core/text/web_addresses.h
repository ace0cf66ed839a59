// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// Fills `addresses` with the web addresses written in `text`, in the order they occur: each
/// run of characters between delimiters (comma, CR, LF, tab, double quote, parentheses, angle
/// brackets, and the space unless the text starts with "file://") whose lower-case form begins
/// with "www.", "http://", "https://" or "file://". Addresses are kept exactly as written,
/// trailing punctuation and repeats included.
void FindWebAddresses(std::string_view text, std::vector<std::string>& addresses);

/// The address to hand to the browser for an address as found: one written "www.x" (in any
/// case) gets "http://" in front; every other address is returned unchanged.
std::string WebAddressToOpen(std::string_view address);

} // namespace orlith
