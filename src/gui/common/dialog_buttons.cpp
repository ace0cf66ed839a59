// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/dialog_buttons.h"

#include "gui/common/program_text.h"

#include "core/program_texts.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <optional>

namespace orlith {

namespace {

struct StandardKind {
    const char* pszText;
    QDialogButtonBox::StandardButton button;
    QStyle::StandardPixmap picture;
};

constexpr StandardKind kStandardKinds[] = {
    {texts::kOkButton, QDialogButtonBox::Ok, QStyle::SP_DialogOkButton},
    {texts::kCancelButton, QDialogButtonBox::Cancel, QStyle::SP_DialogCancelButton},
    {texts::kFindCancelButton, QDialogButtonBox::Cancel, QStyle::SP_DialogCancelButton},
    {texts::kYesButton, QDialogButtonBox::Yes, QStyle::SP_DialogYesButton},
    {texts::kYesToAllButton, QDialogButtonBox::YesToAll, QStyle::SP_DialogYesToAllButton},
    {texts::kNoButton, QDialogButtonBox::No, QStyle::SP_DialogNoButton},
    {texts::kCloseButton, QDialogButtonBox::Close, QStyle::SP_DialogCloseButton},
    {texts::kDiscardButton, QDialogButtonBox::Discard, QStyle::SP_DialogDiscardButton},
    {nullptr, QDialogButtonBox::Help, QStyle::SP_DialogHelpButton},
};

// The style's picture for `button` when it is of a standard kind: a standard button of a button
// box (as in a message box), or one labelled with the program's text of such a button.
std::optional<QStyle::StandardPixmap> StandardButtonPicture(QPushButton& button)
{
    // A standard button of a button box (a message box's) has Qt's label; ours have the program's.
    const auto* box = qobject_cast<QDialogButtonBox*>(button.parentWidget());
    const QDialogButtonBox::StandardButton standard = box != nullptr ? box->standardButton(&button)
                                                                     : QDialogButtonBox::NoButton;
    const QByteArray label = button.text().toUtf8();
    for (const StandardKind& kind : kStandardKinds) {
        if (standard != QDialogButtonBox::NoButton
                ? standard == kind.button
                : kind.pszText != nullptr && label == ProgramText(kind.pszText).toUtf8())
            return kind.picture;
    }
    return std::nullopt;
}

// The label, its picture and the style's margin and frame on either side.
int WidthWithMargins(const QPushButton& button)
{
    const QStyle* style = button.style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                       style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    int width = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, button.text()).width();
    if (!button.icon().isNull())
        width += button.iconSize().width() + 4; // the gap QPushButton leaves after its picture
    return width + 2 * margin;
}

} // namespace

void FinishDialogButtons(QWidget* dialog)
{
    const bool bPictures = dialog->style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, dialog);
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        // A label written as a standard one is that kind of button, whoever made it.
        if (const auto picture = StandardButtonPicture(*button))
            button->setIcon(bPictures ? button->style()->standardIcon(*picture, nullptr, button) : QIcon());
        button->setMinimumWidth(std::max(button->minimumWidth(), WidthWithMargins(*button)));
    }
}

} // namespace orlith
