// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/spelling/spelling_service.h"
#include "gui/spelling/text_spelling.h"
#include "gui/text/spelling_menu_entries.h"

#include <QPointer>

#include <optional>
#include <string>

class QAction;
class QMenu;
class QWidget;

namespace orlith {

class CommandActions;
class CTextView;
class ISettingsStore;

/// Spelling's commands: Check Spelling (a check mark in the Options menu) and Spelling
/// Languages, both enabled while a dictionary is installed; Add to Dictionary and Ignore, enabled
/// while the text pane's caret is on a misspelt word; and the context menu's suggestions, each
/// replacing the word as one change that Undo takes back. Owns the program's SpellingService and
/// gives it to the text pane.
class SpellingCommands {
public:
    SpellingCommands(CTextView& text, ISettingsStore& store, QWidget* dialogParent,
                     std::string personalPath = SpellingService::DefaultPersonalPath());

    void Register(CommandActions& commands);
    /// Puts the misspelt word's suggestions, Add to Dictionary and Ignore at the top of `menu`
    /// when the caret is on a misspelt word; nothing otherwise.
    SpellingMenuEntries InsertContextEntries(QMenu& menu, CommandActions& commands);

    SpellingService& Service() { return m_service; }

private:
    std::optional<MisspeltWord> MisspeltAtCaret() const;
    void ChooseLanguages();
    void Replace(const MisspeltWord& word, const QString& replacement);

    CTextView& m_text;
    QWidget* m_pDialogParent;
    SpellingService m_service;
    QPointer<QAction> m_pCheckAction;
};

} // namespace orlith
