// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog for the keyboard and a screen reader: each control that takes the focus has an
// accessible name (its own text, or the label bound to it as its buddy), and Tab walks the
// enabled controls once each, in the order a reader of the dialog expects.
#include "every_dialog.h"
#include "gui/app/about_dlg.h"
#include "gui/app/already_running_dlg.h"
#include "gui/outline/confirm_delete_dlg.h"
#include "gui/outline/drop_dlg.h"
#include "gui/outline/paste_dlg.h"
#include "gui/outline/title_dlg.h"
#include "gui/output/send_dlg.h"
#include "gui/print/margins_dlg.h"
#include "gui/print/print_options_dlg.h"
#include "gui/search/search_dlg.h"
#include "gui/search/search_results_dlg.h"
#include "gui/settings/settings_sheet.h"
#include "gui/spelling/spelling_languages_dlg.h"
#include "gui/text/find_replace_dlg.h"
#include "gui/text/text_view.h"
#include "gui/text/url_opener.h"
#include "gui/text/web_sites_dlg.h"

#include "accessibility_events.h"
#include "core/outline/visible_list.h"
#include "core/search/run_search.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/settings.h"
#include "support/outline_notation.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orlith {
namespace {

// Each DialogCase pairs a dialog's name with the names expected along its Tab chain, and
// OpenDialog builds the dialog from that name and the fixture's DialogWorld. FocusableControls
// gathers candidates from the widget tree, and TabStops narrows them to what one round of Tab can
// reach. The walk test presses Tab for real, then compares the visited widgets with those stops
// and their names with tabOrder. The window must be shown and active first, as the application has
// no focus widget otherwise. Tests outside the fixture cover descriptions, the order of focus and
// selection events, and the Settings pages' roles.
struct DialogCase {
    const char* name;
    // The accessible names of the controls in Tab order, from the one focused on opening.
    QStringList tabOrder;
};

// GoogleTest finds this by argument-dependent lookup and prints the dialog's name for the
// parameter, where it would otherwise dump the bytes of the struct.
void PrintTo(const DialogCase& dialogCase, std::ostream* out)
{
    *out << dialogCase.name;
}

QString AccessibleName(QWidget* widget)
{
    // A widget without an interface yields an empty name, so it fails the name check instead of
    // crashing the test.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The controls that take the focus by Tab and are shown, not standing in for another (an
// editable combo box's own field); disabled ones too, as a screen reader reads them.
QList<QWidget*> FocusableControls(QDialog* dialog)
{
    QList<QWidget*> controls;
    // The mask test accepts StrongFocus and WheelFocus, which contain the TabFocus bit, and
    // rejects ClickFocus, which does not. isVisibleTo leaves out controls on a tab page that is
    // not in front. The result follows the widget tree, which need not be the Tab order.
    for (QWidget* widget : dialog->findChildren<QWidget*>())
        if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isVisibleTo(dialog) &&
            widget->focusProxy() == nullptr)
            controls.append(widget);
    return controls;
}

// What Tab must reach: every enabled control, and of each group of radio buttons one button,
// the checked one; so a group is keyed by its checked button.
QList<QWidget*> TabStops(QDialog* dialog)
{
    QList<QWidget*> stops;
    for (QWidget* widget : FocusableControls(dialog)) {
        // Tab passes over disabled controls, though FocusableControls keeps them for the name
        // check.
        if (!widget->isEnabled())
            continue;
        auto* radio = qobject_cast<QRadioButton*>(widget);
        if (radio == nullptr) {
            stops.append(widget);
            continue;
        }
        QWidget* checked = nullptr;
        // A QButtonGroup knows its checked button. Without one, radio buttons with the same parent
        // exclude each other, so the checked one is looked for among the parent's direct children.
        if (radio->group() != nullptr)
            checked = radio->group()->checkedButton();
        else
            for (QRadioButton* sibling : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (sibling->isChecked())
                    checked = sibling;
        // Of two buttons A and B with B checked, A is passed over and B is appended when its own
        // turn comes, so the group gives one stop.
        if (checked == nullptr ? !stops.contains(radio) : checked == radio)
            stops.append(radio);
    }
    return stops;
}

// Used in failure messages only: class name, object name and quoted accessible name, enough to
// find the widget in the dialog's code.
QString Describe(QWidget* widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName() +
           QStringLiteral(" \"") + AccessibleName(widget) + QLatin1Char('"');
}

class DialogAccessibilityTest : public ::testing::TestWithParam<DialogCase> {
protected:
    void SetUp() override
    {
        // The parameter's name must be one that OpenDialog knows; a null result ends the test
        // here, before the body uses the dialog.
        m_pDialog.reset(OpenDialog(GetParam().name, m_world));
        ASSERT_NE(m_pDialog, nullptr);
        m_pDialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pDialog.get()));
        m_pDialog->activateWindow();
        // Exposure alone is not enough: key focus comes with activation, and the walk test reads
        // the focus widget at once.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDialog.get()));
    }

