// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/program_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

// Resources compiled into a static library are only linked when something refers to them.
static void InitTranslationResources()
{
    Q_INIT_RESOURCE(translations);
}

namespace orlith {

namespace {

const QString kCatalogueFolder = QStringLiteral(":/i18n");
const QString kCataloguePrefix = QStringLiteral("orlith_");

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ProgramTranslations::ProgramTranslations()
{
    InitTranslationResources();
}

ProgramTranslations::~ProgramTranslations()
{
    Remove();
}

bool ProgramTranslations::Install(const QLocale& locale)
{
    // Starts from a clean state, so a locale without a catalogue ends in English even when another
    // language was installed before.
    Remove();
    // Qt's own texts in the user's language even where the program has no catalogue of it.
    if (m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_bQtInstalled = QCoreApplication::installTranslator(&m_qt);
    if (m_program.load(locale, QStringLiteral("orlith"), QStringLiteral("_"), kCatalogueFolder)) {
        m_bProgramInstalled = QCoreApplication::installTranslator(&m_program);
        // The language is the one the loaded catalogue names, not the locale asked for: the search
        // falls back to shorter names, so a request for de_AT may load orlith_de, and the numbers
        // then follow that catalogue.
        m_numberLocale = QLocale(m_program.language());
        SetTextCatalogue(this);
    }
    return m_bProgramInstalled;
}

void ProgramTranslations::Remove()
{
    // The destructor comes through here too, so the core is not left holding a pointer to a
    // destroyed object.
    SetTextCatalogue(nullptr);
    if (m_bProgramInstalled)
        QCoreApplication::removeTranslator(&m_program);
    if (m_bQtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
    m_bProgramInstalled = m_bQtInstalled = false;
    m_numberLocale = QLocale::c();
}

QStringList ProgramTranslations::Languages()
{
    InitTranslationResources();
    QStringList languages;
    for (const QString& name : QDir(kCatalogueFolder).entryList({kCataloguePrefix + QStringLiteral("*.qm")}))
        languages.append(name.mid(kCataloguePrefix.size()).chopped(3));
    return languages;
}

std::unique_ptr<QTranslator> ProgramTranslations::LoadCatalogue(const QString& language)
{
    // Static, so it may run before an instance exists whose constructor would have registered the
    // catalogues.
    InitTranslationResources();
    auto catalogue = std::make_unique<QTranslator>();
    if (!catalogue->load(kCataloguePrefix + language, kCatalogueFolder))
        return nullptr;
    return catalogue;
}

std::string ProgramTranslations::Translate(std::string_view text) const
{
    // The view need not end in a null, which translate() relies on; the byte array is a terminated
    // copy that lives through the call.
    const QByteArray source = FromView(text).toUtf8();
    // Asks the program's catalogue directly, so Qt's own texts never answer here. A text it lacks
    // comes back empty.
    return m_program.translate(kTextContext, source.constData()).toStdString();
}

std::string ProgramTranslations::TranslateCount(std::string_view text, long long count) const
{
    const QByteArray source = FromView(text).toUtf8();
    // The form keeps its "%n": the core fills it, as the language writes numbers.
    return m_program.translate(kTextContext, source.constData(), nullptr, static_cast<int>(count)).toStdString();
}

std::string ProgramTranslations::FormatNumber(long long number) const
{
    // With the C locale 1234567 stays "1234567"; a German catalogue makes it "1.234.567".
    return m_numberLocale.toString(number).toStdString();
}

} // namespace orlith
