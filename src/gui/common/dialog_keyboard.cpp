// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/dialog_keyboard.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

namespace orlith {

namespace {

// The buttons of `radio`'s group: its exclusive button group, else the radio buttons that share
// its parent and exclude each other.
QList<QAbstractButton*> GroupOf(QRadioButton& radio)
{
    if (const QButtonGroup* group = radio.group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{&radio};
    if (!radio.autoExclusive() || radio.parentWidget() == nullptr)
        return {&radio};
    QList<QAbstractButton*> members;
    for (QRadioButton* sibling : radio.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (sibling->autoExclusive() && sibling->group() == nullptr)
            members.append(sibling);
    return members;
}

// Tab stops at the group's checked button only. Qt moves the stop to the button that takes the
// focus, which the arrow keys check as they move; a choice made otherwise (a mnemonic, a click, a
// setting applied) moves it here.
void MakeTabStopOfGroup(QRadioButton& radio)
{
    for (QAbstractButton* member : GroupOf(radio)) {
        const Qt::FocusPolicy policy = member->focusPolicy();
        member->setFocusPolicy(member == &radio ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

// Watches one field: the focus reasons for which Qt selects the field's text are handed on as
// another reason, which selects nothing, and the text is selected once the field has the focus
// and the events of its focus are out. A dialog's opening gives its first field that focus before
// its window is active; the selection then waits for the window.
class SelectionAfterFocus : public QObject {
public:
    explicit SelectionAfterFocus(QLineEdit& edit) : QObject(&edit), m_pEdit(&edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
            m_bPending = true;
            QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(watched, &plain);
            SelectLater();
            return true;
        }
        if (m_bPending)
            SelectLater();
        return false;
    }

private:
    void SelectLater()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_bPending || !m_pEdit || !m_pEdit->hasFocus())
                    return;
                m_bPending = false;
                if (!m_pEdit->hasSelectedText())
                    m_pEdit->selectAll();
            },
            Qt::QueuedConnection);
    }

    QPointer<QLineEdit> m_pEdit;
    bool m_bPending = false;
};

void SelectAfterFocus(QLineEdit& edit)
{
    edit.installEventFilter(new SelectionAfterFocus(edit));
}

} // namespace

QString WithoutMnemonic(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                ++i;
            else
                continue;
        }
        plain.append(text.at(i));
    }
    return plain;
}

void NameAfterLabel(QWidget* field, const QString& label)
{
    field->setAccessibleName(WithoutMnemonic(label));
}

void NameAfterLabel(QWidget* field, const QLabel* label)
{
    NameAfterLabel(field, label->text());
}

void EnterRadioGroupsAtTheirChoice(QWidget* dialog)
{
    for (QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
        QObject::connect(radio, &QAbstractButton::toggled, radio, [radio](bool checked) {
            if (checked)
                MakeTabStopOfGroup(*radio);
        });
        if (radio->isChecked())
            MakeTabStopOfGroup(*radio);
    }
}

void SelectFieldsAfterTheirFocus(QWidget* dialog)
{
    // An editable combo box's field is left as Qt has it: the box hands its focus events to the
    // field directly, and a reader reads the box, not the field, as the focus comes.
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(edit->parentWidget()))
            SelectAfterFocus(*edit);
}

} // namespace orlith
