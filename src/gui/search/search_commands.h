// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/search/find_word.h"

#include <cstdint>
#include <functional>

class QWidget;

namespace orlith {

class CommandActions;
class COutlineView;
class CTextView;
class ISettingsStore;
struct SearchSession;

/// The Search menu of this window: Search (F7), View Previous Search Results (F8), Next and
/// Previous Search Word (F9, F10) and Next and Previous Search Item (F11, F12), over the outline
/// document's search session.
class SearchCommands {
public:
    /// `post` runs a command after the one running now, as the main window's PostCommand does.
    SearchCommands(COutlineView& outline, CTextView& text, SearchSession& session, ISettingsStore& store,
                   std::function<void(int)> post);

    void Register(CommandActions& commands);

    void Search();
    void ViewPreviousResults();
    /// Shows and selects the item of the result, expanding its collapsed ancestors top-down, and
    /// makes it the current result; nothing for an index outside the list.
    void GoToResult(std::int64_t index);
    /// The nearest occurrence of a term of the last query in the text pane, for the item found
    /// by the search that is the only one selected.
    WordMatch FindSearchWord(SearchDirection direction) const;
    void StepSearchWord(SearchDirection direction);

private:
    SearchSession& Session() const;
    void RunResultsDialog(std::int64_t initialResult);

    COutlineView& m_outline;
    CTextView& m_text;
    SearchSession& m_session;
    ISettingsStore& m_store;
    std::function<void(int)> m_post;
    CommandActions* m_pCommands = nullptr;
};

} // namespace orlith