    // Members are destroyed in reverse order of declaration, so the dialog goes before the world
    // it was opened with. Keep this order.
    DialogWorld m_world;
    std::unique_ptr<QDialog> m_pDialog;
};

TEST_P(DialogAccessibilityTest, EveryControlThatTakesTheFocusHasAName)
{
    const QList<QWidget*> controls = FocusableControls(m_pDialog.get());
    // Without this, a dialog in which no control was found would pass, as the loop would check
    // nothing.
    ASSERT_FALSE(controls.isEmpty());
    for (QWidget* widget : controls)
        EXPECT_FALSE(AccessibleName(widget).isEmpty()) << Describe(widget).toStdString();
}

TEST_P(DialogAccessibilityTest, TabWalksEveryEnabledControlOnceInOrder)
{
    // The walk begins at the control the dialog itself focused on opening, so the first name in
    // tabOrder also checks the initial focus.
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    const QList<QWidget*> stops = TabStops(m_pDialog.get());
    QList<QWidget*> walked{start};
    QStringList names{AccessibleName(start)};
    // With N stops a sound chain is back at the start on press N, and the loop allows N + 1, so a
    // chain that never returns still ends. For Paste, with three stops, the third Tab reaches the
    // start and breaks out, leaving three widgets in the list.
    for (qsizetype step = 0; step <= stops.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (focused == start)
            break;
        walked.append(focused);
        names.append(AccessibleName(focused));
    }
    QString seen;
    for (QWidget* widget : walked)
        seen += Describe(widget) + QLatin1Char('\n');
    EXPECT_EQ(QApplication::focusWidget(), start) << "Tab did not come back to the start:\n" << seen.toStdString();
    QString expected;
    for (QWidget* widget : stops)
        expected += Describe(widget) + QLatin1Char('\n');
    // Equal sizes, together with each stop being counted exactly once below, mean that the walk
    // visited the stops and nothing else.
    EXPECT_EQ(walked.size(), stops.size()) << "walked:\n" << seen.toStdString() << "stops:\n" << expected.toStdString();
    for (QWidget* widget : stops)
        EXPECT_EQ(walked.count(widget), 1) << Describe(widget).toStdString() << "\nwalked:\n" << seen.toStdString();
    // The checks above ignore order; this one fixes it, by name.
    EXPECT_EQ(names, GetParam().tabOrder) << seen.toStdString();
}

// The last two stops of many dialogs, appended to each one's own controls.
const QStringList kOkCancel{"OK", "Cancel"};

// A radio group appears once, under its checked button: Paste lists a single choice before OK.
// SettingsSavingAutomatically has "Automatically save document every" twice, since a second
// control of that name can take the focus there, while SettingsSaving has it once. The lambda
// turns the dialog's name into the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogAccessibilityTest,
    ::testing::Values(
        DialogCase{"Title", QStringList{"Item Title:"} + kOkCancel},
        DialogCase{"ConfirmDelete", {"Yes", "Yes to All", "No", "Cancel"}},
        DialogCase{"Paste", QStringList{"Paste below selected item"} + kOkCancel},
        DialogCase{"Drop", {"Drop below selected item", "OK"}}, DialogCase{"About", {"OK"}},
        DialogCase{"AlreadyRunning", {"Existing Session(s):", "Go To Existing Session", "Go To New Session", "Cancel"}},
        DialogCase{"Send", QStringList{"Selected text only"} + kOkCancel},
        DialogCase{"Margins", QStringList{"Left:", "Top:", "Right:", "Bottom:", "Inches"} + kOkCancel},
        DialogCase{"PrintOptions", QStringList{"Print Text", "Print Selected Items", "Print Headings",
                                               "Print Page Numbers", "Set Margins...", "Set Font..."} +
                                       kOkCancel},
        DialogCase{"Search", QStringList{"Search for:", "Search All Outline Items", "Search Titles and Text",
                                         "Match Whole Word(s) Only", "Match Case"} +
                                 kOkCancel},
        DialogCase{"SearchResults", {"Items Found (2):", "Go To Item", "New Search...", "Close"}},
        DialogCase{"Find", {"Find what:", "Match whole word only", "Match case", "Down", "Cancel"}},
        DialogCase{"Replace", {"Find what:", "Replace with:", "Match whole word only", "Match case", "Down", "Cancel"}},
        DialogCase{"WebSites", {"Web Sites:", "Go To Web Site", "Close"}},
        DialogCase{"SpellingLanguages", QStringList{"Check spelling with these dictionaries:"} + kOkCancel},
        DialogCase{"SettingsStartup", QStringList{"Startup File", "Load the following file on start-up:",
                                                  "Specify File...", "Don't automatically load file on start-up"} +
                                          kOkCancel},
        DialogCase{"SettingsSaving", QStringList{"Saving", "Automatically save document every",
                                                 "Before saving a file, save the old file as <FILENAME>.BAK."} +
                                         kOkCancel},
        DialogCase{"SettingsSavingAutomatically",
                   QStringList{"Saving", "Automatically save document every", "Automatically save document every",
                               "Before saving a file, save the old file as <FILENAME>.BAK."} +
                       kOkCancel},
        DialogCase{"SettingsAppearance",
                   QStringList{"Appearance", "Remember outline arrangement", "Remember window size and position",
                               "Vertical", "Draw book and page graphics on outline", "Draw nesting lines on outline",
                               "Display Toolbar", "Display Status Bar"} +
                       kOkCancel},
        DialogCase{"SettingsMisc",
                   QStringList{"Misc", "Number outline items in printouts, e-mails, and exports", "Display up to"} +
                       kOkCancel}),
    [](const ::testing::TestParamInfo<DialogCase>& param) { return std::string(param.param.name); });

