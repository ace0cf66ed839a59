// SPDX-License-Identifier: GPL-3.0-or-later
// The interface in the user's language: the program's catalogue and Qt's own translations, the
// accelerator letters of every translation, plural forms, and English as written without one.

#include "gui/common/program_translations.h"

#include "core/commands/command_ids.h"
#include "core/commands/command_table.h"
#include "core/program_texts.h"
#include "core/settings/settings.h"
#include "every_dialog.h"
#include "gui/app/help_window.h"
#include "gui/common/command_actions.h"
#include "gui/common/message_box.h"
#include "gui/common/program_text.h"
#include "when_modal.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace orlith {
namespace {

// The accelerator letter of a text ("Sa&ve" -> 'v'), folded; 0 when it has none ("&&" is an ampersand).
QChar Mnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toCaseFolded();
        ++i;
    }
    return QChar();
}

// Each letter taken twice among `texts`, with the texts that take it.
QStringList Clashes(const QStringList& texts)
{
    std::map<QChar, QStringList> byLetter;
    for (const QString& text : texts)
        if (const QChar letter = Mnemonic(text); !letter.isNull())
            byLetter[letter].append(text);
    QStringList clashes;
    for (const auto& [letter, owners] : byLetter)
        if (owners.size() > 1)
            clashes.append(owners.join(QStringLiteral(" / ")));
    return clashes;
}

// The texts of a dialog's controls that a letter can reach: buttons, group boxes, and labels
// that name a control; only those showing on the dialog's current page.
QStringList MnemonicTexts(QDialog& dialog)
{
    QStringList texts;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&dialog))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts.append(button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts.append(group->title());
        else if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->buddy() != nullptr)
            texts.append(label->text());
    }
    return texts;
}

// The program's translations as a test installs them, taken out again after it.
class ProgramTranslationsTest : public ::testing::Test {
protected:
    void TearDown() override { m_translations.Remove(); }
    ProgramTranslations m_translations;
};

TEST_F(ProgramTranslationsTest, GermanIsBuiltIn)
{
    EXPECT_TRUE(ProgramTranslations::Languages().contains(QStringLiteral("de")));
}

TEST_F(ProgramTranslationsTest, EveryTranslationGivesEachMenuAndDialogUniqueLetters)
{
    // English is the source, word for word as the program always had it (Undo and Un-indent share
    // U in the Outline menu); every translation is held to unique letters.
    const QStringList languages = ProgramTranslations::Languages();
    ASSERT_FALSE(languages.isEmpty());
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        ASSERT_TRUE(m_translations.Install(QLocale(language)));

        CommandActions actions;
        std::unique_ptr<QMenuBar> bar(actions.BuildMenuBar(nullptr));
        QStringList titles;
        for (QAction* popup : bar->actions()) {
            titles.append(popup->text());
            QStringList entries;
            for (QAction* entry : popup->menu()->actions())
                entries.append(entry->text());
            EXPECT_TRUE(Clashes(entries).isEmpty()) << Clashes(entries).join(u'|').toStdString();
        }
        EXPECT_TRUE(Clashes(titles).isEmpty()) << Clashes(titles).join(u'|').toStdString();

        for (const DialogMaker& maker : EveryDialog()) {
            DialogWorld world;
            std::unique_ptr<QDialog> dialog(maker.open(world));
            dialog->show();
            const QStringList clashes = Clashes(MnemonicTexts(*dialog));
            EXPECT_TRUE(clashes.isEmpty()) << maker.name << ": " << clashes.join(u'|').toStdString();
        }
    }
}

TEST_F(ProgramTranslationsTest, GermanMenusSpeakGerman)
{
    ASSERT_TRUE(m_translations.Install(QLocale(QLocale::German, QLocale::Germany)));
    CommandActions actions;
    std::unique_ptr<QMenuBar> bar(actions.BuildMenuBar(nullptr));
    QStringList titles;
    for (QAction* popup : bar->actions())
        titles.append(popup->text());
    EXPECT_EQ(titles, QStringList({"&Datei", "&Gliederung", "&Bearbeiten", "&Ansicht", "&Suchen", "&Web", "&Optionen",
                                   "&Hilfe"}));
    EXPECT_EQ(actions.Action(ID_FILE_SAVE_AS)->text(), QStringLiteral("Speichern &unter...\tStrg+Umschalt+S"));
    EXPECT_EQ(actions.Action(ID_APP_EXIT)->text(), QStringLiteral("&Beenden\tStrg+Q"));
    // The prompt string is translated whole and split into the status-bar prompt and the tooltip.
    EXPECT_EQ(actions.Action(ID_FILE_NEW)->statusTip(), QStringLiteral("Erstellt ein neues Dokument"));
    EXPECT_EQ(actions.Action(ID_FILE_NEW)->toolTip(), QStringLiteral("Neu"));
    // Undo names the step in the interface's language.
    EXPECT_EQ(CommandTable::StepName(ID_OUTLINE_DELETE_ITEMS), "Elemente löschen");
}

TEST_F(ProgramTranslationsTest, TheGermanHelpWindowSaysItsBookIsEnglish)
{
    ASSERT_TRUE(m_translations.Install(QLocale(QLocale::German)));
    HelpWindow help;
    EXPECT_TRUE(help.windowTitle().startsWith(QStringLiteral("Orlith-Hilfe (auf Englisch)")))
        << help.windowTitle().toStdString();
}

