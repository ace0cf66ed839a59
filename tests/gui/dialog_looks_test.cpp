// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog as it looks: buttons wide enough for their labels with the style's margins, the
// style's own margins and spacing, and the same picture on the same kind of button everywhere,
// message boxes included. With ORLITH_DIALOG_PICTURES set to a folder, each dialog is also saved
// there as a PNG to be looked at (scripts/dialog_screenshots.sh takes them at scale 1 and 2, light
// and dark, under Xvfb).
#include "every_dialog.h"

#include "core/program_texts.h"
#include "gui/common/message_box.h"
#include "when_modal.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLayout>
#include <QMap>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orlith {
namespace {

// The application's style as it is, but putting pictures on dialog buttons, as some desktops'
// styles do.
class PicturesOnButtonsStyle : public QProxyStyle {
public:
    PicturesOnButtonsStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Sets the application's style for as long as it lives, then puts back one like the old.
class ScopedStyle {
public:
    explicit ScopedStyle(QStyle* style) : m_strOld(QApplication::style()->name()) { QApplication::setStyle(style); }
    ~ScopedStyle() { QApplication::setStyle(QStyleFactory::create(m_strOld)); }
    ScopedStyle(const ScopedStyle&) = delete;
    ScopedStyle& operator=(const ScopedStyle&) = delete;

private:
    QString m_strOld;
};

QList<QPushButton*> ShownButtons(QWidget* dialog)
{
    QList<QPushButton*> buttons;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->isVisibleTo(dialog))
            buttons.append(button);
    return buttons;
}

// A button's label as the eye reads it: "&OK" and "OK" are the same.
QString SeenLabel(const QString& text)
{
    return QString(text).remove(QLatin1Char('&')).toLower();
}

// An icon's picture at a size it holds, so that no scaling blurs the comparison.
QImage PictureOf(const QIcon& icon)
{
    if (icon.isNull())
        return {};
    const QList<QSize> sizes = icon.availableSizes();
    return icon.pixmap(sizes.isEmpty() ? QSize(16, 16) : sizes.last()).toImage();
}

// What Qt's own button box shows on its standard buttons under the application's style, by label.
QMap<QString, QImage> StandardButtonPictures()
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::YesToAll | QDialogButtonBox::No | QDialogButtonBox::Close |
                         QDialogButtonBox::Discard | QDialogButtonBox::Help);
    QMap<QString, QImage> pictures;
    for (QAbstractButton* button : box.buttons())
        pictures.insert(SeenLabel(button->text()), PictureOf(button->icon()));
    return pictures;
}

// Each button labelled as one of the button box's standard buttons shows the picture that one
// shows (none where the style puts none on dialog buttons); any other button shows none.
void ExpectStandardPictures(QWidget* dialog, bool bPictures)
{
    const QMap<QString, QImage> standard = StandardButtonPictures();
    ASSERT_EQ(standard.value(QStringLiteral("ok")).isNull(), !bPictures);
    for (QPushButton* button : ShownButtons(dialog)) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(PictureOf(button->icon()) == standard.value(SeenLabel(button->text())));
    }
}

class DialogLooksTest : public ::testing::TestWithParam<DialogMaker> {
protected:
    void Open()
    {
        m_pDialog.reset(GetParam().open(m_world));
        m_pDialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pDialog.get()));
    }

    DialogWorld m_world;
    std::unique_ptr<QDialog> m_pDialog;
};

TEST_P(DialogLooksTest, EveryButtonHasRoomForItsLabelWithTheStylesMarginOnEitherSide)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const QString folder = qEnvironmentVariable("ORLITH_DIALOG_PICTURES");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        m_pDialog->grab().save(QDir(folder).filePath(QString::fromUtf8(GetParam().name) + QStringLiteral(".png")));
    }
    for (QPushButton* button : ShownButtons(m_pDialog.get())) {
        SCOPED_TRACE(button->text().toStdString());
        QStyle* style = button->style();
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                           style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        int content = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        if (!button->icon().isNull())
            content += button->iconSize().width() + 4;
        EXPECT_GE(button->width(), content + 2 * margin);
        EXPECT_GE(button->height(), button->sizeHint().height());
    }
}

TEST_P(DialogLooksTest, TheLayoutsKeepTheStylesMarginsAndSpacingWithNoGapsOfTheirOwn)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    QStyle* style = m_pDialog->style();
    const QMargins expected(style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, m_pDialog.get()),
                            style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, m_pDialog.get()),
                            style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, m_pDialog.get()),
                            style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, m_pDialog.get()));
    ASSERT_NE(m_pDialog->layout(), nullptr);
    EXPECT_EQ(m_pDialog->layout()->contentsMargins(), expected);
    for (QLayout* layout : m_pDialog->findChildren<QLayout*>()) {
        for (int n = 0; n < layout->count(); ++n) {
            // A spacer is a stretch (it takes what is left) or nothing: no fixed gap of its own.
            if (QSpacerItem* spacer = layout->itemAt(n)->spacerItem()) {
                const QSize size = spacer->sizeHint();
                const bool bStretch = spacer->expandingDirections() != Qt::Orientations();
                EXPECT_TRUE(bStretch || size == QSize(0, 0))
                    << "a fixed gap of " << size.width() << "x" << size.height();
            }
        }
    }
}

TEST_P(DialogLooksTest, ButtonsOfAStandardKindShowTheStylesPictureOnlyWhereTheStyleShowsThem)
{
    {
        SCOPED_TRACE("pictures on buttons");
        ScopedStyle pictures(new PicturesOnButtonsStyle);
        ASSERT_NO_FATAL_FAILURE(Open());
        ExpectStandardPictures(m_pDialog.get(), true);
        m_pDialog.reset();
    }
    SCOPED_TRACE("no pictures on buttons");
    ASSERT_FALSE(QApplication::style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons));
    ASSERT_NO_FATAL_FAILURE(Open());
    ExpectStandardPictures(m_pDialog.get(), false);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLooksTest, ::testing::ValuesIn(EveryDialog()),
                         [](const ::testing::TestParamInfo<DialogMaker>& param) {
                             return std::string(param.param.name);
                         });

// The message boxes give their buttons the same pictures and room as the dialogs.
TEST(MessageBoxLooksTest, ButtonsShowTheSamePicturesAndRoomAsTheDialogs)
{
    ScopedStyle pictures(new PicturesOnButtonsStyle);
    const auto check = [](QMessageBox* box) {
        ExpectStandardPictures(box, true);
        for (QPushButton* button : ShownButtons(box)) {
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            EXPECT_GE(button->width(),
                      button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + 2 * margin)
                << button->text().toStdString();
        }
        box->reject();
    };
    WhenModal<QMessageBox>(check);
    MessageBox::Show(nullptr, QStringLiteral("Out of memory."), MessageIcon::Warning, 0);
    WhenModal<QMessageBox>(check);
    MessageBox::AskYesNoCancel(nullptr, QStringLiteral("Save changes?"), 0);
    WhenModal<QMessageBox>(check);
    MessageBox::AskChoice(nullptr, QStringLiteral("Recover?"),
                          {QString::fromUtf8(texts::kRecoverButton), QString::fromUtf8(texts::kDiscardButton),
                           QString::fromUtf8(texts::kCancelButton)},
                          0, 2);
}

} // namespace
} // namespace orlith
