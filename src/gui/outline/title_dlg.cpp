#include "outline/title_dlg.h"

#include "program_texts.h"
#include "shell/message_box.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlith {

CTitleDlg::CTitleDlg(TitleCaption caption, const QString& title, QWidget* parent)
    : QDialog(parent), m_strItemTitle(title)
{
    const bool adding = caption == TitleCaption::Add;
    setWindowTitle(QString::fromUtf8(adding ? texts::kAddCaption : texts::kChangeTitleCaption));
    m_nHelpContext = adding ? texts::kAddHelp : texts::kChangeTitleHelp;

    auto* label = new QLabel(QString::fromUtf8(texts::kItemTitleLabel), this);
    m_pTitle = new QLineEdit(this);
    m_pTitle->setObjectName(QStringLiteral("edit1002"));
    m_pTitle->setMaxLength(texts::kMaxTitleLength);
    m_pTitle->setText(m_strItemTitle);
    m_pTitle->setMinimumWidth(m_pTitle->fontMetrics().averageCharWidth() * 40);
    label->setBuddy(m_pTitle);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QString::fromUtf8(texts::kOkButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8(texts::kCancelButton), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTitleDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTitleDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pTitle);
    layout->addWidget(buttons);
    m_pTitle->setFocus();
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
        MessageBox::Show(this, QString::fromUtf8(texts::kTitleMustBeNonBlank), MessageIcon::Warning,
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