// Serves the tests outside the fixture. A failed ASSERT returns from this function only, not from
// the test that called it.
void ShowActive(QDialog& dialog)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// A screen reader reads a dialog's labels of fewer than three words only as its description.
TEST(DialogTextAccessibilityTest, TheDeleteQuestionIsTheDialogsDescription)
{
    const QString question = QStringLiteral("Delete \"Notes\"?");
    CConfirmDeleteDlg dialog(question);
    // The dialog is never shown: the description has to be there as soon as it is constructed.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&dialog);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Description), question);
}

// The title is selected after the field's focus is told, so that a reader reads the field once
// with its text selected, not the selection first and the field after it.
TEST(DialogTextAccessibilityTest, ChangeTitleSelectsTheTitleAfterTheFieldsFocus)
{
    // Constructed before the dialog, so that the field's first focus falls within the recorder's
    // life.
    test::AccessibilityEvents events;
    CTitleDlg dialog(TitleCaption::ChangeTitle, QStringLiteral("Notes"));
    auto* field = dialog.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->hasSelectedText()) << "selected before the dialog is shown";
    ShowActive(dialog);
    // Waiting keeps the event loop running, so a selection made only after the focus has been
    // handled gets its chance to happen.
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->selectedText() == QStringLiteral("Notes"); }));

    const QAccessible::Id id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(field));
    const auto& all = events.Events();
    // Finds the first event of a type for this field alone, by accessible id, as other controls
    // raise events too. It gives end() if there is none, hence the two asserts before the
    // positions are compared.
    const auto at = [&](QAccessible::Event type) {
        return std::find_if(all.begin(), all.end(), [&](const auto& e) { return e.type == type && e.id == id; });
    };
    const auto focus = at(QAccessible::Focus);
    const auto selection = at(QAccessible::TextSelectionChanged);
    ASSERT_NE(focus, all.end());
    ASSERT_NE(selection, all.end());
    EXPECT_LT(focus - all.begin(), selection - all.begin());
    // A second selection event would make a reader speak the title twice.
    EXPECT_EQ(events.Of(QAccessible::TextSelectionChanged, QAccessible::queryAccessibleInterface(field)).size(), 1u);

    // Tab round (the field, OK, Cancel) to the field again selects it again.
    field->deselect();
    for (int tab = 0; tab < 3; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(field->hasFocus());
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->selectedText() == QStringLiteral("Notes"); }));
}

// The pages of the Settings sheet are read as panels named by their tabs; the stack holding them
// is a plain container, which a reader does not announce.
TEST(DialogTextAccessibilityTest, SettingsPagesAreNamedPanelsInAPlainContainer)
{
    MemorySettingsStore store;
    CSettingsSheet sheet(store, SettingsSheetOwner{[] {}, [] {}});
    auto* tabs = sheet.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // QTabWidget keeps its pages in a stacked widget that is its direct child. Looking no deeper
    // avoids taking a stack that lies inside a page.
    auto* stack = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(stack)->role(), QAccessible::Client);
    const char* names[] = {"Startup File", "Saving", "Appearance", "Misc"};
    // An assert, as the loop indexes the four names by page and a fifth page would read past their
    // end.
    ASSERT_EQ(tabs->count(), 4);
    for (int page = 0; page < tabs->count(); ++page) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(tabs->widget(page));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Grouping) << page;
        EXPECT_EQ(face->text(QAccessible::Name).toStdString(), names[page]);
    }
}

} // namespace
} // namespace orlith
