// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

namespace orlith {

/// The system's limit on a path, its terminating NUL included (PATH_MAX): a longer name names no
/// file, whatever a settings file or a command line holds.
inline constexpr std::size_t kMaxPathBytes = PATH_MAX;
/// The most characters of a file name or path that a message shows before its middle is left out.
inline constexpr std::size_t kMaxDisplayedPathLength = 260;

/// Whether `path` is short enough to name a file at all: fewer than kMaxPathBytes bytes.
bool IsPathLengthValid(std::string_view path);

/// A path or file name as messages and menus show it: itself when it has at most `maxLength`
/// characters; otherwise its beginning, "..." and its end, `maxLength` characters in all, the end
/// (the file name) getting the larger half. Characters are UTF-8 code points and are never cut in
/// two. Only the first `maxLength` + 1 characters and the end are looked at, so any length is cheap.
std::string ElidePathForDisplay(std::string_view path, std::size_t maxLength = kMaxDisplayedPathLength);

} // namespace orlith
