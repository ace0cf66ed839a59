// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/text/spelling_commands.h"

#include "core/commands/command_ids.h"
#include "core/program_texts.h"
#include "gui/common/command_actions.h"
#include "gui/common/program_text.h"
#include "gui/spelling/spelling_languages_dlg.h"
#include "gui/text/text_view.h"

#include <QAction>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

namespace orlith {

// Ties the spelling service to the text pane, the command table and the pane's context menu. The
// constructor builds the service and hands it to the pane, so that MisspeltAtCaret can then ask
// the pane's spelling for the word under the caret. Register uses that lookup for adding and
// ignoring words, and InsertContextEntries uses it to decide whether the menu gets spelling
// entries. A chosen suggestion goes through Replace, which edits the pane's text, while adding and
// ignoring go to the service.
SpellingCommands::SpellingCommands(CTextView& text, ISettingsStore& store, QWidget* dialogParent,
                                   std::string personalPath)
    : m_text(text), m_pDialogParent(dialogParent), m_service(store, std::move(personalPath))
{
    m_text.EnableSpelling(m_service);
}

void SpellingCommands::Register(CommandActions& commands)
{
    const auto installed = [this] { return m_service.HasDictionaries(); };
    // The rule runs as the menu opens, so the check mark shows the setting as stored now, also
    // when another instance changed it.
    commands.SetEnabledRule(ID_OPTIONS_CHECK_SPELLING, [this] {
        // Null until the end of Register fetches the action, and null again once the action is
        // destroyed.
        if (m_pCheckAction)
            m_pCheckAction->setChecked(m_service.IsOn());
        return m_service.HasDictionaries();
    });
    // The new value comes from the service, not from the check mark, which a checkable QAction
    // flips by itself when triggered.
    commands.SetHandler(ID_OPTIONS_CHECK_SPELLING, [this] { m_service.SetOn(!m_service.IsOn()); });
    commands.SetEnabledRule(ID_OPTIONS_SPELLING_LANGUAGES, installed);
    commands.SetHandler(ID_OPTIONS_SPELLING_LANGUAGES, [this] { ChooseLanguages(); });

    const auto onMisspeltWord = [this] { return MisspeltAtCaret().has_value(); };
    commands.SetEnabledRule(ID_SPELLING_ADD_WORD, onMisspeltWord);
    // The word is looked up again as the command runs; if the caret has left it since the rule
    // ran, nothing is added.
    commands.SetHandler(ID_SPELLING_ADD_WORD, [this] {
        if (const auto word = MisspeltAtCaret())
            m_service.AddToDictionary(word->strWord);
    });
    commands.SetEnabledRule(ID_SPELLING_IGNORE_WORD, onMisspeltWord);
    commands.SetHandler(ID_SPELLING_IGNORE_WORD, [this] {
        if (const auto word = MisspeltAtCaret())
            m_service.Ignore(word->strWord);
    });

    // The check mark follows the setting, whoever changes it.
    m_pCheckAction = commands.Action(ID_OPTIONS_CHECK_SPELLING);
    m_pCheckAction->setCheckable(true);
    m_pCheckAction->setChecked(m_service.IsOn());
    QObject::connect(&m_service, &SpellingService::Changed, m_pCheckAction,
                     [this] { m_pCheckAction->setChecked(m_service.IsOn()); });
}

SpellingMenuEntries SpellingCommands::InsertContextEntries(QMenu& menu, CommandActions& commands)
{
    const std::optional<MisspeltWord> word = MisspeltAtCaret();
    if (!word)
        return {};
    // Null for an empty menu, in which case insertAction appends. The entries go in before this
    // same action, so the order of the insert calls is their order in the menu.
    QAction* first = menu.actions().value(0);
    QList<QAction*> added;
    QList<QAction*> owned;
    const auto insert = [&](QAction* action, bool own) {
        menu.insertAction(first, action);
        added.append(action);
        if (own)
            owned.append(action);
    };
    const QStringList suggestions = m_service.Suggestions(word->strWord);
    for (const QString& suggestion : suggestions) {
        // A suggestion is a word, not a menu text: an '&' in it is shown, not a mnemonic.
        auto* action = new QAction(QString(suggestion).replace(u'&', QStringLiteral("&&")), &menu);
        // The target is captured by value because `word` ends with this method, before the user
        // picks an entry. The suggestion is captured unescaped: "R&D" is shown from "R&&D" but
        // inserted as "R&D".
        QObject::connect(action, &QAction::triggered, &m_text,
                         [this, target = *word, suggestion] { Replace(target, suggestion); });
        insert(action, true);
    }
    if (suggestions.isEmpty()) {
        auto* none = new QAction(ProgramText(texts::kNoSpellingSuggestions), &menu);
        none->setEnabled(false);
        insert(none, true);
    }
    auto* separator = new QAction(&menu);
    separator->setSeparator(true);
    insert(separator, true);
    insert(commands.Action(ID_SPELLING_ADD_WORD), false);
    insert(commands.Action(ID_SPELLING_IGNORE_WORD), false);
    auto* end = new QAction(&menu);
    end->setSeparator(true);
    insert(end, true);
    // The caller has to keep the result until the menu has closed, since its destructor takes the
    // entries out again.
    return SpellingMenuEntries(menu, std::move(added), std::move(owned));
}

std::optional<MisspeltWord> SpellingCommands::MisspeltAtCaret() const
{
    // Until EnableSpelling has run the pane has no spelling to ask.
    if (m_text.Spelling() == nullptr || !m_text.isEnabled())
        return std::nullopt;
    return m_text.Spelling()->MisspeltWordAt(m_text.textCursor().position());
}

void SpellingCommands::ChooseLanguages()
{
    CSpellingLanguagesDlg dialog(m_service.InstalledLanguages(), m_service.ChosenLanguages(), m_pDialogParent);
    if (dialog.exec() == QDialog::Accepted)
        m_service.SetChosenLanguages(dialog.Chosen());
}

void SpellingCommands::Replace(const MisspeltWord& word, const QString& replacement)
{
    // The word is replaced only while it is still there as it was when the menu opened.
    QTextCursor cursor(m_text.document());
    cursor.setPosition(word.nStart);
    cursor.setPosition(word.nEnd, QTextCursor::KeepAnchor);
    // A word "teh" stored as 10 to 13 must still read "teh" there; if text was typed before it
    // meanwhile, the stretch reads differently and the edit is dropped.
    if (cursor.selectedText() != word.strWord)
        return;
    // ReplaceSelection works on the pane's own cursor, so the word must be selected there first.
    m_text.setTextCursor(cursor);
    m_text.ReplaceSelection(replacement);
}

} // namespace orlith
