// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/util/fill_placeholder.h"

#include <algorithm>

namespace orlith {

std::string FillPlaceholder(std::string_view text, std::string_view value)
{
    // npos is the largest size_t, so a missing mark loses to a found one: "Open %1" gives npos, 5,
    // npos, hence 5.
    const std::size_t at = std::min({text.find("%s"), text.find("%1"), text.find("%d")});
    std::string filled(text);
    if (at != std::string_view::npos)
        filled.replace(at, 2, value);
    return filled;
}

} // namespace orlith
