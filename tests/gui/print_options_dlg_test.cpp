// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/print_options_dlg.h"

#include "core/settings/memory_settings_store.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"
#include "gui/print/margins_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace orlith {
namespace {

using namespace setting_names;

TEST(CPrintOptionsDlgTest, NothingStoredOpensOnTextAndSelectedItemsWithBothChecks)
{
    // The store is empty and no dialog is accepted in the loop, so both purposes start from the
    // built-in defaults.
    MemorySettingsStore store;
    for (const auto purpose : {PrintOptionsFor::Print, PrintOptionsFor::Preview}) {
        CPrintOptionsDlg dialog(store, purpose);
        EXPECT_EQ(dialog.windowTitle(),
                  purpose == PrintOptionsFor::Print ? QStringLiteral("Print") : QStringLiteral("Print Preview"));
        EXPECT_TRUE(dialog.WhatRadio(1)->isChecked());
        EXPECT_TRUE(dialog.WhichRadio(0)->isChecked());
        EXPECT_TRUE(dialog.HeadingsCheck()->isChecked());
        EXPECT_TRUE(dialog.PageNumbersCheck()->isChecked());
    }
}

TEST(CPrintOptionsDlgTest, OkStoresTheChoicesAndAnOutOfRangeModeReadsAsText)
{
    MemorySettingsStore store;
    // No radio button stands for 9, so the dialog falls back to the text button instead of opening
    // with none checked.
    store.WriteProfileInt(kPrintSection, kPrintMode1, 9);
    {
        CPrintOptionsDlg dialog(store, PrintOptionsFor::Print);
        EXPECT_TRUE(dialog.WhatRadio(1)->isChecked());
        dialog.accept();
        // The stored mode is the button's index plus one: button 1 is stored as 2, and the 9 is
        // overwritten. Further down, button 2 is stored as 3 and WhichRadio(1) as 2.
        EXPECT_EQ(store.GetProfileInt(kPrintSection, kPrintMode1, 0), 2);
    }
    CPrintOptionsDlg dialog(store, PrintOptionsFor::Print);
    dialog.WhatRadio(2)->setChecked(true);
    dialog.WhichRadio(1)->setChecked(true);
    dialog.HeadingsCheck()->setChecked(false);
    dialog.accept();
    // The third button means outline and text together, so both flags are set; the second button
    // of the other group clears bSelectedOnly.
    EXPECT_TRUE(dialog.Content().bPrintOutline);
    EXPECT_TRUE(dialog.Content().bPrintText);
    EXPECT_FALSE(dialog.Content().bSelectedOnly);
    EXPECT_EQ(store.GetProfileInt(kPrintSection, kPrintMode1, 0), 3);
    EXPECT_EQ(store.GetProfileInt(kPrintSection, kPrintMode2, 0), 2);
    // The default of 7 is neither 0 nor 1, so a value that was never written can't pass for a
    // stored one. The page numbers box was not touched and is stored all the same.
    EXPECT_EQ(store.GetProfileInt(kPrintSection, kPrintHeadings, 7), 0);
    EXPECT_EQ(store.GetProfileInt(kPrintSection, kPrintPageNumbers, 7), 1);
}

TEST(CPrintOptionsDlgTest, CancelStoresNothing)
{
    MemorySettingsStore store;
    CPrintOptionsDlg dialog(store, PrintOptionsFor::Print);
    dialog.WhatRadio(0)->setChecked(true);
    dialog.HeadingsCheck()->setChecked(false);
    dialog.reject();
    // -1 comes back only when the key is absent, so this tells "not written" from any stored
    // choice.
    EXPECT_EQ(store.GetProfileInt(kPrintSection, kPrintMode1, -1), -1);
    EXPECT_EQ(store.GetProfileInt(kPrintSection, kPrintHeadings, -1), -1);
}

TEST(CMarginsDlgTest, NeverSetShowsHalfAnInchAndOkStoresItWithTheUnit)
{
    MemorySettingsStore store;
    CMarginsDlg dialog(store);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog.Edit(i)->text(), QStringLiteral("0.5"));
    EXPECT_TRUE(dialog.InchesRadio()->isChecked());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The field shows 0.5, but the store holds the number as text with six decimals.
    for (const char* side : {kLeft, kTop, kRight, kBottom})
        EXPECT_EQ(store.GetProfileString(kMarginsSection, side, ""), "0.500000") << side;
    // The unit is stored as 0 for inches and 1 for centimetres, beside the numbers.
    EXPECT_EQ(store.GetProfileInt(kMarginsSection, kUnit, -1), 0);
}

TEST(CMarginsDlgTest, CentimetresKeepTheNumbersAsTyped)
{
    MemorySettingsStore store;
    CMarginsDlg dialog(store);
    dialog.Edit(0)->setText(QStringLiteral("2.5"));
    dialog.CentimetresRadio()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(store.GetProfileString(kMarginsSection, kLeft, ""), "2.500000");
    EXPECT_EQ(store.GetProfileString(kMarginsSection, kTop, ""), "0.500000");
    EXPECT_EQ(store.GetProfileInt(kMarginsSection, kUnit, -1), 1);
    // The unit is applied on reading, not on storing: 2.5 stays 2.5 in the store, and 2.5 / 2.54
    // gives about 0.984 inches, within the tolerance of 0.98.
    EXPECT_NEAR(Settings(store).ReadMarginInches(kLeft), 0.98f, 0.01f);
}

TEST(CMarginsDlgTest, TheFirstBadEntryIsRefusedWithItsMessageAndTheFocus)
{
    const struct {
        int edit;
        const char* text;
        const char* message;
    } cases[] = {
        {1, "100.5", "Please enter a number between 0 and 100."},
        {2, "-1", "Please enter a number between 0 and 100."},
        {3, "abc", "Please enter a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MemorySettingsStore store;
        CMarginsDlg dialog(store);
        // Shown first because the isVisible() check below can tell a refused OK from a closed
        // dialog only if the dialog was on the screen.
        dialog.show();
        dialog.Edit(c.edit)->setText(QString::fromUtf8(c.text));
        // Here two fields are bad. Field 2 is filled in after field 3 but comes before it in the
        // dialog, and it is the one that must get the focus; the conditions on c.edit below allow
        // for this row.
        if (c.edit == 3)
            dialog.Edit(2)->setText(QStringLiteral("also bad, but later"));
        QString message;
        // Queued before accept(), which doesn't return until the message box is closed. The timer
        // fires inside the box's own event loop, notes the text and closes it; without it the test
        // would hang.
        QTimer::singleShot(0, [&message] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            message = box->text();
            box->accept();
        });
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(message.toStdString(), c.edit == 3 ? "Please enter a number." : std::string(c.message));
        EXPECT_EQ(dialog.focusWidget(), dialog.Edit(c.edit == 3 ? 2 : c.edit));
        // The left margin is valid in every case, yet it isn't stored either: one bad field keeps
        // the good ones from being written.
        EXPECT_EQ(store.GetProfileString(kMarginsSection, kLeft, "none"), "none");
        dialog.reject();
    }
}

} // namespace
} // namespace orlith
