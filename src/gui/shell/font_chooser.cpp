/*
 * Translates between the stored LogFont and Qt's QFont, and lets the user pick a font. ChooseFont
 * converts the setting for the picker, converts the answer back and saves it; a cancelled picker
 * leaves both setting and store untouched.
 */
#include "shell/font_chooser.h"

#include "settings/font_setting.h"

#include <QFontDialog>
#include <QGuiApplication>

#include <cmath>

namespace orlith {

namespace {
constexpr double kLogicalDpi = 96.0;
}

QFont FontFromLogFont(const LogFont& logFont)
{
    QFont font = QGuiApplication::font();
    if (logFont.IsPlatformDefault())
        return font;
    if (!logFont.lfFaceName.empty())
        font.setFamily(QString::fromStdString(logFont.lfFaceName));
    // A negative height is the character size in pixels and is used as it is. A positive one is
    // the whole line cell, of which 80% is taken: 20 gives 16 pixels. Zero keeps the application
    // font's size.
    if (logFont.lfHeight < 0)
        font.setPixelSize(-logFont.lfHeight);
    else if (logFont.lfHeight > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(logFont.lfHeight * 0.8))));
    // A weight of zero keeps the application font's own weight.
    if (logFont.lfWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(logFont.lfWeight), 100, 900)));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    return font;
}

LogFont LogFontFromFont(const QFont& font)
{
    LogFont logFont;
    int pixels = font.pixelSize();
    // A font sized in points reports -1 pixels, so its size is worked out at 96 dpi: 10 points
    // give 13.33, stored as -13.
    if (pixels <= 0)
        pixels = static_cast<int>(std::lround(font.pointSizeF() * kLogicalDpi / 72.0));
    // The minus sign makes FontFromLogFont read the same pixel size back, without the 80% step.
    logFont.lfHeight = -std::max(1, pixels);
    logFont.lfWeight = font.weight();
    logFont.lfItalic = font.italic() ? 1 : 0;
    logFont.lfUnderline = font.underline() ? 1 : 0;
    logFont.lfStrikeOut = font.strikeOut() ? 1 : 0;
    logFont.lfFaceName = CFontSetting::FitFaceName(font.family().toStdString());
    return logFont;
}

bool ChooseFont(QWidget* parent, CFontSetting& setting, ISettingsStore& store)
{
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, FontFromLogFont(setting.Font()), parent);
    if (!accepted)
        return false;
    setting.Font() = LogFontFromFont(chosen);
    setting.Save(store);
    return true;
}

} // namespace orlith
