// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orlith {

/// The program text `text` with its placeholder filled in: the first "%s", "%1" or "%d", whichever
/// comes first, becomes `value` (a number is given as its text). The texts keep the placeholder
/// they were written with, and each has at most one; `value` goes in as it is, so a "%1" inside
/// a file name stays. A text without a placeholder comes back unchanged.
std::string FillPlaceholder(std::string_view text, std::string_view value);

} // namespace orlith
