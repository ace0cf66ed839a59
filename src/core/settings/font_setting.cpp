// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/font_setting.h"

#include "core/settings/setting_names.h"

#include <algorithm>

namespace orlith {

using namespace setting_names;

namespace {

// Moves a logical font between memory and one section of a settings store. Load starts from a
// zeroed font and limits the sizes, byte fields and face name it reads; Save writes the fields in
// a fixed order. Both pass the face name through FitFaceName, which cuts only in front of a byte
// that is no UTF-8 continuation byte.
bool IsUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Wraps rather than clamps: 256 becomes 0, 257 becomes 1 and -1 becomes 255.
std::uint8_t LowByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFF);
}

// A height or width from a hand-edited file can be anything; -INT_MIN does not even exist.
std::int32_t SaneSize(std::int32_t value)
{
    // With a limit of 500, 2000 becomes 500 and -2000 becomes -500.
    return std::clamp(value, -LogFont::kMaxHeight, LogFont::kMaxHeight);
}

} // namespace

void CFontSetting::Load(ISettingsStore& store)
{
    // The reset comes before the section test, so a setting without a section ends with the
    // default font instead of its old values.
    m_logFont = LogFont();
    if (m_strSection.empty())
        return;
    const std::string& section = m_strSection;
    m_logFont.lfHeight = SaneSize(store.GetProfileInt(section, kHeight, 0));
    m_logFont.lfWidth = SaneSize(store.GetProfileInt(section, kWidth, 0));
    m_logFont.lfEscapement = store.GetProfileInt(section, kEscapement, 0);
    m_logFont.lfOrientation = store.GetProfileInt(section, kOrientation, 0);
    m_logFont.lfWeight = store.GetProfileInt(section, kWeight, 0);
    m_logFont.lfItalic = LowByte(store.GetProfileInt(section, kItalic, 0));
    m_logFont.lfUnderline = LowByte(store.GetProfileInt(section, kUnderline, 0));
    m_logFont.lfStrikeOut = LowByte(store.GetProfileInt(section, kStrikeOut, 0));
    m_logFont.lfCharSet = LowByte(store.GetProfileInt(section, kCharSet, 0));
    m_logFont.lfOutPrecision = LowByte(store.GetProfileInt(section, kOutPrecision, 0));
    m_logFont.lfClipPrecision = LowByte(store.GetProfileInt(section, kClipPrecision, 0));
    m_logFont.lfQuality = LowByte(store.GetProfileInt(section, kQuality, 0));
    m_logFont.lfPitchAndFamily = LowByte(store.GetProfileInt(section, kPitchAndFamily, 0));
    m_logFont.lfFaceName = FitFaceName(store.GetProfileString(section, kFaceName, std::string()));
}

void CFontSetting::Save(ISettingsStore& store) const
{
    if (m_strSection.empty())
        return;
    const std::string& section = m_strSection;
    // Lives until the function returns, so it spans every write below.
    const SettingsWriteBatch batch(store);
    store.WriteProfileInt(section, kHeight, m_logFont.lfHeight);
    store.WriteProfileInt(section, kWidth, m_logFont.lfWidth);
    store.WriteProfileInt(section, kEscapement, m_logFont.lfEscapement);
    store.WriteProfileInt(section, kOrientation, m_logFont.lfOrientation);
    store.WriteProfileInt(section, kWeight, m_logFont.lfWeight);
    store.WriteProfileInt(section, kItalic, m_logFont.lfItalic);
    store.WriteProfileInt(section, kUnderline, m_logFont.lfUnderline);
    store.WriteProfileInt(section, kStrikeOut, m_logFont.lfStrikeOut);
    store.WriteProfileInt(section, kCharSet, m_logFont.lfCharSet);
    store.WriteProfileInt(section, kOutPrecision, m_logFont.lfOutPrecision);
    store.WriteProfileInt(section, kClipPrecision, m_logFont.lfClipPrecision);
    store.WriteProfileInt(section, kQuality, m_logFont.lfQuality);
    store.WriteProfileInt(section, kPitchAndFamily, m_logFont.lfPitchAndFamily);
    // The field may have been filled by hand; what is stored is what the field can hold.
    store.WriteProfileString(section, kFaceName, FitFaceName(m_logFont.lfFaceName));
}

std::string CFontSetting::FitFaceName(std::string_view name)
{
    // Without a NUL, find returns npos and substr keeps the whole name.
    name = name.substr(0, name.find('\0'));
    std::size_t characters = 0;
    std::size_t end = 0;
    while (end < name.size()) {
        // Stops at 31 characters, leaving the last of the 32 places to the terminator.
        if (characters == LogFont::kFaceSize - 1)
            break;
        // The first byte is taken whatever it is, so each round advances even on a stray
        // continuation byte.
        ++end;
        while (end < name.size() && IsUtf8Continuation(name[end]))
            ++end;
        ++characters;
    }
    // The limit counts characters, not bytes: 40 two-byte letters are cut to 31, which is 62
    // bytes.
    return std::string(name.substr(0, end));
}

} // namespace orlith
