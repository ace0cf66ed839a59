// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/font_chooser.h"

#include "core/settings/font_setting.h"
#include "core/settings/memory_settings_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace orlith {
namespace {

// The font dialog offers face, style and size only: no effects, no writing system, and what it
// returns carries neither underline nor strike-out, whatever the stored font had.
TEST(FontChooserTest, OffersNoEffectsAndTheChoiceCarriesNone)
{
    MemorySettingsStore store;
    CFontSetting setting("OutlineFont");
    setting.Font().lfHeight = -16;
    setting.Font().lfUnderline = 1;
    setting.Font().lfStrikeOut = 1;
    setting.Font().lfFaceName = "Sans";

    int visibleCheckBoxes = -1;
    int visibleComboBoxes = -1;
    bool sawDialog = false;
    // Queued before ChooseFont, which returns once the dialog is closed: the timer fires in the
    // dialog's own event loop. A failed ASSERT in here leaves just the lambda, hence the second
    // check of sawDialog outside.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        sawDialog = true;
        visibleCheckBoxes = 0;
        for (const QCheckBox* box : dialog->findChildren<QCheckBox*>())
            visibleCheckBoxes += box->isVisible() ? 1 : 0;
        visibleComboBoxes = 0;
        for (const QComboBox* box : dialog->findChildren<QComboBox*>())
            visibleComboBoxes += box->isVisible() ? 1 : 0;
        dialog->accept();
    });
    ASSERT_TRUE(ChooseFont(nullptr, setting, store));
    ASSERT_TRUE(sawDialog);
    EXPECT_EQ(visibleCheckBoxes, 0);
    EXPECT_EQ(visibleComboBoxes, 0);
    EXPECT_EQ(setting.Font().lfUnderline, 0);
    EXPECT_EQ(setting.Font().lfStrikeOut, 0);
    // The default of -1 tells a missing key from a stored 0, so the value must really have been
    // written.
    EXPECT_EQ(store.GetProfileInt("OutlineFont", "Underline", -1), 0);
    EXPECT_EQ(store.GetProfileInt("OutlineFont", "StrikeOut", -1), 0);
}

} // namespace
} // namespace orlith
