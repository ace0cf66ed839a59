// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/about_dlg.h"

#include "core/help/help_topics.h"
#include "core/program_texts.h"
#include "gui/common/button_mnemonics.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_help.h"
#include "gui/common/program_icon.h"
#include "gui/common/program_text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace orlith {

namespace {

// Builds the platform's name with up to two details behind it, the product and the kernel version.
QString PlatformName()
{
    const QString kernel = QSysInfo::kernelType();
    QString name = kernel == QStringLiteral("linux") ? ProgramText(texts::kLinuxName) : QSysInfo::productType();
    QStringList details;
    const QString product = QSysInfo::prettyProductName();
    if (!product.isEmpty() && product != QStringLiteral("Unknown"))
        details << product;
    if (!QSysInfo::kernelVersion().isEmpty())
        details << ProgramText(texts::kKernelPrefix) + QSysInfo::kernelVersion();
    // The brackets appear with at least one detail; two give "name (product, kernel)", none leaves
    // the bare name.
    if (!details.isEmpty())
        name += QStringLiteral(" (") + details.join(QStringLiteral(", ")) + QLatin1Char(')');
    return name;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(ProgramText(texts::kAboutCaption));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("programIcon"));
    icon->setPixmap(LoadProgramIcon().pixmap(48, 48));
    auto* version = new QLabel(VersionLine(), this);
    version->setObjectName(QStringLiteral("versionLine"));
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* ok = new QPushButton(ProgramText(texts::kOkButton), this);
    // Enter presses the default button, which accepts and so closes the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    // The style's spacing between the parts, as in every other dialog.
    row->addWidget(icon, 0, Qt::AlignTop);
    // Stretch 1 against the icon's 0 gives the text all the spare width.
    row->addWidget(version, 1, Qt::AlignVCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    // Holds the dialog at the layout's size hint, so the user cannot resize it and it follows the
    // length of the version line.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // These calls come last, when the labels and the button already exist as children of the
    // dialog.
    InstallDialogHelp(this, DialogHelpContext(kAboutDialog));
    InstallPlainMnemonics(this);
    FinishDialogButtons(this);
}

// Nothing is put between the two parts, so the prefix text must bring its own trailing space.
QString CAboutDlg::VersionLine()
{
    return ProgramText(texts::kVersionLinePrefix) + PlatformName();
}

void CAboutDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the owner, as the program's dialogs are.
    if (QWidget* owner = parentWidget()) {
        // The parent may be a widget inside a window, so window() finds the top-level one, whose
        // frame is in screen coordinates.
        const QRect frame = owner->window()->frameGeometry();
        // rect() starts at 0,0, so its centre is the offset from the corner: an owner centred at
        // 500,400 and a 200 by 100 dialog give 401,351.
        move(frame.center() - rect().center());
    }
}

} // namespace orlith
