// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// The languages spelling uses: the stored choice (Settings::SpellingLanguages) less the tags
/// of dictionaries that are not installed, in the stored order. When nothing is stored, or
/// nothing stored is installed, the dictionary of the user's locale (`localeName` such as
/// "de_DE.UTF-8": the same tag, else the same language), else "en_US", else the first
/// installed one. Empty only when no dictionary is installed.
std::vector<std::string> ChooseSpellingLanguages(const std::vector<std::string>& stored,
                                                 const std::vector<std::string>& installed,
                                                 std::string_view localeName);

} // namespace orlith
