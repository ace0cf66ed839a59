// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/spelling/spelling_service.h"

#include "core/settings/settings.h"
#include "core/spelling/spelling_languages.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <clocale>
#include <filesystem>
#include <system_error>

namespace orlith {

namespace {

std::vector<SpellingService*>& Services()
{
    static std::vector<SpellingService*> services;
    return services;
}

std::string LocaleName()
{
    // The locale the user runs the program in, as the C library was told it by QApplication.
    const char* name = std::setlocale(LC_MESSAGES, nullptr);
    return name != nullptr ? name : "";
}

// Dictionaries know the typographic apostrophe as the plain one.
std::string DictionaryForm(QStringView word)
{
    if (!word.contains(QChar(0x2019)))
        return word.toString().toStdString();
    QString plain = word.toString();
    plain.replace(QChar(0x2019), QLatin1Char('\''));
    return plain.toStdString();
}

} // namespace

SpellingService::SpellingService(ISettingsStore& store, std::string personalPath, QObject* parent)
    : QObject(parent), m_store(store), m_installed(m_broker.InstalledLanguages()),
      m_strPersonalPath(std::move(personalPath))
{
    Services().push_back(this);
}

SpellingService::~SpellingService()
{
    std::erase(Services(), this);
    // The checker holds the dictionaries by plain pointer; they go first.
    m_checker.SetDictionaries({}, nullptr);
}

SpellingService* SpellingService::Current()
{
    return Services().empty() ? nullptr : Services().back();
}

std::string SpellingService::DefaultPersonalPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("Tollenmark/Orlith.dic")).toStdString();
}

bool SpellingService::IsOn() const
{
    return HasDictionaries() && Settings(m_store).CheckSpelling();
}

void SpellingService::SetOn(bool on)
{
    Settings(m_store).SetCheckSpelling(on);
    emit Changed();
}

std::vector<std::string> SpellingService::ChosenLanguages() const
{
    return ChooseSpellingLanguages(Settings(m_store).SpellingLanguages(), m_installed, LocaleName());
}

void SpellingService::SetChosenLanguages(const std::vector<std::string>& tags)
{
    Settings(m_store).SetSpellingLanguages(tags);
    emit Changed();
}

bool SpellingService::Refresh()
{
    if (!IsOn())
        return false;
    const std::vector<std::string> chosen = ChosenLanguages();
    if (chosen != m_openTags)
        OpenDictionaries(chosen);
    return true;
}

bool SpellingService::IsCorrect(QStringView word)
{
    return m_checker.IsCorrect(DictionaryForm(word));
}

QStringList SpellingService::Suggestions(const QString& word)
{
    QStringList suggestions;
    for (const std::string& suggestion : m_checker.Suggestions(DictionaryForm(word)))
        suggestions.append(QString::fromStdString(suggestion));
    return suggestions;
}

void SpellingService::AddToDictionary(const QString& word)
{
    Refresh();
    m_checker.AddToDictionary(DictionaryForm(word));
    emit Changed();
}

void SpellingService::Ignore(const QString& word)
{
    m_checker.Ignore(DictionaryForm(word));
    emit Changed();
}

void SpellingService::OpenDictionaries(const std::vector<std::string>& tags)
{
    m_checker.SetDictionaries({}, nullptr);
    m_languages.clear();
    std::vector<ISpellingDictionary*> languages;
    for (const std::string& tag : tags) {
        if (std::unique_ptr<EnchantDictionary> dictionary = m_broker.OpenLanguage(tag)) {
            languages.push_back(dictionary.get());
            m_languages.push_back(std::move(dictionary));
        }
    }
    m_openTags = tags;
    m_checker.SetDictionaries(std::move(languages), PersonalDictionary());
}

EnchantDictionary* SpellingService::PersonalDictionary()
{
    // Opened once, when spelling is first used, so that a program that never checks spelling
    // makes no file.
    if (!m_bPersonalTried && !m_strPersonalPath.empty()) {
        m_bPersonalTried = true;
        // Enchant reads the list whole, from whatever the name reaches: anything but a regular
        // file (a pipe would never end, a device never stop) is left alone, and the added words
        // then last for the session only.
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(m_strPersonalPath, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
            return nullptr;
        QDir().mkpath(QFileInfo(QString::fromStdString(m_strPersonalPath)).path());
        m_pPersonal = m_broker.OpenWordList(m_strPersonalPath);
    }
    return m_pPersonal.get();
}

} // namespace orlith
