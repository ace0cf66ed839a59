// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/spelling/spell_checker.h"
#include "gui/spelling/enchant_broker.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orlith {

class ISettingsStore;

/// The program's spelling: whether it is on, the chosen languages (both read from the
/// settings, section "Spelling"), their Enchant dictionaries and the user's personal word list,
/// and the checker over them that the text pane and the title dialogs ask.
///
/// The settings are read again by Refresh, once per check of a text rather than per word, so
/// a choice made in another instance of the program is taken up at its next check.
class SpellingService : public QObject {
    Q_OBJECT

public:
    /// `personalPath` names the file of the words the user adds (see DefaultPersonalPath).
    SpellingService(ISettingsStore& store, std::string personalPath, QObject* parent = nullptr);
    ~SpellingService() override;

    /// The service of the newest main window, for dialogs that have no other way to it; null
    /// when there is none.
    static SpellingService* Current();
    /// The personal word list beside the settings file: "Orlith.dic" in the user's
    /// "Tollenmark" configuration folder.
    static std::string DefaultPersonalPath();

    /// The tags of the installed dictionaries, sorted.
    const std::vector<std::string>& InstalledLanguages() const { return m_installed; }
    bool HasDictionaries() const { return !m_installed.empty(); }

    /// Whether spelling is turned on (and a dictionary is installed to check with).
    bool IsOn() const;
    void SetOn(bool on);
    /// The languages in use: the stored choice as far as it is installed, else the locale's.
    std::vector<std::string> ChosenLanguages() const;
    void SetChosenLanguages(const std::vector<std::string>& tags);

    /// Reads the settings again and opens the dictionaries of the languages now chosen, when the
    /// choice changed; returns IsOn(). Call it before a run of IsCorrect.
    bool Refresh();
    bool IsCorrect(QStringView word);
    QStringList Suggestions(const QString& word);
    void AddToDictionary(const QString& word);
    void Ignore(const QString& word);
    /// Grows whenever a word's verdict may have changed.
    std::uint64_t Generation() const { return m_checker.Generation(); }

signals:
    /// Spelling was turned on or off, the languages changed or a word was added or ignored:
    /// whatever shows underlines checks again.
    void Changed();

private:
    void OpenDictionaries(const std::vector<std::string>& tags);
    EnchantDictionary* PersonalDictionary();

    ISettingsStore& m_store;
    EnchantBroker m_broker;
    std::vector<std::string> m_installed;
    std::string m_strPersonalPath;
    std::vector<std::string> m_openTags;
    std::vector<std::unique_ptr<EnchantDictionary>> m_languages;
    std::unique_ptr<EnchantDictionary> m_pPersonal;
    bool m_bPersonalTried = false;
    SpellChecker m_checker;
};

} // namespace orlith
