// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/util/text_catalogue.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace orlith {

/// The interface's language: the program's catalogue (built into the program, :/i18n/) and Qt's
/// own translations (the file, font, print and preview dialogs, the command-line parser) for a
/// locale, installed into the application and answering the core's text port. English, the
/// source, needs neither: a locale without a catalogue leaves every text as written.
class ProgramTranslations : public ITextCatalogue {
public:
    ProgramTranslations();
    ~ProgramTranslations() override;
    ProgramTranslations(const ProgramTranslations&) = delete;
    ProgramTranslations& operator=(const ProgramTranslations&) = delete;

    /// Installs the translations for `locale` (the user's: QLocale::system()), replacing any
    /// installed before, and makes this the core's catalogue. Returns whether the program's own
    /// catalogue has that language; Qt's translations are loaded whenever Qt has them.
    bool Install(const QLocale& locale);
    /// Takes every translation out again: English, as written.
    void Remove();

    /// The languages the program is translated into, as the catalogues' names have them ("de").
    static QStringList Languages();
    /// The catalogue of `language` ("de"), null when there is none; for the checks of a translation.
    static std::unique_ptr<QTranslator> LoadCatalogue(const QString& language);

    std::string Translate(std::string_view text) const override;
    std::string TranslateCount(std::string_view text, long long count) const override;
    std::string FormatNumber(long long number) const override;

private:
    QTranslator m_program;
    QTranslator m_qt;
    bool m_bProgramInstalled = false;
    bool m_bQtInstalled = false;
    /// Numbers are written as the interface's language writes them, plain digits in English.
    QLocale m_numberLocale = QLocale::c();
};

} // namespace orlith
