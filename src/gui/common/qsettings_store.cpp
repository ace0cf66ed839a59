// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/qsettings_store.h"

#include <QSettings>
#include <QVariant>

#include <charconv>
#include <chrono>
#include <limits>
#include <system_error>

namespace orlith {

namespace {

// Keeps named integers and strings, grouped in sections, in a QSettings object. Names are
// percent-encoded into keys, so any byte in them survives. Where the settings are a file, its size
// and modification time are remembered as a stamp: a read syncs only when the stamp has changed,
// and a write syncs at once and takes a new one. Between BeginWrites and EndWrites the syncs of
// writes are put off and done once at the end.
constexpr char kOrganisation[] = "Tollenmark";
constexpr char kApplication[] = "Orlith";
constexpr char kEmptyName[] = "%";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// '%' starts an escape, '/' separates section from name in a key, and QSettings treats a backslash
// as '/', so these three cannot stand for themselves.
bool IsKeptAsIs(unsigned char byte)
{
    return byte >= 0x20 && byte <= 0x7E && byte != '%' && byte != '/' && byte != '\\';
}

// Takes only the upper-case digits EncodeName writes; -1 means not a digit, and DecodeName then
// leaves the text alone.
int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// An INI file gives its values back as strings, while a native store may return real integers;
// both readers accept either.
bool IsIntegerType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// A plain decimal number within 32 bits, nothing before or after it.
bool ParseInt32(const QString& text, std::int32_t& value)
{
    const std::string bytes = text.toStdString();
    const char* const end = bytes.data() + bytes.size();
    const auto result = std::from_chars(bytes.data(), end, value);
    // "12x" stops before the end, " 12" and "+12" do not parse, and 2147483648 is out of range:
    // all are refused.
    return !bytes.empty() && result.ec == std::errc() && result.ptr == end;
}

bool InInt32Range(const QVariant& value)
{
    // Unsigned values are compared as unsigned: 18446744073709551615 would turn into -1 as a
    // signed number and pass the test below.
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::UInt)
        return value.toULongLong() <= static_cast<qulonglong>(std::numeric_limits<std::int32_t>::max());
    const qlonglong number = value.toLongLong();
    return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
}

// Windows keeps the registry, and macOS its preferences, in places no file stamp can watch;
// there every read goes to the platform anyway.
bool NativeFormatIsAFile()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return false;
#else
    return true;
#endif
}

std::unique_ptr<QSettings> UserSettings()
{
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    // Company-wide and system-wide files would otherwise answer for values the user never wrote.
    settings->setFallbacksEnabled(false);
    return settings;
}

} // namespace

QSettingsStore::QSettingsStore()
    : QSettingsStore(UserSettings(), NativeFormatIsAFile() ? Backing::File : Backing::Other)
{
}

QSettingsStore::QSettingsStore(const QString& iniFilePath)
    : QSettingsStore(std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat), Backing::File)
{
}

QSettingsStore::QSettingsStore(std::unique_ptr<QSettings> settings, Backing backing)
    : m_pSettings(std::move(settings)), m_bFileBacked(backing == Backing::File)
{
    if (m_bFileBacked)
        m_filePath = std::filesystem::path(m_pSettings->fileName().toStdU16String());
    m_lastStamp = CurrentStamp();
}

QSettingsStore::~QSettingsStore() = default;

QString QSettingsStore::FileName() const
{
    return m_pSettings->fileName();
}

std::int32_t QSettingsStore::GetProfileInt(const std::string& section, const std::string& name,
                                           std::int32_t defaultValue)
{
    SyncBeforeRead();
    const QVariant value = m_pSettings->value(Key(section, name));
    // A number too large for 32 bits gives the default, not a truncated value.
    if (IsIntegerType(value))
        return InInt32Range(value) ? static_cast<std::int32_t>(value.toLongLong()) : defaultValue;
    std::int32_t number = 0;
    if (value.typeId() == QMetaType::QString && ParseInt32(value.toString(), number))
        return number;
    return defaultValue;
}

std::string QSettingsStore::GetProfileString(const std::string& section, const std::string& name,
                                             const std::string& defaultValue)
{
    SyncBeforeRead();
    const QVariant value = m_pSettings->value(Key(section, name));
    // Integers count as well, so a 5 stored by WriteProfileInt reads as "5" even where the
    // platform keeps its type.
    if (value.typeId() == QMetaType::QString || IsIntegerType(value))
        return value.toString().toStdString();
    return defaultValue;
}

void QSettingsStore::WriteProfileInt(const std::string& section, const std::string& name, std::int32_t value)
{
    m_pSettings->setValue(Key(section, name), static_cast<int>(value));
    SyncAfterWrite();
}

