// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/search/search_dlg.h"

#include "core/help/help_topics.h"
#include "core/outline/visible_list.h"
#include "core/program_texts.h"
#include "core/search/run_search.h"
#include "gui/common/button_mnemonics.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_help.h"
#include "gui/common/dialog_keyboard.h"
#include "gui/common/message_box.h"
#include "gui/common/program_text.h"
#include "gui/search/search_combo_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <new>

namespace orlith {

namespace {

// Builds the search dialog, restores the options of a remembered search and, on OK, turns the
// widgets into a query and runs it. The same kId constants name the radio buttons and the options
// kept in the history, which links a remembered option to its button. The search writes into the
// session owned outside the dialog, so its results are still there when the dialog has gone. The
// dialog closes as accepted only with results in the session; running out of memory closes it as
// rejected and sets a flag for the caller.
QString Text(const char* text)
{
    return ProgramText(text);
}

// The layout made here is the one AddRadio adds to, so a box must come from here before it gets
// radio buttons. Radio buttons exclude one another within one parent, so each pair has a box of
// its own: choosing the selected items does not clear the titles choice.
QGroupBox* Group(QWidget* parent, const QString& title = QString())
{
    auto* group = new QGroupBox(title, parent);
    new QVBoxLayout(group);
    return group;
}

} // namespace

CSearchDlg::CSearchDlg(VisibleList& list, SearchSession& session, ISettingsStore& store, QWidget* parent)
    : QDialog(parent), m_list(list), m_session(session)
{
    setWindowTitle(Text(texts::kSearchCaption));

    auto* explanation = MessageBox::CreateTextLabel(Text(texts::kSearchExplanation), this);
    explanation->setWordWrap(true);
    auto* label = new QLabel(Text(texts::kSearchForLabel), this);
    // The box gets the store because it loads the history from it and writes it back when
    // destroyed, which happens after Cancel too.
    m_pComboQuery = new CSearchComboBox(store, this);
    m_pComboQuery->setObjectName(QStringLiteral("combo1082"));
    label->setBuddy(m_pComboQuery);

    QGroupBox* scope = Group(this);
    m_pAllItems = AddRadio(texts::kSearchAllItems, kIdSearchAllItems, scope);
    m_pSelectedItems = AddRadio(texts::kSearchSelectedItems, kIdSearchSelectedItems, scope);
    QGroupBox* fields = Group(this);
    m_pTitles = AddRadio(texts::kSearchTitles, kIdSearchTitles, fields);
    m_pTitlesAndText = AddRadio(texts::kSearchTitlesAndText, kIdSearchTitlesAndText, fields);
    QGroupBox* checks = Group(this);
    m_pWholeWord = new QCheckBox(Text(texts::kMatchWholeWords), checks);
    m_pWholeWord->setObjectName(QStringLiteral("check1013"));
    m_pMatchCase = new QCheckBox(Text(texts::kMatchCase), checks);
    m_pMatchCase->setObjectName(QStringLiteral("check1014"));
    checks->layout()->addWidget(m_pWholeWord);
    checks->layout()->addWidget(m_pMatchCase);
    m_pMultiWordGroup = Group(this, Text(texts::kMultipleWordOptions));
    m_pMultiWordGroup->setObjectName(QStringLiteral("group1057"));
    m_pAllWords = AddRadio(texts::kAllWordsMustBeFound, kIdAllWords, m_pMultiWordGroup);
    m_pAnyWord = AddRadio(texts::kOneWordMustBeFound, kIdAnyWord, m_pMultiWordGroup);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton* ok = buttons->addButton(Text(texts::kOkButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(Text(texts::kCancelButton), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSearchDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSearchDlg::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(explanation);
    left->addWidget(label);
    left->addWidget(m_pComboQuery);
    auto* options = new QHBoxLayout;
    auto* optionsLeft = new QVBoxLayout;
    optionsLeft->addWidget(scope);
    optionsLeft->addWidget(fields);
    auto* optionsRight = new QVBoxLayout;
    optionsRight->addWidget(checks);
    optionsRight->addWidget(m_pMultiWordGroup);
    options->addLayout(optionsLeft);
    options->addLayout(optionsRight);
    left->addLayout(options);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(buttons, 0, Qt::AlignTop);

    // Opening: all items and clear check boxes, then titles and text and all words, then the
    // most recent search's options over them.
    m_pAllItems->setChecked(true);
    m_pTitlesAndText->setChecked(true);
    m_pAllWords->setChecked(true);
    // Loading leaves no row selected, and ApplySelectedEntry then takes row 0, the most recent
    // search. With an empty history it returns at once and the choices set above stand.
    m_pComboQuery->LoadHistory();
    ApplySelectedEntry();
    if (m_list.GetSelCount() == 0)
        m_pSelectedItems->setEnabled(false);
    // Needed for an empty history, where ApplySelectedEntry returned before reaching its own call.
    UpdateMultiWordOptions();

    // Connected after the opening steps, which make their updates by direct calls.
    connect(m_pComboQuery, &QComboBox::editTextChanged, this, [this] { UpdateMultiWordOptions(); });
    // Qt emits activated for a choice made by the user, not for an index set from code, so adding
    // a search to the history does not reapply its options.
    connect(m_pComboQuery, &QComboBox::activated, this, [this] { ApplySelectedEntry(); });

    InstallDialogHelp(this, DialogHelpContext(kSearchDialog));
    InstallPlainMnemonics(this);
    EnterRadioGroupsAtTheirChoice(this);
    FinishDialogButtons(this);
}

CSearchDlg::~CSearchDlg() = default;

QRadioButton* CSearchDlg::AddRadio(const char* text, int nId, QWidget* parent)
{
    auto* radio = new QRadioButton(Text(text), parent);
    radio->setObjectName(QStringLiteral("radio%1").arg(nId));
    parent->layout()->addWidget(radio);
    return radio;
}

// Disabling the group keeps its checked button, so a query with one term still has an all-words or
// any-word choice for accept to read and remember.
void CSearchDlg::UpdateMultiWordOptions()
{
    const bool several = HasSeveralTerms(m_pComboQuery->currentText().toStdString());
    m_pMultiWordGroup->setEnabled(several);
}

void CSearchDlg::ApplySelectedEntry()
{
    SearchHistoryEntry stored;
    if (!m_pComboQuery->GetSelectedEntry(stored))
        return;
    // Set explicitly because with no row selected the field does not yet hold the query of row 0,
    // which is the entry used.
    m_pComboQuery->setEditText(QString::fromStdString(stored.m_strQuery));
    UpdateMultiWordOptions();
    // The query is taken as stored, the options from the validated copy.
    SearchHistoryEntry entry = stored.Validated();
    // A remembered selected-items scope cannot apply while nothing is selected in the outline, so
    // it becomes all items here. The stored entry is not changed.
    if (m_list.GetSelCount() == 0)
        entry.m_nScopeId = kIdSearchAllItems;
    (entry.m_nScopeId == kIdSearchSelectedItems ? m_pSelectedItems : m_pAllItems)->setChecked(true);
    (entry.m_nFieldsId == kIdSearchTitles ? m_pTitles : m_pTitlesAndText)->setChecked(true);
    (entry.m_nWordsId == kIdAnyWord ? m_pAnyWord : m_pAllWords)->setChecked(true);
    // The history keeps the check marks as integers: 0 is clear and other values are checked.
    m_pWholeWord->setChecked(entry.m_bWholeWord != 0);
    m_pMatchCase->setChecked(entry.m_bMatchCase != 0);
}

// Ends with the whole query selected and focused, so that typing replaces it at once.
void CSearchDlg::RefuseWithQuerySelected(const char* message, MessageIcon icon, int helpContext)
{
    MessageBox::Show(this, Text(message), icon, helpContext);
    m_pComboQuery->setFocus(Qt::OtherFocusReason);
    m_pComboQuery->lineEdit()->selectAll();
}

void CSearchDlg::accept()
{
    // Copied into a string within the same expression, while the converted text it was trimmed
    // from still exists.
    m_strQuery = std::string(TrimQuery(m_pComboQuery->currentText().toStdString()));
    m_nScope = m_pSelectedItems->isChecked() ? 1 : 0;
    m_bWholeWord = m_pWholeWord->isChecked();
    m_bMatchCase = m_pMatchCase->isChecked();
    m_words = ParseQuery(m_strQuery);
    // Refused before anything is remembered, so a query without terms never enters the history
    // from here.
    if (m_words.empty()) {
        RefuseWithQuerySelected(texts::kNoSearchWords, MessageIcon::Warning, texts::kNoSearchWordsHelp);
        return;
    }
    // Remembered before the search, so that a search that finds nothing is in the history too.
    SearchHistoryEntry entry;
    entry.m_strQuery = m_strQuery;
    entry.m_nScopeId = m_nScope == 1 ? kIdSearchSelectedItems : kIdSearchAllItems;
    entry.m_nFieldsId = m_pTitles->isChecked() ? kIdSearchTitles : kIdSearchTitlesAndText;
    entry.m_bWholeWord = m_bWholeWord ? 1 : 0;
    entry.m_bMatchCase = m_bMatchCase ? 1 : 0;
    entry.m_nWordsId = m_pAnyWord->isChecked() ? kIdAnyWord : kIdAllWords;
    // The box blocks its own signals while it rebuilds the rows and selects the new one, so the
    // options just read stay as they are.
    m_pComboQuery->AddToHistory(entry);

    SearchQuery query;
    query.m_words = m_words;
    query.m_bAnyWord = m_pAnyWord->isChecked();
    query.m_bTitlesAndText = m_pTitlesAndText->isChecked();
    query.m_bWholeWord = m_bWholeWord;
    query.m_bMatchCase = m_bMatchCase;
    // Memory running out cannot cross the dialog's event loop: the dialog closes and the Search
    // command reports it. A search changes nothing but the results, which are emptied.
    try {
        RunSearch(m_list, query, m_nScope == 1 ? SearchScope::SelectedItems : SearchScope::AllItems, m_session);
    } catch (const std::bad_alloc&) {
        // Clears whatever the interrupted search had collected, so that a partial list is not
        // taken for a result.
        m_session.m_results.Clear();
        m_bOutOfMemory = true;
        // Makes exec return Rejected, which keeps the results dialog from opening; the flag tells
        // this case from Cancel.
        reject();
        return;
    }
    // The earlier results are gone by now, even if the user cancels after the message.
    if (m_session.m_results.IsEmpty()) {
        RefuseWithQuerySelected(texts::kNoItemsFound, MessageIcon::Information, texts::kNoItemsFoundHelp);
        return;
    }
    // Calls the base class by name, as the override would run the search again.
    QDialog::accept();
}

} // namespace orlith
