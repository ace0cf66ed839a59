// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace orlith {

/// Spelling Languages: the installed dictionaries as a list of check boxes, one per language
/// tag, the chosen ones checked. OK needs at least one; a word is then right when any checked
/// dictionary has it.
class CSpellingLanguagesDlg : public QDialog {
    Q_OBJECT
public:
    CSpellingLanguagesDlg(const std::vector<std::string>& installed, const std::vector<std::string>& chosen,
                          QWidget* parent = nullptr);

    /// The checked tags, in the list's order.
    std::vector<std::string> Chosen() const;
    QListWidget* List() const { return m_pList; }
    QPushButton* OkButton() const { return m_pOk; }

    /// "German, Germany (de_DE)": the language and country of a tag that names them, and the tag.
    static QString DisplayName(const std::string& tag);

private:
    void UpdateOk();

    QListWidget* m_pList = nullptr;
    QPushButton* m_pOk = nullptr;
};

} // namespace orlith
