#include "gui/common/dialog_keyboard.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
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

} // namespace orlith
