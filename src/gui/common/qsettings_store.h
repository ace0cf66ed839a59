// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/settings_store.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class QSettings;

namespace orlith {

/// The per-user settings store of a real run, over QSettings. On Windows it is the registry under
/// HKEY_CURRENT_USER\Software\Tollenmark\Orlith; elsewhere it is the INI file
/// Tollenmark/Orlith.conf in the user's configuration folder (~/.config unless $XDG_CONFIG_HOME
/// says otherwise). Tests give an INI file of their own.
///
/// Names. Value V of section S is the QSettings key "S'/V'", where S' and V' are the names
/// escaped so that neither holds a group separator and every byte string comes back exactly:
/// printable ASCII (0x20 to 0x7E) stays as it is except '%', '/' and '\', which with every other
/// byte (control characters, each byte of a non-ASCII character's UTF-8 form) become '%' and two
/// upper-case hex digits; an empty name becomes a lone "%", which no other name escapes to. So
/// "C:\Notes\a b.orl" is stored as "C:%5CNotes%5Ca b.orl". An INI file adds QSettings' own
/// escaping on top of this (our '%' shows there as "%25").
///
/// Values. Integers are stored as integers (registry numbers), strings as text; strings are
/// UTF-8, and bytes that are not UTF-8 come back as U+FFFD. An INI file cannot tell 12 from "12",
/// so one rule holds on every platform: an integer read gives a stored integer, or stored text
/// that is a plain decimal number ("-12", not " 12", "+12" or "12.0") within 32 bits, and
/// otherwise the default; a string read of a stored integer gives its decimal text. A missing
/// value gives the caller's default, and so does one that QSettings reads as neither text nor a
/// number (a hand-edited line "a, b" without quotes is a list to it).
///
/// Sharing. Several instances of the program share the file. Every write reaches the disk before
/// it returns (the writes of a batch, when the batch ends); before each read the file's size and modification time are
/// compared with the last seen, and the file is read again when they differ, so the next read sees another instance's
/// write.
///
/// Failures. A write that cannot reach the disk (the file or its folder cannot be created or
/// replaced) is ignored without a message. QSettings keeps the value for this run and tries
/// again with the next write, so reads in this process see it.
class QSettingsStore final : public ISettingsStore {
public:
    /// The user's store.
    QSettingsStore();
    /// The INI file at `iniFilePath`, created when first written.
    explicit QSettingsStore(const QString& iniFilePath);
    ~QSettingsStore() override;
    QSettingsStore(const QSettingsStore&) = delete;
    QSettingsStore& operator=(const QSettingsStore&) = delete;

    std::int32_t GetProfileInt(const std::string& section, const std::string& name, std::int32_t defaultValue) override;
    std::string GetProfileString(const std::string& section, const std::string& name,
                                 const std::string& defaultValue) override;
    void WriteProfileInt(const std::string& section, const std::string& name, std::int32_t value) override;
    void WriteProfileString(const std::string& section, const std::string& name, const std::string& value) override;
    void RemoveSection(const std::string& section) override;
    /// Inside a batch the writes stay in memory (reads see them) and reach the disk together
    /// when the outermost batch ends: the file is rewritten once, not once per value.
    void BeginWrites() override;
    void EndWrites() override;

    /// The INI file, or on Windows the registry path, behind the store.
    QString FileName() const;

    /// A section or value name as stored (see the class comment), and back. Decoding text that
    /// EncodeName cannot produce keeps the odd '%' as it is.
    static QString EncodeName(const std::string& name);
    static std::string DecodeName(const QString& encoded);

private:
    struct FileStamp {
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified{};
        bool operator==(const FileStamp&) const = default;
    };

    enum class Backing { File, Other };
    QSettingsStore(std::unique_ptr<QSettings> settings, Backing backing);
    static QString Key(const std::string& section, const std::string& name);
    FileStamp CurrentStamp() const;
    void SyncBeforeRead();
    void SyncAfterWrite();

    std::unique_ptr<QSettings> m_pSettings;
    bool m_bFileBacked;
    std::filesystem::path m_filePath;
    FileStamp m_lastStamp;
    int m_nBatchDepth = 0;
    bool m_bBatchWrote = false;
};

} // namespace orlith