void QSettingsStore::WriteProfileString(const std::string& section, const std::string& name, const std::string& value)
{
    m_pSettings->setValue(Key(section, name), QString::fromStdString(value));
    SyncAfterWrite();
}

void QSettingsStore::RemoveSection(const std::string& section)
{
    // An empty section is encoded as "%", so this never becomes remove(""), which would clear all
    // the settings.
    m_pSettings->remove(EncodeName(section));
    SyncAfterWrite();
}

void QSettingsStore::BeginWrites()
{
    ++m_nBatchDepth;
}

void QSettingsStore::EndWrites()
{
    // Batches nest, and only the outermost end syncs, if something was written. The depth must
    // already be 0 here, or SyncAfterWrite would just note the write again. An end without a
    // beginning is ignored.
    if (m_nBatchDepth > 0 && --m_nBatchDepth == 0 && m_bBatchWrote) {
        m_bBatchWrote = false;
        SyncAfterWrite();
    }
}

QString QSettingsStore::EncodeName(const std::string& name)
{
    // A lone "%" cannot clash with another name, since a real '%' becomes "%25".
    if (name.empty())
        return QString::fromLatin1(kEmptyName);
    QString encoded;
    encoded.reserve(static_cast<qsizetype>(name.size()));
    for (const char ch : name) {
        const auto byte = static_cast<unsigned char>(ch);
        if (IsKeptAsIs(byte)) {
            encoded += QLatin1Char(ch);
        } else {
            encoded += QLatin1Char('%');
            // The high four bits come first: '/' is 0x2F and becomes "%2F". A character of several
            // UTF-8 bytes gets one escape for each byte.
            encoded += QLatin1Char(kHexDigits[byte >> 4]);
            encoded += QLatin1Char(kHexDigits[byte & 0x0F]);
        }
    }
    return encoded;
}

std::string QSettingsStore::DecodeName(const QString& encoded)
{
    if (encoded == QLatin1String(kEmptyName))
        return std::string();
    const std::string text = encoded.toStdString();
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An incomplete or lower-case escape is kept as plain text. For "%2F" the result is 2 * 16
        // + 15 = 47, which is '/'.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            name += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            name += text[i];
        }
    }
    return name;
}

QString QSettingsStore::Key(const std::string& section, const std::string& name)
{
    // The only slash is the one added here, so section "a/b" with name "c" ("a%2Fb/c") stays apart
    // from section "a" with name "b/c" ("a/b%2Fc").
    return EncodeName(section) + QLatin1Char('/') + EncodeName(name);
}

QSettingsStore::FileStamp QSettingsStore::CurrentStamp() const
{
    FileStamp stamp;
    if (!m_bFileBacked)
        return stamp;
    std::error_code error;
    const auto status = std::filesystem::status(m_filePath, error);
    if (error || !std::filesystem::is_regular_file(status))
        return stamp;
    stamp.size = std::filesystem::file_size(m_filePath, error);
    if (!error)
        stamp.modified = std::filesystem::last_write_time(m_filePath, error);
    // Set last, so a file that vanishes between the calls does not count as existing.
    stamp.exists = !error;
    return stamp;
}

void QSettingsStore::SyncBeforeRead()
{
    if (!m_bFileBacked)
        return;
    const FileStamp stamp = CurrentStamp();
    if (stamp == m_lastStamp)
        return;
    m_pSettings->sync();
    // Taken anew, because sync() also writes out pending changes and may have altered the file
    // itself.
    m_lastStamp = CurrentStamp();
}

void QSettingsStore::SyncAfterWrite()
{
    if (m_nBatchDepth > 0) {
        m_bBatchWrote = true;
        return;
    }
    // Must come before sync(), which replaces the file and with it the old time.
    const FileStamp before = CurrentStamp();
    m_pSettings->sync();
    if (!m_bFileBacked)
        return;
    FileStamp after = CurrentStamp();
    // QSettings re-reads a file only when its size or its modification time in milliseconds has
    // changed. Two writes of the same size within one millisecond would then go unseen by other
    // instances, so every write moves the time past that of the file it replaced.
    using std::chrono::milliseconds;
    const auto replacedMilliseconds = std::chrono::floor<milliseconds>(before.modified);
    // If the old file is from 1000.4 ms and the new one from 1000.9 ms, both round down to 1000,
    // so the new time is set to 1001. A clock that was turned back is caught the same way.
    if (before.exists && after.exists && std::chrono::floor<milliseconds>(after.modified) <= replacedMilliseconds) {
        std::error_code error;
        std::filesystem::last_write_time(m_filePath, replacedMilliseconds + milliseconds(1), error);
        // Read back from the disk, since the file system may round the time or refuse to set it.
        after = CurrentStamp();
    }
    // Remembered so that the next read does not take this store's own write for someone else's.
    m_lastStamp = after;
}

} // namespace orlith
