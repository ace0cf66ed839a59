// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/font_chooser.h"

#include "core/settings/font_setting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>

#include <cmath>

namespace orlith {

namespace {
// Converts between the stored logical-font record and QFont, and runs the dialog that edits a font
// setting. ChooseFont turns the setting into a QFont, lets the user pick another and writes the
// choice back through LogFontFromFont before saving. Underline and strikeout survive both
// conversions but are stripped before and after the dialog. Point sizes become pixels at the 96
// dots per inch set here.
constexpr double kLogicalDpi = 96.0;
}

QFont FontFromLogFont(const LogFont& logFont)
{
    QFont font = QGuiApplication::font();
    if (logFont.IsPlatformDefault())
        return font;
    if (!logFont.lfFaceName.empty())
        font.setFamily(QString::fromStdString(logFont.lfFaceName));
    // A negative height is a pixel size already, so -16 gives 16; a positive one is scaled by 0.8,
    // so 20 also gives 16. Zero keeps the application font's size.
    if (logFont.lfHeight < 0)
        font.setPixelSize(-logFont.lfHeight);
    else if (logFont.lfHeight > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(logFont.lfHeight * 0.8))));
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
    // pixelSize() is -1 for a font sized in points; 12 points then give 12 * 96 / 72 = 16 pixels.
    if (pixels <= 0)
        pixels = static_cast<int>(std::lround(font.pointSizeF() * kLogicalDpi / 72.0));
    // Negative and never zero, so that FontFromLogFont reads the same pixel size back without
    // scaling it.
    logFont.lfHeight = -std::max(1, pixels);
    logFont.lfWeight = font.weight();
    logFont.lfItalic = font.italic() ? 1 : 0;
    logFont.lfUnderline = font.underline() ? 1 : 0;
    logFont.lfStrikeOut = font.strikeOut() ? 1 : 0;
    logFont.lfFaceName = CFontSetting::FitFaceName(font.family().toStdString());
    return logFont;
}

namespace {

QFont WithoutEffects(QFont font)
{
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

// The dialog offers face, style and size only. Qt's own dialog (the native ones differ per
// desktop) with its effects group and writing-system choice taken away.
void HideEffects(QFontDialog& dialog)
{
    for (QCheckBox* effect : dialog.findChildren<QCheckBox*>()) {
        if (auto* group = qobject_cast<QGroupBox*>(effect->parentWidget()))
            group->hide();
        effect->hide();
    }
    for (QComboBox* writingSystem : dialog.findChildren<QComboBox*>()) {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->buddy() == writingSystem)
                label->hide();
        writingSystem->hide();
    }
}

} // namespace

bool ChooseFont(QWidget* parent, CFontSetting& setting, ISettingsStore& store)
{
    QFontDialog dialog(WithoutEffects(FontFromLogFont(setting.Font())), parent);
    // HideEffects works on Qt's child widgets, which a native dialog would not show.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    HideEffects(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    setting.Font() = LogFontFromFont(WithoutEffects(dialog.selectedFont()));
    setting.Save(store);
    return true;
}

} // namespace orlith
