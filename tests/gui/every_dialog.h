// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every dialog of the program, built over a small world of its own, for the tests that look at
// all of them (keyboard and screen readers, spacing and buttons).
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

#include <QTabWidget>

#include <functional>
#include <ostream>
#include <string_view>
#include <vector>

namespace orlith {

// Makes the program's dialogs by name over a small prepared world, so that a test can walk through
// them or pick one. EveryDialog pairs a name with a maker function, and OpenDialog searches that
// table and runs the maker on the caller's DialogWorld. The world supplies the settings store,
// outline, search session, text pane and URL opener that the dialogs work on, so it should outlive
// a dialog made over it. The opener reports success without starting a browser.
class NoOpener : public IUrlOpener {
public:
    bool OpenUrl(const QUrl&) override { return true; }
};

// What the dialogs are built over: an outline with a selection and search results, a text pane.
struct DialogWorld {
    DialogWorld()
    {
        // The list is filled and its selection set before the search runs, because the session
        // handed to the search dialogs is to hold the outcome for this outline.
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

// One dialog as a test opens it: its name and how it is made (not shown yet).
struct DialogMaker {
    const char* name;
    // The makers pass no parent, so nothing in Qt's object tree deletes the dialog and the caller
    // has to.
    std::function<QDialog*(DialogWorld&)> open;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the dialog's name for a
// parameter, where it would otherwise dump the object's bytes.
inline void PrintTo(const DialogMaker& maker, std::ostream* out)
{
    *out << maker.name;
}

inline QDialog* SettingsPage(DialogWorld& world, int page)
{
    auto* sheet = new CSettingsSheet(world.store, SettingsSheetOwner{[] {}, [] {}});
    // The page is the tab's position counted from 0. QTabWidget ignores an index out of range, so
    // a wrong number would leave the sheet on its current page without an error.
    sheet->findChild<QTabWidget*>()->setCurrentIndex(page);
    return sheet;
}

inline QDialog* FindReplace(DialogWorld& world, CFindReplaceDlg::Mode mode)
{
    auto* dialog = new CFindReplaceDlg(world.text, nullptr);
    // One class serves both modes, so the mode is chosen here and the Find and Replace entries
    // differ in this argument only.
    dialog->Open(mode);
    return dialog;
}

inline const std::vector<DialogMaker>& EveryDialog()
{
    // Built on the first call and shared afterwards. The makers capture nothing, so a second call
    // of the same maker gives a new dialog over whatever world it is passed.
    static const std::vector<DialogMaker> dialogs = {
        {"Title", [](DialogWorld&) { return new CTitleDlg(TitleCaption::Add, QStringLiteral("Roses")); }},
        {"ConfirmDelete", [](DialogWorld&) { return new CConfirmDeleteDlg(QStringLiteral("Delete?")); }},
        {"Paste", [](DialogWorld&) { return new CPasteDlg; }},
        {"Drop", [](DialogWorld&) { return new CDropDlg; }},
        {"About", [](DialogWorld&) { return new CAboutDlg; }},
        {"AlreadyRunning",
         [](DialogWorld&) {
             return new CAlreadyRunningDlg({{QStringLiteral("/tmp/a"), QStringLiteral("plans.orl - Orlith"), true, 1}});
         }},
        {"Send", [](DialogWorld&) { return new CSendDlg; }},
        {"Margins", [](DialogWorld& world) { return new CMarginsDlg(world.store); }},
        {"PrintOptions", [](DialogWorld& world) { return new CPrintOptionsDlg(world.store, PrintOptionsFor::Print); }},
        {"Search", [](DialogWorld& world) { return new CSearchDlg(world.list, world.session, world.store); }},
        {"SearchResults", [](DialogWorld& world) { return new CSearchResultsDlg(world.session, 0); }},
        {"Find", [](DialogWorld& world) { return FindReplace(world, CFindReplaceDlg::Mode::Find); }},
        {"Replace", [](DialogWorld& world) { return FindReplace(world, CFindReplaceDlg::Mode::Replace); }},
        {"WebSites",
         [](DialogWorld& world) { return new CWebSitesDlg("see www.example.com and www.example.org", world.opener); }},
        {"SpellingLanguages",
         [](DialogWorld&) {
             return new CSpellingLanguagesDlg({"de_DE", "en_US"}, {"en_US"});
         }},
        {"SettingsStartup", [](DialogWorld& world) { return SettingsPage(world, 0); }},
        {"SettingsSaving", [](DialogWorld& world) { return SettingsPage(world, 1); }},
        {"SettingsSavingAutomatically",
         [](DialogWorld& world) {
             // The setting goes into the store before the sheet is built from it, which is the
             // whole difference from SettingsSaving. It stays in that store, so a world reused for
             // another dialog keeps automatic saving on.
             Settings(world.store).SetAutoSave(true);
             return SettingsPage(world, 1);
         }},
        {"SettingsAppearance", [](DialogWorld& world) { return SettingsPage(world, 2); }},
        {"SettingsMisc", [](DialogWorld& world) { return SettingsPage(world, 3); }},
    };
    return dialogs;
}

/// The dialog named `name` of EveryDialog(), made over `world`.
inline QDialog* OpenDialog(std::string_view name, DialogWorld& world)
{
    // The names are compared by content, not by pointer, and an unknown name ends in a null
    // pointer that the caller has to check for.
    for (const DialogMaker& maker : EveryDialog())
        if (name == maker.name)
            return maker.open(world);
    return nullptr;
}

} // namespace orlith
