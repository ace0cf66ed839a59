// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/log_font.h"

#include <QFont>

class QWidget;

namespace orlith {

class CFontSetting;
class ISettingsStore;

/// Between the stored logical-font record and Qt's fonts: heights are pixels at 96 dots per inch,
/// negative for the character height as the old platform did; weights share the 100 to 900 scale.
QFont FontFromLogFont(const LogFont& logFont);
LogFont LogFontFromFont(const QFont& font);

/// Runs the font dialog on the setting; on OK stores the choice and returns true.
bool ChooseFont(QWidget* parent, CFontSetting& setting, ISettingsStore& store);

} // namespace orlith
