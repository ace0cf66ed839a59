// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/spelling/spelling_languages_dlg.h"

#include "core/help/help_topics.h"
#include "core/program_texts.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_help.h"
#include "gui/common/dialog_keyboard.h"
#include "gui/common/program_text.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orlith {

namespace {

// Builds a checkable list of the installed dictionaries and reports the tags left checked. Each
// row shows a readable name but carries its raw tag under this role, and Chosen reads the tag back
// from there. Every item change runs UpdateOk, which asks Chosen whether anything is still checked
// and enables OK accordingly.
constexpr int kTagRole = Qt::UserRole;

} // namespace

CSpellingLanguagesDlg::CSpellingLanguagesDlg(const std::vector<std::string>& installed,
                                             const std::vector<std::string>& chosen, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(ProgramText(texts::kSpellingLanguagesCaption));
    auto* label = new QLabel(ProgramText(texts::kSpellingLanguagesLabel), this);
    m_pList = new QListWidget(this);
    label->setBuddy(m_pList);
    NameAfterLabel(m_pList, label);
    // Rows come from the installed tags alone, so a chosen tag that is no longer installed gets no
    // row and is missing from Chosen.
    for (const std::string& tag : installed) {
        auto* row = new QListWidgetItem(DisplayName(tag), m_pList);
        row->setData(kTagRole, QString::fromStdString(tag));
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        const bool on = std::find(chosen.begin(), chosen.end(), tag) != chosen.end();
        row->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton(ProgramText(texts::kOkButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(ProgramText(texts::kCancelButton), QDialogButtonBox::RejectRole);
    m_pOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the rows are filled and m_pOk is set, because setting a check state also
    // emits itemChanged and UpdateOk uses m_pOk. The call to UpdateOk below sets the button's
    // first state.
    connect(m_pList, &QListWidget::itemChanged, this, &CSpellingLanguagesDlg::UpdateOk);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pList, 1);
    layout->addWidget(buttons);
    const QFontMetrics metrics(font());
    resize(metrics.averageCharWidth() * 48, metrics.height() * 18);
    UpdateOk();
    InstallDialogHelp(this, DialogHelpContext(kSpellingLanguagesDialog));
    FinishDialogButtons(this);
}

std::vector<std::string> CSpellingLanguagesDlg::Chosen() const
{
    std::vector<std::string> tags;
    for (int row = 0; row < m_pList->count(); ++row) {
        const QListWidgetItem* item = m_pList->item(row);
        if (item->checkState() == Qt::Checked)
            tags.push_back(item->data(kTagRole).toString().toStdString());
    }
    return tags;
}

// For "de_DE" the language code "de" matches the start of the tag, and the separator at index 2
// adds the country, giving "German, Germany (de_DE)". Plain "de" gives "German (de)".
QString CSpellingLanguagesDlg::DisplayName(const std::string& tag)
{
    QString code = QString::fromStdString(tag);
    const QLocale locale(code);
    // QLocale falls back to the C locale for a tag it does not know. That case, or a language code
    // that does not begin the tag, shows the bare tag instead of a wrong name.
    if (locale.language() == QLocale::C || !code.startsWith(QLocale::languageToCode(locale.language())))
        return code;
    QString name = QLocale::languageToString(locale.language());
    // A tag of the language alone ("de") names no country; QLocale would add its likeliest one.
    if (code.size() > 3 && (code.at(2) == u'_' || code.at(2) == u'-'))
        name += QStringLiteral(", ") + QLocale::territoryToString(locale.territory());
    return name + QStringLiteral(" (") + code + QLatin1Char(')');
}

void CSpellingLanguagesDlg::UpdateOk()
{
    m_pOk->setEnabled(!Chosen().empty());
}

} // namespace orlith
