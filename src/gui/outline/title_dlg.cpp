// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outline/title_dlg.h"

#include "core/program_texts.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_keyboard.h"
#include "gui/common/line_edit_accessible.h"
#include "gui/common/message_box.h"
#include "gui/common/program_text.h"
#include "gui/spelling/spelling_line_edit.h"
#include "gui/spelling/spelling_service.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace orlith {

namespace {

/// The field's length limit, for typing only: an edit may make the text no longer than the limit,
/// or than it already was; what goes beyond is cut from the characters just put in, as a limited
/// edit field does. A longer title given on opening stays whole, so the limit is installed after
/// the text is set.
class TypingLengthLimit : public QValidator {
public:
    TypingLengthLimit(QLineEdit& field, int maximum)
        : QValidator(&field), m_nMaximum(maximum), m_nLength(field.text().size())
    {
        connect(&field, &QLineEdit::textChanged, this, [this](const QString& text) { m_nLength = text.size(); });
    }

    State validate(QString& input, int& pos) const override
    {
        const qsizetype allowed = std::max<qsizetype>(m_nMaximum, m_nLength);
        qsizetype excess = input.size() - allowed;
        if (excess <= 0)
            return Acceptable;
        // The characters just put in end at the cursor.
        qsizetype from = pos >= excess ? pos - excess : input.size() - excess;
        if (from > 0 && input.at(from - 1).isHighSurrogate() && input.at(from).isLowSurrogate()) {
            --from;
            ++excess;
        }
        input.remove(from, excess);
        if (pos > from)
            pos = static_cast<int>(std::max(from, pos - excess));
        return Acceptable;
    }

private:
    int m_nMaximum;
    qsizetype m_nLength;
};

} // namespace

CTitleDlg::CTitleDlg(TitleCaption caption, const QString& title, QWidget* parent)
    : QDialog(parent), m_strItemTitle(title)
{
    InstallLineEditAccessibility();
    const bool adding = caption == TitleCaption::Add;
    setWindowTitle(ProgramText(adding ? texts::kAddCaption : texts::kChangeTitleCaption));
    m_nHelpContext = adding ? texts::kAddHelp : texts::kChangeTitleHelp;

    auto* label = new QLabel(ProgramText(texts::kItemTitleLabel), this);
    // Misspelt words are underlined as in the text pane, when spelling is on.
    m_pTitle = new SpellingLineEdit(SpellingService::Current(), this);
    m_pTitle->setObjectName(QStringLiteral("edit1002"));
    // The line edit's own limit (32,767 by default) would cut a title as it is set.
    m_pTitle->setMaxLength(std::numeric_limits<int>::max());
    m_pTitle->setText(m_strItemTitle);
    m_pTitle->setValidator(new TypingLengthLimit(*m_pTitle, texts::kMaxTitleLength));
    m_pTitle->setMinimumWidth(m_pTitle->fontMetrics().averageCharWidth() * 40);
    label->setBuddy(m_pTitle);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(ProgramText(texts::kOkButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(ProgramText(texts::kCancelButton), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTitleDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTitleDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pTitle);
    layout->addWidget(buttons);
    m_pTitle->setFocus();
    FinishDialogButtons(this);
    SelectFieldsAfterTheirFocus(this);
}

bool CTitleDlg::IsBlank(const QString& title)
{
    // Space, tab, line feed, vertical tab, form feed and carriage return, and the other Unicode
    // spaces, which show as nothing in a title just the same.
    return title.trimmed().isEmpty();
}

void CTitleDlg::accept()
{
    m_strItemTitle = m_pTitle->text();
    if (IsBlank(m_strItemTitle)) {
        MessageBox::Show(this, ProgramText(texts::kTitleMustBeNonBlank), MessageIcon::Warning,
                         texts::kTitleMustBeNonBlankHelp);
        m_pTitle->setFocus(Qt::OtherFocusReason);
        m_pTitle->selectAll();
        return;
    }
    QDialog::accept();
}

void CTitleDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && MessageBox::HasHelp()) {
        MessageBox::OpenHelp(m_nHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace orlith