TEST_F(ProgramTranslationsTest, EnglishStaysAsWrittenWithoutATranslation)
{
    m_translations.Install(QLocale::c());
    CommandActions actions;
    EXPECT_EQ(actions.Action(ID_FILE_SAVE_AS)->text(), QStringLiteral("Save &As...\tCtrl+Shift+S"));
    EXPECT_EQ(actions.Action(ID_FILE_NEW)->statusTip(), QStringLiteral("Create a new document"));
    EXPECT_EQ(ProgramText(texts::kSaveChangesTo), QStringLiteral("Save changes to %1?"));
    EXPECT_EQ(CommandTable::StepName(ID_OUTLINE_DELETE_ITEMS), "Delete Items");
    EXPECT_EQ(FormatNumber(1048576), "1048576");
}

TEST_F(ProgramTranslationsTest, CountsTakeTheLanguagesPluralAndNumbers)
{
    const struct {
        const char* language;
        long long count;
        const char* expected;
    } cases[] = {
        {"", 1, "minute"}, {"", 15, "minutes"}, {"de", 1, "Minute"}, {"de", 15, "Minuten"}, {"de", 0, "Minuten"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
        if (*c.language != '\0')
            ASSERT_TRUE(m_translations.Install(QLocale(QString::fromLatin1(c.language))));
        else
            m_translations.Remove();
        EXPECT_EQ(ProgramText(texts::kMinutesLabel, c.count), QString::fromUtf8(c.expected));
    }
    ASSERT_TRUE(m_translations.Install(QLocale(QLocale::German)));
    EXPECT_EQ(FormatNumber(1048576), "1.048.576");
}

TEST_F(ProgramTranslationsTest, TheSettingsSheetsMinutesFollowTheSlider)
{
    ASSERT_TRUE(m_translations.Install(QLocale(QLocale::German)));
    DialogWorld world;
    Settings(world.store).SetAutoSave(true);
    std::unique_ptr<QDialog> sheet(OpenDialog("SettingsSaving", world));
    auto* slider = sheet->findChild<QSlider*>(QStringLiteral("slider1065"));
    sheet->show();
    // The Misc page has a label of that name too; the Saving page is the one showing.
    QLabel* minutes = nullptr;
    for (QLabel* label : sheet->findChildren<QLabel*>(QStringLiteral("text1067")))
        if (label->isVisibleTo(sheet.get()))
            minutes = label;
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(minutes, nullptr);
    slider->setValue(1);
    EXPECT_EQ(minutes->text(), QStringLiteral("Minute"));
    slider->setValue(2);
    EXPECT_EQ(minutes->text(), QStringLiteral("Minuten"));
}

TEST_F(ProgramTranslationsTest, GermanMessageBoxesAndQtsFileDialogSpeakGerman)
{
    ASSERT_TRUE(m_translations.Install(QLocale(QLocale::German, QLocale::Germany)));
    QStringList buttons;
    WhenModal<QMessageBox>([&buttons](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons())
            buttons.append(button->text());
        box->reject();
    });
    MessageBox::AskYesNoCancel(nullptr, ProgramText(texts::kSaveChangesTo).arg(QStringLiteral("Unbenannt")));
    EXPECT_TRUE(buttons.contains(QStringLiteral("&Ja"))) << buttons.join(',').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("&Nein"))) << buttons.join(',').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join(',').toStdString();

    // Qt's own file dialog, as the program shows it where the desktop offers none.
    QFileDialog dialog(nullptr, ProgramText(texts::kOpenTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Öffnen"));
    QStringList dialogButtons;
    for (QPushButton* button : dialog.findChildren<QDialogButtonBox*>().value(0)->findChildren<QPushButton*>())
        dialogButtons.append(button->text());
    EXPECT_TRUE(dialogButtons.contains(QStringLiteral("Abbrechen"))) << dialogButtons.join(',').toStdString();
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels.append(label->text());
    EXPECT_TRUE(labels.contains(QStringLiteral("Suchen in:"))) << labels.join(',').toStdString();
}

// The program itself, started as a user starts it: LANG chooses the language.
TEST(ProgramLanguageTest, TheUsersLocaleChoosesTheLanguage)
{
    // The description and the options are the program's texts; "Options:" is Qt's parser's own.
    const struct {
        const char* lang;
        std::vector<const char*> expected;
    } cases[] = {
        {"de_DE.UTF-8",
         {"Notizen als Gliederung von Elementen führen, jedes mit seinem eigenen Text.",
          "Diese Hilfe anzeigen und beenden.", "Optionen:"}},
        {"C", {"Keep notes as an outline of items, each with its own text.", "Show this help and exit.", "Options:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.lang));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ORLITH_PROGRAM_PATH), {QStringLiteral("--help")});
        ASSERT_TRUE(program.waitForFinished(30000));
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        for (const char* expected : c.expected)
            EXPECT_TRUE(output.contains(QString::fromUtf8(expected))) << expected << "\n" << output.toStdString();
    }
}

} // namespace
} // namespace orlith
