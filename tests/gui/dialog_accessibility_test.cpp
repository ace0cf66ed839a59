// Every dialog for the keyboard and a screen reader: each control that takes the focus has an
// accessible name (its own text, or the label bound to it as its buddy), and Tab walks the
// enabled controls once each, in the order a reader of the dialog expects.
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

#include "core/outline/visible_list.h"
#include "core/search/run_search.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/settings.h"
#include "support/outline_notation.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orlith {
namespace {

class NoOpener : public IUrlOpener {
public:
    bool OpenUrl(const QUrl&) override { return true; }
};

// What the dialogs are built over: an outline with a selection and search results, a text pane.
struct DialogWorld {
    DialogWorld()
    {
        FillList(list, "Garden0l Roses0l Notes0l");
        list.SelectOnly(1);
        SearchQuery query;
        query.m_words = {"o"};
        RunSearch(list, query, SearchScope::AllItems, session);
    }
    MemorySettingsStore store;
    VisibleList list;
    SearchSession session;
    CTextView text;
    NoOpener opener;
};

struct DialogCase {
    const char* name;
    std::function<QDialog*(DialogWorld&)> open;
    // The accessible names of the controls in Tab order, from the one focused on opening.
    QStringList tabOrder;
};

void PrintTo(const DialogCase& dialogCase, std::ostream* out)
{
    *out << dialogCase.name;
}

QDialog* SettingsPage(DialogWorld& world, int page)
{
    auto* sheet = new CSettingsSheet(world.store, SettingsSheetOwner{[] {}, [] {}});
    sheet->findChild<QTabWidget*>()->setCurrentIndex(page);
    return sheet;
}

QDialog* FindReplace(DialogWorld& world, CFindReplaceDlg::Mode mode)
{
    auto* dialog = new CFindReplaceDlg(world.text, nullptr);
    dialog->Open(mode);
    return dialog;
}

QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The controls that take the focus by Tab and are shown, not standing in for another (an
// editable combo box's own field); disabled ones too, as a screen reader reads them.
QList<QWidget*> FocusableControls(QDialog* dialog)
{
    QList<QWidget*> controls;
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
        if (!widget->isEnabled())
            continue;
        auto* radio = qobject_cast<QRadioButton*>(widget);
        if (radio == nullptr) {
            stops.append(widget);
            continue;
        }
        QWidget* checked = nullptr;
        if (radio->group() != nullptr)
            checked = radio->group()->checkedButton();
        else
            for (QRadioButton* sibling : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (sibling->isChecked())
                    checked = sibling;
        if (checked == nullptr ? !stops.contains(radio) : checked == radio)
            stops.append(radio);
    }
    return stops;
}

QString Describe(QWidget* widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName() +
           QStringLiteral(" \"") + AccessibleName(widget) + QLatin1Char('"');
}

class DialogAccessibilityTest : public ::testing::TestWithParam<DialogCase> {
protected:
    void SetUp() override
    {
        m_dialog.reset(GetParam().open(m_world));
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
        m_dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    }

    DialogWorld m_world;
    std::unique_ptr<QDialog> m_dialog;
};

TEST_P(DialogAccessibilityTest, EveryControlThatTakesTheFocusHasAName)
{
    const QList<QWidget*> controls = FocusableControls(m_dialog.get());
    ASSERT_FALSE(controls.isEmpty());
    for (QWidget* widget : controls)
        EXPECT_FALSE(AccessibleName(widget).isEmpty()) << Describe(widget).toStdString();
}

TEST_P(DialogAccessibilityTest, TabWalksEveryEnabledControlOnceInOrder)
{
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    const QList<QWidget*> stops = TabStops(m_dialog.get());
    QList<QWidget*> walked{start};
    QStringList names{AccessibleName(start)};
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
    EXPECT_EQ(walked.size(), stops.size()) << "walked:\n" << seen.toStdString() << "stops:\n" << expected.toStdString();
    for (QWidget* widget : stops)
        EXPECT_EQ(walked.count(widget), 1) << Describe(widget).toStdString() << "\nwalked:\n" << seen.toStdString();
    EXPECT_EQ(names, GetParam().tabOrder) << seen.toStdString();
}

const QStringList kOkCancel{"OK", "Cancel"};

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogAccessibilityTest,
    ::testing::Values(
        DialogCase{"Title", [](DialogWorld&) { return new CTitleDlg(TitleCaption::Add, QStringLiteral("Roses")); },
                   QStringList{"Item Title:"} + kOkCancel},
        DialogCase{"ConfirmDelete",
                   [](DialogWorld&) { return new CConfirmDeleteDlg(QStringLiteral("Delete?")); },
                   {"Yes", "Yes to All", "No", "Cancel"}},
        DialogCase{"Paste", [](DialogWorld&) { return new CPasteDlg; },
                   QStringList{"Paste below selected item"} + kOkCancel},
        DialogCase{"Drop", [](DialogWorld&) { return new CDropDlg; }, {"Drop below selected item", "OK"}},
        DialogCase{"About", [](DialogWorld&) { return new CAboutDlg; }, {"OK"}},
        DialogCase{"AlreadyRunning",
                   [](DialogWorld&) {
                       return new CAlreadyRunningDlg(
                           {{QStringLiteral("/tmp/a"), QStringLiteral("plans.orl - Orlith"), true, 1}});
                   },
                   {"Existing Session(s):", "Go To Existing Session", "Go To New Session", "Cancel"}},
        DialogCase{"Send", [](DialogWorld&) { return new CSendDlg; }, QStringList{"Selected text only"} + kOkCancel},
        DialogCase{"Margins", [](DialogWorld& world) { return new CMarginsDlg(world.store); },
                   QStringList{"Left:", "Top:", "Right:", "Bottom:", "Inches"} + kOkCancel},
        DialogCase{"PrintOptions",
                   [](DialogWorld& world) { return new CPrintOptionsDlg(world.store, PrintOptionsFor::Print); },
                   QStringList{"Print Text", "Print Selected Items", "Print Headings", "Print Page Numbers",
                               "Set Margins...", "Set Font..."} +
                       kOkCancel},
        DialogCase{"Search", [](DialogWorld& world) { return new CSearchDlg(world.list, world.session, world.store); },
                   QStringList{"Search for:", "Search All Outline Items", "Search Titles and Text",
                               "Match Whole Word(s) Only", "Match Case"} +
                       kOkCancel},
        DialogCase{"SearchResults",
                   [](DialogWorld& world) { return new CSearchResultsDlg(world.session, 0); },
                   {"Items Found (2):", "Go To Item", "New Search...", "Close"}},
        DialogCase{"Find",
                   [](DialogWorld& world) { return FindReplace(world, CFindReplaceDlg::Mode::Find); },
                   {"Find what:", "Match whole word only", "Match case", "Down", "Cancel"}},
        DialogCase{"Replace",
                   [](DialogWorld& world) { return FindReplace(world, CFindReplaceDlg::Mode::Replace); },
                   {"Find what:", "Replace with:", "Match whole word only", "Match case", "Down", "Cancel"}},
        DialogCase{"WebSites",
                   [](DialogWorld& world) {
                       return new CWebSitesDlg("see www.example.com and www.example.org", world.opener);
                   },
                   {"Web Sites:", "Go To Web Site", "Close"}},
        DialogCase{"SpellingLanguages",
                   [](DialogWorld&) {
                       return new CSpellingLanguagesDlg({"de_DE", "en_US"}, {"en_US"});
                   },
                   QStringList{"Check spelling with these dictionaries:"} + kOkCancel},
        DialogCase{"SettingsStartup", [](DialogWorld& world) { return SettingsPage(world, 0); },
                   QStringList{"Startup File", "Load the following file on start-up:", "Specify File...",
                               "Don't automatically load file on start-up"} +
                       kOkCancel},
        DialogCase{"SettingsSaving", [](DialogWorld& world) { return SettingsPage(world, 1); },
                   QStringList{"Saving", "Automatically save document every",
                               "Before saving a file, save the old file as <FILENAME>.BAK."} +
                       kOkCancel},
        DialogCase{"SettingsSavingAutomatically",
                   [](DialogWorld& world) {
                       Settings(world.store).SetAutoSave(true);
                       return SettingsPage(world, 1);
                   },
                   QStringList{"Saving", "Automatically save document every", "Automatically save document every",
                               "Before saving a file, save the old file as <FILENAME>.BAK."} +
                       kOkCancel},
        DialogCase{"SettingsAppearance", [](DialogWorld& world) { return SettingsPage(world, 2); },
                   QStringList{"Appearance", "Remember outline arrangement", "Remember window size and position",
                               "Vertical", "Draw book and page graphics on outline", "Draw nesting lines on outline",
                               "Display Toolbar", "Display Status Bar"} +
                       kOkCancel},
        DialogCase{"SettingsMisc", [](DialogWorld& world) { return SettingsPage(world, 3); },
                   QStringList{"Misc", "Number outline items in printouts, e-mails, and exports", "Display up to"} +
                       kOkCancel}),
    [](const ::testing::TestParamInfo<DialogCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace orlith
