// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/search/search_commands.h"

#include "core/commands/command_ids.h"
#include "core/search/run_search.h"
#include "gui/common/command_actions.h"
#include "gui/common/out_of_memory.h"
#include "gui/common/wait_cursor.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/search/search_dlg.h"
#include "gui/search/search_results_dlg.h"
#include "gui/text/text_view.h"

#include <new>

namespace orlith {

// Carries out the search commands over the outline, the text pane and a shared search session. A
// search fills the session's results in one dialog, a second dialog lists them, and the choice
// made there is acted on here once that dialog is destroyed. The step commands then work from the
// same results and the session's current index. The enabled rules read that state too, so
// UpdateEnabled follows each change made here. Work that must wait for the running command goes
// through m_post, which may be empty.
SearchCommands::SearchCommands(COutlineView& outline, CTextView& text, SearchSession& session, ISettingsStore& store,
                               std::function<void(int)> post)
    : m_outline(outline), m_text(text), m_session(session), m_store(store), m_post(std::move(post))
{
}

SearchSession& SearchCommands::Session() const
{
    return m_session;
}

// Must run before the other methods can refresh the menu: until then m_pCommands is null and they
// skip it. The lambdas capture this, so the object has to live as long as the handlers can be
// called.
void SearchCommands::Register(CommandActions& commands)
{
    m_pCommands = &commands;
    const auto haveResults = [this] { return !Session().m_results.IsEmpty(); };
    commands.SetEnabledRule(ID_SEARCH_SEARCH, [this] { return m_outline.GetVisibleList().GetCount() > 0; });
    commands.SetHandler(ID_SEARCH_SEARCH, [this] { Search(); });
    commands.SetEnabledRule(ID_SEARCH_PREVIOUS_RESULTS, haveResults);
    commands.SetHandler(ID_SEARCH_PREVIOUS_RESULTS, [this] { ViewPreviousResults(); });
    commands.SetEnabledRule(ID_SEARCH_NEXT_WORD, haveResults);
    commands.SetHandler(ID_SEARCH_NEXT_WORD, [this] { StepSearchWord(SearchDirection::Forward); });
    commands.SetEnabledRule(ID_SEARCH_PREVIOUS_WORD, haveResults);
    commands.SetHandler(ID_SEARCH_PREVIOUS_WORD, [this] { StepSearchWord(SearchDirection::Backward); });
    // With 3 results the rule holds at current index 0 and 1 and fails at 2, since 2 + 1 is not
    // below 3.
    commands.SetEnabledRule(ID_SEARCH_NEXT_ITEM, [this] {
        const SearchSession& session = Session();
        return !session.m_results.IsEmpty() &&
               session.m_nCurrentResult + 1 < static_cast<std::int64_t>(session.m_results.Size());
    });
    // Steps by result index, which need not be the sorted row order of the results dialog.
    commands.SetHandler(ID_SEARCH_NEXT_ITEM, [this] { GoToResult(Session().m_nCurrentResult + 1); });
    commands.SetEnabledRule(ID_SEARCH_PREVIOUS_ITEM, [this] {
        const SearchSession& session = Session();
        return !session.m_results.IsEmpty() && session.m_nCurrentResult - 1 >= 0;
    });
    commands.SetHandler(ID_SEARCH_PREVIOUS_ITEM, [this] { GoToResult(Session().m_nCurrentResult - 1); });
}

void SearchCommands::Search()
{
    if (m_outline.GetVisibleList().GetCount() == 0)
        return;
    // The dialog takes the focus from the text pane; its edits are the item's before the search.
    m_text.StoreText();
    bool outOfMemory = false;
    RunOrShowOutOfMemory(m_outline.window(), [&] {
        bool found = false;
        {
            // The inner scope destroys this dialog before the results dialog opens.
            CSearchDlg dialog(m_outline.GetVisibleList(), Session(), m_store, m_outline.window());
            found = dialog.exec() == QDialog::Accepted;
            outOfMemory = dialog.RanOutOfMemory();
        }
        // Needed after Cancel as well: a search that found nothing has already emptied the earlier
        // results.
        if (m_pCommands)
            m_pCommands->UpdateEnabled();
        if (found)
            RunResultsDialog(0);
    });
    if (outOfMemory)
        ShowOutOfMemory(m_outline.window());
}

void SearchCommands::ViewPreviousResults()
{
    if (!Session().m_results.IsEmpty())
        RunOrShowOutOfMemory(m_outline.window(), [this] { RunResultsDialog(Session().m_nCurrentResult); });
}

void SearchCommands::RunResultsDialog(std::int64_t initialResult)
{
    // Copied out of the dialog, which is gone before the outcome is acted on.
    CSearchResultsDlg::Outcome outcome = CSearchResultsDlg::Outcome::Closed;
    std::int64_t chosen = -1;
    {
        CSearchResultsDlg dialog(Session(), initialResult, m_outline.window());
        dialog.exec();
        outcome = dialog.GetOutcome();
        chosen = dialog.ChosenResult();
    }
    // A new search is posted, not called, so that this command ends before the search dialog opens
    // again.
    if (outcome == CSearchResultsDlg::Outcome::GoToItem)
        GoToResult(chosen);
    else if (outcome == CSearchResultsDlg::Outcome::NewSearch && m_post)
        m_post(ID_SEARCH_SEARCH);
    m_outline.OutlineChanged();
    m_outline.GetOutlineListBox()->repaint();
    if (m_pCommands)
        m_pCommands->UpdateEnabled();
}

void SearchCommands::GoToResult(std::int64_t index)
{
    SearchSession& session = Session();
    COutlineListBoxItem* item = session.m_results.At(index);
    if (item == nullptr)
        return;
    VisibleList& list = m_outline.GetVisibleList();
    bool expanded = false;
    // Opening an outer ancestor is what gives the inner ones a row, so the order matters, and each
    // row is looked up only when its turn comes because earlier expansions shift it.
    for (COutlineListBoxItem* ancestor : item->SearchPath()) {
        if (ancestor == nullptr || ancestor->State() != ItemState::Collapsed)
            continue;
        const int row = list.IndexOf(ancestor);
        if (row >= 0) {
            ancestor->Expand(list, row);
            expanded = true;
        }
    }
    if (expanded)
        m_outline.OutlineChanged();
    // Looked up after the expansions, which move rows and may have given the item its row.
    const int row = list.IndexOf(item);
    if (row < 0)
        return;
    list.SelectOnly(row);
    m_outline.OutlineChanged();
    if (m_post)
        m_post(ID_ACTIVATE_TEXT_PANE);
    // Set only once the item is selected, so a failed move leaves the next and previous commands
    // counting from the old result.
    session.m_nCurrentResult = index;
    if (m_pCommands)
        m_pCommands->UpdateEnabled();
}

WordMatch SearchCommands::FindSearchWord(SearchDirection direction) const
{
    const SearchSession& session = Session();
    if (session.m_results.IsEmpty())
        return {};
    const VisibleList& list = m_outline.GetVisibleList();
    const COutlineListBoxItem* item = list.SelectedItem();
    if (item == nullptr || session.m_results.IndexOf(item) < 0)
        return {};
    std::string text;
    std::size_t caret = 0;
    m_text.GetTextAndCaret(text, caret);
    // The window's focus widget, as the keys see it, also while the window system has not
    // activated the window after a dialog.
    const bool textFocused = m_outline.window()->focusWidget() == &m_text;
    // A caret at 12 is passed as 12 when the text pane has the focus; otherwise -1 says there is
    // no caret to start from.
    const std::int64_t start = textFocused ? static_cast<std::int64_t>(caret) : -1;
    // The qualification reaches the free function; the bare name would find this member, which
    // takes only a direction.
    return orlith::FindSearchWord(text, PreparedQuery(session.m_lastQuery), start, direction);
}

void SearchCommands::StepSearchWord(SearchDirection direction)
{
    const WaitCursor wait;
    const WordMatch match = FindSearchWord(direction);
    if (match.Found()) {
        // The activation is posted, so the word is underlined before the pane is activated.
        if (m_post)
            m_post(ID_ACTIVATE_TEXT_PANE);
        m_text.UnderlineWord(static_cast<std::size_t>(match.pos), match.length);
    }
}

} // namespace orlith
