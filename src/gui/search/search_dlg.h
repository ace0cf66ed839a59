// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/document_user.h"
#include "core/search/search_query.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace orlith {

class CSearchComboBox;
class ISettingsStore;
class VisibleList;
struct SearchSession;

/// The Search dialog: the query with its history and the options. OK runs the search into the
/// session's results and closes the dialog only when something was found; a query without terms
/// or a search that finds nothing is answered with a message and the dialog stays open.
class CSearchDlg : public QDialog {
    Q_OBJECT

public:
    CSearchDlg(VisibleList& list, SearchSession& session, ISettingsStore& store, QWidget* parent = nullptr);
    ~CSearchDlg() override;

    CSearchComboBox* QueryBox() const { return m_pComboQuery; }
    /// Whether the dialog closed because memory ran out during the search; the results are empty.
    bool RanOutOfMemory() const { return m_bOutOfMemory; }

    void accept() override;

private:
    void ApplySelectedEntry();
    void UpdateMultiWordOptions();
    void RefuseWithQuerySelected(const char* message, MessageIcon icon, int helpContext);
    QRadioButton* AddRadio(const char* text, int nId, QWidget* parent);

    VisibleList& m_list;
    SearchSession& m_session;
    CSearchComboBox* m_pComboQuery = nullptr;
    QRadioButton* m_pAllItems = nullptr;
    QRadioButton* m_pSelectedItems = nullptr;
    QRadioButton* m_pTitles = nullptr;
    QRadioButton* m_pTitlesAndText = nullptr;
    QCheckBox* m_pWholeWord = nullptr;
    QCheckBox* m_pMatchCase = nullptr;
    QGroupBox* m_pMultiWordGroup = nullptr;
    QRadioButton* m_pAllWords = nullptr;
    QRadioButton* m_pAnyWord = nullptr;

    bool m_bMatchCase = false;
    bool m_bWholeWord = false;
    int m_nScope = 0;
    std::string m_strQuery;
    std::vector<std::string> m_words;
    bool m_bOutOfMemory = false;
};

} // namespace orlith
