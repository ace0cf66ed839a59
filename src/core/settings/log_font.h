// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orlith {

/// The platform's logical-font description, field for field: what a font setting stores and what
/// the font built from it is made of. Every field zero and an empty face name means the
/// platform's default font.
struct LogFont {
    /// The face-name field holds this many characters including its terminator.
    static constexpr std::size_t kFaceSize = 32;
    /// The largest height or width, either sign, a font setting reads: far beyond any font
    /// chosen in the font dialog, small enough that a row of it still fits on a screen.
    static constexpr std::int32_t kMaxHeight = 500;

    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    /// UTF-8, at most kFaceSize - 1 characters (see CFontSetting::FitFaceName).
    std::string lfFaceName;

    bool operator==(const LogFont&) const = default;
    bool IsPlatformDefault() const { return *this == LogFont(); }
};

} // namespace orlith
