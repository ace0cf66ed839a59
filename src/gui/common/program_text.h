// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/util/text_catalogue.h"

#include <QString>

#include <string_view>

namespace orlith {

/// The program text `text` (one of the marked texts of the core's tables) as the interface's
/// language says it; as written while no translation is installed. Fill placeholders after this.
QString ProgramText(std::string_view text);

/// The count text for `count`, in the plural form the interface's language takes for it, "%n"
/// filled with the number as the language writes it.
QString ProgramText(const CountText& text, long long count);

} // namespace orlith
