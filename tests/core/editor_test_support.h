// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Scripted answers and recorded pane calls for the outline editor's tests.

#include "core/editor/editor_panes.h"
#include "core/editor/editor_user.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orlith {

// Two test doubles let the outline editor run without windows: one answers its questions from
// values the test sets beforehand, the other notes the calls made on the panes. Their fields are
// public, so a test fills in answers, runs a command and then reads the records. Nothing here
// resets a record, so counts and lists build up over the object's life.
class ScriptedEditorUser : public IEditorUser {
public:
    std::optional<std::string> AskTitle(TitleCaption caption, const std::string& title) override
    {
        m_captions.push_back(caption);
        m_titlesShown.push_back(title);
        // The question is recorded before this check, so a test sees it even when no answer was
        // queued.
        if (m_titles.empty())
            return std::nullopt;
        auto answer = m_titles.front();
        m_titles.pop_front();
        return answer;
    }
    DeleteAnswer ConfirmDelete(const std::string& question) override
    {
        m_questions.push_back(question);
        // A source, when set, wins over the queue and leaves it untouched.
        if (m_deleteAnswerSource)
            return m_deleteAnswerSource();
        if (m_deleteAnswers.empty())
            return DeleteAnswer::Cancel;
        const DeleteAnswer answer = m_deleteAnswers.front();
        m_deleteAnswers.pop_front();
        return answer;
    }
    std::optional<Placement> AskPastePlacement() override
    {
        ++m_nPasteQuestions;
        return m_pastePlacement;
    }
    Placement AskDropPlacement() override
    {
        ++m_nDropQuestions;
        return m_dropPlacement;
    }
    void ShowMessage(const std::string& text, MessageIcon, int helpContext) override
    {
        // The icon is dropped; "Full" with help context 12 is stored as "Full #12".
        m_messages.push_back(text + " #" + std::to_string(helpContext));
    }

    std::deque<std::optional<std::string>> m_titles;
    std::deque<DeleteAnswer> m_deleteAnswers;
    std::function<DeleteAnswer()> m_deleteAnswerSource;
    // Not used up by a question: the same answer is given until the test changes it.
    std::optional<Placement> m_pastePlacement = Placement::Below;
    Placement m_dropPlacement = Placement::Below;

    std::vector<TitleCaption> m_captions;
    std::vector<std::string> m_titlesShown;
    std::vector<std::string> m_questions;
    std::vector<std::string> m_messages;
    int m_nPasteQuestions = 0;
    int m_nDropQuestions = 0;
};

// Keeps item pointers without owning the items: compare them, but do not follow one after its item
// may have been deleted.
class RecordingEditorPanes : public IEditorPanes {
public:
    void SetModifiedFlag(bool modified) override { m_bModified = modified; }
    void StoreText() override { ++m_nStoreText; }
    void ForgetItem(const COutlineListBoxItem* item) override { m_forgotten.push_back(item); }
    void RemoveFromResults(const COutlineListBoxItem* item) override { m_removedFromResults.push_back(item); }
    // Keeps the whole sequence, so off then on reads {false, true}, while the modified flag keeps
    // only its last value.
    void EnableForOutline(bool enable) override { m_enabled.push_back(enable); }
    void ShowSelectionNow() override { ++m_nShownNow; }
    void FocusOutline() override { ++m_nFocused; }

    bool m_bModified = false;
    int m_nStoreText = 0;
    std::vector<const COutlineListBoxItem*> m_forgotten;
    std::vector<const COutlineListBoxItem*> m_removedFromResults;
    std::vector<bool> m_enabled;
    int m_nShownNow = 0;
    int m_nFocused = 0;
};

} // namespace orlith
